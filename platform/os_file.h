#pragma once
// The few file calls that a save which never leaves a half-written file needs, and that the C++
// library does not offer: a file created exclusively, writes checked to the last byte, a flush to
// the disk. One implementation a system: platform/posix/os_file.cpp, platform/win32/os_file.cpp.
#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace rc::platform::os {

// Opens an existing file to read bytes; nullptr when it cannot be opened.
std::FILE* open_for_reading(const std::filesystem::path& file);
// Creates a new file, failing with errno EEXIST when the name is taken; not inherited by child
// processes. A descriptor, or -1.
int create_new(const std::filesystem::path& file);
// A file made in `folder` to learn whether files can be made there, and gone again when this
// returns, even where the process ends in between. Linux makes it without a name; Windows under
// `name` (in `folder`), deleted by the system as its handle closes. Only Wine, deleting it as a Linux
// file, can be refused that in a folder that lets files be made but not removed: it is left there,
// and the answer is Refused.
enum class Probe { Made, NameTaken, Refused, Unsupported };
Probe probe_create(const std::filesystem::path& folder, const std::filesystem::path& name);
// Writes every byte, or false.
bool write_all(int fd, const char* data, std::size_t size);
// Flushes the file's bytes to the disk.
bool sync(int fd);
bool close(int fd);
// Makes a rename in this folder durable, where the system needs that asked; best effort.
void sync_folder(const std::filesystem::path& folder);
// Gives `file` the permission bits of `model`, where the system has such bits; best effort.
void copy_permissions(const std::filesystem::path& model, const std::filesystem::path& file);
unsigned long process_id();

}  // namespace rc::platform::os
