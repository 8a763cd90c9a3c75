#pragma once

#include <string_view>

// Where the lookup writes a record's fields: the raw Windows-1252 bytes of one field per slot.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    // n is 0..Slots::Count-1; the bytes are valid only for the call.
    virtual void setField(int n, std::string_view bytes) = 0;
};
