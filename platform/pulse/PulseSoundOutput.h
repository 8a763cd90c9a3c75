#pragma once

#include "sound/SoundOutput.h"

#include <pulse/simple.h>

// Plays through the desktop's PulseAudio server (or a server that speaks its protocol, such as
// PipeWire's), one playback stream per sound, with libpulse-simple. The library is loaded on the
// first sound, on the thread that plays it, so that starting the program costs nothing for it;
// without the library or a server, open() fails and nothing is heard. Its calls wait for the server
// without a time limit: a server that accepts the connection and never answers keeps the calling
// thread waiting for good (SoundWorker lets such a thread go at the end).
class PulseSoundOutput : public SoundOutput {
public:
    explicit PulseSoundOutput(const char* applicationName);
    ~PulseSoundOutput() override;
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    bool open(const WavFormat& format) override;
    bool write(const char* data, std::size_t size) override;
    void drain() override;
    void discard() override;
    void close() override;

private:
    struct Api {
        decltype(&pa_simple_new) create = nullptr;
        decltype(&pa_simple_write) write = nullptr;
        decltype(&pa_simple_drain) drain = nullptr;
        decltype(&pa_simple_flush) flush = nullptr;
        decltype(&pa_simple_free) free = nullptr;
    };
    bool load();

    const char* m_applicationName;
    void* m_library = nullptr;
    bool m_tried = false;
    Api m_api;
    pa_simple* m_stream = nullptr;
};
