/*
 * Turns a --sim value into a SimMode: fixed words map to kinds, "xgps:" takes a port, and
 * "xplane:" takes a host with an optional port, in brackets when the host is IPv6. Fields the text
 * does not name keep their defaults from the struct. Text that matches no form, or whose host or
 * port fails its check, yields nothing.
 */
#include "sim/SimMode.h"

#include <charconv>

namespace {

// For an unsigned target from_chars takes no minus sign, so only a leading plus needs its own
// check; 0 and values above 65535 are refused as well.
std::optional<std::uint16_t> port(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '+' || error != std::errc() || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// A host name or address as written, without spaces, slashes or control bytes.
bool plausibleHost(std::string_view host) {
    if (host.empty()) {
        return false;
    }
    for (const char c : host) {
        // Brackets and '@' are refused here, so a host that still holds them after splitting, or a
        // user@host form, fails.
        if (c <= 0x20 || c > 0x7E || c == '/' || c == '[' || c == ']' || c == '@') {
            return false;
        }
    }
    return true;
}

std::optional<SimMode> xplane(std::string_view rest) {
    SimMode mode;
    mode.kind = SimMode::Kind::XPlane;
    std::string_view host;
    std::string_view portText;
    // Bracketed form: "[::1]:49001" gives host "::1" and port 49001.
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (!after.starts_with(':')) {
                return std::nullopt;
            }
            portText = after.substr(1);
        }
        // A bracketed host must contain a colon, so "[example]" is refused.
        if (host.find(':') == std::string_view::npos) {
            return std::nullopt;
        }
    } else {
        // Unbracketed: "sim.local:49001" splits at the first colon, and a second colon, as in a
        // bare IPv6 address, is refused.
        const std::size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        if (colon != std::string_view::npos) {
            portText = rest.substr(colon + 1);
            if (portText.empty() || portText.find(':') != std::string_view::npos) {
                return std::nullopt;
            }
        }
    }
    if (!plausibleHost(host)) {
        return std::nullopt;
    }
    // The ends_with check catches "[::1]:", whose empty port port() then refuses.
    if (!portText.empty() || rest.ends_with(':')) {
        const std::optional<std::uint16_t> number = port(portText);
        if (!number) {
            return std::nullopt;
        }
        mode.xplanePort = *number;
    }
    mode.xplaneHost = std::string(host);
    return mode;
}

} // namespace

std::optional<SimMode> SimMode::parse(std::string_view text) {
    SimMode mode;
    if (text == "off") {
        mode.kind = Kind::Off;
        return mode;
    }
    // "auto" is the default-constructed mode.
    if (text == "auto") {
        return mode;
    }
    if (text == "xgps") {
        mode.kind = Kind::Xgps;
        return mode;
    }
    if (text.starts_with("xgps:")) {
        // "xgps:" with nothing after it fails, because port() refuses empty text.
        const std::optional<std::uint16_t> number = port(text.substr(5));
        if (!number) {
            return std::nullopt;
        }
        mode.kind = Kind::Xgps;
        mode.xgpsPort = *number;
        return mode;
    }
    if (text == "xplane") {
        mode.kind = Kind::XPlane;
        return mode;
    }
    if (text.starts_with("xplane:")) {
        // Everything after "xplane:" goes to the host and port parser.
        return xplane(text.substr(7));
    }
    return std::nullopt;
}
