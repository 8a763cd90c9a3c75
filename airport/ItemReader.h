#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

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

    explicit ItemReader(QIODevice& device);

    // True when no byte is left to read.
    bool atEnd();
    // The next item; the view stays valid until the next call.
    QByteArrayView next();
    // True when the device reported a read error (the reader then behaves as at the end).
    bool failed() const { return m_failed; }
    // The line, counted from 1, that holds the last item (any line end counts, lone CR or LF too).
    qint64 line() const { return m_itemLine; }
    End lastEnd() const { return m_lastEnd; }

private:
    bool ensure(qsizetype offset);
    bool fill();
    char at(qsizetype offset) const { return m_buffer.at(m_pos + offset); }

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_failed = false;
    bool m_exhausted = false;
    qint64 m_line = 1;
    qint64 m_itemLine = 0;
    End m_lastEnd = End::EndOfFile;
};
