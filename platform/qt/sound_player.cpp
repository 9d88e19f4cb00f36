#include "platform/qt/sound_player.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>

namespace rc::platform::qt {

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() {
    for (QSoundEffect* effect : playing_) delete effect;
}

void SoundPlayer::report_once(const std::string& key, const std::string& text) {
    if (reported_.insert(key).second) std::fprintf(stderr, "roundclock: %s\n", text.c_str());
}

void SoundPlayer::play(const std::string& file) {
    if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) {
        report_once("missing:" + file, "no sound file to play" + (file.empty() ? std::string() : " at " + file));
        return;
    }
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
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    // Loading is asynchronous; the sound starts once it is loaded, and the call returns at once.
    effect->play();
}

}  // namespace rc::platform::qt
