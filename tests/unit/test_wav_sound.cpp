/*
 * Builds WAV files byte by byte in memory and checks which ones WavSound::parse accepts and, for
 * those, the sample kind, channels, rate, and the offset and size of the sound data. The helpers
 * write little-endian fields, RIFF chunks whose size field can be set freely, plain and extensible
 * format chunks, and the RIFF header; each table row is one shape of file.
 */
#include "sound/WavSound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Writes the low `size` bytes of value, least significant first: le(16, 4) gives 10 00 00 00.
std::string le(std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// UINT32_MAX as `declared` writes the body's real size; any other value lets a row claim a size
// the body does not have.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t declared = UINT32_MAX) {
    return id + le(declared == UINT32_MAX ? static_cast<std::uint32_t>(body.size()) : declared, 4) + body;
}

// A negative blockAlign is derived as channels * bits / 8: two channels of 16 bits give 4, and the
// byte rate becomes rate * 4.
std::string fmt(std::uint16_t tag, int channels, std::uint32_t rate, int bits, int blockAlign = -1) {
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    return chunk("fmt ", le(tag, 2) + le(static_cast<std::uint32_t>(channels), 2) + le(rate, 4) +
                             le(rate * static_cast<std::uint32_t>(align), 4) +
                             le(static_cast<std::uint32_t>(align), 2) + le(static_cast<std::uint32_t>(bits), 2));
}

// After the bits come 22, valid bits, a channel mask of 3 and the sub-format's first two bytes,
// then 14 filler bytes; the body is 40 bytes in all.
std::string extensibleFmt(std::uint16_t subFormat, int channels, std::uint32_t rate, int bits) {
    const int align = channels * bits / 8;
    return chunk("fmt ", le(0xFFFE, 2) + le(static_cast<std::uint32_t>(channels), 2) + le(rate, 4) +
                             le(rate * static_cast<std::uint32_t>(align), 4) +
                             le(static_cast<std::uint32_t>(align), 2) + le(static_cast<std::uint32_t>(bits), 2) +
                             le(22, 2) + le(static_cast<std::uint32_t>(bits), 2) + le(3, 4) + le(subFormat, 2) +
                             std::string(14, '\x01'));
}

// The RIFF size counts the 4 bytes of WAVE plus every chunk after it.
std::string riff(const std::string& chunks) {
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// The fields after playable are compared only for rows that parse.
struct Case {
    const char* what;
    std::string file;
    bool playable;
    WavFormat::Sample sample = WavFormat::Sample::S16LE;
    int channels = 0;
    std::uint32_t rate = 0;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;
};

TEST(WavSound, ReadsThePlayableKindsAndRefusesTheRest) {
    const std::string samples(400, '\x10');
    // Offsets: 12 bytes of RIFF header, 24 of fmt and 8 of data header give 44; the 48-byte
    // extensible fmt gives 68, as do LIST with its pad byte (12), fmt (24) and fact (12). Sizes
    // keep whole frames: 400 bytes of 6-byte frames keep 66, so 396.
    const Case cases[] = {
        {"16-bit PCM stereo", riff(fmt(1, 2, 44100, 16) + chunk("data", samples)), true, WavFormat::Sample::S16LE, 2,
         44100, 44, 400},
        {"8-bit PCM mono", riff(fmt(1, 1, 8000, 8) + chunk("data", samples)), true, WavFormat::Sample::U8, 1, 8000, 44,
         400},
        {"24-bit PCM", riff(fmt(1, 2, 48000, 24) + chunk("data", samples)), true, WavFormat::Sample::S24LE, 2, 48000,
         44, 396},
        {"32-bit float", riff(fmt(3, 1, 22050, 32) + chunk("data", samples)), true, WavFormat::Sample::Float32LE, 1,
         22050, 44, 400},
        {"extensible PCM", riff(extensibleFmt(1, 2, 44100, 16) + chunk("data", samples)), true,
         WavFormat::Sample::S16LE, 2, 44100, 68, 400},
        {"other chunks before, odd-sized one padded",
         riff(chunk("LIST", "abc") + std::string(1, '\0') + fmt(1, 1, 11025, 16) + chunk("fact", "1234") +
              chunk("data", samples)),
         true, WavFormat::Sample::S16LE, 1, 11025, 68, 400},
        {"data longer than declared is cut to the file", riff(fmt(1, 2, 44100, 16) + chunk("data", samples, 100000)),
         true, WavFormat::Sample::S16LE, 2, 44100, 44, 400},
        {"a half frame at the end is dropped", riff(fmt(1, 2, 44100, 16) + chunk("data", samples.substr(0, 399))), true,
         WavFormat::Sample::S16LE, 2, 44100, 44, 396},
        {"compressed (ADPCM)", riff(fmt(2, 1, 8000, 4, 256) + chunk("data", samples)), false},
        {"12-bit PCM", riff(fmt(1, 1, 8000, 12, 2) + chunk("data", samples)), false},
        {"block size not matching", riff(fmt(1, 2, 44100, 16, 3) + chunk("data", samples)), false},
        {"no channels", riff(fmt(1, 0, 44100, 16, 0) + chunk("data", samples)), false},
        {"rate of 0", riff(fmt(1, 1, 0, 16) + chunk("data", samples)), false},
        {"data before fmt", riff(chunk("data", samples) + fmt(1, 1, 8000, 16)), false},
        {"no data chunk", riff(fmt(1, 1, 8000, 16)), false},
        {"fmt cut short", riff(chunk("fmt ", std::string("\x01\x00\x01", 3))), false},
        {"a chunk claiming more than the file", riff(chunk("LIST", "ab", 0xFFFFFFF0) + fmt(1, 1, 8000, 16)), false},
        {"not RIFF", "RIFX" + riff("").substr(4), false},
        {"not WAVE", "RIFF" + le(4, 4) + "AVI ", false},
        {"empty", "", false},
        {"text", "This is not a sound at all, just words.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sound = WavSound::parse(c.file);
        // A wrong accept or refusal ends the whole test at that row; the fields below are compared
        // only for accepted files.
        ASSERT_EQ(sound.has_value(), c.playable);
        if (sound) {
            EXPECT_EQ(sound->format.sample, c.sample);
            EXPECT_EQ(sound->format.channels, c.channels);
            EXPECT_EQ(sound->format.rate, c.rate);
            EXPECT_EQ(sound->dataOffset, c.dataOffset);
            EXPECT_EQ(sound->dataSize, c.dataSize);
        }
    }
}

} // namespace
