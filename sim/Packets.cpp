/*
 * Parses the simulators' UDP datagrams into typed values or a Refusal, and builds X-Plane's RREF
 * subscription request. Text lines go through readText, which strips one line end, picks XGPS or
 * XATT by the first four bytes, splits the rest at commas and hands the fields to readGps or
 * readAttitude, which check the field count, parse the numbers and check their ranges. Binary
 * packets have their length checked against the fixed layout before any field is read, and their
 * fields are assembled byte by byte as little-endian, whatever the host's byte order.
 */
#include "sim/Packets.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace SimPackets {

namespace {

constexpr std::size_t MaxNameLength = 64;
constexpr std::size_t MaxExtraAttitudeFields = 16;
constexpr std::size_t RrefPathBytes = 400;
constexpr std::size_t BeaconFixedBytes = 21;
constexpr std::size_t MaxComputerName = 500;
constexpr std::size_t MaxBeaconLength = 1024;

// Whether char is signed or not, bytes above 0x7E fail: as signed they are negative and below
// 0x20, as unsigned they are above 0x7E.
bool isPrintable(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The text's fields split at commas; the first is the name.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// A decimal number, read as the C locale writes it whatever the process's locale; nothing when the
// field holds anything else.
std::optional<double> number(std::string_view field) {
    // Blanks are trimmed first, so " 12.5 " reads 12.5; from_chars accepts no leading plus sign,
    // and the whole field must be consumed, so "12x" fails.
    field = trimBlanks(field);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

bool within(double value, double low, double high) {
    // isfinite also turns away the infinities that from_chars reads from "inf".
    return std::isfinite(value) && value >= low && value <= high;
}

// Assembles the value from the lowest-addressed byte up in the unsigned type, so the shifts are
// well defined, then converts: bytes 01 00 00 00 give 1.
template <typename T> T littleEndian(const char* bytes) {
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return static_cast<T>(value);
}

// Lowest byte first: -1 becomes four 0xFF bytes.
void appendLittleEndian(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(bits >> (8 * i) & 0xFF);
    }
}

TextPacket readGps(std::string name, const std::vector<std::string_view>& fields) {
    // Exactly the name plus five numbers, six fields in all.
    if (fields.size() < 6) {
        return Refusal::Short;
    }
    if (fields.size() > 6) {
        return Refusal::Long;
    }
    double values[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<double> value = number(fields[i + 1]);
        if (!value) {
            return Refusal::Garbled;
        }
        values[i] = *value;
    }
    // The numbers arrive in XGPS order: longitude, latitude, altitude, track, speed.
    const auto [longitude, latitude, altitudeM, track, speed] = values;
    // Altitudes from below the Dead Sea to well above any airliner's ceiling.
    if (!within(longitude, -180, 180) || !within(latitude, -90, 90) || !within(altitudeM, -500, 30000) ||
        !within(track, -360, 360) || !within(speed, 0, 1000)) {
        return Refusal::OutOfRange;
    }
    // 1000 m / 0.3048 is about 3280.8 ft, 100 m/s / (1852/3600) is about 194.4 kt, and a track of
    // -90 becomes 270.
    return GpsFix{std::move(name),
                  longitude,
                  latitude,
                  altitudeM / MetresPerFoot,
                  normalisedDegrees(track),
                  speed / MetresPerSecondPerKnot};
}

TextPacket readAttitude(std::string name, const std::vector<std::string_view>& fields) {
    if (fields.size() < 4) {
        return Refusal::Short;
    }
    // Name, heading, pitch, roll and at most 16 more numbers: 4 to 20 fields.
    if (fields.size() > 4 + MaxExtraAttitudeFields) {
        return Refusal::Long;
    }
    std::vector<double> values;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::optional<double> value = number(fields[i]);
        if (!value) {
            return Refusal::Garbled;
        }
        values.push_back(*value);
    }
    // The extra numbers have no range of their own, but they must still be finite.
    for (const double value : values) {
        if (!std::isfinite(value)) {
            return Refusal::OutOfRange;
        }
    }
    // Heading, pitch and roll are checked for range; only the heading is kept.
    if (!within(values[0], -360, 360) || !within(values[1], -90, 90) || !within(values[2], -180, 180)) {
        return Refusal::OutOfRange;
    }
    return Attitude{std::move(name), normalisedDegrees(values[0])};
}

} // namespace

// Adding 360 first keeps fmod's argument non-negative for inputs down to -360: -90 gives 270, and
// both 360 and -360 give 0.
double normalisedDegrees(double degrees) {
    const double turned = std::fmod(degrees + 360.0, 360.0);
    return turned >= 360.0 ? 0.0 : turned;
}

TextPacket readText(std::string_view datagram) {
    // The limit is checked before the line end is stripped, so the CR LF counts toward the 512
    // bytes.
    if (datagram.size() > MaxTextLength) {
        return Refusal::Long;
    }
    if (datagram.ends_with("\r\n")) {
        datagram.remove_suffix(2);
    } else if (datagram.ends_with('\n')) {
        datagram.remove_suffix(1);
    }
    const bool gps = datagram.starts_with("XGPS");
    if (!gps && !datagram.starts_with("XATT")) {
        // Under four bytes there is no room for a prefix, so "XG" is Short while "ABCD" is
        // UnknownKind; the prefix match is case-sensitive.
        return datagram.size() < 4 ? Refusal::Short : Refusal::UnknownKind;
    }
    // The first field is the name up to the first comma: for "XGPSFG,1,2,3,4,5" it is "FG".
    const std::vector<std::string_view> fields = splitFields(datagram.substr(4));
    // The name is checked before the field count, so an overlong name is Garbled even when the
    // count is also wrong.
    if (fields[0].size() > MaxNameLength || !isPrintable(fields[0])) {
        return Refusal::Garbled;
    }
    std::string name(fields[0]);
    return gps ? readGps(std::move(name), fields) : readAttitude(std::move(name), fields);
}

std::variant<Refusal, std::vector<RrefValue>> readRref(std::string_view datagram) {
    // The header is "RREF" plus one byte, and each pair is a 4-byte index followed by a 4-byte
    // float.
    constexpr std::size_t Head = 5;
    constexpr std::size_t Pair = 8;
    // The kind is checked only once four bytes exist; anything shorter goes on to be refused as
    // Short.
    if (datagram.size() >= 4 && !datagram.starts_with("RREF")) {
        return Refusal::UnknownKind;
    }
    // At least one pair is needed: 13 bytes.
    if (datagram.size() < Head + Pair) {
        return Refusal::Short;
    }
    // 183 pairs make at most 5 + 1464 = 1469 bytes.
    if (datagram.size() > Head + Pair * MaxRrefPairs) {
        return Refusal::Long;
    }
    // 17 bytes leave 12 after the header, which is not a whole number of pairs.
    if ((datagram.size() - Head) % Pair != 0) {
        return Refusal::Garbled;
    }
    std::vector<RrefValue> values;
    for (std::size_t at = Head; at < datagram.size(); at += Pair) {
        const char* pair = datagram.data() + at;
        float value = 0;
        // The float's bits are assembled as an integer and copied with memcpy, which avoids a
        // pointer cast and keeps the read independent of host byte order.
        const auto bits = littleEndian<std::uint32_t>(pair + 4);
        std::memcpy(&value, &bits, sizeof value);
        values.push_back({littleEndian<std::int32_t>(pair), value});
    }
    return values;
}

std::string rrefRequest(std::int32_t frequency, std::int32_t index, std::string_view path) {
    // The path and a closing NUL must fit in 400 bytes, so 399 is the longest path accepted.
    if (path.size() >= RrefPathBytes) {
        return {};
    }
    // A length of 5 takes the literal's terminating NUL as the fifth byte.
    std::string request("RREF", 5);
    appendLittleEndian(request, frequency);
    appendLittleEndian(request, index);
    request += path;
    // NUL padding brings the request to 5 + 4 + 4 + 400 = 413 bytes.
    request.resize(request.size() + RrefPathBytes - path.size(), '\0');
    return request;
}

std::variant<Refusal, Beacon> readBeacon(std::string_view datagram) {
    // The comparison takes five bytes, the NUL after BECN included; shorter datagrams go on to be
    // refused as Short.
    if (datagram.size() >= 5 && datagram.substr(0, 5) != std::string_view("BECN", 5)) {
        return Refusal::UnknownKind;
    }
    // The 21 fixed bytes plus at least one byte for the name or its NUL.
    if (datagram.size() < BeaconFixedBytes + 1) {
        return Refusal::Short;
    }
    if (datagram.size() > MaxBeaconLength) {
        return Refusal::Long;
    }
    const char* bytes = datagram.data();
    Beacon beacon;
    // Offsets: 5 major, 6 minor, 7 to 10 host id, 11 to 14 version, 15 to 18 role, 19 to 20 port.
    beacon.majorVersion = static_cast<std::uint8_t>(bytes[5]);
    beacon.minorVersion = static_cast<std::uint8_t>(bytes[6]);
    beacon.hostId = littleEndian<std::int32_t>(bytes + 7);
    beacon.version = littleEndian<std::int32_t>(bytes + 11);
    beacon.role = littleEndian<std::uint32_t>(bytes + 15);
    beacon.port = littleEndian<std::uint16_t>(bytes + 19);
    const std::string_view rest = datagram.substr(BeaconFixedBytes);
    // The name must end in a NUL inside the datagram; any bytes after it are ignored.
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos || end > MaxComputerName || !isPrintable(rest.substr(0, end)) ||
        beacon.port == 0) {
        return Refusal::Garbled;
    }
    beacon.computerName = std::string(rest.substr(0, end));
    return beacon;
}

} // namespace SimPackets
