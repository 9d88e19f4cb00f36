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
SoundPlayer::~SoundPlayer() = default;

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

    const QString file = QString::fromStdString(*path);
    std::unique_ptr<QSoundEffect>& effect = effects_[file];
    if (effect && effect->status() == QSoundEffect::Error) effect.reset();  // the file may be mended by now
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        QSoundEffect* raw = effect.get();
        QObject::connect(raw, &QSoundEffect::statusChanged, raw, [this, raw, key = *path] {
            if (raw->status() == QSoundEffect::Error) report_once("error:" + key, "cannot play " + key);
        });
        effect->setSource(QUrl::fromLocalFile(file));
    }
    // Loading is asynchronous; a sound asked for before it is loaded starts once it is.
    effect->play();
}

}  // namespace rc::platform
