#pragma once

#include <QString>

// The two entries of a data folder that the program reads and the data tool writes and checks.
namespace DataFolderNames {

// The airport data file.
inline const QString AirportsFile = QStringLiteral("airports.txt");
// The chart library: one folder per airport code, the charts in it.
inline const QString ChartLibrary = QStringLiteral("Airports");

// The airport data file of a data folder.
inline QString airportsFileIn(const QString& folder) {
    return folder + u'/' + AirportsFile;
}

} // namespace DataFolderNames
