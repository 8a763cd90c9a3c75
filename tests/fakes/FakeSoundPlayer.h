#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

// Records the paths it was asked to play, in order.
class FakeSoundPlayer : public SoundPlayer {
public:
    void play(const QString& path) override { played.append(path); }

    QStringList played;
};
