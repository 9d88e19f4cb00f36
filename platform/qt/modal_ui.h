#pragma once
// The modal pieces of the interface: the popup menu, the open and save dialogs and the message
// box. Each runs its own event loop and returns when the user is done; timers go on meanwhile.
#include <QStringList>
#include <optional>

#include "platform/native.h"

class QWidget;

namespace rc::platform::qt {

// The menu shows the children of `root`; the answer is the id of the chosen leaf.
std::optional<int> run_popup_menu(const MenuEntry& root, PixelPoint at);

// "description\0pattern;pattern\0...\0\0" as Qt name filters "description (pattern pattern)".
// The Windows "*.*" means every file, so it becomes "*".
QStringList qt_name_filters(const std::string& windows_filter);

bool run_file_dialog(QWidget* owner, FileDialogKind kind, FileDialogRecord& record);

// style: the Windows message box style; its icon bits choose the icon (16: the stop sign).
void run_message_box(const std::string& text, const std::string& title, int style);

}  // namespace rc::platform::qt
