// The Windows program: the clock on the Win32 backend, running until its last window is gone.
#include <windows.h>

#include "app/program.h"
#include "app/shutdown.h"
#include "platform/runtime.h"
#include "platform/win32/single_instance.h"
#include "platform/win32/win32_native.h"
#include "tray/tray_icon.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // One clock per user: a later start shows the running clock and ends before it makes a window.
    rc::platform::win32::SingleInstance single(instance);
    if (!single.claim()) return 0;

    rc::platform::win32::Win32Native native(instance);
    rc::platform::Runtime runtime(native);
    rc::Program program(runtime);
    program.start();
    single.on_show = [&program, &runtime] {
        rc::ShowForLaterStart(program);
        // A clock on its way out has nothing to show: the later start is told so and takes over.
        return !runtime.ended() && program.has_form1();
    };
    // The setup closes the clock before it replaces or removes its files, with its settings written.
    native.on_close_request = [&program, &runtime] {
        rc::platform::Runtime::Dispatch guard(runtime);
        if (program.has_form1()) rc::CloseProgram(program);
    };

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
