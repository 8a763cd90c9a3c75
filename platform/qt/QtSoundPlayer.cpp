/*
 * Makes the sound worker only when AfterFirstFrame fires. Until then play() just records the path,
 * so openAudio() plays the last request made before that moment.
 */
#include "platform/qt/QtSoundPlayer.h"

#include "platform/pulse/PulseSoundOutput.h"
#include "platform/qt/AfterFirstFrame.h"
#include "sound/SoundWorker.h"

#include <QFile>

#include <utility>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& path) {
    if (m_worker) {
        m_worker->play(QFile::encodeName(path).toStdString());
        return;
    }
    if (!m_waitingForFrame) {
        m_waitingForFrame = true;
        // The AfterFirstFrame is parented to this player, so destroying the player before the
        // first frame also cancels openAudio().
        new AfterFirstFrame(this, [this] { openAudio(); });
    }
    m_waiting = path;
}

void QtSoundPlayer::openAudio() {
    m_worker = std::make_unique<SoundWorker>(std::make_unique<PulseSoundOutput>("Skyfolio"));
    if (!m_waiting.isEmpty()) {
        m_worker->play(QFile::encodeName(std::exchange(m_waiting, {})).toStdString());
    }
}
