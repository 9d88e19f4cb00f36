#pragma once
// The common open and save dialogs. Positions handed back (file_offset, file_extension) are UTF-8
// byte offsets into the returned `file`, so that they index the program's own string.
#include "platform/native.h"

namespace rc::platform::win32 {

bool run_file_dialog(FileDialogKind kind, FileDialogRecord& record);

}  // namespace rc::platform::win32
