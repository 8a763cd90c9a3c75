/*
 * Builds a scratch data folder for the aircraft tests: an airports index in its root and chart
 * files under Airports/<ICAO>/. The folder is a QTemporaryDir, so everything written here goes
 * away with the object, and chart() only joins a path without looking at the disk.
 */
#include "AircraftFixture.h"

#include "../main/MainWindowFixture.h"

#include <QDir>
#include <QFile>

namespace {

// Four airport records, each an A line plus any runway lines and closed by a blank line, with CRLF
// line ends; LSZH and LIRA carry one runway each, LIRF and LSZF none.
const char* const AirportsTxt = "A|LSZH|ZURICH|E008 33.0|N47 27.5|1416 FT|SWITZERLAND\r\n"
                                "14|CONCRETE|3300 M|60 M|108.30|137|N47 28.34|E008 31.83|1416 FT|PAPI|IKL|\r\n"
                                "\r\n"
                                "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY\r\n"
                                "\r\n"
                                "A|LIRA|ROMA CIAMPINO|E012 35.7|N41 47.9|427 FT|ITALY\r\n"
                                "15|ASPHALT|2207 M|45 M|110.30|153|N41 48.62|E012 35.08|427 FT|PAPI|ICIA|\r\n"
                                "\r\n"
                                "A|LSZF|BIRRFELD|E008 14.0|N47 26.6|1300 FT|SWITZERLAND\r\n"
                                "\r\n";

} // namespace

AircraftDataFolder::AircraftDataFolder() {
    QFile airports(airportsFile());
    if (airports.open(QIODevice::WriteOnly)) {
        airports.write(AirportsTxt);
    }
    QDir(path()).mkpath(QStringLiteral("Airports/LIRF"));
    QDir(path()).mkpath(QStringLiteral("Airports/LIRA"));
    ProgramDir::writePdf(chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")), QStringLiteral("LIRF AD"), 1);
    ProgramDir::writePdf(chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF3-1.PDF")), QStringLiteral("LIRF OBST"), 1);
    ProgramDir::writePdf(chart(QStringLiteral("LIRA"), QStringLiteral("ADPRA5-1.PDF")), QStringLiteral("LIRA VAC"), 1);
}

QString AircraftDataFolder::chart(const QString& icao, const QString& file) const {
    return path() + QStringLiteral("/Airports/") + icao + u'/' + file;
}
