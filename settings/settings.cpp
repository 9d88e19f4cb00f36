#include "settings/settings.h"

#include <filesystem>

#include "app/form1.h"
#include "app/program.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace rc {

namespace {

// Decided once a run: a save and the reads that follow it always meet in the same file.
std::filesystem::path settings_path(Program& program) {
    if (program.SettingsFile.empty()) program.SettingsFile = settings::settings_file_path(program.native());
    return std::filesystem::u8path(program.SettingsFile);
}

}  // namespace

bool SaveSettings(Program& program) {
    if (program.has_form1()) program.form1().Text1.set_caption(program.SkinPath);
    auto& native = program.native();
    const std::filesystem::path file = settings_path(program);
    // The user's folder is made at the first save; a failure here shows as the save's failure.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool saved = settings::replace_settings_file(file, native.to_system_codepage(program.SkinPath),
                                                       native.to_system_codepage(program.SizeDivisor.line_text()));
    program.SettingsUnsaved = !saved;
    return saved;
}

const settings::SizeDivisor& LoadSettings(Program& program) {
    auto& native = program.native();
    // After a save that failed, the file is older than the user's choice: reading it would undo the
    // size or skin just chosen (the reload reads the settings again at once).
    if (!program.SettingsUnsaved) {
        const settings::SettingsLines lines = settings::read_settings_file(settings_path(program));
        if (lines.line1) program.SkinPath = native.from_system_codepage(*lines.line1);
        if (lines.line2) program.SizeDivisor = settings::SizeDivisor::text(native.from_system_codepage(*lines.line2));
    }

    return program.SizeDivisor;
}

}  // namespace rc
