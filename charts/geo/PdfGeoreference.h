#pragma once

#include "charts/geo/ChartGeoreference.h"
#include "charts/geo/PageGeoreference.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The georeference a PDF carries, read with libqpdf: per page the ISO 32000 geospatial viewports
// (/VP with a /Measure of /Subtype /GEO) and the OGC best practice's /LGIDict (its /CTM or
// /Registration points, a projected /Projection turned into latitude and longitude by PROJ). Each
// viewport's points are fitted by GeoTransform; broken or absurd ones are left out with a note.
// Reentrant: call it from any thread, off the UI thread for a large file.
namespace PdfGeoreference {

// One entry per page, in order; no pages and error set when the file cannot be read as a PDF.
std::vector<PageGeoreference> read(const QString& path, QString* error = nullptr);
// The same for a PDF in memory.
std::vector<PageGeoreference> readData(const QByteArray& pdf, QString* error = nullptr);
// The chart's georeference as the viewer uses it: the PDF's own pages, where the hand georeference
// beside it wins (ChartGeoreference::withHand). The program and its chart viewer reach it through
// the plugin libskyfolio-geo.so.
ChartGeoreference readChart(const QString& chartPath);

} // namespace PdfGeoreference
