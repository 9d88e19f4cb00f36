#include "settings/settings.h"

#include <filesystem>

#include "app/form1.h"
#include "app/program.h"
#include "settings/file_encoding.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace rc {

namespace {

// Decided once a run: a save and the reads that follow it always meet in the same file.
std::filesystem::path settings_path(Program& program) {
    if (program.SettingsFile.empty()) program.SettingsFile = settings::settings_file_path(program.native());
    return std::filesystem::u8path(program.SettingsFile);
}

settings::Codepage system_codepage(platform::Native& native) {
    return {[&native](const std::string& utf8) { return native.to_system_codepage(utf8); },
            [&native](const std::string& bytes) { return native.from_system_codepage(bytes); }};
}

}  // namespace

bool SaveSettings(Program& program) {
    if (program.has_form1()) program.form1().Text1.set_caption(program.SkinPath);
    const std::filesystem::path file = settings_path(program);
    // The user's folder is made at the first save; a failure here shows as the save's failure.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto [line1, line2] = settings::encode_settings_lines(program.SkinPath, program.SizeDivisor.line_text(),
                                                                system_codepage(program.native()));
    const bool saved = settings::replace_settings_file(file, line1, line2);
    program.SettingsUnsaved = !saved;
    return saved;
}

const settings::SizeDivisor& LoadSettings(Program& program) {
    // After a save that failed, the file is older than the user's choice: reading it would undo the
    // size or skin just chosen (the reload reads the settings again at once).
    if (!program.SettingsUnsaved) {
        const settings::SettingsLines lines = settings::decode_settings_lines(
            settings::read_settings_file(settings_path(program)), system_codepage(program.native()));
        if (lines.line1) program.SkinPath = *lines.line1;
        if (lines.line2) program.SizeDivisor = settings::SizeDivisor::text(*lines.line2);
    }

    return program.SizeDivisor;
}

}  // namespace rc
