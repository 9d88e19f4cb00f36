#pragma once
// Where ZapisNastroika.txt lives. Beside the program wherever the program's folder can be written
// (a folder the user unpacked or built), so that the folder carries its settings with it; in the
// user's own folder where it cannot (a system-wide install, Program Files), so that settings are
// kept there too, one file for each user.
#include <string>

namespace rc::platform {
class Native;
}

namespace rc::settings {

constexpr const char* kSettingsFileName = "ZapisNastroika.txt";

// The file's path from what the platform reports. Without a user's folder the program folder is
// kept, and a save there fails as any failed save does.
std::string settings_file_path(const std::string& program_folder, bool program_folder_writable,
                               const std::string& user_folder, char separator);

// The settings file's full path (UTF-8), the program folder tried for writing now.
std::string settings_file_path(platform::Native& native);

}  // namespace rc::settings
