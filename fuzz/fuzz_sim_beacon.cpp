// Input: one datagram on the beacon port, or a --sim value. A beacon read has a port and a
// printable name; a mode read has ports the link can bind.
#include "sim/Packets.h"
#include "sim/SimMode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto packet = SimPackets::readBeacon(bytes);
    if (const auto* beacon = std::get_if<SimPackets::Beacon>(&packet)) {
        if (beacon->port == 0 || beacon->computerName.size() > 500 ||
            beacon->computerName.find('\0') != std::string::npos) {
            std::abort();
        }
    }
    if (const std::optional<SimMode> mode = SimMode::parse(bytes)) {
        if (mode->xgpsPort == 0 || mode->xplanePort == 0 ||
            mode->xplaneHost.find_first_of(" /\n") != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
