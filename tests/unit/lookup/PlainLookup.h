#pragma once

// The lookup as it reads when every item of the file is tested in turn, nothing skipped: the
// reference that RecordLookup::scan, which skips the lines that cannot hold the code, must agree
// with. Used by the unit tests and by the lookup fuzz target.
#include "airport/lookup/ItemReader.h"
#include "airport/lookup/RecordLookup.h"
#include "airport/lookup/Slots.h"
#include "airport/lookup/Windows1252.h"

#include <string>
#include <utility>
#include <vector>

// Every slot write of a lookup, in order, with the field's raw bytes, and its outcome.
struct LookupTrace {
    LookupOutcome outcome = LookupOutcome::NotFound;
    std::vector<std::pair<int, std::string>> writes;
    bool operator==(const LookupTrace&) const = default;
};

// A field sink that keeps every write.
class TracingSink : public FieldSink {
public:
    explicit TracingSink(LookupTrace& trace) : m_trace(trace) {}
    void setField(int n, std::string_view bytes) override { m_trace.writes.emplace_back(n, bytes); }

private:
    LookupTrace& m_trace;
};

// The fields of an item cut at every bar: one more than it has bars.
inline std::vector<std::string> splitFields(std::string_view item) {
    std::vector<std::string> fields(1);
    for (const char c : item) {
        if (c == '|') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

inline LookupTrace plainLookup(ByteSource& file, std::u16string_view code) {
    LookupTrace trace;
    const auto notFound = [&](LookupOutcome outcome) {
        trace.outcome = outcome;
        trace.writes.emplace_back(Slots::Name, RecordLookup::message(outcome));
        return trace;
    };
    std::string key;
    if (code.empty() || !Windows1252::encode(code, key)) {
        return notFound(LookupOutcome::NotFound);
    }
    ItemReader reader(file);
    while (!reader.atEnd()) {
        const std::string header(reader.next());
        if (RecordLookup::keyOf(header) != key) {
            continue;
        }
        trace.outcome = LookupOutcome::Found;
        std::vector<std::string> fields = splitFields(header);
        fields.erase(fields.begin());
        int slot = 0;
        while (true) {
            for (const std::string& field : fields) {
                if (slot >= Slots::Count) {
                    return trace;
                }
                trace.writes.emplace_back(slot++, field);
            }
            if (reader.atEnd()) {
                return trace;
            }
            const std::string_view following = reader.next();
            if (following.empty()) {
                return trace;
            }
            fields = splitFields(following);
        }
    }
    return notFound(reader.failed() ? LookupOutcome::FileUnreadable : LookupOutcome::NotFound);
}
