/*
 * Renders one airport's chart category as a PDF. It looks up the category, gets that category's
 * sheet set, sets up an A5 writer at 72 dots per inch so that painter units are points, and then
 * paints the frame and the sheet content page by page. setUp is also used by the heavy benchmark
 * charts.
 */
#include "ChartWriter.h"

#include "AirportFacts.h"
#include "ChartFrame.h"
#include "ChartSheets.h"

#include "charts/ChartCategory.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

bool ChartWriter::write(const AirportFacts& facts, int category, const QString& path) {
    const ChartCategory& info = ChartCategories.at(static_cast<size_t>(category));
    const std::unique_ptr<ChartSheets> sheets = ChartSheets::forCategory(facts, info.digit);
    // A digit without a sheet set returns false before the PDF writer is even created.
    if (!sheets) {
        return false;
    }
    const QString name = QString::fromLatin1(info.caption).simplified();
    QPdfWriter writer(path);
    setUp(writer, QPageSize::A5, 72, QStringLiteral("%1 %2 - SAMPLE - NOT FOR NAVIGATION").arg(facts.code, name));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page(0, 0, writer.width(), writer.height());
    const ChartTitle title = ChartFrame::title(facts, name);
    const int count = sheets->pageCount();
    for (int i = 0; i < count; ++i) {
        // newPage is called only between pages, because the writer starts with its first page
        // already open; calling it for page 0 would leave a blank first page.
        if (i > 0) {
            writer.newPage();
        }
        // The frame is painted first, and it returns the free area the sheet draws into. The frame
        // counts pages from 1, while paintPage takes a 0-based index.
        const QRectF body = ChartFrame::paint(painter, page, title, i + 1, count);
        sheets->paintPage(painter, body, i);
    }
    // end() finishes the PDF, and its result becomes the function's result, so a failure at that
    // point is reported to the caller.
    return painter.end();
}

void ChartWriter::setUp(QPdfWriter& writer, QPageSize::PageSizeId size, int dotsPerInch, const QString& title) {
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(dotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Skyfolio make-charts"));
}
