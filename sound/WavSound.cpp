/*
 * Reads a RIFF WAVE file's bytes into a WavSound. parse walks the chunks after the 12-byte header,
 * hands each fmt chunk to readFormat, and takes the first data chunk that follows a good fmt chunk
 * as the samples. A later fmt chunk replaces an earlier one, and a data chunk before any fmt chunk
 * is no sound. Every multi-byte field is read little-endian by little.
 */
#include "sound/WavSound.h"

#include <algorithm>

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
// Audio servers take at most this many channels and this rate.
constexpr int MaxChannels = 32;
constexpr std::uint32_t MaxRate = 384000;

// Builds the value from the highest byte down, so bytes 01 02 read with size 2 give 0x0201. Each
// caller first checks that at + size lies within bytes.
std::uint32_t little(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Fields sit at fixed offsets: the kind at 0, channels at 2, rate at 4, block align at 12 and bits
// per sample at 14. The byte rate at 8 is not read.
std::optional<WavFormat> readFormat(std::string_view chunk) {
    if (chunk.size() < 16) {
        return std::nullopt;
    }
    std::uint16_t tag = static_cast<std::uint16_t>(little(chunk, 0, 2));
    WavFormat format;
    format.channels = static_cast<int>(little(chunk, 2, 2));
    format.rate = little(chunk, 4, 4);
    const auto blockAlign = little(chunk, 12, 2);
    const auto bits = little(chunk, 14, 2);
    // The extensible header's sub-format starts at 24, so the chunk must hold 26 bytes to reach
    // its first two.
    if (tag == FormatExtensible) {
        // The kind sits in the first two bytes of the sub-format GUID.
        if (chunk.size() < 26) {
            return std::nullopt;
        }
        tag = static_cast<std::uint16_t>(little(chunk, 24, 2));
    }
    if (tag == FormatPcm && bits == 8) {
        format.sample = WavFormat::Sample::U8;
    } else if (tag == FormatPcm && bits == 16) {
        format.sample = WavFormat::Sample::S16LE;
    } else if (tag == FormatPcm && bits == 24) {
        format.sample = WavFormat::Sample::S24LE;
    } else if (tag == FormatPcm && bits == 32) {
        format.sample = WavFormat::Sample::S32LE;
    } else if (tag == FormatFloat && bits == 32) {
        format.sample = WavFormat::Sample::Float32LE;
    } else {
        return std::nullopt;
    }
    // Block align must equal the frame size worked out from the kind, so 16-bit stereo needs 4.
    // Channels of at least 1 also keep bytesPerFrame above zero for parse's division.
    if (format.channels < 1 || format.channels > MaxChannels || format.rate < 1 || format.rate > MaxRate ||
        blockAlign != static_cast<std::uint32_t>(format.bytesPerFrame())) {
        return std::nullopt;
    }
    return format;
}

} // namespace

// Sample size times channels, so 24-bit stereo gives 6. The final return is reached only for a
// value outside the enum.
int WavFormat::bytesPerFrame() const {
    switch (sample) {
    case Sample::U8:
        return channels;
    case Sample::S16LE:
        return 2 * channels;
    case Sample::S24LE:
        return 3 * channels;
    case Sample::S32LE:
    case Sample::Float32LE:
        return 4 * channels;
    }
    return 0;
}

std::optional<WavSound> WavSound::parse(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::size_t at = 12;
    // Each chunk is a 4-byte id, a 4-byte size and then its body. The loop stops when fewer than 8
    // bytes are left for another header.
    while (at + 8 <= file.size()) {
        const std::string_view id = file.substr(at, 4);
        const std::size_t declared = little(file, at + 4, 4);
        const std::size_t body = at + 8;
        // Caps the body at the file's end, so a chunk claiming 1000 bytes with 600 left gives 600.
        const std::size_t size = std::min(declared, file.size() - body);
        if (id == "fmt ") {
            format = readFormat(file.substr(body, size));
            if (!format) {
                return std::nullopt;
            }
        } else if (id == "data") {
            if (!format) {
                return std::nullopt;
            }
            const auto frame = static_cast<std::size_t>(format->bytesPerFrame());
            // Trimmed to whole frames: 601 bytes at 4 bytes a frame keep 600.
            return WavSound{*format, body, size - size % frame};
        }
        // A chunk that runs past the end leaves no room for one after it.
        if (declared > file.size() - body) {
            break;
        }
        // Chunks start on even offsets.
        at = body + declared + (declared & 1);
    }
    return std::nullopt;
}
