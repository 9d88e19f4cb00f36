#include "platform/qt/sound_player.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cstdio>

namespace rc::platform {

std::optional<std::string> play_command_path(const std::string& command) {
    std::size_t i = command.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    const std::string verb = "play";
    if (command.size() - i < verb.size()) return std::nullopt;
    for (std::size_t k = 0; k < verb.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(command[i + k])) != verb[k]) return std::nullopt;
    i += verb.size();
    if (i < command.size() && command[i] != ' ') return std::nullopt;  // "Playback ..." is another word
    i = command.find_first_not_of(' ', i);
    if (i == std::string::npos) return std::string();
    if (command[i] == '"') {
        const std::size_t close = command.find('"', i + 1);
        return command.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    }
    const std::size_t end = command.find_last_not_of(' ');
    return command.substr(i, end + 1 - i);
}

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() {
    for (QSoundEffect* effect : playing_) delete effect;
}

void SoundPlayer::report_once(const std::string& key, const std::string& text) {
    if (reported_.insert(key).second) std::fprintf(stderr, "roundclock: %s\n", text.c_str());
}

void SoundPlayer::execute(const std::string& command) {
    const std::optional<std::string> path = play_command_path(command);
    if (!path) {
        report_once("command:" + command, "unknown sound command \"" + command + "\"");
        return;
    }
    if (path->empty() || !QFileInfo(QString::fromStdString(*path)).isFile()) {
        report_once("missing:" + *path, "no sound file to play" + (path->empty() ? std::string() : " at " + *path));
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        report_once("device", "no sound output device: the chime and the alarm stay silent");
        return;
    }

    auto* effect = new QSoundEffect();
    playing_.insert(effect);
    const std::string key = *path;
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
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(*path)));
    // Loading is asynchronous; the sound starts once it is loaded, and the call returns at once.
    effect->play();
}

}  // namespace rc::platform
