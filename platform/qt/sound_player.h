#pragma once
// Sounds, played by the sound module (sound/sound_output.h), which is loaded at the first sound
// from modules/ in the program's folder: a clock that never chimes never maps the sound stack.
#include <memory>
#include <set>
#include <string>

#include "platform/qt/sound/sound_output.h"

namespace rc::platform::qt {

class SoundPlayer {
public:
    // module: the sound module's file; empty for the one beside the program.
    explicit SoundPlayer(std::string module = {});
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(const std::string& file);

private:
    // A sound that cannot be played is not worth a dialog every quarter hour: each kind of trouble
    // is told once, on the standard error stream.
    void report_once(const std::string& key, const std::string& text);
    SoundOutput* output();

    std::string module_;
    bool tried_ = false;
    std::unique_ptr<SoundOutput> output_;
    std::set<std::string> reported_;
};

}  // namespace rc::platform::qt
