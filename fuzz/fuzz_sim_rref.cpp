// Input: one datagram from X-Plane's command port. The reply's pairs go into a frame as the link
// puts them; any position it then gives is in range.
#include "sim/Packets.h"
#include "sim/XPlaneFrame.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto packet = SimPackets::readRref(bytes);
    const auto* values = std::get_if<std::vector<SimPackets::RrefValue>>(&packet);
    if (!values) {
        return 0;
    }
    if (values->empty() || values->size() != (size - 5) / 8) {
        std::abort();
    }
    XPlaneFrame frame;
    frame.take(*values);
    if (const auto position = frame.position()) {
        if (!(std::abs(position->latitude) <= 90 && std::abs(position->longitude) <= 180 &&
              std::isfinite(position->altitudeFt) && position->groundSpeedKt >= 0) ||
            (position->headingDeg && !(*position->headingDeg >= 0 && *position->headingDeg < 360))) {
            std::abort();
        }
    }
    // The request the link would send for a path of these bytes is 413 bytes or none at all.
    const std::string request = SimPackets::rrefRequest(10, 0, bytes);
    if (!request.empty() && request.size() != 413) {
        std::abort();
    }
    return 0;
}
