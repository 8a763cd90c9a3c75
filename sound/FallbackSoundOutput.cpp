/*
 * Delegates each sound to the first output, in order, whose open succeeds, and forwards later
 * calls to that output alone.
 */
#include "sound/FallbackSoundOutput.h"

FallbackSoundOutput::FallbackSoundOutput(std::vector<std::unique_ptr<SoundOutput>> outputs)
    : m_outputs(std::move(outputs)) {}

bool FallbackSoundOutput::open(const WavFormat& format) {
    // Closing first means a second open never leaves an earlier output playing.
    close();
    for (const std::unique_ptr<SoundOutput>& output : m_outputs) {
        if (output->open(format)) {
            m_open = output.get();
            return true;
        }
    }
    return false;
}

bool FallbackSoundOutput::write(const char* data, std::size_t size) {
    // False when no output is open.
    return m_open && m_open->write(data, size);
}

void FallbackSoundOutput::drain() {
    if (m_open) {
        m_open->drain();
    }
}

void FallbackSoundOutput::discard() {
    if (m_open) {
        m_open->discard();
    }
}

void FallbackSoundOutput::close() {
    if (m_open) {
        m_open->close();
        m_open = nullptr;
    }
}
