#pragma once

#include "airport/lookup/ByteSource.h"
#include "airport/lookup/FieldSink.h"

#include <string>
#include <string_view>
#include <utility>

enum class LookupOutcome {
    Found,
    NotFound,
    // airports.txt is missing or is not a regular file.
    FileMissing,
    // airports.txt exists but cannot be opened or read.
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
//
// Plain C++ and POSIX: a program that links this alone looks an airport up without loading Qt.
class RecordLookup {
public:
    explicit RecordLookup(std::string dataFile) : m_dataFile(std::move(dataFile)) {}

    // code is CurrentIcao: already trimmed, compared case-sensitively. Reads the file from its
    // start and closes it before it returns.
    LookupOutcome run(std::u16string_view code, FieldSink& sink) const;
    // The same over bytes read from source, from where it stands.
    static LookupOutcome scan(ByteSource& source, std::u16string_view code, FieldSink& sink);

    // The typed code as CurrentIcao holds it: the part of text without its leading and trailing blanks.
    static std::u16string_view trimCode(std::u16string_view text);
    // What slot 1 shows for an outcome other than Found (ASCII text).
    static std::string_view message(LookupOutcome outcome);
    // The key of an item: its characters 3 to 6 (fewer when it is shorter, none below three).
    static std::string_view keyOf(std::string_view item);

private:
    std::string m_dataFile;
};
