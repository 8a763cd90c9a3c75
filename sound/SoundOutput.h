#pragma once

#include "sound/WavSound.h"

#include <cstddef>

// One stream to the audio device, used by one thread at a time.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Opens a stream for samples of `format`; false when there is no device to play on.
    virtual bool open(const WavFormat& format) = 0;
    // Queues samples, returning once the device has room for them: about as fast as they play.
    virtual bool write(const char* data, std::size_t size) = 0;
    // Waits until what was queued has been heard.
    virtual void drain() = 0;
    // Drops what was queued and not yet heard.
    virtual void discard() = 0;
    virtual void close() = 0;
};
