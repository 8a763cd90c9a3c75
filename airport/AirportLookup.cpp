#include "airport/AirportLookup.h"

#include "airport/Cp1252.h"
#include "airport/ItemReader.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Writes the fields of item, from field `first` on, into consecutive slots from `slot`.
// Returns false when the slots ran out before the item did.
bool writeFields(QByteArrayView item, int first, int& slot, SlotSink& sink) {
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= item.size(); ++i) {
        if (i < item.size() && item[i] != '|') {
            continue;
        }
        if (field >= first) {
            if (slot >= Slots::Count) {
                return false;
            }
            sink.setSlotText(slot++, Cp1252::decode(item.sliced(start, i - start)));
        }
        ++field;
        start = i + 1;
    }
    return true;
}

// Writes the header's fields from field 1 on, then every field of each following item, up to the
// empty item that ends the record, the end of the file or the last slot.
void readRecord(ItemReader& reader, QByteArrayView header, SlotSink& sink) {
    int slot = 0;
    if (!writeFields(header, 1, slot, sink)) {
        return;
    }
    while (!reader.atEnd()) {
        const QByteArrayView following = reader.next();
        if (following.isEmpty() || !writeFields(following, 0, slot, sink)) {
            return;
        }
    }
}

} // namespace

QByteArrayView AirportLookup::keyOf(QByteArrayView item) {
    if (item.size() < 3) {
        return {};
    }
    return item.sliced(2, std::min<qsizetype>(4, item.size() - 2));
}

QString AirportLookup::trimCode(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ') {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == u' ') {
        --end;
    }
    return text.sliced(begin, end - begin);
}

QString AirportLookup::message(LookupOutcome outcome) {
    switch (outcome) {
    case LookupOutcome::Found:
        return {};
    case LookupOutcome::NotFound:
        return QStringLiteral("ICAO CODE NOT FOUND");
    case LookupOutcome::FileMissing:
        return QStringLiteral("AIRPORTS.TXT NOT FOUND");
    case LookupOutcome::FileUnreadable:
        return QStringLiteral("AIRPORTS.TXT CANNOT BE READ");
    }
    return {};
}

namespace {

LookupOutcome finish(LookupOutcome outcome, SlotSink& sink) {
    if (outcome != LookupOutcome::Found) {
        sink.setSlotText(Slots::Name, AirportLookup::message(outcome));
    }
    return outcome;
}

} // namespace

LookupOutcome AirportLookup::run(const QString& code, SlotSink& sink) const {
    if (!QFileInfo(m_dataFile).isFile()) {
        return finish(LookupOutcome::FileMissing, sink);
    }
    QFile file(m_dataFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return finish(LookupOutcome::FileUnreadable, sink);
    }
    return scan(file, code, sink);
}

LookupOutcome AirportLookup::scan(QIODevice& file, const QString& code, SlotSink& sink) {
    // An empty code would match the first short item (an empty line) and show another
    // airport's runways as if found; a code with no Windows-1252 form can match no key.
    QByteArray key;
    if (code.isEmpty() || !Cp1252::encode(code, key)) {
        return finish(LookupOutcome::NotFound, sink);
    }

    ItemReader reader(file);
    // Every item is a possible header, but one whose key is the code holds the code's bytes, and so
    // does the part of its line from the item on: the reader passes, unread, over the lines that do
    // not hold them, and every item from there on is tested in turn. So the first match in file
    // order wins, as if each item had been tested.
    while (reader.skipToLineWith(key)) {
        const QByteArrayView item = reader.next();
        if (keyOf(item) == key) {
            readRecord(reader, item, sink);
            return LookupOutcome::Found;
        }
    }
    return finish(reader.failed() ? LookupOutcome::FileUnreadable : LookupOutcome::NotFound, sink);
}
