#include "platform/win32/popup_menu.h"

#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

// Command 0 means "nothing chosen" to TrackPopupMenu, and entry ids start at 0: shift them by one.
constexpr int kCommandBase = 1;

void append_children(HMENU menu, const MenuEntry& entry) {
    for (const MenuEntry& child : entry.children) {
        const std::wstring caption = widen(child.caption);
        const UINT checked = child.checked ? MF_CHECKED : MF_UNCHECKED;
        if (child.children.empty()) {
            AppendMenuW(menu, MF_STRING | checked, UINT_PTR(child.id + kCommandBase), caption.c_str());
        } else {
            HMENU sub = CreatePopupMenu();
            append_children(sub, child);
            AppendMenuW(menu, MF_STRING | MF_POPUP | checked, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
        }
    }
}

}  // namespace

std::optional<int> track_popup_menu(HWND owner, const MenuEntry& root, PixelPoint at) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return std::nullopt;
    append_children(menu, root);
    // Without the owner in the foreground the menu would not close when the user clicks elsewhere,
    // and without the posted message a second menu would close at once.
    SetForegroundWindow(owner);
    const int command = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                           at.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);  // destroys the submenus with it
    if (command < kCommandBase) return std::nullopt;
    return command - kCommandBase;
}

}  // namespace rc::platform::win32
