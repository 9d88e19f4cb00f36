/*
 * Plays the two wave files from the program folder by handing the platform both the full path and
 * a play command built on the file's short name.
 */
#include "clock/sound.h"

#include "app/program.h"

namespace rc {

namespace {

void play(Program& program, const char* file) {
    const std::string path = program.program_file(file);
    program.native().play_sound({path, play_command(GetShortName(program.native(), path))});
}

}  // namespace

void PlaySignal(Program& program) { play(program, "Signal.wav"); }

void PlayAlarm(Program& program) { play(program, "Alarm.wav"); }

std::string GetShortName(platform::Native& native, const std::string& path) {
    std::string buffer(1024, ' ');
    std::size_t n = native.short_path_name(path, buffer);
    // A result larger than the buffer is the size needed; there is one retry with that size plus
    // one, and zero or a size still too large yields empty.
    if (n > buffer.size()) {
        buffer.assign(n + 1, ' ');
        n = native.short_path_name(path, buffer);
    }
    if (n == 0 || n > buffer.size()) return {};
    return buffer.substr(0, n);
}

std::string play_command(const std::string& short_path) {
    if (short_path.find(' ') == std::string::npos) return "Play " + short_path;
    return "Play \"" + short_path + "\"";
}

}  // namespace rc
