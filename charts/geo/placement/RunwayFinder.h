#pragma once

#include "charts/geo/placement/PageDrawing.h"

#include <QPointF>

#include <array>
#include <vector>

// A strip drawn on a page that may be a runway: a long, straight band between two parallel edges,
// filled with ink (a filled or stroked runway) or empty between two lines (an outlined one).
struct DrawnStrip {
    // The ends of its centre line, in page points as shown, in no particular order.
    std::array<QPointF, 2> ends;
    // Page points between its edges.
    double width = 0;
    // Ink between its edges, or paper.
    bool filled = true;

    double length() const;
};

namespace RunwayFinder {

// The strips of a rendered page, longest first: the picture is made black and white (OpenCV's Otsu
// threshold after a median filter that takes a scan's speckles), the straight runs of its ink's
// outlines are joined across the gaps that crossings and taxiways leave, and each two parallel runs
// that bound a band of one kind, ink or paper, give a strip. Many strips are no runways (a
// taxiway, a frame); matching them with the airport's data tells which are.
std::vector<DrawnStrip> find(const PagePicture& picture);

} // namespace RunwayFinder
