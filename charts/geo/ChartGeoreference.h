#pragma once

#include "charts/geo/PageGeoreference.h"

#include <QString>

#include <vector>

// The georeference of a chart as the viewer uses it: per page the PDF's own, or the hand
// georeference beside the chart where it has points for the page (it wins). Reading takes the time
// of reading the PDF: do it off the UI thread. The result is plain data, safe to hand between
// threads.
class ChartGeoreference {
public:
    // The PDF's own pages (none, with pdfError, when it cannot be read), where the hand georeference
    // beside chartPath wins. PdfGeoreference::readChart reads the PDF's.
    static ChartGeoreference withHand(std::vector<PageGeoreference> pdfPages, QString pdfError,
                                      const QString& chartPath);
    // A chart whose georeference cannot be read, for the reason `error`.
    static ChartGeoreference unreadable(QString error);

    // Why the PDF could not be read (then there are no pages), else empty.
    const QString& error() const { return m_error; }
    // A note on the hand georeference beside the chart when it was left out, else empty.
    const QString& handNote() const { return m_handNote; }
    int pageCount() const { return int(m_pages.size()); }
    // page: index from 0, below pageCount().
    const PageGeoreference& page(int page) const { return m_pages.at(size_t(page)); }
    // Where a position falls on a page (index from 0), as PageGeoreference::place; none when the
    // page has no georeference.
    std::vector<Placement> place(int page, const GeoPosition& position) const;
    // Puts a page's georeference in place of the one read (page below pageCount()): a page placed
    // by its own drawing.
    void setPage(int page, PageGeoreference georeference);
    bool anyGeoreferenced() const;

private:
    std::vector<PageGeoreference> m_pages;
    QString m_error;
    QString m_handNote;
};
