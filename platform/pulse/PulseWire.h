#pragma once

#include "sound/WavSound.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The PulseAudio native protocol as this program speaks it: packets of a 20-byte head (length,
// channel, offset high and low, flags; big-endian) and a body. A command travels on the control
// channel as a tagged list of values: command, tag, then its fields. Samples travel on the
// channel of their stream, as they are.
namespace PulseWire {

enum Command : std::uint32_t {
    Error = 0,
    Reply = 2,
    CreatePlaybackStream = 3,
    Auth = 8,
    SetClientName = 9,
    DrainPlaybackStream = 12,
    FlushPlaybackStream = 42,
    Request = 61,
    PlaybackStreamKilled = 64,
};

inline constexpr std::uint32_t ControlChannel = 0xFFFFFFFF;
// "None" or "the server's choice" for an index or a buffer size.
inline constexpr std::uint32_t Invalid = 0xFFFFFFFF;
// The fields of each command used here are those of version 15 (PulseAudio 0.9.16 and later).
inline constexpr std::uint32_t Version = 15;
inline constexpr std::size_t CookieBytes = 256;
inline constexpr std::size_t HeadBytes = 20;
inline constexpr std::uint32_t VolumeNorm = 0x10000;

// Sample formats as the protocol numbers them (the client library's enumeration has the same numbers).
enum SampleFormat : std::uint8_t { U8 = 0, S16LE = 3, Float32LE = 5, S32LE = 7, S24LE = 9 };

SampleFormat sampleFormat(WavFormat::Sample sample);

struct Head {
    std::uint32_t length = 0;
    std::uint32_t channel = 0;
};

// The head of a packet of `length` bytes on `channel`, at the stream's current place.
std::string head(std::uint32_t channel, std::uint32_t length);
Head readHead(const unsigned char* bytes);

// A command's body, written field by field.
class Message {
public:
    Message(std::uint32_t command, std::uint32_t tag);

    Message& u32(std::uint32_t value);
    Message& boolean(bool value);
    Message& string(const std::string& value);
    Message& nullString();
    Message& arbitrary(const void* data, std::size_t size);
    Message& sampleSpec(SampleFormat format, std::uint8_t channels, std::uint32_t rate);
    // The usual positions for the count: mono, front left and right, or auxiliary ones.
    Message& channelMap(std::uint8_t channels);
    Message& volume(std::uint8_t channels, std::uint32_t level);
    Message& proplist(const std::vector<std::pair<std::string, std::string>>& properties);

    const std::string& body() const { return m_body; }
    // Head and body, ready to send.
    std::string packet() const;

private:
    void put32(std::uint32_t value);
    std::string m_body;
};

// Reads a command's body field by field; every read fails once one has.
class Reader {
public:
    explicit Reader(std::string body) : m_body(std::move(body)) {}

    bool u32(std::uint32_t& value);
    bool boolean(bool& value);
    bool string(std::string& value);
    bool nullString();
    bool arbitrary(std::string& value);
    bool sampleSpec(std::uint8_t& format, std::uint8_t& channels, std::uint32_t& rate);
    bool channelMap(std::vector<std::uint8_t>& positions);
    bool volume(std::vector<std::uint32_t>& levels);
    bool proplist(std::vector<std::pair<std::string, std::string>>& properties);
    bool atEnd() const { return m_ok && m_at == m_body.size(); }

private:
    bool tag(char expected);
    bool take(std::size_t count, const char*& bytes);
    bool read32(std::uint32_t& value);

    std::string m_body;
    std::size_t m_at = 0;
    bool m_ok = true;
};

} // namespace PulseWire
