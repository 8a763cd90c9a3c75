// Input: a code, a newline, then the bytes of an airports.txt.
#include "airport/AirportLookup.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

class CheckedPanel : public SlotSink {
public:
    void setSlotText(int n, const QString& text) override {
        if (n < 0 || n >= Slots::Count) {
            std::abort();
        }
        m_panel.setSlotText(n, text);
    }

private:
    SlotPanel m_panel;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf('\n');
    const QString code = QString::fromLatin1(newline < 0 ? QByteArray() : input.left(std::min<qsizetype>(newline, 8)));
    QByteArray file = newline < 0 ? input : input.mid(newline + 1);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    CheckedPanel panel;
    AirportLookup::scan(buffer, code, panel);
    return 0;
}
