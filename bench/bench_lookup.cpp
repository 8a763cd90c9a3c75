// One lookup as the main window's "&Elaborates" runs it, as a whole process to set against grep:
//   bench_lookup PROGRAM_DIR CODE
// reads PROGRAM_DIR/airports.txt and prints the found record's slots 0 and 1 (the code and the
// name), or the message of slot 1 when the code is not found. It runs the window's path, the
// typed code trimmed, the file read from its start, the slots filled and decoded, on the lookup's
// Qt-free library alone, so the process loads nothing but the C++ runtime.
#include "airport/lookup/RecordLookup.h"
#include "airport/lookup/SlotTexts.h"

#include <cstdio>
#include <string>

namespace {

constexpr char16_t Replacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The UTF-16 form of a typed code given as UTF-8. Anything but a well-formed sequence of one to three
// bytes becomes U+FFFD, which, like every character beyond three bytes, has no Windows-1252 form and
// so matches no record.
std::u16string fromUtf8(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t left = bytes.size() - i;
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        if (lead < 0x80) {
            text += char16_t{lead};
            i += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && isContinuation(at(1))) {
            text += static_cast<char16_t>((lead & 0x1F) << 6 | (at(1) & 0x3F));
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && isContinuation(at(1)) && isContinuation(at(2)) &&
                   (lead != 0xE0 || at(1) >= 0xA0) && (lead != 0xED || at(1) < 0xA0)) {
            text += static_cast<char16_t>((lead & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F));
            i += 3;
        } else {
            text += Replacement;
            i += 1;
        }
    }
    return text;
}

// UTF-8 of a slot text. Slot texts come from Windows-1252 bytes and ASCII messages, so every unit
// is a character of its own (no surrogates).
std::string toUtf8(std::u16string_view text) {
    std::string bytes;
    for (const char16_t u : text) {
        if (u < 0x80) {
            bytes += static_cast<char>(u);
        } else if (u < 0x800) {
            bytes += static_cast<char>(0xC0 | u >> 6);
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | u >> 12);
            bytes += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR CODE\n", argv[0]);
        return 2;
    }
    SlotTexts panel;
    const RecordLookup lookup(std::string(argv[1]) + "/airports.txt");
    const std::u16string typed = fromUtf8(argv[2]);
    const LookupOutcome outcome = lookup.run(RecordLookup::trimCode(typed), panel);
    std::printf("%s|%s\n", toUtf8(panel.text(0)).c_str(), toUtf8(panel.text(Slots::Name)).c_str());
    return outcome == LookupOutcome::Found ? 0 : 1;
}
