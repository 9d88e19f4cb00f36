#pragma once
// Whether the program may make files in a folder, found out the only way that holds everywhere: by
// making one. Permission bits, access-control lists, read-only mounts and a root user who writes
// anyway all give their real answer, which no look at the folder's attributes can promise.
#include <string>

namespace rc::platform {

// Makes a new, empty file in `folder` (UTF-8) and removes it again; true when that worked.
bool can_create_file_in(const std::string& folder);

}  // namespace rc::platform
