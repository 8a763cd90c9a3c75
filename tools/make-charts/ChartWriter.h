#pragma once

#include <QString>

struct AirportFacts;

// Writes the chart of one category (its file digit) for one airport as a PDF file.
class ChartWriter {
public:
    // category is the index of the category (0..6) in the program's table; false when the
    // file cannot be written.
    static bool write(const AirportFacts& facts, int category, const QString& path);
};
