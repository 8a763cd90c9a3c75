#pragma once

#include "airport/lookup/ByteSource.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Reads airports.txt item by item in one buffered sequential pass.
//
// An item runs to the next comma or line end (CR LF, a lone CR or a lone LF), or to the end of the
// file; that comma or line end is consumed. Blanks and tabs at both ends of an item are dropped,
// so a line of blanks only is an empty item. An item that starts with a double quote runs to the
// next double quote, keeping commas and bars inside and dropping the quotes; an unclosed quote
// ends at the line end, and anything between a closing quote and the next comma or line end is
// dropped. Bytes are returned raw (Windows-1252); no allocation happens per item.
class ItemReader {
public:
    // What ended the last item.
    enum class End { Comma, CrLf, LoneCr, LoneLf, EndOfFile };

    explicit ItemReader(ByteSource& source);

    // True when no byte is left to read.
    bool atEnd();
    // The next item; the view stays valid until the next call.
    std::string_view next();
    // Passes, unread, over the lines that do not hold `text`: stops at the start of the first line,
    // from the current position on, that holds it, or stays where it is when the rest of the
    // current line holds it. True when there is such a line; false, at the end of the file, when
    // there is none. No item spans two lines, so every item from the current position on that
    // holds `text` is read by next() from there. A text with a line end is in no line; an empty one
    // is in every line.
    bool skipToLineWith(std::string_view text);
    // True when the source reported a read error (the reader then behaves as at the end).
    bool failed() const { return m_failed; }
    // The line, counted from 1, that holds the last item (any line end counts, lone CR or LF too);
    // 0 once skipToLineWith has passed over lines, which it does not count.
    std::int64_t line() const { return m_itemLine; }
    End lastEnd() const { return m_lastEnd; }

private:
    bool ensure(std::size_t offset);
    bool fill();
    // Moves on to `to` in the buffer, past bytes that are not read as items.
    void skipTo(std::size_t to);
    char at(std::size_t offset) const { return m_buffer[m_pos + offset]; }

    ByteSource& m_source;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
    bool m_exhausted = false;
    // 0 once lines have been skipped uncounted.
    std::int64_t m_line = 1;
    std::int64_t m_itemLine = 0;
    End m_lastEnd = End::EndOfFile;
};
