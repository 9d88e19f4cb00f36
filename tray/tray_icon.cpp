#include "tray/tray_icon.h"

#include "app/form1.h"
#include "app/form4.h"
#include "app/program.h"

namespace rc {

namespace {

// The icon record's tip holds at most 63 characters and the terminating NUL.
std::string record_tip(const std::string& tip) {
    std::size_t chars = 0, i = 0;
    for (; i < tip.size(); ++i) {
        if ((static_cast<unsigned char>(tip[i]) & 0xC0) != 0x80 && chars++ == 63) break;
    }
    return tip.substr(0, i);
}

}  // namespace

void Form1::SetTray() {
    const platform::NativeWindow window = hwnd();
    const std::uintptr_t instance = program_.native().instance_handle();
    program_.TrayTip = std::string(kTrayTip) + '\0';

    Program& program = program_;
    program_.OldWindowProc = program_.runtime().set_window_proc(
        window, [&program](platform::NativeWindow hwnd, std::uint32_t message, std::uintptr_t wparam,
                           std::intptr_t lparam) { return WindowProc(program, hwnd, message, wparam, lparam); });

    TrayIconRecord& record = program_.TrayIconData;
    record.hWnd = window;
    record.szTip = record_tip(program_.TrayTip);
    record.uCallbackMessage = kTrayCallbackMessage;
    record.uID = instance;
    record.uFlags = 7;

    platform::TrayIcon icon;
    icon.window = record.hWnd;
    icon.id = record.uID;
    icon.callback_message = record.uCallbackMessage;
    icon.icon = &icon_;
    icon.tip = record.szTip.substr(0, record.szTip.find('\0'));
    program_.native().add_tray_icon(icon);

    AnimateTray(program_, 1, window);
    hide();
}

std::intptr_t WindowProc(Program& program, platform::NativeWindow hwnd, std::uint32_t message,
                         std::uintptr_t wparam, std::intptr_t lparam) {
    if (wparam == program.TrayIconData.uID) {
        if (lparam == std::intptr_t(platform::TrayEvent::LeftDoubleClick)) {
            program.form1().show();
        } else if (lparam == std::intptr_t(platform::TrayEvent::RightButtonDown)) {
            Form4& holder = program.form4();
            const platform::PixelPoint at = program.native().cursor_position().value_or(platform::PixelPoint{});
            program.runtime().popup_menu(holder, holder.mnuPopup, at);
        }
    }
    // The menu's command may have replaced the clock meanwhile; the procedure in force now is the
    // one to pass the message on to.
    return platform::Runtime::call_window_proc(program.OldWindowProc, hwnd, message, wparam, lparam);
}

void AnimateTray(Program& program, int mode, platform::NativeWindow hwnd) {
    if (mode == 1 || mode == 0) program.native().animate_caption(hwnd, mode == 1);
}

void RemoveTray(Program& program) {
    program.native().delete_tray_icon(program.TrayIconData.hWnd, program.TrayIconData.uID);
}

void ShowForLaterStart(Program& program) {
    platform::Runtime::Dispatch guard(program.runtime());
    // Between the close command and the end of the event loop there is no clock to show.
    if (program.has_form1()) program.form1().show();
}

}  // namespace rc
