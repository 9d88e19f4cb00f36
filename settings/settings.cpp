#include "settings/settings.h"

#include <filesystem>

#include "app/form1.h"
#include "app/program.h"
#include "settings/settings_file.h"

namespace rc {

namespace {

constexpr const char* kFileName = "ZapisNastroika.txt";

std::filesystem::path settings_path(Program& program) {
    return std::filesystem::u8path(program.program_file(kFileName));
}

}  // namespace

bool SaveSettings(Program& program) {
    if (program.has_form1()) program.form1().Text1.set_caption(program.SkinPath);
    auto& native = program.native();
    const bool saved = settings::replace_settings_file(settings_path(program), native.to_system_codepage(program.SkinPath),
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
