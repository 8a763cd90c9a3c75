#include "datatool/NavLocalizers.h"

#include "datatool/DatFile.h"

#include <cmath>

namespace {

constexpr int IlsRow = 4;
constexpr int LocalizerRow = 5;
// From version 1100 a region code stands between the airport and the runway.
constexpr int RegionVersion = 1100;

QByteArray runwayKey(QByteArrayView airport, QByteArrayView runway) {
    return airport.toByteArray() + ' ' + runway.toByteArray();
}

} // namespace

bool NavLocalizers::read(DatFile& file) {
    const bool hasRegion = file.version() >= RegionVersion;
    const qsizetype runwayField = hasRegion ? 10 : 9;
    QByteArray line;
    DatFields fields;
    while (file.readLine(line)) {
        DatFile::split(line, fields);
        if (fields.isEmpty()) {
            continue;
        }
        const int row = fields.front().toInt();
        if (row != IlsRow && row != LocalizerRow) {
            continue;
        }
        bool frequencyRead = false;
        bool bearingRead = false;
        if (fields.size() <= runwayField) {
            ++m_malformed;
            continue;
        }
        const int frequency = fields[4].toInt(&frequencyRead);
        const double bearing = fields[6].toDouble(&bearingRead);
        // The field holds at most a magnetic course of 360 times 360 plus a true course under 360.
        if (!frequencyRead || !bearingRead || !(bearing >= 0 && bearing < 361 * 360.0)) {
            ++m_malformed;
            continue;
        }
        Localizer localizer;
        localizer.ident = fields[7].toByteArray();
        localizer.frequency = frequency;
        localizer.ils = row == IlsRow;
        // From version 1150 the field holds the magnetic course times 360 plus the true course;
        // before, the true course alone, 360 at most.
        if (bearing > 360) {
            localizer.magneticCourse = static_cast<int>(std::floor(bearing / 360));
            localizer.trueCourse = bearing - 360.0 * localizer.magneticCourse;
        } else {
            localizer.trueCourse = bearing;
        }
        for (qsizetype i = runwayField + 1; i < fields.size(); ++i) {
            localizer.kind += (i > runwayField + 1 ? " " : "") + fields[i].toByteArray();
        }
        const QByteArray key = runwayKey(fields[8], fields[runwayField]);
        const auto existing = m_byRunway.constFind(key);
        if (existing == m_byRunway.cend() || (localizer.ils && !existing->ils)) {
            m_byRunway.insert(key, localizer);
        }
    }
    return file.error().isEmpty();
}

const Localizer* NavLocalizers::find(QByteArrayView airport, QByteArrayView runway) const {
    const auto it = m_byRunway.constFind(runwayKey(airport, runway));
    return it == m_byRunway.cend() ? nullptr : &*it;
}
