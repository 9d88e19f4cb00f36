#include "settings/settings.h"

#include <array>
#include <filesystem>
#include <utility>

#include "app/form1.h"
#include "app/form4.h"
#include "app/program.h"
#include "settings/number_text.h"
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

void LoadSettings(Program& program) {
    auto& native = program.native();
    // After a save that failed, the file is older than the user's choice: reading it would undo the
    // size or skin just chosen (the reload reads the settings again at once).
    if (!program.SettingsUnsaved) {
        const settings::SettingsLines lines = settings::read_settings_file(settings_path(program));
        if (lines.line1) program.SkinPath = native.from_system_codepage(*lines.line1);
        if (lines.line2) program.SizeDivisor = settings::SizeDivisor::text(native.from_system_codepage(*lines.line2));
    }

    const settings::SizeDivisor& d = program.SizeDivisor;
    double leading = 0;
    if (d.kind() == settings::SizeDivisor::Kind::Text) leading = settings::leading_number(d.line_text());
    else if (!d.is_unset()) leading = d.value();
    const std::string key = settings::format_fixed2(leading);

    Form4& menu = program.form4();
    if (d.is_one()) menu.mnu11.set_checked(true);
    const std::array<std::pair<platform::MenuItem*, double>, 9> sizes{{
        {&menu.mnu09, 1 / 0.9},
        {&menu.mnu08, 1 / 0.8},
        {&menu.mnu07, 1 / 0.7},
        {&menu.mnu06, 1 / 0.6},
        {&menu.mnu05, 2},
        {&menu.mnu04, 1 / 0.4},
        {&menu.mnu03, 1 / 0.3},
        {&menu.mnu02, 1 / 0.2},
        {&menu.mnu01, 1 / 0.1},
    }};
    for (const auto& [item, divisor] : sizes)
        if (!key.empty() && settings::format_fixed2(divisor) == key) item->set_checked(true);
}

}  // namespace rc
