#pragma once

#include "charts/geo/GeoTransform.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// A georeference given by hand: control points per page, kept beside the chart in a text file
// named after it ("ADPZH2-1.PDF.georef"); the chart itself is never changed. The file is UTF-8
// text, one point a line, "#" lines and blank lines ignored:
//   PAGE X,Y = POSITION
//   1 120.5,340.25 = 47.4583333 8.5500000
// PAGE counts from 1; X,Y are page points (see ControlPoint); POSITION is in any form
// PositionText reads, written as decimal degrees. Its pages are fitted with the stereographic
// local projection, and win over the PDF's own georeference.
namespace HandGeoreference {

// Control points by page index (from 0).
using Points = std::map<int, std::vector<ControlPoint>>;

QString sidecarPath(const QString& chartPath);

// "X,Y=POSITION" (spaces allowed around the parts), as skyfolio-data georef takes a point.
std::optional<ControlPoint> parsePoint(const QString& text, QString* error = nullptr);

// The file's points; empty when there is no file; nothing with error set when it cannot be read or
// a line is wrong ("line 3: ...").
std::optional<Points> read(const QString& sidecar, QString* error = nullptr);
std::optional<Points> parse(const QByteArray& text, QString* error = nullptr);
QByteArray format(const Points& points, const QString& chartName);
// Replaces the file atomically with the points (removes it when there are none). A failure leaves
// the file as it was and no other file behind.
bool write(const QString& sidecar, const Points& points, QString* error = nullptr);
// Puts a page's points (index from 0) in the file in place of those it had, keeping the other
// pages'; no points remove the page's. Fails, changing nothing, when the file cannot be read (error
// says why, ending "mend or remove it first") or written.
bool setPage(const QString& sidecar, int page, const std::vector<ControlPoint>& points, QString* error = nullptr);

// A number of a page point as the file writes it: to a thousandth, without trailing zeros.
QString pointNumber(double value);

// The transform of a page's points by hand.
std::optional<GeoTransform> fit(const std::vector<ControlPoint>& points, QString* error = nullptr);

} // namespace HandGeoreference
