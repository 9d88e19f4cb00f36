/*
 * Adds, removes and re-adds notification-area icons. Each shown icon's record is kept, keyed by
 * window and full identifier, so its icon handle can be destroyed on removal and the record sent
 * again after a task bar restart. add makes the icon from a picture, registers it with the shell,
 * and stores the record only when the shell accepts it. remove tells the shell first and then
 * frees the handle. animate_caption finds the notification area among the task bar's children and
 * animates between it and a window.
 */
#include "platform/win32/tray_icons.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/picture_icon.h"
#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

NOTIFYICONDATAW record_for(HWND window, std::uintptr_t id) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    // uID holds only 32 bits, so a wider id is truncated here; full_id maps the shell's value
    // back.
    data.uID = UINT(id);
    return data;
}

HWND tray_notify_window() {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!taskbar) return nullptr;
    for (HWND child = GetWindow(taskbar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[256] = {};
        // Reading at most 255 characters into the zeroed 256-character buffer keeps the name
        // terminated for wcsstr.
        GetClassNameW(child, name, 255);
        if (std::wcsstr(name, L"TrayNotifyWnd")) return child;
    }
    return nullptr;
}

}  // namespace

TrayIcons::~TrayIcons() { remove_all(); }

bool TrayIcons::add(const TrayIcon& icon, int icon_size) {
    HWND window = reinterpret_cast<HWND>(icon.window);
    NOTIFYICONDATAW data = record_for(window, icon.id);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = icon.callback_message;
    if (icon.icon)
        data.hIcon = icon_from_picture(*icon.icon, icon_size, icon_size);
    const std::wstring tip = widen(icon.tip);
    // The tip is cut to one less than the field's length so the terminator always fits.
    const std::size_t n = std::min(tip.size(), std::size(data.szTip) - 1);
    std::wmemcpy(data.szTip, tip.data(), n);
    data.szTip[n] = L'\0';
    if (!Shell_NotifyIconW(NIM_ADD, &data)) {
        if (data.hIcon) DestroyIcon(data.hIcon);
        return false;
    }
    auto [it, fresh] = icons_.try_emplace({window, icon.id}, data);
    // Adding under a key already held replaces the record and destroys the earlier icon handle, so
    // only the newest handle is kept.
    if (!fresh) {
        if (it->second.hIcon) DestroyIcon(it->second.hIcon);
        it->second = data;
    }
    return true;
}

void TrayIcons::remove(HWND window, std::uintptr_t id) {
    NOTIFYICONDATAW data = record_for(window, id);
    // The shell is told to delete even when no record is held here.
    Shell_NotifyIconW(NIM_DELETE, &data);
    auto it = icons_.find({window, id});
    if (it == icons_.end()) return;
    if (it->second.hIcon) DestroyIcon(it->second.hIcon);
    icons_.erase(it);
}

void TrayIcons::remove_all() {
    while (!icons_.empty()) remove(icons_.begin()->first.first, icons_.begin()->first.second);
}

void TrayIcons::add_again() {
    for (auto& [key, data] : icons_) Shell_NotifyIconW(NIM_ADD, &data);
}

std::uintptr_t TrayIcons::full_id(HWND window, std::uintptr_t notified) const {
    for (const auto& [key, data] : icons_)
        if (key.first == window && data.uID == UINT(notified)) return key.second;
    return notified;
}

void animate_caption(HWND window, bool into_tray) {
    HWND tray = tray_notify_window();
    if (!tray || !window) return;
    RECT window_rect{}, tray_rect{};
    GetWindowRect(window, &window_rect);
    GetWindowRect(tray, &tray_rect);
    if (into_tray) DrawAnimatedRects(window, IDANI_CAPTION, &window_rect, &tray_rect);
    else DrawAnimatedRects(window, IDANI_CAPTION, &tray_rect, &window_rect);
}

}  // namespace rc::platform::win32
