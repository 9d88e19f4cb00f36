#pragma once
// Whether the program may make files in a folder, found out the only way that holds everywhere: by
// making one. Permission bits, access-control lists, read-only mounts and a root user who writes
// anyway all give their real answer, which no look at the folder's attributes can promise.
#include <string>

namespace rc::platform {

// Makes a new, empty file in `folder` (UTF-8) that is gone again when this returns; true when that
// worked. The file vanishes by itself (unnamed on Linux, deleted on close on Windows), so none is left
// even in a folder that lets files be made but not removed; only on a file system without such files
// is a named one made and removed, and a folder that keeps it counts as not writable.
bool can_create_file_in(const std::string& folder);

}  // namespace rc::platform
