#pragma once
// What the program asks of the sound module (sound_module.cpp), a library of its own that the
// program loads at the first sound: the sound stack (Qt Multimedia, the sound server's client and
// its codecs) is then mapped only by a clock that has played something.
namespace rc::platform::qt {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing the file and returns while it plays. Trouble (no device, a file that cannot be
    // decoded) is told on stderr, once for each kind.
    virtual void play(const char* file) = 0;
};

}  // namespace rc::platform::qt

// The module's one entry point, an extern "C" function found by this name: a new output, owned by
// the caller.
#define RC_SOUND_OUTPUT_ENTRY "roundclock_sound_output"
using rc_sound_output_entry = rc::platform::qt::SoundOutput* (*)();
