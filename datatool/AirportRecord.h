#pragma once

#include "datatool/NavLocalizers.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One end of a runway, of a water runway or of a helipad.
struct RunwayEnd {
    // As apt.dat gives it: "16", "34L", "H1"; nav.dat names runways the same way.
    QByteArray number;
    QString surface;
    // Metres.
    double length = 0;
    double width = 0;
    // Degrees true, from this end along the runway.
    double heading = 0;
    double latitude = 0;
    double longitude = 0;
    // Metres; empty when the format gives none.
    std::optional<double> displacedThreshold;
    std::optional<Localizer> localizer;
    // Ends of one runway share this number.
    int runway = 0;
};

// An airport gathered from apt.dat, and the record of airports.txt written for it:
//   A|CODE|NAME|LONGITUDE|LATITUDE|HEIGHT|COUNTRY
//   NUMBER|SURFACE|LENGTH|WIDTH|ILS FREQ|ILS COURSE|ILS IDENT|HEADING|LONGITUDE|LATITUDE|DISPLACED|ILS KIND
// one runway line per end, then an empty line; CR LF line ends, Windows-1252 text. The header's
// position is written to a tenth of a minute, a runway end's to a thousandth.
struct AirportRecord {
    QString code;
    QString name;
    QString country;
    // Feet.
    int elevation = 0;
    std::optional<double> latitude;
    std::optional<double> longitude;
    // In the order of the file.
    QList<RunwayEnd> ends;

    // Keeps at most max ends: whole runways, the longest ones, up to the first that would not fit;
    // kept ends stay in their places. Returns the number of ends dropped.
    int keepLongestRunways(int max);
    QByteArray toBytes() const;

    // Decimals of the minutes: the airport's position as the window shows it (a tenth, 185 m at
    // most), a runway end as a chart is placed by it (a thousandth, under 2 m).
    static constexpr int HeaderDecimals = 1;
    static constexpr int RunwayEndDecimals = 3;

    // "E008 33.0", "W122 18.5": hemisphere, degrees, minutes to the given decimals ("E008 33.012").
    static QString formatLongitude(double degrees, int decimals);
    // "N47 27.5", "S33 56.8".
    static QString formatLatitude(double degrees, int decimals);
    // 11030 (10 kHz) gives "110.30".
    static QString formatFrequency(int tensOfKilohertz);
    // "164" when the magnetic course is known, else the true course marked "180T".
    static QString formatCourse(const Localizer& localizer);
    // Text for one field: commas and bars (they would cut the item or the field) become blanks,
    // double quotes and control characters go, blanks run together.
    static QString cleanText(const QString& text);
    // A code the window can look up: 4 capital letters or digits, which are characters 3-6 of the header.
    static bool isLookupCode(const QString& code);
    // A runway number as a field that keeps the line from ever being taken for an airport's
    // header: 2 to 5 characters, so that a bar is among characters 3 to 6.
    static QString designator(const QByteArray& number);
    // Windows-1252 bytes; a character it has no byte for becomes "?".
    static QByteArray encode(const QString& text);
};
