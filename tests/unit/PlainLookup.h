#pragma once

// The lookup as it reads when every item of the file is tested in turn, nothing skipped: the
// reference that AirportLookup::scan, which skips the lines that cannot hold the code, must agree
// with. Used by the unit tests and by the lookup fuzz target.
#include "airport/AirportLookup.h"
#include "airport/Cp1252.h"
#include "airport/ItemReader.h"

#include <QIODevice>
#include <QList>

#include <utility>

// Every slot write of a lookup, in order, and its outcome.
struct LookupTrace {
    LookupOutcome outcome = LookupOutcome::NotFound;
    QList<std::pair<int, QString>> writes;
    bool operator==(const LookupTrace&) const = default;
};

// A slot sink that keeps every write.
class TracingSink : public SlotSink {
public:
    explicit TracingSink(LookupTrace& trace) : m_trace(trace) {}
    void setSlotText(int n, const QString& text) override { m_trace.writes.append({n, text}); }

private:
    LookupTrace& m_trace;
};

inline LookupTrace plainLookup(QIODevice& file, const QString& code) {
    LookupTrace trace;
    const auto notFound = [&](LookupOutcome outcome) {
        trace.outcome = outcome;
        trace.writes.append({Slots::Name, AirportLookup::message(outcome)});
        return trace;
    };
    QByteArray key;
    if (code.isEmpty() || !Cp1252::encode(code, key)) {
        return notFound(LookupOutcome::NotFound);
    }
    ItemReader reader(file);
    while (!reader.atEnd()) {
        const QByteArray header = reader.next().toByteArray();
        if (AirportLookup::keyOf(header) != key) {
            continue;
        }
        trace.outcome = LookupOutcome::Found;
        QList<QByteArray> fields = header.split('|');
        fields.removeFirst();
        int slot = 0;
        while (true) {
            for (const QByteArray& field : std::as_const(fields)) {
                if (slot >= Slots::Count) {
                    return trace;
                }
                trace.writes.append({slot++, Cp1252::decode(field)});
            }
            if (reader.atEnd()) {
                return trace;
            }
            const QByteArrayView following = reader.next();
            if (following.isEmpty()) {
                return trace;
            }
            fields = following.toByteArray().split('|');
        }
    }
    return notFound(reader.failed() ? LookupOutcome::FileUnreadable : LookupOutcome::NotFound);
}
