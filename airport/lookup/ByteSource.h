#pragma once

#include <cstddef>

// Where the item reader takes its bytes from: a file, or a device on the Qt side.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into `into`: the number read, 0 at the end, -1 on a read error.
    virtual std::ptrdiff_t read(char* into, std::size_t size) = 0;
};
