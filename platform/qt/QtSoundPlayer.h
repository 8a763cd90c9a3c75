#pragma once

#include "platform/SoundPlayer.h"

#include <QObject>
#include <QString>

#include <memory>

class SoundWorker;

// Plays through the desktop's audio server on a thread of its own (SoundWorker over
// PulseSoundOutput). That thread, loading the client library and connecting to the server are work
// that the program's first frame need not wait for: they start once a first window has been
// painted and the event loop has gone idle (AfterFirstFrame). Of the requests made before then, the last is played at
// that moment (each would have stopped the one before it at once); later requests go to the
// player straight away.
class QtSoundPlayer : public QObject, public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void play(const QString& path) override;

private:
    void openAudio();

    std::unique_ptr<SoundWorker> m_worker;
    bool m_waitingForFrame = false;
    // The last request made before the player exists; empty when there is none.
    QString m_waiting;
};
