#pragma once

#include <QString>

// The chart library: the folder Airports in the data folder, one folder per airport code, and
// in it the files "ADP" + characters 3-4 of the code + the category's suffix.
class ChartLibrary {
public:
    explicit ChartLibrary(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    // The path the rule builds for a category (0..6), with "/" as separator.
    static QString chartPath(const QString& dataFolder, const QString& icao, int category);
    // False for a code that could reach outside the library as part of a path.
    static bool isSafeCode(const QString& icao);

    // The chart of a category as found on disk, or empty when it is missing. Only a regular,
    // non-hidden file counts. Letter case of the folder and file names is ignored (libraries
    // copied from Windows come in mixed case); an exact-case match is preferred.
    QString find(const QString& icao, int category) const;
    // The folder Airports and the airport folder of a code as found on disk, by the same rule as
    // the charts; empty when missing (or, for the airport folder, when the code is not safe).
    QString libraryFolder() const;
    QString airportFolder(const QString& icao) const;
    // The chart file name the rule builds for a code and a category (0..6).
    static QString chartFileName(const QString& icao, int category);
    // "ADP" + characters 3-4 of the code: how every chart name of the airport starts.
    static QString chartFilePrefix(const QString& icao);

    // The name rule for the library's folders and files: two names match when they differ at
    // most in letter case. nameKey(a) == nameKey(b) exactly when sameName(a, b), for indexes.
    static bool sameName(const QString& a, const QString& b);
    static QString nameKey(const QString& name);
    // Of a listing in name order, the entry that matches name: name itself when listed, else the
    // first that differs from it only in letter case; empty when none does.
    static QString matchName(const QStringList& entries, const QString& name);

private:
    QString m_dataFolder;
};
