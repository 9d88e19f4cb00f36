#include "tools/soak/recording_native.h"

namespace rc::soak {

std::vector<TimedSound> RecordingNative::take_sounds() {
    std::vector<TimedSound> out;
    out.swap(sounds_);
    return out;
}

void RecordingNative::set_painting(bool on) {
    if (on && !painting_) {
        for (const auto& [id, window] : inner_.windows())
            inner_.invalidate(id, {{0, 0, window.rect.width(), window.rect.height()}});
    }
    painting_ = on;
}

void RecordingNative::start_timer(platform::TimerId id, int interval_ms, bool repeating) {
    armed_[id] = inner_.now_ms();
    inner_.start_timer(id, interval_ms, repeating);
}

void RecordingNative::stop_timer(platform::TimerId id) {
    armed_.erase(id);
    inner_.stop_timer(id);
}

// Kept here and not passed on: the backend only records sounds, and its record would grow for the
// whole run, which the soak's memory check would then see.
void RecordingNative::play_sound(const platform::SoundRequest& sound) {
    sounds_.push_back({inner_.now_ms(), sound.command});
}

}  // namespace rc::soak
