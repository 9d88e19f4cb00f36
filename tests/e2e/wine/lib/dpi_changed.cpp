// dpi_changed.exe NAME DPI LEFT TOP RIGHT BOTTOM: tells the program's window NAME that the screen's
// density under it is now DPI, with the rectangle the system suggests for it, as Windows does when
// a window moves to a monitor of another density or the user changes the scale (Wine never does).
//
// The message carries a pointer to the rectangle. Whether Wine copies such a message's data from
// the sender or hands the pointer over as it is, the rectangle is found at the same address in both
// processes, so it is placed there in both. Ends 0 once the program has handled the message.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 7) {
        std::fwprintf(stderr, L"usage: dpi_changed NAME DPI LEFT TOP RIGHT BOTTOM\n");
        return 2;
    }
    HWND window = FindWindowW(L"RoundClockWindow", argv[1]);
    if (!window) {
        std::fwprintf(stderr, L"dpi_changed: no window %ls\n", argv[1]);
        return 1;
    }
    const UINT dpi = UINT(_wtoi(argv[2]));
    const RECT suggested{_wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6])};

    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (!process) {
        std::fwprintf(stderr, L"dpi_changed: cannot open the program's process (%lu)\n", GetLastError());
        return 1;
    }
    void* shared = nullptr;
    // An address free in both: tried a megabyte apart from high in the lower four gigabytes.
    for (int i = 0; i < 512 && !shared; ++i) {
        char* at = reinterpret_cast<char*>(std::uintptr_t(0x7f000000) - std::uintptr_t(i) * 0x100000);
        void* here = VirtualAlloc(at, sizeof suggested, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!here) continue;
        if (VirtualAllocEx(process, here, sizeof suggested, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) == here)
            shared = here;
        else
            VirtualFree(here, 0, MEM_RELEASE);
    }
    SIZE_T written = 0;
    if (!shared || !WriteProcessMemory(process, shared, &suggested, sizeof suggested, &written)) {
        std::fwprintf(stderr, L"dpi_changed: cannot place the rectangle in the program's memory\n");
        return 1;
    }
    *static_cast<RECT*>(shared) = suggested;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(shared),
                             SMTO_ABORTIFHUNG, 20000, &result)) {
        std::fwprintf(stderr, L"dpi_changed: the program did not take the message (%lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
