#pragma once

#include "charts/geo/GeoTransform.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// One georeferenced area of a page: a plan view, an inset, or the whole page.
struct GeoViewport {
    // Where it comes from, for a tool tip: "ISO 32000 viewport \"Layer\"", "OGC /LGIDict", "by hand".
    QString origin;
    GeoTransform transform;
    // The polygon where the transform holds, in page points as shown (see ControlPoint).
    std::vector<QPointF> bounds;
    // The viewport's own rectangle (or polygon), in page points as shown: on the page it hides the
    // viewports drawn before it.
    std::vector<QPointF> area;

    // Whether a page point lies within the bounds.
    bool contains(const QPointF& page) const;
    // Whether a page point lies within the area.
    bool covers(const QPointF& page) const;
};

// Where a position falls on a page: in which viewport (an index into viewports) and where.
struct Placement {
    int viewport = 0;
    QPointF page;
};

// The georeference of one page.
struct PageGeoreference {
    // How the page is placed: by the PDF's own georeference, by hand (which wins over the PDF's
    // own), by the page's own drawing (its runways or its graticule), or not at all.
    enum class Source { None, Pdf, ByHand, Runways, Graticule };

    // Page size as shown in points: the crop box cut to the media box, turned by the page's
    // /Rotate, as the viewer shows the page.
    QSizeF size;
    // From the page's user space (PDF units, y up) to page points as shown.
    Affine userToShown;
    // In drawing order: where their areas overlap, the page shows the last one.
    std::vector<GeoViewport> viewports;
    // Why georeferences of this page were left out (broken or absurd ones), one line each.
    QStringList notes;
    Source source = Source::None;
    // What placing the page by its drawing found, why it is placed so or not
    // ("runways: 1 of 4 found; graticule: 0 latitudes and 0 longitudes printed"); empty when it was
    // not tried.
    QString drawing;

    // One placement per viewport whose bounds hold the position, unless a viewport drawn after it
    // covers that point of the page (an inset over the main map, ISO 32000-2, 12.9); none when it
    // is outside every viewport's bounds.
    std::vector<Placement> place(const GeoPosition& position) const;
};
