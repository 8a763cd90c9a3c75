#pragma once

#include "airport/SlotPanel.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

enum class LookupOutcome {
    Found,
    NotFound,
    // airports.txt is missing or is not a regular file.
    FileMissing,
    // airports.txt exists but cannot be read.
    FileUnreadable,
};

// Finds an airport's record in airports.txt and writes its fields into the data slots.
//
// Every item of the file is a possible header: its characters 3 to 6 are the key. The first item
// whose key equals the code wins. The header's field k goes to slot k - 1 (field 0 is dropped),
// then every field of each following item goes to the next slot, up to the empty item that ends
// the record or the end of the file. Fields that would need a slot above 174 are dropped and the
// record's reading stops there. Slots the record does not reach keep their text; on anything but
// Found, slot 1 gets the outcome's message.
class AirportLookup {
public:
    explicit AirportLookup(QString dataFile) : m_dataFile(std::move(dataFile)) {}

    // code is CurrentIcao: already trimmed, compared case-sensitively.
    LookupOutcome run(const QString& code, SlotSink& sink) const;
    // The same over an open device, read from its current position.
    static LookupOutcome scan(QIODevice& file, const QString& code, SlotSink& sink);

    // The text of txtIcao as CurrentIcao holds it: leading and trailing blanks removed.
    static QString trimCode(const QString& text);
    // What slot 1 shows for an outcome other than Found.
    static QString message(LookupOutcome outcome);
    // The key of an item: its characters 3 to 6 (fewer when it is shorter, none below three).
    static QByteArrayView keyOf(QByteArrayView item);

private:
    QString m_dataFile;
};
