/*
 * Adapts RecordLookup to Qt types. The file name is encoded with QFile::encodeName for the POSIX
 * open, and the code is passed as a UTF-16 view over the QString without a copy. Each field goes
 * through DecodingSink into the caller's SlotSink as a decoded QString.
 */
#include "airport/AirportLookup.h"

#include "airport/Cp1252.h"

#include <QFile>
#include <QStringView>

namespace {

std::u16string_view utf16(const QString& text) {
    // The view borrows the QString's storage, so it is valid only while text lives unchanged.
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// Hands each field on to the slot texts, decoded from Windows-1252.
class DecodingSink : public FieldSink {
public:
    explicit DecodingSink(SlotSink& window) : m_window(window) {}
    void setField(int n, std::string_view bytes) override { m_window.setSlotText(n, Cp1252::decode(bytes)); }

private:
    SlotSink& m_window;
};

} // namespace

AirportLookup::AirportLookup(const QString& dataFile) : m_lookup(QFile::encodeName(dataFile).toStdString()) {}

LookupOutcome AirportLookup::run(const QString& code, SlotSink& sink) const {
    DecodingSink decoding(sink);
    return m_lookup.run(utf16(code), decoding);
}

QString AirportLookup::trimCode(const QString& text) {
    const std::u16string_view whole = utf16(text);
    const std::u16string_view trimmed = RecordLookup::trimCode(whole);
    // trimmed points into whole, so the pointer difference is the offset of the first kept
    // character; for example, "  KJFK " gives offset 2 and size 4.
    return text.sliced(trimmed.data() - whole.data(), static_cast<qsizetype>(trimmed.size()));
}

QByteArrayView AirportLookup::keyOf(QByteArrayView item) {
    return RecordLookup::keyOf(std::string_view(item.data(), static_cast<std::size_t>(item.size())));
}
