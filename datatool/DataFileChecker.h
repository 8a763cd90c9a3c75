#pragma once

#include "airport/lookup/ItemReader.h"
#include "datatool/Finding.h"

#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>

#include <unordered_map>
#include <vector>

class QIODevice;

// An airport that the lookup finds by its code, with the line of its header.
struct ListedAirport {
    QString code;
    qint64 line = 0;
};

// Reads airports.txt with the window's item reader, the way the lookup sees it, and reports what
// would surprise a user: commas that cut a line, headers and runway items of the wrong shape,
// records too long for the 175 slots, codes the lookup never reaches (twice, or hidden by an
// earlier item with the same characters 3-6), runway items cut off from their record by an empty
// item, bytes that are not Windows-1252 text, lone CR or LF, and records run together for want of a
// blank line. A missing blank line after the last record is not reported: the lookup reads that
// record to the end of the file.
class DataFileChecker {
public:
    // Reads the device to its end; false when it failed before (the findings so far are kept).
    bool check(QIODevice& device);

    // In line order.
    const std::vector<Finding>& findings() const { return m_findings; }
    int recordCount() const { return m_records; }
    // The airports the lookup reaches, whose header code is their lookup key: each needs a chart folder.
    const QList<ListedAirport>& airports() const { return m_airports; }
    // The lookup key of every record, reached or not.
    const QSet<QString>& codes() const { return m_codes; }

private:
    struct Record {
        bool open = false;
        // Runway items after an early end of a record: no header, so the lookup never shows them.
        bool orphan = false;
        QString code = QStringLiteral("-");
        // The next slot the lookup would write.
        int nextSlot = 0;
        int runways = 0;
        qint64 fifteenthRunwayLine = 0;
        qint64 messageSlotLine = 0;
    };
    struct KeyUse {
        qint64 line;
        bool header;
    };
    struct LoneEnds {
        int count = 0;
        qint64 firstLine = 0;
        QString code;
    };

    void readItem(QByteArrayView item, qint64 line, ItemReader::End end);
    void startRecord(QByteArrayView item, qint64 line, bool cut);
    void startOrphan(QByteArrayView item, qint64 line);
    void addRunway(QByteArrayView item, qint64 line, bool cut);
    void closeRecord();
    void useSlots(int fields, qint64 line);
    void endLine(qint64 line, ItemReader::End end);
    void checkBytes(QByteArrayView item, qint64 line);
    void add(qint64 line, const QString& code, const QString& message);

    std::vector<Finding> m_findings;
    QList<ListedAirport> m_airports;
    QSet<QString> m_codes;
    // The first item of each lookup key: the one the lookup stops at.
    std::unordered_map<quint64, KeyUse> m_keys;
    Record m_record;
    int m_records = 0;
    bool m_firstItem = true;
    bool m_afterComma = false;
    int m_lineCommas = 0;
    bool m_lineHasCutEmptyItem = false;
    bool m_lineBytesReported = false;
    LoneEnds m_loneCr;
    LoneEnds m_loneLf;
};
