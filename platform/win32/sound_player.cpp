/*
 * Runs multimedia command strings and turns paths into their short form. execute first closes the
 * device of any "play" command's target and then sends the command. On the first failure in the
 * object's life it shows one warning box with the command and the library's error text.
 * short_path_name asks GetShortPathNameW twice, once for the size and once for the path. It then
 * copies the UTF-8 result into the caller's buffer, or reports the size that buffer would need.
 */
#include "platform/win32/sound_player.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

// The device name of a "play" command: everything after the verb, quotes and all.
std::wstring played_element(const std::wstring& command) {
    constexpr wchar_t verb[] = L"play ";
    // The verb is matched case-insensitively over its five characters, so "PLAY chime.wav" gives
    // "chime.wav"; a command of just "play " or shorter gives an empty name, and nothing is
    // closed.
    if (command.size() <= 5 || CompareStringOrdinal(command.c_str(), 5, verb, 5, TRUE) != CSTR_EQUAL) return {};
    return command.substr(5);
}

}  // namespace

void SoundPlayer::execute(const std::string& command) {
    const std::wstring wide = widen(command);
    const std::wstring element = played_element(wide);
    if (!element.empty()) mciSendStringW((L"close " + element).c_str(), nullptr, 0, nullptr);
    const MCIERROR error = mciSendStringW(wide.c_str(), nullptr, 0, nullptr);
    // failure_reported_ is only ever set, never cleared, so every later failure of this object
    // stays silent.
    if (error == 0 || failure_reported_) return;
    failure_reported_ = true;
    wchar_t reason[256] = {};
    // When no error text is found, the reason stays empty instead of holding whatever the call
    // left.
    if (!mciGetErrorStringW(error, reason, DWORD(std::size(reason)))) reason[0] = L'\0';
    const std::wstring text = L"Звукът не може да бъде възпроизведен.\n\n" + wide + L"\n" + reason +
                              L"\n\nПроверете звуковите файлове в папката на програмата и звуковото устройство. "
                              L"Това съобщение се показва само веднъж.";
    MessageBoxW(nullptr, text.c_str(), L"RoundClock", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

std::size_t short_path_name(const std::string& path, std::string& buffer) {
    const std::wstring wide = widen(path);
    if (wide.empty()) return 0;
    // With no buffer the call returns the size needed, terminator included.
    const DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (needed == 0) return 0;
    std::vector<wchar_t> short_path(needed + 1, L'\0');
    const DWORD n = GetShortPathNameW(wide.c_str(), short_path.data(), DWORD(short_path.size()));
    // A result at or past the buffer size is a size request rather than a length, so it is treated
    // as failure.
    if (n == 0 || n >= short_path.size()) return 0;
    const std::string utf8 = narrow(std::wstring(short_path.data(), n));
    // For a 12-byte UTF-8 path, a 12-byte buffer returns 13 (the size with NUL); a 13-byte buffer
    // gets 12 bytes plus NUL and returns 12.
    if (utf8.size() >= buffer.size()) return utf8.size() + 1;
    std::copy(utf8.begin(), utf8.end(), buffer.begin());
    buffer[utf8.size()] = '\0';
    return utf8.size();
}

}  // namespace rc::platform::win32
