/*
 * Reads X-Plane style text data files, plain or gzip-compressed, through zlib's gz interface one
 * fixed chunk at a time. open checks the path, opens it, sizes the buffer and reads up to the
 * first non-empty line to take the version number. readLine then hands out lines one by one and
 * refills the buffer through fill, which also reports progress. Every failure goes through fail,
 * which stores an error prefixed with the path and marks the end, so later reads return false.
 */
#include "datatool/DatFile.h"

#include "airport/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <zlib.h>

namespace {

// Each gzread asks for 256 KiB; a longer line is put together across several fills in readLine.
constexpr qsizetype ChunkSize = 256 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

DatFile::~DatFile() {
    if (m_file != nullptr) {
        gzclose(m_file);
    }
}

void DatFile::fail(const QString& reason) {
    m_error = m_path + QStringLiteral(": ") + reason;
    // Setting the end makes fill return false at once, so no read follows a failure.
    m_atEnd = true;
}

bool DatFile::open() {
    const QFileInfo info(m_path);
    if (!info.exists()) {
        fail(QStringLiteral("no such file"));
        return false;
    }
    if (!info.isFile()) {
        fail(QStringLiteral("not a file"));
        return false;
    }
    // The size on disk, which is the compressed size for a gzip file; fill compares it with
    // gzoffset, the raw file offset, so the percentage follows bytes of the file and not
    // decompressed bytes.
    m_size = info.size();
    // zlib reads a file that is not gzip-compressed as it is.
    m_file = gzopen(QFile::encodeName(m_path).constData(), "rb");
    if (m_file == nullptr) {
        fail(QStringLiteral("cannot be opened"));
        return false;
    }
    m_buffer.resize(ChunkSize);

    // "I" or "A", then the version line; or the version line first, as in FlightGear's nav.dat.gz,
    // which begins with an empty line. Without "I" or "A" the version line must say so: "810 Version".
    QByteArray line;
    DatFields fields;
    bool isNumber = false;
    // Empty lines are skipped, and the loop stops after the first non-empty line whatever it
    // holds. "I" followed by "1100 ..." gives 1100, and a first line "810 Version" gives 810.
    while (readLine(line)) {
        split(line, fields);
        if (fields.isEmpty()) {
            continue;
        }
        if (fields.size() == 1 && (fields.front() == "I" || fields.front() == "A")) {
            if (readLine(line)) {
                split(line, fields);
                if (!fields.isEmpty()) {
                    m_version = fields.front().toInt(&isNumber);
                }
            }
        } else if (fields.size() > 1 && fields.at(1).toByteArray().toLower().startsWith("version")) {
            m_version = fields.front().toInt(&isNumber);
        }
        break;
    }
    // A read failure inside the loop has already set the error through fill.
    if (!m_error.isEmpty()) {
        return false;
    }
    // isNumber stays false for an empty file, for a first line of neither form, or for a version
    // field that is not a number.
    if (!isNumber) {
        fail(QStringLiteral("not an X-Plane data file: it should begin with a line \"I\" or \"A\" and a version "
                            "line, or with the version line"));
        return false;
    }
    return true;
}

bool DatFile::fill() {
    if (m_atEnd) {
        return false;
    }
    const int got = gzread(m_file, m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
    int status = Z_OK;
    const char* message = gzerror(m_file, &status);
    // A negative count or any status other than Z_OK or Z_STREAM_END is a read error; a count of 0
    // without an error is the end of the data.
    if (got < 0 || (status != Z_OK && status != Z_STREAM_END)) {
        fail(QStringLiteral("read error: ") + QString::fromLocal8Bit(message));
        return false;
    }
    if (got == 0) {
        m_atEnd = true;
        return false;
    }
    m_pos = 0;
    m_end = got;
    if (m_progress && m_size > 0) {
        // For example, an offset of 512 KiB in a 2 MiB file gives 25; the value is capped at 100
        // and passed on only when it changes.
        const int percent = static_cast<int>(std::min<qint64>(100, gzoffset(m_file) * 100 / m_size));
        if (percent != m_percent) {
            m_percent = percent;
            m_progress(percent);
        }
    }
    return true;
}

bool DatFile::readLine(QByteArray& line) {
    line.resize(0);
    bool consumed = false;
    while (m_pos < m_end || fill()) {
        // m_skipLf survives across calls and refills: a line that ended in CR lets a following LF
        // be dropped, so CR LF counts as one line end even when split between chunks.
        if (m_skipLf) {
            m_skipLf = false;
            if (m_buffer.at(m_pos) == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char* begin = m_buffer.constData() + m_pos;
        const char* end = m_buffer.constData() + m_end;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
        line.append(begin, stop - begin);
        consumed = true;
        // No line end in this chunk yet, so the text read so far is kept and the buffer is
        // refilled.
        if (stop == end) {
            m_pos = m_end;
            continue;
        }
        m_skipLf = *stop == '\r';
        m_pos += stop - begin + 1;
        return true;
    }
    // A last line without a line end is returned once; the next call consumes nothing and returns
    // false. A read error returns false even when part of a line was read.
    return consumed && m_error.isEmpty();
}

// Blank runs at either end yield no field; "  A\tB  " gives "A" and "B".
void DatFile::split(QByteArrayView line, DatFields& fields) {
    fields.clear();
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            fields.append(line.sliced(start, i - start));
        }
    }
}

QString DatFile::text(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    // hasError covers the whole view, so one invalid sequence makes the whole line Windows-1252.
    return utf8.hasError() ? Cp1252::decode(bytes) : decoded;
}
