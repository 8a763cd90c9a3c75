#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

class DatFile;

// A localizer of nav.dat (row 4, of an ILS, or row 5, a localizer alone).
struct Localizer {
    QByteArray ident;
    // The row's name, as "ILS-cat-I" or "LOC".
    QByteArray kind;
    // In 10 kHz: 11030 is 110.30 MHz.
    int frequency = 0;
    // Degrees true.
    double trueCourse = 0;
    // Degrees magnetic, or -1 when the file gives none (nav.dat before version 1150).
    int magneticCourse = -1;
    bool ils = false;
};

// The localizers of a nav.dat file by airport and runway; every other row is skipped as it is read,
// so memory grows with the number of localizers only.
class NavLocalizers {
public:
    // Reads an opened nav.dat to its end; false when reading failed (file.error() tells why).
    bool read(DatFile& file);

    // The localizer of a runway end, an ILS before a localizer alone; nullptr when there is none.
    const Localizer* find(QByteArrayView airport, QByteArrayView runway) const;
    int size() const { return static_cast<int>(m_byRunway.size()); }
    // Rows 4 and 5 with too few fields or numbers that do not read.
    int malformedRows() const { return m_malformed; }

private:
    QHash<QByteArray, Localizer> m_byRunway;
    int m_malformed = 0;
};
