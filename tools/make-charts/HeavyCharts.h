#pragma once

#include <QString>

// Two charts much heavier than the sample library's, for the chart view's benchmarks: each render
// of a page walks all of it, so they show what deep zoom costs on a dense chart.
namespace HeavyCharts {

// An A3 chart of at least 20,000 vector paths (contours, airways, grid) and 2,000 text runs.
bool writeVector(const QString& path);
// An A4 page that carries a 300 dpi scanned-looking picture: grey paper with grain, print, lines.
bool writeScan(const QString& path);

} // namespace HeavyCharts
