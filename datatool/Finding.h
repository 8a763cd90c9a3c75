#pragma once

#include <QString>

// One thing in airports.txt or the chart library that would surprise a user.
struct Finding {
    // Relative to the checked folder: "airports.txt", "Airports/LSZH/ADPZH7-1.PDF".
    QString file;
    // Line of file, from 1; 0 for a file or folder as a whole.
    qint64 line = 0;
    // The airport concerned, "-" when there is none.
    QString code;
    QString message;

    // "file:line: CODE: message", or "file: CODE: message" without a line: one grep-able line.
    QString toString() const;
};
