#pragma once

#include "airport/SlotPanel.h"
#include "airport/lookup/RecordLookup.h"

#include <QByteArrayView>
#include <QString>

// The lookup as the main window calls it: RecordLookup with the code and the slot texts as QString.
// See RecordLookup for the rule that finds the record and fills the slots.
class AirportLookup {
public:
    explicit AirportLookup(const QString& dataFile);

    // code is CurrentIcao: already trimmed, compared case-sensitively.
    LookupOutcome run(const QString& code, SlotSink& sink) const;

    // The text of txtIcao as CurrentIcao holds it: leading and trailing blanks removed.
    static QString trimCode(const QString& text);
    // The key of an item: its characters 3 to 6 (fewer when it is shorter, none below three).
    static QByteArrayView keyOf(QByteArrayView item);

private:
    RecordLookup m_lookup;
};
