#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The sample layout of a WAV file's audio data, as the audio device is told it.
struct WavFormat {
    enum class Sample { U8, S16LE, S24LE, S32LE, Float32LE };

    Sample sample = Sample::S16LE;
    int channels = 0;
    std::uint32_t rate = 0;

    int bytesPerFrame() const;
    bool operator==(const WavFormat&) const = default;
};

// The playable part of a RIFF WAVE file: its format and where its samples lie in the file's bytes.
// PCM of 8, 16, 24 or 32 bits and 32-bit float are read, in the plain and the extensible header;
// anything else (compressed kinds, a file cut before its samples, a broken header) is no sound.
// A data chunk that claims more bytes than the file holds is cut to what is there, and to whole
// frames.
struct WavSound {
    WavFormat format;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;

    static std::optional<WavSound> parse(std::string_view file);
};
