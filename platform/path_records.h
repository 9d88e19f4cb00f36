#pragma once
// How a path goes back into the records the program hands to the platform, the way the Windows
// calls fill them: on platforms without short names or their own dialog records, the backends fill
// them the same way.
#include <cstddef>
#include <string>

#include "platform/native.h"

namespace rc::platform {

// The chosen file into the dialog's record: the path, where its name starts, the name alone, and
// where its extension starts (0 when it has none). False when the path does not fit the record's
// file buffer, which makes the dialog fail as the Windows one does.
bool record_chosen_file(FileDialogRecord& record, const std::string& path);

// A path that is its own short form, into `buffer` as the short-name call returns it: its length,
// the size needed when the buffer is too small, or 0 when the file does not exist.
std::size_t path_as_short_name(const std::string& path, bool exists, std::string& buffer);

}  // namespace rc::platform
