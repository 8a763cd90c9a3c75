#pragma once

#include "sound/SoundOutput.h"

#include <memory>
#include <vector>

// Plays through the first of its outputs that opens for a sound: a light way first, then the
// ones that cost more or reach further, each tried only when those before it cannot play.
class FallbackSoundOutput : public SoundOutput {
public:
    explicit FallbackSoundOutput(std::vector<std::unique_ptr<SoundOutput>> outputs);

    bool open(const WavFormat& format) override;
    bool write(const char* data, std::size_t size) override;
    void drain() override;
    void discard() override;
    void close() override;

private:
    std::vector<std::unique_ptr<SoundOutput>> m_outputs;
    // The output the open sound plays on; null when none is open.
    SoundOutput* m_open = nullptr;
};
