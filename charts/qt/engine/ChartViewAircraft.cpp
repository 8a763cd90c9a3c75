// The chart view's aircraft: the georeference read for it, the mark given by the windows,
// the symbols' places for tests and the benchmark, and following (ChartView.h).
#include "charts/qt/engine/ChartView.h"

#include "charts/qt/engine/GeoreferenceReader.h"

#include <QAction>
#include <QScrollBar>

// Sets the pending flag before the read starts; only georeferenceRead clears it, and only for the
// answer that belongs to this same document.
void ChartView::readGeoreference() {
    if (m_path.isEmpty()) {
        return;
    }
    m_georeferencePending = true;
    m_georeference->read(m_document, m_path);
}

void ChartView::georeferenceRead(quint64 document, std::shared_ptr<const ChartGeoreference> georeference) {
    // An answer for a document opened earlier is dropped, since m_document has changed since the
    // read was asked for.
    if (document != m_document) {
        return;
    }
    m_georeferencePending = false;
    m_aircraft.setGeoreference(std::move(georeference));
    // Following can be switched on only once at least one page has a georeference.
    m_follow->setEnabled(m_aircraft.anyGeoreferenced());
    updateBar();
    if (m_follow->isChecked()) {
        keepInSight(false);
    }
    // Repaints both where the symbols were last drawn and where they may now reach, so an old
    // symbol is erased and a new one is drawn.
    viewport()->update(m_aircraftDrawn | aircraftReach());
}

void ChartView::setAircraft(const std::optional<AircraftMark>& aircraft) {
    m_aircraft.setAircraft(aircraft);
    // The georeference is read once, when the first aircraft is given, not when the chart opens.
    if (aircraft && !m_aircraftGiven) {
        m_aircraftGiven = true;
        readGeoreference();
    }
    // If the aircraft has no place on the pages and nothing of it is drawn, the method returns
    // here.
    if (m_aircraft.places().isEmpty() && m_aircraftDrawn.isEmpty()) {
        // Off the chart, and nothing of it drawn: nothing to follow or to paint over.
        return;
    }
    if (m_follow->isChecked()) {
        keepInSight(false);
    }
    viewport()->update(m_aircraftDrawn | aircraftReach());
}

AircraftLayer::View ChartView::aircraftView() const {
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Maps a point on a page to viewport pixels: it is turned by that page's rotation, placed in
    // the laid-out content, then shifted back by the scroll bars' values.
    return {QRectF(viewport()->rect()), m_rotation, [this, scroll](const AircraftLayer::OnPage& place) {
                return m_layout.contentOf(place.page, m_layout.turnedPoint(place.page, place.point)) - scroll;
            }};
}

QVariantList ChartView::aircraftCentres() const {
    QVariantList centres;
    for (const AircraftLayer::Symbol& symbol : m_aircraft.symbols(aircraftView())) {
        centres.append(symbol.centre);
    }
    return centres;
}

QVariantList ChartView::aircraftAngles() const {
    QVariantList angles;
    for (const AircraftLayer::Symbol& symbol : m_aircraft.symbols(aircraftView())) {
        // A symbol with no direction gets an invalid QVariant, so the list stays index-aligned
        // with aircraftCentres.
        angles.append(symbol.angle ? QVariant(*symbol.angle) : QVariant());
    }
    return angles;
}

QVariant ChartView::aircraftPointer() const {
    const std::optional<QPointF> pointer = m_aircraft.pointer(aircraftView());
    return pointer ? QVariant(*pointer) : QVariant();
}

QRegion ChartView::aircraftReach() const {
    // With no pages there is nothing to repaint.
    return pageCount() > 0 ? m_aircraft.reach(aircraftView()) : QRegion();
}

void ChartView::keepInSight(bool always) {
    const std::optional<QPointF> at = m_aircraft.followed(aircraftView(), currentPage());
    if (!at) {
        return;
    }
    const QRectF view(viewport()->rect());
    // The view shrunk by a quarter on each side, e.g. 800×600 gives the rectangle from (200,150)
    // to (600,450).
    const QRectF middleHalf = view.adjusted(view.width() / 4, view.height() / 4, -view.width() / 4, -view.height() / 4);
    if (always || !middleHalf.contains(*at)) {
        // Scrolls by the aircraft's offset from the centre, bringing it to the middle of the view.
        scrollBy((*at - view.center()).toPoint());
    }
}

void ChartView::moved() {
    m_follow->setChecked(false);
}
