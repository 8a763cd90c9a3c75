#pragma once

#include <QPageSize>
#include <QString>

class QPdfWriter;
struct AirportFacts;

// Writes the chart of one category (its file digit) for one airport as a PDF file.
class ChartWriter {
public:
    // category is the index of the category (0..6) in the program's table; false when the
    // file cannot be written.
    static bool write(const AirportFacts& facts, int category, const QString& path);
    // Sets a writer up for one of the tool's charts: the page size with no margins, the dots per
    // inch its painter draws in, the title, and the tool as the creator.
    static void setUp(QPdfWriter& writer, QPageSize::PageSizeId size, int dotsPerInch, const QString& title);
};
