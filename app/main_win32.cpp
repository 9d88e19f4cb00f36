// The Windows program: the clock on the Win32 backend, running until its last window is gone.
#include <windows.h>

#include "app/program.h"
#include "platform/runtime.h"
#include "platform/win32/win32_native.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    rc::platform::win32::Win32Native native(instance);
    rc::platform::Runtime runtime(native);
    rc::Program program(runtime);
    program.start();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
