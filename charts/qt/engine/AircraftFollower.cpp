/*
 * Ties the aircraft layer to a chart view. Marks go to the layer, and from the first mark on, each
 * opened chart's georeference is read on the session's reading threads through m_reads. Each read
 * carries the value of m_chart taken when it began, so a result that arrives after another chart
 * has opened is dropped. Repaints cover only the old drawn region joined with the new reach.
 * Following scrolls the view while the follow action is checked, and a user move unchecks it.
 */
#include "charts/qt/engine/AircraftFollower.h"

#include "charts/qt/engine/ChartView.h"

#include <QAction>

AircraftFollower::AircraftFollower(ChartView& view, QAction& follow, ViewerSession& session)
    : QObject(&view), m_view(view), m_follow(follow), m_session(session), m_reads(session, *this) {
    // The action stays disabled until a read finds a georeferenced page (georeferenceRead).
    m_follow.setEnabled(false);
    // Toggled: assistive tools switch the bar's button without a click.
    connect(&m_follow, &QAction::toggled, this, [this](bool on) {
        if (on) {
            keepInSight(true);
        }
    });
    connect(&m_view, &ChartView::movedByUser, this, [this] { m_follow.setChecked(false); });
}

void AircraftFollower::setAircraft(const std::optional<AircraftMark>& aircraft) {
    m_layer.setAircraft(aircraft);
    // Only the first mark starts a read here; later charts are read from chartOpened.
    if (aircraft && !m_given) {
        m_given = true;
        readGeoreference();
    }
    if (m_layer.places().isEmpty() && m_drawn.isEmpty()) {
        // Off the chart, and nothing of it drawn: nothing to follow or to paint over.
        return;
    }
    if (m_follow.isChecked()) {
        keepInSight(false);
    }
    repaint();
}

void AircraftFollower::chartOpened() {
    // Bumping the counter makes any read still running for the previous chart arrive stale.
    ++m_chart;
    m_reading = false;
    // The old chart's georeference is dropped at once, so no symbol is placed on the new pages by
    // it.
    m_layer.setGeoreference(nullptr);
    m_follow.setEnabled(false);
    if (m_given) {
        readGeoreference();
    }
}

void AircraftFollower::readGeoreference() {
    if (m_view.path().isEmpty()) {
        return;
    }
    m_reading = true;
    using Read = std::shared_ptr<const ChartGeoreference>;
    // The worker captures the source and path by value because it runs off the UI thread. A
    // session with no source yields an unreadable georeference instead of a read.
    m_reads.start<Read>(
        [source = m_session.georeferenceSource(), path = m_view.path()] {
            return std::make_shared<const ChartGeoreference>(
                source ? source(path) : ChartGeoreference::unreadable(tr("this viewer reads no georeference")));
        },
        [this, chart = m_chart](Read georeference) { georeferenceRead(chart, std::move(georeference)); });
}

void AircraftFollower::georeferenceRead(quint64 chart, std::shared_ptr<const ChartGeoreference> georeference) {
    if (chart != m_chart) {
        return;
    }
    m_reading = false;
    m_layer.setGeoreference(std::move(georeference));
    m_follow.setEnabled(m_layer.anyGeoreferenced());
    emit georeferenceChanged();
    if (m_follow.isChecked()) {
        keepInSight(false);
    }
    repaint();
}

AircraftLayer::View AircraftFollower::placesInView() const {
    const Camera& camera = m_view.camera();
    // The view rectangle starts at the viewport's origin with the camera's size, and each page
    // point maps through the camera. The lambda holds a reference to the camera owned by m_view.
    return {QRectF(QPointF(0, 0), camera.viewSize()), camera.rotation(), [&camera](const AircraftLayer::OnPage& place) {
                return camera.viewOf({place.page, place.point});
            }};
}

QRegion AircraftFollower::reach() const {
    return m_view.pageCount() > 0 ? m_layer.reach(placesInView()) : QRegion();
}

void AircraftFollower::paint(QPainter& painter, bool night) {
    // The region is recorded before painting, so the next repaint also clears where this paint
    // drew.
    m_drawn = reach();
    if (m_view.pageCount() > 0) {
        m_layer.paint(painter, placesInView(), night);
    }
}

void AircraftFollower::repaint() {
    // The union erases a moved symbol where it was and draws it where it goes.
    m_view.viewport()->update(m_drawn | reach());
}

QVariantList AircraftFollower::centres() const {
    QVariantList centres;
    for (const AircraftLayer::Symbol& symbol : m_layer.symbols(placesInView())) {
        centres.append(symbol.centre);
    }
    return centres;
}

QVariantList AircraftFollower::angles() const {
    QVariantList angles;
    for (const AircraftLayer::Symbol& symbol : m_layer.symbols(placesInView())) {
        // A symbol without an angle gives an invalid QVariant, which keeps this list aligned entry
        // for entry with centres().
        angles.append(symbol.angle ? QVariant(*symbol.angle) : QVariant());
    }
    return angles;
}

QVariant AircraftFollower::pointer() const {
    const std::optional<QPointF> pointer = m_layer.pointer(placesInView());
    return pointer ? QVariant(*pointer) : QVariant();
}

std::optional<QPointF> AircraftFollower::zoomCentre() const {
    if (!m_follow.isChecked()) {
        return std::nullopt;
    }
    const AircraftLayer::View view = placesInView();
    const std::optional<QPointF> aircraft = m_layer.followed(view, m_view.currentPage());
    // Null while the followed place lies outside the view rectangle.
    return aircraft && view.rect.contains(*aircraft) ? aircraft : std::nullopt;
}

void AircraftFollower::keepInSight(bool always) {
    const AircraftLayer::View view = placesInView();
    const std::optional<QPointF> at = m_layer.followed(view, m_view.currentPage());
    if (!at) {
        return;
    }
    // The middle half trims a quarter of the width and height from each side. In an 800×600 view
    // it spans (200,150) to (600,450).
    const QRectF middleHalf = view.rect.adjusted(view.rect.width() / 4, view.rect.height() / 4, -view.rect.width() / 4,
                                                 -view.rect.height() / 4);
    if (always || !middleHalf.contains(*at)) {
        // Scrolling by the offset from the view's centre brings the place to the centre.
        m_view.scrollBy((*at - view.rect.center()).toPoint());
    }
}
