// Input: a code, a newline, then the bytes of an airports.txt. The lookup must write only slots
// 0 to 174, and must write exactly what the lookup that tests every item in turn writes.
#include "airport/lookup/RecordLookup.h"
#include "tests/support/StringSource.h"
#include "tests/unit/lookup/PlainLookup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

class CheckedSink : public TracingSink {
public:
    using TracingSink::TracingSink;
    void setField(int n, std::string_view bytes) override {
        if (n < 0 || n >= Slots::Count) {
            std::abort();
        }
        TracingSink::setField(n, bytes);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    // The code's bytes read as Latin-1, at most 8 of them.
    std::u16string code;
    if (newline != std::string_view::npos) {
        for (const char c : input.substr(0, std::min<std::size_t>(newline, 8))) {
            code += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
    }
    const std::string_view file = newline == std::string_view::npos ? input : input.substr(newline + 1);

    StringSource source(file);
    LookupTrace trace;
    CheckedSink sink(trace);
    trace.outcome = RecordLookup::scan(source, code, sink);

    StringSource again(file);
    if (!(trace == plainLookup(again, code))) {
        std::abort();
    }
    return 0;
}
