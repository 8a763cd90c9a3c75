// The sound server's packets as the client reads them: any bytes, read as a head and then as a
// body of tagged values in an order the first byte chooses. Nothing may read out of bounds.
#include "platform/pulse/PulseWire.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if (size >= PulseWire::HeadBytes) {
        PulseWire::readHead(data);
    }
    const std::uint8_t plan = data[0];
    PulseWire::Reader reader(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::uint32_t u32 = 0;
    bool boolean = false;
    std::string text;
    std::uint8_t format = 0;
    std::uint8_t channels = 0;
    std::vector<std::uint8_t> positions;
    std::vector<std::uint32_t> levels;
    std::vector<std::pair<std::string, std::string>> properties;
    for (int step = 0; step < 64 && !reader.atEnd(); ++step) {
        bool read = false;
        switch ((plan + step * 7) % 9) {
        case 0:
            read = reader.u32(u32);
            break;
        case 1:
            read = reader.boolean(boolean);
            break;
        case 2:
            read = reader.string(text);
            break;
        case 3:
            read = reader.nullString();
            break;
        case 4:
            read = reader.arbitrary(text);
            break;
        case 5:
            read = reader.sampleSpec(format, channels, u32);
            break;
        case 6:
            read = reader.channelMap(positions);
            break;
        case 7:
            read = reader.volume(levels);
            break;
        default:
            read = reader.proplist(properties);
            break;
        }
        if (!read) {
            break;
        }
    }
    return 0;
}
