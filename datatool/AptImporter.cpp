/*
 * Builds airports.txt in one pass over apt.dat, after nav.dat's localizers have been loaded for
 * the lookups made while writing. readAirports picks rows by their leading code with rowOf,
 * without splitting the lines it skips. Every airport header row, and the end-of-data row, closes
 * the airport held in m_airport through finishAirport before readRow opens the next one. Runway,
 * helipad, viewpoint and metadata rows add to the open airport. finishAirport chooses a position,
 * trims runways, attaches localizers, writes the record and updates the summary; run commits the
 * output only when all of this succeeded.
 */
#include "datatool/AptImporter.h"

#include "airport/SlotPanel.h"
#include "datatool/DatFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int MinimumAptVersion = 850;
constexpr int MinimumNavVersion = 810;
// Mean radius of the earth, metres.
constexpr double EarthRadius = 6371008.8;

enum Row {
    LandAirport = 1,
    Viewpoint = 14,
    SeaplaneBase = 16,
    Heliport = 17,
    EndOfData = 99,
    LandRunway = 100,
    WaterRunway = 101,
    Helipad = 102,
    Metadata = 1302,
};

// Fields of a land runway row: 8 for the runway, then 9 for each end.
constexpr qsizetype LandRunwayFields = 26;
constexpr qsizetype LandEndFields = 9;
constexpr qsizetype WaterRunwayFields = 9;
constexpr qsizetype HelipadFields = 8;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Great-circle distance in metres.
double distance(double lat1, double lon1, double lat2, double lon2) {
    const double dLat = radians(lat2 - lat1);
    const double dLon = radians(lon2 - lon1);
    const double a = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::pow(std::sin(dLon / 2), 2);
    // min keeps asin defined when rounding lifts sqrt(a) just past 1 for points at opposite sides
    // of the earth.
    return 2 * EarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// Initial true bearing in degrees, 0 to 360.
double bearing(double lat1, double lon1, double lat2, double lon2) {
    const double dLon = radians(lon2 - lon1);
    const double y = std::sin(dLon) * std::cos(radians(lat2));
    const double x = std::cos(radians(lat1)) * std::sin(radians(lat2)) -
                     std::sin(radians(lat1)) * std::cos(radians(lat2)) * std::cos(dLon);
    const double degrees = std::atan2(y, x) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180; a bearing of -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

QString surfaceName(double value) {
    // Codes are small whole numbers; a value no int holds is no surface the file format knows.
    if (!(value > std::numeric_limits<int>::min() && value < std::numeric_limits<int>::max())) {
        return QStringLiteral("SURFACE %1").arg(value);
    }
    // The cast truncates: 1.9 reads as code 1, asphalt.
    const int code = static_cast<int>(value);
    if (code == 1 || (code >= 20 && code <= 38)) {
        return QStringLiteral("ASPHALT");
    }
    if (code == 2 || (code >= 50 && code <= 57)) {
        return QStringLiteral("CONCRETE");
    }
    switch (code) {
    case 3:
        return QStringLiteral("GRASS");
    case 4:
        return QStringLiteral("DIRT");
    case 5:
        return QStringLiteral("GRAVEL");
    case 12:
        return QStringLiteral("DRY LAKEBED");
    case 13:
        return QStringLiteral("WATER");
    case 14:
        return QStringLiteral("SNOW OR ICE");
    case 15:
        return QStringLiteral("TRANSPARENT");
    default:
        return QStringLiteral("SURFACE %1").arg(code);
    }
}

// The row code at the start of a line, or -1; read without splitting the line, since most rows are skipped.
int rowOf(QByteArrayView line) {
    // Leading blanks and tabs are skipped.
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    const qsizetype start = i;
    int row = 0;
    // At most 6 digits are read, so row cannot overflow; a seventh digit is not a blank, so the
    // line reads as -1.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && i - start < 6; ++i) {
        row = row * 10 + (line[i] - '0');
    }
    const bool ended = i == line.size() || line[i] == ' ' || line[i] == '\t';
    // "100 45.0 ..." gives 100, while "1a", an empty line or a blank line give -1, as does a code
    // followed by something other than a blank, a tab or the end of the line.
    return i > start && ended ? row : -1;
}

// Reads the numbers of fields[indexes...] into values; false when one does not read.
template <size_t N>
bool readNumbers(const DatFields& fields, const std::array<qsizetype, N>& indexes, std::array<double, N>& values) {
    // Indexes must be within fields; the caller checks the field count first. The loop stops at
    // the first number that does not read, leaving later values unset.
    for (size_t i = 0; i < N; ++i) {
        bool ok = false;
        values[i] = fields[indexes[i]].toDouble(&ok);
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

bool AptImporter::run(const QString& aptPath, const QString& navPath, const QString& outputPath) {
    // The output is opened first, so an unwritable path fails before any input is read; QSaveFile
    // leaves the target as it was unless commit succeeds.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly)) {
        m_error = outputPath + QStringLiteral(": cannot be written: ") + output.errorString();
        return false;
    }
    // nav.dat is read completely before apt.dat because finishAirport looks the localizers up
    // while writing each airport; with no nav.dat, no end gets a localizer.
    if (!navPath.isEmpty()) {
        DatFile nav(navPath);
        if (!openDat(nav, MinimumNavVersion)) {
            return false;
        }
        if (!m_localizers.read(nav)) {
            m_error = nav.error();
            return false;
        }
        m_summary.localizers = m_localizers.size();
        m_summary.malformedRows += m_localizers.malformedRows();
    }
    DatFile apt(aptPath);
    if (!openDat(apt, MinimumAptVersion) || !readAirports(apt, output)) {
        return false;
    }
    // Only here does the written file replace the target.
    if (!output.commit()) {
        m_error = outputPath + QStringLiteral(": cannot be written: ") + output.errorString();
        return false;
    }
    return true;
}

bool AptImporter::openDat(DatFile& file, int minimumVersion) {
    if (m_progress) {
        // The callback passes the file name without its folder.
        file.setProgress([this, name = QFileInfo(file.path()).fileName()](int percent) { m_progress(name, percent); });
    }
    if (!file.open()) {
        m_error = file.error();
        return false;
    }
    // The version is known only after open has read the file's header.
    if (file.version() < minimumVersion) {
        m_error =
            file.path() +
            QStringLiteral(": version %1 is not read; version %2 or later is").arg(file.version()).arg(minimumVersion);
        return false;
    }
    return true;
}

// A read error ends the loop as end of file does, so it is told apart by the file's error after
// the loop.
bool AptImporter::readAirports(DatFile& apt, QIODevice& output) {
    QByteArray line;
    DatFields fields;
    while (apt.readLine(line)) {
        const int row = rowOf(line);
        switch (row) {
        case LandAirport:
        case SeaplaneBase:
        case Heliport:
        case EndOfData:
            // Every header row closes the airport held before it; the end-of-data row also closes
            // the last one.
            if (!finishAirport(output)) {
                return false;
            }
            break;
        case Viewpoint:
        case LandRunway:
        case WaterRunway:
        case Helipad:
        case Metadata:
            break;
        default:
            // Rows of any other code are skipped without being split.
            continue;
        }
        if (row == EndOfData) {
            // Nothing after the end-of-data row is read; the airport is already written, so the
            // finishAirport below finds none.
            break;
        }
        DatFile::split(line, fields);
        readRow(row, fields, line);
    }
    if (!apt.error().isEmpty()) {
        m_error = apt.error();
        return false;
    }
    // Writes the last airport of a file that has no end-of-data row.
    return finishAirport(output);
}

void AptImporter::readRow(int row, const DatFields& fields, QByteArrayView line) {
    if (row == LandAirport || row == SeaplaneBase || row == Heliport) {
        // The previous airport is dropped before the header is checked, so the rows after a
        // malformed header find no airport and are ignored instead of joining the previous one.
        m_airport.reset();
        bool ok = false;
        // Fewer than 5 fields leaves ok false, so the code at field 4 is never read from a short
        // row.
        const double elevation = fields.size() > 4 ? fields[1].toDouble(&ok) : 0;
        if (!ok) {
            ++m_summary.malformedRows;
            return;
        }
        m_airport.emplace();
        m_airport->code = QString::fromLatin1(fields[4]);
        m_airport->elevation = static_cast<int>(std::lround(elevation));
        if (fields.size() > 5) {
            // The name is the whole rest of the line from field 5, blanks included; the offset
            // comes from field 5 pointing into line.
            m_airport->name = DatFile::text(line.sliced(fields[5].data() - line.data()));
        }
        // The raw ident is kept as bytes for the localizer lookup in finishAirport.
        m_ident = fields[4].toByteArray();
        // Position hints and the runway count belong to one airport and start over with each
        // header.
        m_datumLatitude.reset();
        m_datumLongitude.reset();
        m_viewpoint.reset();
        m_runways = 0;
        return;
    }
    if (!m_airport) {
        // Rows before the first airport header, or after a malformed one, are ignored and not
        // counted as malformed.
        return;
    }
    if (row == Metadata) {
        if (fields.size() > 2) {
            // The value is the rest of the line from field 2, blanks included.
            readMetadata(fields[1], line.sliced(fields[2].data() - line.data()));
        }
        return;
    }
    if (!readRunway(row, fields)) {
        ++m_summary.malformedRows;
    }
}

void AptImporter::readMetadata(QByteArrayView key, QByteArrayView value) {
    const QString text = DatFile::text(value).trimmed();
    // "iso_country" always sets the country and "country" only fills an empty one, so iso_country
    // wins in either order.
    if (key == "iso_country" || (key == "country" && m_airport->country.isEmpty())) {
        m_airport->country = text;
    } else if (key == "datum_lat" || key == "datum_lon") {
        bool ok = false;
        const double degrees = text.toDouble(&ok);
        // A datum that does not read as a number is ignored.
        if (ok) {
            (key == "datum_lat" ? m_datumLatitude : m_datumLongitude) = degrees;
        }
    }
}

bool AptImporter::readRunway(int row, const DatFields& fields) {
    // Each new end takes the current runway count as its runway number, so both ends of one row
    // share it; the count goes up after each runway or helipad row.
    const auto addEnd = [this](QByteArrayView number, double lat, double lon) -> RunwayEnd& {
        RunwayEnd& end = m_airport->ends.emplace_back();
        end.number = number.toByteArray();
        end.latitude = lat;
        end.longitude = lon;
        end.runway = m_runways;
        return end;
    };
    if (row == Viewpoint) {
        std::array<double, 2> at{};
        if (fields.size() < 3 || !readNumbers(fields, std::array<qsizetype, 2>{1, 2}, at)) {
            return false;
        }
        // A viewpoint adds no end; it is only the last fallback for the airport's position.
        m_viewpoint = std::pair{at[0], at[1]};
        return true;
    }
    if (row == Helipad) {
        // 102 designator lat lon orientation length width surface ...
        std::array<double, 6> v{};
        if (fields.size() < HelipadFields || !readNumbers(fields, std::array<qsizetype, 6>{2, 3, 4, 5, 6, 7}, v)) {
            return false;
        }
        RunwayEnd& end = addEnd(fields[1], v[0], v[1]);
        end.heading = v[2];
        end.length = v[3];
        end.width = v[4];
        end.surface = surfaceName(v[5]);
        ++m_runways;
        return true;
    }
    // 100 width surface ... then per end: number lat lon displaced ...; 101 width buoys, then per end: number lat lon.
    const bool land = row == LandRunway;
    // Land ends start at field 8, 9 fields apart; water ends at field 3, 3 apart. A land runway's
    // ends are read from fields 9 and 10, then 18 and 19.
    const qsizetype first = land ? 8 : 3;
    const qsizetype step = land ? LandEndFields : 3;
    if (fields.size() < (land ? LandRunwayFields : WaterRunwayFields)) {
        return false;
    }
    std::array<double, 6> v{};
    // v holds width, surface code, then both ends' latitude and longitude; a water row has no
    // surface code, so field 1 is read twice and v[1] is unused.
    if (!readNumbers(
            fields, std::array<qsizetype, 6>{1, land ? 2 : 1, first + 1, first + 2, first + step + 1, first + step + 2},
            v)) {
        return false;
    }
    // Both ends get the same length, measured between their coordinates.
    const double length = distance(v[2], v[3], v[4], v[5]);
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = first + i * step;
        const double lat = v[2 + 2 * i];
        const double lon = v[3 + 2 * i];
        RunwayEnd& end = addEnd(fields[at], lat, lon);
        end.width = v[0];
        end.length = length;
        end.surface = land ? surfaceName(v[1]) : QStringLiteral("WATER");
        // Each end's heading points toward the other end: end 0 uses the second end's coordinates,
        // end 1 the first's.
        end.heading = bearing(lat, lon, v[4 - 2 * i], v[5 - 2 * i]);
        if (land) {
            bool ok = false;
            // An unreadable displaced threshold leaves the field empty without rejecting the row.
            const double displaced = fields[at + 3].toDouble(&ok);
            if (ok) {
                end.displacedThreshold = displaced;
            }
        }
    }
    ++m_runways;
    return true;
}

bool AptImporter::finishAirport(QIODevice& output) {
    if (!m_airport) {
        return true;
    }
    // The airport is moved out and m_airport cleared, so a rejected airport is not carried into
    // the next one.
    AirportRecord airport = std::move(*m_airport);
    m_airport.reset();
    if (!AirportRecord::isLookupCode(airport.code)) {
        ++m_summary.badCodes;
        // Rejected airports return true: only a failed write stops the import.
        return true;
    }
    if (m_written.contains(airport.code)) {
        ++m_summary.repeatedCodes;
        return true;
    }

    // Position, by preference: both datum values, then the mean of the runway ends, then the
    // viewpoint; with none of these the header's position fields stay empty.
    if (m_datumLatitude && m_datumLongitude) {
        airport.latitude = m_datumLatitude;
        airport.longitude = m_datumLongitude;
    } else if (!airport.ends.isEmpty()) {
        // The middle of the runway ends; longitudes are taken near the first one, so that an
        // airport on the date line does not land on the other side of the earth.
        const double reference = airport.ends.front().longitude;
        double latitude = 0;
        double longitude = 0;
        for (const RunwayEnd& end : airport.ends) {
            latitude += end.latitude;
            // Ends at 179.9 and -179.7 are taken as 179.9 and 180.3; their mean, 180.1, becomes
            // -179.9, where a plain mean would give 0.1.
            longitude += reference + std::remainder(end.longitude - reference, 360.0);
        }
        airport.latitude = latitude / airport.ends.size();
        airport.longitude = std::remainder(longitude / airport.ends.size(), 360.0);
    } else if (m_viewpoint) {
        airport.latitude = m_viewpoint->first;
        airport.longitude = m_viewpoint->second;
    }

    // Trimming comes before the localizer lookup, so localizers are only counted for ends that are
    // written.
    const int dropped = airport.keepLongestRunways(Slots::MaxRunways);
    if (dropped > 0) {
        ++m_summary.trimmedAirports;
        m_summary.droppedEnds += dropped;
    }
    for (RunwayEnd& end : airport.ends) {
        // Looked up by the apt.dat ident and the runway end's number.
        if (const Localizer* localizer = m_localizers.find(m_ident, end.number)) {
            end.localizer = *localizer;
            ++m_summary.ils;
        }
    }
    const QByteArray bytes = airport.toBytes();
    // A short write fails the run, and the output is then never committed.
    if (output.write(bytes) != bytes.size()) {
        m_error = QStringLiteral("cannot write the output: ") + output.errorString();
        return false;
    }
    // The code is recorded only once its record is written, so a later airport with the same code
    // counts as repeated.
    m_written.insert(airport.code);
    ++m_summary.airports;
    m_summary.runwayEnds += static_cast<int>(airport.ends.size());
    return true;
}
