/*
 * Builds the settings file's path by picking a folder and joining it to the file name with the
 * platform's separator.
 */
#include "settings/settings_location.h"

#include "platform/native.h"

namespace rc::settings {

std::string settings_file_path(const std::string& program_folder, bool program_folder_writable,
                               const std::string& user_folder, char separator) {
    // The user folder is used only when the program folder cannot be written and a user folder is
    // reported. A read-only program folder with an empty user folder still gives the program
    // folder.
    const bool beside_program = program_folder_writable || user_folder.empty();
    return (beside_program ? program_folder : user_folder) + separator + kSettingsFileName;
}

std::string settings_file_path(platform::Native& native) {
    // Kept in a local so that the same folder is both tested for writing and used in the path.
    const std::string program_folder = native.program_folder();
    return settings_file_path(program_folder, native.folder_writable(program_folder), native.user_folder(),
                              native.path_separator());
}

}  // namespace rc::settings
