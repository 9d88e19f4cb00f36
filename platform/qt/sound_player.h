#pragma once
// Sounds on Qt Multimedia: a QSoundEffect for each play, so that the call returns while the sound
// plays on and the alarm's ring every second always sounds.
#include <QString>
#include <set>
#include <string>

class QSoundEffect;

namespace rc::platform::qt {

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(const std::string& file);

private:
    // A sound that cannot be played is not worth a dialog every quarter hour: each kind of trouble
    // is told once, on the standard error stream.
    void report_once(const std::string& key, const std::string& text);

    // A fresh effect for every play, gone once it has played: the alarm asks for its sound every
    // second, and an effect replayed that often soon stops producing sound at all.
    std::set<QSoundEffect*> playing_;
    std::set<std::string> reported_;
};

}  // namespace rc::platform::qt
