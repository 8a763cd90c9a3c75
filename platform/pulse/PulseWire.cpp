/*
 * Encodes and decodes packets of the PulseAudio native protocol. head() and readHead() write and
 * read the 20-byte packet head. Message builds a body of tagged fields, each a one-byte tag
 * followed by its data, and packet() puts a control-channel head in front of it. Reader walks a
 * received body forward from m_at and checks each field's tag. The first failure clears m_ok,
 * after which every read fails, so a caller can chain reads and test only the last result. Numbers
 * go on the wire big-endian, whatever the host's byte order.
 */
#include "platform/pulse/PulseWire.h"

#include <cstring>

namespace PulseWire {

namespace {

// Each field in a body starts with one of these bytes, and Reader checks it before it reads the
// field's data.
enum Tag : char {
    TagU32 = 'L',
    TagString = 't',
    TagNullString = 'N',
    TagArbitrary = 'x',
    TagTrue = '1',
    TagFalse = '0',
    TagSampleSpec = 'a',
    TagChannelMap = 'm',
    TagVolume = 'v',
    TagProplist = 'P',
};

// Channel positions.
constexpr std::uint8_t Mono = 0;
constexpr std::uint8_t FrontLeft = 1;
constexpr std::uint8_t FrontRight = 2;
// channelMap gives channel i the position Aux0 + i when there are three or more channels.
constexpr std::uint8_t Aux0 = 12;

// Writes the most significant byte first: 44100 (0xAC44) becomes 00 00 AC 44.
void append32(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, sizeof bytes);
}

// The reverse of append32; the caller must make sure four bytes are there.
std::uint32_t read32At(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

} // namespace

SampleFormat sampleFormat(WavFormat::Sample sample) {
    switch (sample) {
    case WavFormat::Sample::U8:
        return U8;
    case WavFormat::Sample::S24LE:
        return S24LE;
    case WavFormat::Sample::S32LE:
        return S32LE;
    case WavFormat::Sample::Float32LE:
        return Float32LE;
    case WavFormat::Sample::S16LE:
        break;
    }
    return S16LE;
}

// `length` counts only the body, not these 20 bytes; packet() passes m_body.size().
std::string head(std::uint32_t channel, std::uint32_t length) {
    std::string out;
    append32(out, length);
    append32(out, channel);
    // Offset 0 from the stream's current place (no seek), and no flags.
    append32(out, 0);
    append32(out, 0);
    append32(out, 0);
    return out;
}

// Takes only length and channel, the first eight bytes, and ignores the offset and flags.
Head readHead(const unsigned char* bytes) {
    return {read32At(bytes), read32At(bytes + 4)};
}

// Every command body starts with the command number and the tag, each written as a tagged u32.
Message::Message(std::uint32_t command, std::uint32_t tag) {
    u32(command);
    u32(tag);
}

void Message::put32(std::uint32_t value) {
    append32(m_body, value);
}

Message& Message::u32(std::uint32_t value) {
    m_body += TagU32;
    put32(value);
    return *this;
}

Message& Message::boolean(bool value) {
    m_body += value ? TagTrue : TagFalse;
    return *this;
}

Message& Message::string(const std::string& value) {
    m_body += TagString;
    // The terminating zero is copied too: "ab" becomes 't', 'a', 'b', 0.
    m_body.append(value.c_str(), value.size() + 1);
    return *this;
}

Message& Message::nullString() {
    m_body += TagNullString;
    return *this;
}

Message& Message::arbitrary(const void* data, std::size_t size) {
    m_body += TagArbitrary;
    // A 32-bit big-endian length comes first, then the bytes exactly as given.
    put32(static_cast<std::uint32_t>(size));
    m_body.append(static_cast<const char*>(data), size);
    return *this;
}

Message& Message::sampleSpec(SampleFormat format, std::uint8_t channels, std::uint32_t rate) {
    m_body += TagSampleSpec;
    // Format and channel count take one byte each, and the four-byte rate follows: six bytes after
    // the tag.
    m_body += static_cast<char>(format);
    m_body += static_cast<char>(channels);
    put32(rate);
    return *this;
}

Message& Message::channelMap(std::uint8_t channels) {
    m_body += TagChannelMap;
    m_body += static_cast<char>(channels);
    for (std::uint8_t i = 0; i < channels; ++i) {
        // One channel gives Mono, two give FrontLeft and then FrontRight, and more give auxiliary
        // positions: three channels write 12, 13, 14.
        const std::uint8_t position = channels == 1   ? Mono
                                      : channels == 2 ? (i == 0 ? FrontLeft : FrontRight)
                                                      : static_cast<std::uint8_t>(Aux0 + i);
        m_body += static_cast<char>(position);
    }
    return *this;
}

Message& Message::volume(std::uint8_t channels, std::uint32_t level) {
    m_body += TagVolume;
    m_body += static_cast<char>(channels);
    // One 32-bit level per channel, all of them equal: two channels write the count byte and then
    // 8 bytes.
    for (std::uint8_t i = 0; i < channels; ++i) {
        put32(level);
    }
    return *this;
}

// Each entry is a string key, a u32 length and an arbitrary of that length; a null string closes
// the list, and the reader uses it to find the end.
Message& Message::proplist(const std::vector<std::pair<std::string, std::string>>& properties) {
    m_body += TagProplist;
    for (const auto& [key, value] : properties) {
        string(key);
        // A text value is stored with its terminating zero.
        u32(static_cast<std::uint32_t>(value.size() + 1));
        arbitrary(value.c_str(), value.size() + 1);
    }
    return nullString();
}

std::string Message::packet() const {
    return head(ControlChannel, static_cast<std::uint32_t>(m_body.size())) + m_body;
}

// Returns m_ok, so both a wrong byte and any earlier failure make the result false.
bool Reader::tag(char expected) {
    const char* bytes = nullptr;
    if (!take(1, bytes) || *bytes != expected) {
        m_ok = false;
    }
    return m_ok;
}

bool Reader::take(std::size_t count, const char*& bytes) {
    // Written as a subtraction so that a huge `count` cannot overflow; m_at never passes
    // m_body.size(), so the difference does not wrap.
    if (!m_ok || m_body.size() - m_at < count) {
        m_ok = false;
        return false;
    }
    bytes = m_body.data() + m_at;
    m_at += count;
    return true;
}

bool Reader::read32(std::uint32_t& value) {
    const char* bytes = nullptr;
    if (!take(4, bytes)) {
        return false;
    }
    value = read32At(reinterpret_cast<const unsigned char*>(bytes));
    return true;
}

bool Reader::u32(std::uint32_t& value) {
    return tag(TagU32) && read32(value);
}

bool Reader::boolean(bool& value) {
    const char* bytes = nullptr;
    if (!take(1, bytes) || (*bytes != TagTrue && *bytes != TagFalse)) {
        m_ok = false;
        return false;
    }
    value = *bytes == TagTrue;
    return true;
}

bool Reader::string(std::string& value) {
    if (!tag(TagString)) {
        return false;
    }
    // The zero is looked for only in what is left of the body; when there is none, the field is
    // malformed.
    const void* end = std::memchr(m_body.data() + m_at, '\0', m_body.size() - m_at);
    if (!end) {
        m_ok = false;
        return false;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - (m_body.data() + m_at));
    value.assign(m_body, m_at, length);
    // Steps past the zero as well.
    m_at += length + 1;
    return true;
}

bool Reader::nullString() {
    return tag(TagNullString);
}

bool Reader::arbitrary(std::string& value) {
    std::uint32_t size = 0;
    const char* bytes = nullptr;
    // take() checks the length that was read against the bytes left, so a length that runs past
    // the end fails instead of reading beyond the body.
    if (!tag(TagArbitrary) || !read32(size) || !take(size, bytes)) {
        return false;
    }
    value.assign(bytes, size);
    return true;
}

bool Reader::sampleSpec(std::uint8_t& format, std::uint8_t& channels, std::uint32_t& rate) {
    const char* bytes = nullptr;
    if (!tag(TagSampleSpec) || !take(2, bytes) || !read32(rate)) {
        return false;
    }
    format = static_cast<std::uint8_t>(bytes[0]);
    channels = static_cast<std::uint8_t>(bytes[1]);
    return true;
}

bool Reader::channelMap(std::vector<std::uint8_t>& positions) {
    const char* count = nullptr;
    const char* bytes = nullptr;
    // The count byte is read as unsigned, giving from 0 to 255 one-byte positions.
    if (!tag(TagChannelMap) || !take(1, count) || !take(static_cast<std::uint8_t>(*count), bytes)) {
        return false;
    }
    positions.assign(bytes, bytes + static_cast<std::uint8_t>(*count));
    return true;
}

bool Reader::volume(std::vector<std::uint32_t>& levels) {
    const char* count = nullptr;
    if (!tag(TagVolume) || !take(1, count)) {
        return false;
    }
    // The vector is sized from the count byte before any level is read; if the body is short the
    // reader fails, and the levels not yet read stay zero.
    levels.assign(static_cast<std::uint8_t>(*count), 0);
    for (std::uint32_t& level : levels) {
        if (!read32(level)) {
            return false;
        }
    }
    return true;
}

bool Reader::proplist(std::vector<std::pair<std::string, std::string>>& properties) {
    if (!tag(TagProplist)) {
        return false;
    }
    properties.clear();
    // The loop stops at the closing null-string tag without consuming it, so nullString() below
    // reads it. The end of the body or a bad entry also stops the loop, and nullString() then
    // fails.
    while (m_ok && m_at < m_body.size() && m_body[m_at] != TagNullString) {
        std::string key;
        std::uint32_t size = 0;
        std::string value;
        // The u32 length must equal the size the arbitrary reports; when they differ, the body is
        // marked malformed.
        if (string(key) && u32(size) && arbitrary(value) && value.size() == size) {
            // A text value ends with its zero.
            if (!value.empty() && value.back() == '\0') {
                value.pop_back();
            }
            properties.emplace_back(std::move(key), std::move(value));
        } else {
            m_ok = false;
        }
    }
    return nullString();
}

} // namespace PulseWire
