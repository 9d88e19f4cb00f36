/*
 * Plays sound files through an output that a separately loaded module supplies. play first checks
 * that the file exists, then asks output(), which loads the module on its first call and keeps
 * whatever output the module's entry point returned. Later plays reuse that output, or stay silent
 * if loading failed.
 */
#include "platform/qt/sound_player.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <utility>

namespace rc::platform::qt {

SoundPlayer::SoundPlayer(std::string module) : module_(std::move(module)) {}
// The output goes before the module's code would; the module itself stays loaded to the end, as
// the sound stack's own threads and handlers may still run.
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::report_once(const std::string& key, const std::string& text) {
    if (reported_.insert(key).second) std::fprintf(stderr, "roundclock: %s\n", text.c_str());
}

SoundOutput* SoundPlayer::output() {
    // tried_ makes a failed load final: later plays get null without loading or reporting again.
    if (tried_) return output_.get();
    tried_ = true;
    const QString file = module_.empty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/modules/roundclock-sound.so")
        : QString::fromStdString(module_);
    // The QLibrary going out of scope does not unload the module, so the output's code stays
    // mapped.
    QLibrary library(file);
    auto entry = reinterpret_cast<rc_sound_output_entry>(library.resolve(RC_SOUND_OUTPUT_ENTRY));
    if (entry) output_.reset(entry());
    if (!output_)
        report_once("module", "cannot load the sound module " + file.toStdString() +
                                  ": the chime and the alarm stay silent (" + library.errorString().toStdString() + ")");
    return output_.get();
}

void SoundPlayer::play(const std::string& file) {
    if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) {
        // The key carries the path, so each missing file is told once; an empty path shares the
        // key "missing:".
        report_once("missing:" + file, "no sound file to play" + (file.empty() ? std::string() : " at " + file));
        return;
    }
    if (SoundOutput* out = output()) out->play(file.c_str());
}

}  // namespace rc::platform::qt
