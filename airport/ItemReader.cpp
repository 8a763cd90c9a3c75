/*
 * Reads items from a QIODevice through one growing buffer. next scans with offsets relative to
 * m_pos and calls ensure before each byte, so fill reads more on demand. next then advances m_pos
 * past the item and its delimiter. fill moves the unread tail to the front before reading, which
 * is why a returned view lasts only until the next call.
 */
#include "airport/ItemReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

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

ItemReader::ItemReader(QIODevice& device) : m_device(device) {
    m_buffer.resize(ChunkSize);
}

bool ItemReader::atEnd() {
    return !ensure(0);
}

// Makes the byte at m_pos + offset available; false when the file ends before it.
bool ItemReader::ensure(qsizetype offset) {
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
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, static_cast<size_t>(m_end - m_pos));
        m_end -= m_pos;
        m_pos = 0;
    }
    // Grows when less than a chunk of free space is left, at least doubling, so an item longer
    // than the buffer still fits. For example, a 64 KiB buffer holding 10 KiB unread after the
    // move has 54 KiB free and grows to 128 KiB.
    if (m_buffer.size() - m_end < ChunkSize) {
        m_buffer.resize(std::max(m_buffer.size() * 2, m_end + ChunkSize));
    }
    const qint64 got = m_device.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    // Zero or a negative count marks the device exhausted so later fills stop at once; only a
    // negative count sets m_failed.
    if (got <= 0) {
        m_failed = got < 0;
        m_exhausted = true;
        return false;
    }
    m_end += got;
    return true;
}

QByteArrayView ItemReader::next() {
    qsizetype r = 0;
    while (ensure(r) && isBlank(at(r))) {
        ++r;
    }
    qsizetype start = r;
    qsizetype stop = r;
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
    qsizetype consumed = r;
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
        if (m_lastEnd != End::Comma) {
            ++m_line;
        }
    }
    const QByteArrayView item(m_buffer.constData() + m_pos + start, stop - start);
    m_pos += consumed;
    return item;
}
