#pragma once
// The two sounds of the program, wave files in the program folder. The program builds the
// multimedia command that plays each ("Play " and the file's short form); a platform without that
// interpreter plays the file itself.
#include <string>

#include "platform/native.h"

namespace rc {

class Program;

void PlaySignal(Program& program);  // the quarter-hour chime, Signal.wav
void PlayAlarm(Program& program);   // the alarm and the countdown's end, Alarm.wav

// The short form of an existing path; empty when the platform has none (the file is missing).
std::string GetShortName(platform::Native& native, const std::string& path);

// "Play " and the path. A path that still holds a blank (short names are switched off on many
// systems, so the short form can be the long one) is quoted, or the interpreter would stop at the
// blank.
std::string play_command(const std::string& short_path);

}  // namespace rc
