/*
 * Reads items from a ByteSource like the Qt reader, and adds a skip. skipToLineWith searches the
 * buffered bytes for a text with ByteSearch, backs up to the start of the line holding the hit,
 * and moves m_pos there without parsing. When there is no hit, it keeps the last, possibly
 * unfinished line and reads more. A skip past any byte sets m_line to 0 through skipTo.
 */
#include "airport/lookup/ItemReader.h"

#include "airport/lookup/ByteSearch.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isDelimiter(char c) {
    return c == ',' || isLineEnd(c);
}

} // namespace

ItemReader::ItemReader(ByteSource& source) : m_source(source) {
    m_buffer.resize(ChunkSize);
}

bool ItemReader::atEnd() {
    return !ensure(0);
}

// Makes the byte at m_pos + offset available; false when the file ends before it.
bool ItemReader::ensure(std::size_t offset) {
    while (m_pos + offset >= m_end) {
        if (!fill()) {
            return false;
        }
    }
    return true;
}

bool ItemReader::fill() {
    if (m_exhausted) {
        return false;
    }
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_buffer.size() - m_end < ChunkSize) {
        m_buffer.resize(std::max(m_buffer.size() * 2, m_end + ChunkSize));
    }
    const std::ptrdiff_t got = m_source.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got <= 0) {
        m_failed = got < 0;
        m_exhausted = true;
        return false;
    }
    m_end += static_cast<std::size_t>(got);
    return true;
}

std::string_view ItemReader::next() {
    std::size_t r = 0;
    while (ensure(r) && isBlank(at(r))) {
        ++r;
    }
    std::size_t start = r;
    std::size_t stop = r;
    if (ensure(r) && at(r) == '"') {
        start = ++r;
        while (ensure(r) && at(r) != '"' && !isLineEnd(at(r))) {
            ++r;
        }
        stop = r;
        while (ensure(r) && !isDelimiter(at(r))) {
            ++r;
        }
    } else {
        while (ensure(r) && !isDelimiter(at(r))) {
            ++r;
        }
        stop = r;
        while (stop > start && isBlank(at(stop - 1))) {
            --stop;
        }
    }
    std::size_t consumed = r;
    m_itemLine = m_line;
    m_lastEnd = End::EndOfFile;
    if (ensure(r)) {
        consumed = r + 1;
        if (at(r) == ',') {
            m_lastEnd = End::Comma;
        } else if (at(r) == '\n') {
            m_lastEnd = End::LoneLf;
        } else if (ensure(r + 1) && at(r + 1) == '\n') {
            m_lastEnd = End::CrLf;
            consumed = r + 2;
        } else {
            m_lastEnd = End::LoneCr;
        }
        // After a skip the true line is unknown, so the count stays at 0 instead of restarting
        // from a wrong number.
        if (m_lastEnd != End::Comma && m_line > 0) {
            ++m_line;
        }
    }
    const std::string_view item(m_buffer.data() + m_pos + start, stop - start);
    m_pos += consumed;
    return item;
}

bool ItemReader::skipToLineWith(std::string_view text) {
    if (text.empty()) {
        // An empty text is in every line, so the answer is only whether any byte is left, with no
        // move.
        return ensure(0);
    }
    // A line holds no line end, so a text with one is in no line.
    const bool findable = text.find_first_of("\r\n") == std::string_view::npos;
    while (ensure(0)) {
        const char* const data = m_buffer.data();
        const std::size_t hit = findable ? ByteSearch::indexOf(std::string_view(data + m_pos, m_end - m_pos), text)
                                         : std::string_view::npos;
        if (hit != std::string_view::npos) {
            std::size_t lineStart = m_pos + hit;
            // Backs up from the hit to just after the previous line end, but never below m_pos, so
            // a hit in the current line leaves the position where it is.
            while (lineStart > m_pos && !isLineEnd(data[lineStart - 1])) {
                --lineStart;
            }
            skipTo(lineStart);
            return true;
        }
        // No line that ends in the buffer holds the text, but the last one may go on in the next
        // read: keep it.
        std::size_t lastLineStart = m_end;
        // For example, unread bytes "AB\nCD" with no hit stop lastLineStart at "CD", which stays
        // in the buffer and is searched again joined to the next read.
        while (lastLineStart > m_pos && !isLineEnd(data[lastLineStart - 1])) {
            --lastLineStart;
        }
        skipTo(lastLineStart);
        // fill moves the kept line to the front. Its failure means the source ended or failed with
        // the text in no line, so everything left is passed over.
        if (!fill()) {
            skipTo(m_end);
            return false;
        }
    }
    return false;
}

void ItemReader::skipTo(std::size_t to) {
    if (to > m_pos) {
        m_line = 0;
    }
    m_pos = to;
}
