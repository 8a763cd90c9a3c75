#include "airport/lookup/RecordLookup.h"

#include "airport/lookup/FileSource.h"
#include "airport/lookup/ItemReader.h"
#include "airport/lookup/Slots.h"
#include "airport/lookup/Windows1252.h"

namespace {

// Writes the fields of item, from field `first` on, into consecutive slots from `slot`.
// Returns false when the slots ran out before the item did.
bool writeFields(std::string_view item, int first, int& slot, FieldSink& sink) {
    int field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= item.size(); ++i) {
        if (i < item.size() && item[i] != '|') {
            continue;
        }
        if (field >= first) {
            if (slot >= Slots::Count) {
                return false;
            }
            sink.setField(slot++, item.substr(start, i - start));
        }
        ++field;
        start = i + 1;
    }
    return true;
}

// Writes the header's fields from field 1 on, then every field of each following item, up to the
// empty item that ends the record, the end of the file or the last slot.
void readRecord(ItemReader& reader, std::string_view header, FieldSink& sink) {
    int slot = 0;
    if (!writeFields(header, 1, slot, sink)) {
        return;
    }
    while (!reader.atEnd()) {
        const std::string_view following = reader.next();
        if (following.empty() || !writeFields(following, 0, slot, sink)) {
            return;
        }
    }
}

LookupOutcome finish(LookupOutcome outcome, FieldSink& sink) {
    if (outcome != LookupOutcome::Found) {
        sink.setField(Slots::Name, RecordLookup::message(outcome));
    }
    return outcome;
}

} // namespace

std::string_view RecordLookup::keyOf(std::string_view item) {
    if (item.size() < 3) {
        return {};
    }
    return item.substr(2, 4);
}

std::u16string_view RecordLookup::trimCode(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) {
        return text.substr(text.size());
    }
    return text.substr(first, text.find_last_not_of(u' ') + 1 - first);
}

std::string_view RecordLookup::message(LookupOutcome outcome) {
    switch (outcome) {
    case LookupOutcome::Found:
        return {};
    case LookupOutcome::NotFound:
        return "ICAO CODE NOT FOUND";
    case LookupOutcome::FileMissing:
        return "AIRPORTS.TXT NOT FOUND";
    case LookupOutcome::FileUnreadable:
        return "AIRPORTS.TXT CANNOT BE READ";
    }
    return {};
}

LookupOutcome RecordLookup::run(std::u16string_view code, FieldSink& sink) const {
    FileSource file(m_dataFile.c_str());
    if (file.state() == FileSource::State::Missing) {
        return finish(LookupOutcome::FileMissing, sink);
    }
    if (file.state() == FileSource::State::Unreadable) {
        return finish(LookupOutcome::FileUnreadable, sink);
    }
    return scan(file, code, sink);
}

LookupOutcome RecordLookup::scan(ByteSource& source, std::u16string_view code, FieldSink& sink) {
    // An empty code would match the first short item (an empty line) and show another
    // airport's runways as if found; a code with no Windows-1252 form can match no key.
    std::string key;
    if (code.empty() || !Windows1252::encode(code, key)) {
        return finish(LookupOutcome::NotFound, sink);
    }

    ItemReader reader(source);
    // Every item is a possible header, but one whose key is the code holds the code's bytes, and so
    // does the part of its line from the item on: the reader passes, unread, over the lines that do
    // not hold them, and every item from there on is tested in turn. So the first match in file
    // order wins, as if each item had been tested.
    while (reader.skipToLineWith(key)) {
        const std::string_view item = reader.next();
        if (keyOf(item) == key) {
            readRecord(reader, item, sink);
            return LookupOutcome::Found;
        }
    }
    return finish(reader.failed() ? LookupOutcome::FileUnreadable : LookupOutcome::NotFound, sink);
}
