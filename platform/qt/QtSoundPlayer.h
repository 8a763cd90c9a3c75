#pragma once

#include "platform/SoundPlayer.h"

#include <memory>

class QSoundEffect;

// One QSoundEffect, made at the first request so that opening the audio device does not delay
// the program's start. QSoundEffect plays 8- and 16-bit PCM WAV files.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void play(const QString& path) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
