#pragma once

#include "airport/lookup/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <string_view>

// Bytes in memory as the item reader's source, handed out as fast as it asks for them.
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string_view bytes) : m_bytes(bytes) {}
    std::ptrdiff_t read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, m_bytes.size() - m_pos);
        std::memcpy(into, m_bytes.data() + m_pos, count);
        m_pos += count;
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};
