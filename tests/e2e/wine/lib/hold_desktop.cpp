// hold_desktop.exe: opens Wine's desktop, says "ready" once it is up, and keeps it open until it is
// ended. Wine closes its desktop (and the explorer.exe that serves it and the notification area)
// a moment after the last program using it ends, and the next program to start opens it anew with
// that program's environment; held from the start of a test, the desktop is Wine's own, never the
// program's, and so never runs on the program's faked clock.
#include <windows.h>

#include <cstdio>

int wmain() {
    if (!GetDesktopWindow()) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
