/*
 * Checks airports.txt item by item as the lookup reads it, carrying one record state from item to
 * item. check drives ItemReader over the device and hands each item, with its line and how it
 * ended, to readItem. readItem opens a record (startRecord, or startOrphan for a header-less
 * runway item), adds runways, closes records on empty items, and keeps per-line state for commas
 * and bytes. Lookup keys go into m_keys in the order met, so that a later item with the same key
 * is reported as hidden. After the last item the open record is closed, lone line-end totals are
 * reported once each, and the findings are stably sorted by line.
 */
#include "datatool/DataFileChecker.h"

#include "airport/AirportLookup.h"
#include "airport/Cp1252.h"
#include "airport/DeviceSource.h"
#include "airport/SlotPanel.h"
#include "charts/DataFolderNames.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr int HeaderFields = 7;

// Bars plus one, so an empty item counts as one field.
int fieldCount(QByteArrayView item) {
    return static_cast<int>(std::count(item.begin(), item.end(), '|')) + 1;
}

// Field k of an item cut at its bars; empty when it has fewer fields.
QByteArrayView field(QByteArrayView item, int k) {
    // For example, in "A|LSZH|x", field 1 is "LSZH" and field 3 is empty.
    qsizetype start = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype bar = item.indexOf('|', start);
        if (bar < 0) {
            return {};
        }
        start = bar + 1;
    }
    const qsizetype bar = item.indexOf('|', start);
    return item.sliced(start, (bar < 0 ? item.size() : bar) - start);
}

// A key of at most four bytes and its length, packed into one number.
quint64 packKey(QByteArrayView key) {
    // The length is packed first, so keys that differ only in length stay apart: "A" packs to
    // 0x0141 and "\0A" to 0x020041.
    quint64 packed = static_cast<quint64>(key.size());
    for (const char c : key) {
        packed = (packed << 8) | static_cast<unsigned char>(c);
    }
    return packed;
}

QString quoted(QByteArrayView bytes) {
    return u'"' + Cp1252::decode(bytes) + u'"';
}

// Header of the next airport, run into the record before it: "A|LSZH|..." with 7 fields.
bool looksLikeHeader(QByteArrayView item) {
    // For example, "A|LSZH|a|b|c|d|e" passes: 7 fields, a one-character field 0 and a
    // four-character code of capitals or digits.
    const QByteArrayView code = field(item, 1);
    return fieldCount(item) == HeaderFields && field(item, 0).size() == 1 && code.size() == 4 &&
           std::all_of(code.begin(), code.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The length of a well-formed UTF-8 sequence of two to four bytes at the start of bytes, else 0.
qsizetype utf8SequenceLength(QByteArrayView bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    // Lead bytes C2-DF start two-byte sequences, E0-EF three-byte and F0-F4 four-byte; the bytes
    // after the lead are tested only for the 10xxxxxx pattern.
    const qsizetype length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    if (length == 0 || bytes.size() < length) {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

QString hexBytes(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

// What is wrong with the bytes of an item as Windows-1252 text; empty when nothing is.
QString byteProblem(QByteArrayView item, bool fileStart) {
    // Only the first item of the file is tested for the mark.
    if (fileStart && item.startsWith("\xEF\xBB\xBF")) {
        return QStringLiteral("the file starts with a UTF-8 byte-order mark, which becomes part of the first item");
    }
    // The first offending byte decides the message; a high byte outside the five undefined ones
    // passes unless it starts a UTF-8 sequence, as C3 A9 does.
    for (qsizetype i = 0; i < item.size(); ++i) {
        const auto b = static_cast<unsigned char>(item[i]);
        if ((b >= 0x20 && b < 0x7F) || b == '\t') {
            continue;
        }
        if (b < 0x20 || b == 0x7F) {
            return QStringLiteral("control byte %1 is not text").arg(hexBytes(item.sliced(i, 1)));
        }
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            return QStringLiteral("byte %1 is no character in Windows-1252").arg(hexBytes(item.sliced(i, 1)));
        }
        const qsizetype length = utf8SequenceLength(item.sliced(i));
        if (length > 0) {
            const QByteArrayView sequence = item.sliced(i, length);
            return QStringLiteral("bytes %1 look like UTF-8 for \"%2\": the file should be Windows-1252 text")
                .arg(hexBytes(sequence), QString::fromUtf8(sequence));
        }
    }
    return {};
}

QString plural(int n, const char* one, const char* many) {
    return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

} // namespace

bool DataFileChecker::check(QIODevice& device) {
    DeviceSource source(device);
    ItemReader reader(source);
    while (!reader.atEnd()) {
        const QByteArrayView item = reader.next();
        readItem(item, reader.line(), reader.lastEnd());
    }
    closeRecord();
    // Each kind of lone line end gives one finding at its first line, with the total in the text.
    for (const auto& [ends, name] : {std::pair{&m_loneCr, "CR"}, std::pair{&m_loneLf, "LF"}}) {
        if (ends->count > 0) {
            add(ends->firstLine, ends->code,
                QStringLiteral("this line ends with a lone %1, not CR LF (%2 in the file)")
                    .arg(QLatin1String(name), plural(ends->count, "such line", "such lines")));
        }
    }
    // The sort is stable, so findings on the same line keep their order of discovery.
    std::stable_sort(m_findings.begin(), m_findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // The findings gathered before a read failure are kept either way.
    return !reader.failed();
}

void DataFileChecker::readItem(QByteArrayView item, qint64 line, ItemReader::End end) {
    const bool endsWithComma = end == ItemReader::End::Comma;
    // An item is cut when a comma ends it or ends the item before it; only a whole, uncut 12-field
    // item can start an orphan.
    const bool cut = m_afterComma || endsWithComma;
    if (!m_record.open) {
        // Blank lines between records change nothing.
        if (!item.isEmpty() && !cut && fieldCount(item) == Slots::RunwayFields) {
            startOrphan(item, line);
        } else if (!item.isEmpty()) {
            startRecord(item, line, cut);
        }
    } else if (item.isEmpty()) {
        closeRecord();
    } else if (!cut && looksLikeHeader(item)) {
        add(line, m_record.code,
            QStringLiteral("no blank line before the record of %1 on this line: the lookup reads it as more "
                           "runways of %2")
                .arg(Cp1252::decode(field(item, 1)), m_record.code));
        closeRecord();
        startRecord(item, line, cut);
    } else {
        addRunway(item, line, cut);
    }

    // At most one byte finding per line; endLine clears the flag.
    if (!m_lineBytesReported) {
        checkBytes(item, line);
    }
    m_firstItem = false;
    if (endsWithComma) {
        ++m_lineCommas;
    }
    if (cut && item.isEmpty()) {
        m_lineHasCutEmptyItem = true;
    }
    // An item ended by a comma leaves the line open, so its comma counts pile up until an item
    // ends the line another way.
    if (!endsWithComma) {
        endLine(line, end);
    }
    m_afterComma = endsWithComma;
}

void DataFileChecker::startRecord(QByteArrayView item, qint64 line, bool cut) {
    ++m_records;
    const int fields = fieldCount(item);
    const QByteArrayView key = AirportLookup::keyOf(item);
    const QByteArrayView code = field(item, 1);
    m_record = Record{};
    m_record.open = true;
    // The code falls back from field 1 to the lookup key, and then to "-".
    m_record.code = !code.isEmpty() ? Cp1252::decode(code) : !key.isEmpty() ? Cp1252::decode(key) : QStringLiteral("-");
    // Field 0 takes no slot, so a 7-field header uses 6 slots.
    useSlots(fields - 1, line);

    const bool codeIsKey = field(item, 0).size() == 1 && code == key;
    // A cut header skips the shape findings; endLine's comma finding covers that line.
    if (!cut) {
        if (fields != HeaderFields) {
            add(line, m_record.code, QStringLiteral("header has %1 fields, expected 7").arg(fields));
        }
        if (field(item, 0).size() != 1) {
            add(line, m_record.code,
                QStringLiteral("field 0 of the header is %1, expected one character: the lookup finds this record "
                               "by characters 3-6, %2")
                    .arg(quoted(field(item, 0)), quoted(key)));
        } else if (!codeIsKey) {
            add(line, m_record.code,
                QStringLiteral("code %1 is not 4 characters long: the lookup finds this record by characters 3-6, %2")
                    .arg(quoted(code), quoted(key)));
        }
    }

    // The lookup refuses an empty code, so a header without a key is never found and hides nothing.
    if (key.isEmpty()) {
        return;
    }
    const QString keyText = Cp1252::decode(key);
    m_codes.insert(keyText);
    // try_emplace keeps the first use of a key. Only a new key whose header code equals it is
    // listed as an airport.
    const auto [first, inserted] = m_keys.try_emplace(packKey(key), KeyUse{line, true});
    if (inserted) {
        if (codeIsKey) {
            m_airports.append(ListedAirport{keyText, line});
        }
    } else if (first->second.header) {
        add(line, m_record.code,
            QStringLiteral("code also at line %1, whose record the lookup finds first: this one is never shown")
                .arg(first->second.line));
    } else {
        add(first->second.line, m_record.code,
            QStringLiteral("characters 3-6 of this item are %1: the lookup stops here and never reaches the "
                           "airport at line %2")
                .arg(quoted(key))
                .arg(line));
    }
}

void DataFileChecker::startOrphan(QByteArrayView item, qint64 line) {
    // The previous record's code is kept so that findings name it; closeRecord gives an orphan no
    // length findings.
    const QString code = m_record.code;
    m_record = Record{};
    m_record.open = true;
    m_record.orphan = true;
    m_record.code = code;
    add(line, code,
        QStringLiteral("runway item outside any record: an empty item before it ended the record, and the lookup "
                       "never shows this runway"));
    addRunway(item, line, false);
}

void DataFileChecker::addRunway(QByteArrayView item, qint64 line, bool cut) {
    const int fields = fieldCount(item);
    ++m_record.runways;
    // A cut runway item skips the field-count check, since its fields are split across items.
    if (!cut && fields != Slots::RunwayFields) {
        add(line, m_record.code, QStringLiteral("runway item has %1 fields, expected 12").arg(fields));
    }
    // Only the line of runway number MaxRunways + 1 is kept, for the single too-many-runways
    // finding.
    if (m_record.runways == Slots::MaxRunways + 1) {
        m_record.fifteenthRunwayLine = line;
    }
    useSlots(fields, line);
    const QByteArrayView key = AirportLookup::keyOf(item);
    if (!key.isEmpty()) {
        // A runway key is stored only when new, with header false, so a later header with that key
        // is reported as never reached.
        m_keys.try_emplace(packKey(key), KeyUse{line, false});
    }
}

void DataFileChecker::useSlots(int fields, qint64 line) {
    m_record.nextSlot += fields;
    // nextSlot above Slots::Message means slot Slots::Message itself was written; only the first
    // such line is kept.
    if (m_record.nextSlot > Slots::Message && m_record.messageSlotLine == 0) {
        m_record.messageSlotLine = line;
    }
}

void DataFileChecker::closeRecord() {
    if (!m_record.open) {
        return;
    }
    m_record.open = false;
    if (m_record.orphan) {
        return;
    }
    // The fields past Slots::Count; for example, nextSlot at Count + 3 gives 3 dropped.
    const int dropped = m_record.nextSlot - Slots::Count;
    // Too many runways takes precedence, and at most one of the two findings is given per record.
    if (m_record.runways > Slots::MaxRunways) {
        add(m_record.fifteenthRunwayLine, m_record.code,
            QStringLiteral("%1 runway items, at most 14 fit: from this one on they reach slot 174, the chart "
                           "message slot, or are dropped")
                .arg(m_record.runways));
    } else if (m_record.messageSlotLine > 0) {
        add(m_record.messageSlotLine, m_record.code,
            QStringLiteral("the record reaches slot 174, the chart message slot") +
                (dropped > 0
                     ? QStringLiteral("; %1 dropped").arg(plural(dropped, "field beyond it is", "fields beyond it are"))
                     : QString()));
    }
}

void DataFileChecker::endLine(qint64 line, ItemReader::End end) {
    if (m_lineCommas > 0) {
        const int commas = m_lineCommas;
        // n commas make n + 1 items; for example, 2 commas report "3 items" and a shift of 2
        // slots.
        add(line, m_record.code,
            QStringLiteral("%1 this line into %2 items: ")
                    .arg(plural(commas, "comma cuts", "commas cut"))
                    .arg(commas + 1) +
                (m_lineHasCutEmptyItem ? QStringLiteral("an empty one ends the record there")
                                       : QStringLiteral("every later field of the record moves %1 on")
                                             .arg(plural(commas, "slot", "slots"))));
    }
    LoneEnds* lone = end == ItemReader::End::LoneCr ? &m_loneCr : end == ItemReader::End::LoneLf ? &m_loneLf : nullptr;
    // count++ == 0 is true only the first time, so the first line and its record code are kept.
    if (lone != nullptr && lone->count++ == 0) {
        lone->firstLine = line;
        lone->code = m_record.code;
    }
    // All per-line state is cleared here, once per line.
    m_lineCommas = 0;
    m_lineHasCutEmptyItem = false;
    m_lineBytesReported = false;
}

void DataFileChecker::checkBytes(QByteArrayView item, qint64 line) {
    const QString problem = byteProblem(item, m_firstItem);
    if (!problem.isEmpty()) {
        add(line, m_record.code, problem);
        m_lineBytesReported = true;
    }
}

void DataFileChecker::add(qint64 line, const QString& code, const QString& message) {
    m_findings.push_back(Finding{DataFolderNames::AirportsFile, line, code, message});
}
