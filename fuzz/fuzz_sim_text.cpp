// Input: one datagram on the XGPS/XATT port. What it returns is in range, in the state's units.
#include "sim/Packets.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input is taken as one datagram. Only a fix or an attitude is checked; any other
    // result of readText passes.
    const SimPackets::TextPacket packet =
        SimPackets::readText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* fix = std::get_if<SimPackets::GpsFix>(&packet)) {
        // Each bound is written inside a negation, so a NaN in latitude, longitude, track or speed
        // fails its comparison and aborts too. A name over 64 bytes aborts even when the numbers
        // are in range.
        if (!(std::abs(fix->latitude) <= 90 && std::abs(fix->longitude) <= 180 && fix->trackDeg >= 0 &&
              fix->trackDeg < 360 && fix->groundSpeedKt >= 0 && std::isfinite(fix->altitudeFt) &&
              std::isfinite(fix->groundSpeedKt)) ||
            fix->name.size() > 64) {
            std::abort();
        }
    } else if (const auto* attitude = std::get_if<SimPackets::Attitude>(&packet)) {
        // A NaN heading fails both comparisons and so aborts, as an out-of-range one does.
        if (!(attitude->headingDeg >= 0 && attitude->headingDeg < 360)) {
            std::abort();
        }
    }
    return 0;
}
