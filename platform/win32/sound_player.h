#pragma once
// The multimedia command interpreter and the short path names of the sound files.
//
// Commands go to mciSendStringW rather than mciExecute: mciExecute shows an error box for every
// failing command, and the alarm plays once a second for a whole minute. A failure is reported
// once per run instead, so a missing sound file or sound device is visible without piling up boxes.
//
// "Play <file>" opens the file's device by itself. Windows closes such a device when the sound
// ends, so the next "Play" starts it afresh; Wine keeps it open at its end, and every later "Play"
// of that file is silent. Closing the file's device before playing it gives both the same result:
// each command plays the sound from its start.
#include <string>

namespace rc::platform::win32 {

class SoundPlayer {
public:
    void execute(const std::string& command);

private:
    bool failure_reported_ = false;
};

// GetShortPathNameW with the buffer contract of Native::short_path_name, in UTF-8 bytes: the length
// written, or the size needed (NUL included) when `buffer` is too small, or 0 when there is none.
std::size_t short_path_name(const std::string& path, std::string& buffer);

}  // namespace rc::platform::win32
