#pragma once

#include "datatool/AirportRecord.h"
#include "datatool/DatFile.h"
#include "datatool/NavLocalizers.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// What an import wrote and what it left out.
struct ImportSummary {
    int airports = 0;
    int runwayEnds = 0;
    // Runway ends written with a localizer frequency and course.
    int ils = 0;
    // Localizers read from nav.dat.
    int localizers = 0;
    // Airports left out: a code that is not 4 capital letters or digits, or one already written.
    int badCodes = 0;
    int repeatedCodes = 0;
    // Airports with more than 14 runway ends, and the ends dropped from them.
    int trimmedAirports = 0;
    int droppedEnds = 0;
    // Rows of a kind the importer reads that had too few fields or unreadable numbers.
    int malformedRows = 0;
};

// Builds airports.txt from apt.dat (versions 850 and later: airports, seaplane bases and heliports,
// rows 1, 16, 17; runways, water runways and helipads, rows 100, 101, 102) and, optionally, nav.dat
// (localizers, rows 4 and 5), plain or gzip-compressed. Streams both: one airport is held at a
// time, plus the localizers and the written codes.
class AptImporter {
public:
    // Told which file is being read and how far, 0 to 100.
    using Progress = std::function<void(const QString& file, int percent)>;

    explicit AptImporter(Progress progress = {}) : m_progress(std::move(progress)) {}

    // navPath may be empty. False, with error() set, when an input cannot be read or is not of its
    // format, or when the output cannot be written; the output file is then left as it was.
    bool run(const QString& aptPath, const QString& navPath, const QString& outputPath);

    const ImportSummary& summary() const { return m_summary; }
    const QString& error() const { return m_error; }

private:
    bool openDat(DatFile& file, int minimumVersion);
    bool readAirports(DatFile& apt, QIODevice& output);
    void readRow(int row, const DatFields& fields, QByteArrayView line);
    void readMetadata(QByteArrayView key, QByteArrayView value);
    bool readRunway(int row, const DatFields& fields);
    bool finishAirport(QIODevice& output);

    Progress m_progress;
    NavLocalizers m_localizers;
    ImportSummary m_summary;
    QString m_error;
    // The airport being read, with its apt.dat ident, position hints and runway count.
    std::optional<AirportRecord> m_airport;
    QByteArray m_ident;
    std::optional<double> m_datumLatitude;
    std::optional<double> m_datumLongitude;
    std::optional<std::pair<double, double>> m_viewpoint;
    int m_runways = 0;
    QSet<QString> m_written;
};
