#pragma once

#include <QString>

// Plays WAV files on its own while the program goes on.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops this player's sound that is still playing, then starts the file at path and returns at
    // once. A missing or unplayable file, or a machine without audio, plays nothing and reports
    // nothing; no default sound replaces it.
    virtual void play(const QString& path) = 0;
};
