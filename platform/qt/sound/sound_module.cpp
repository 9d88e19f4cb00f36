// The sound module: sounds on Qt Multimedia, a QSoundEffect for each play, so that the call returns
// while the sound plays on and the alarm's ring every second always sounds.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>
#include <set>
#include <string>

#include "platform/qt/sound/sound_output.h"

namespace {

class EffectOutput final : public rc::platform::qt::SoundOutput {
public:
    ~EffectOutput() override {
        for (QSoundEffect* effect : playing_) delete effect;
    }

    void play(const char* file) override {
        if (QMediaDevices::audioOutputs().isEmpty()) {
            report_once("device", "no sound output device: the chime and the alarm stay silent");
            return;
        }
        auto* effect = new QSoundEffect();
        playing_.insert(effect);
        const std::string key = file;
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect, key] {
            if (effect->status() != QSoundEffect::Error) return;
            report_once("error:" + key, "cannot play " + key);
            playing_.erase(effect);
            effect->deleteLater();
        });
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [this, effect] {
            if (effect->isPlaying()) return;
            playing_.erase(effect);
            effect->deleteLater();
        });
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(key)));
        // Loading is asynchronous; the sound starts once it is loaded, and the call returns at once.
        effect->play();
    }

private:
    // A sound that cannot be played is not worth a dialog every quarter hour.
    void report_once(const std::string& key, const std::string& text) {
        if (reported_.insert(key).second) std::fprintf(stderr, "roundclock: %s\n", text.c_str());
    }

    // A fresh effect for every play, gone once it has played: the alarm asks for its sound every
    // second, and an effect replayed that often soon stops producing sound at all.
    std::set<QSoundEffect*> playing_;
    std::set<std::string> reported_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) rc::platform::qt::SoundOutput* roundclock_sound_output() {
    return new EffectOutput();
}
