#pragma once

#include "platform/SoundPlayer.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QSoundEffect;

// One QSoundEffect. Opening the audio device is work that the program's first frame need not wait
// for: the effect is made once a first window has been painted and the event loop has gone idle,
// and the requests made before then are carried out at that moment, in the order they were made.
// Later requests are carried out at once. QSoundEffect plays 8- and 16-bit PCM WAV files.
class QtSoundPlayer : public QObject, public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void play(const QString& path) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openAudio();
    void playNow(const QString& path);

    std::unique_ptr<QSoundEffect> m_effect;
    // Requests made before the effect exists, oldest first.
    QStringList m_waiting;
};
