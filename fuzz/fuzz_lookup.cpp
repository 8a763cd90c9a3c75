// Input: a code, a newline, then the bytes of an airports.txt. The lookup must write only slots
// 0 to 174, and must write exactly what the lookup that tests every item in turn writes.
#include "airport/AirportLookup.h"
#include "tests/unit/PlainLookup.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

class CheckedSink : public TracingSink {
public:
    using TracingSink::TracingSink;
    void setSlotText(int n, const QString& text) override {
        if (n < 0 || n >= Slots::Count) {
            std::abort();
        }
        TracingSink::setSlotText(n, text);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf('\n');
    const QString code = QString::fromLatin1(newline < 0 ? QByteArray() : input.left(std::min<qsizetype>(newline, 8)));
    QByteArray file = newline < 0 ? input : input.mid(newline + 1);

    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    LookupTrace trace;
    CheckedSink sink(trace);
    trace.outcome = AirportLookup::scan(buffer, code, sink);

    QBuffer again(&file);
    again.open(QIODevice::ReadOnly);
    if (!(trace == plainLookup(again, code))) {
        std::abort();
    }
    return 0;
}
