#include "ui/aircraft/AircraftItem.h"

#include "airport/AirportIndexLoader.h"
#include "ui/aircraft/AircraftFeed.h"

#include <QEvent>
#include <QMenu>

#include <cmath>
#include <utility>

namespace {

// Whole miles from 10 NM on, tenths below.
QString miles(double nm) {
    return nm < 9.95 ? QString::number(nm, 'f', 1) : QString::number(std::lround(nm));
}

// Whole degrees, north as 360.
int degrees(double bearing) {
    const long rounded = std::lround(bearing) % 360;
    return rounded == 0 ? 360 : static_cast<int>(rounded);
}

QString bearingText(double bearing) {
    return QStringLiteral("%1\u00B0").arg(degrees(bearing), 3, 10, QLatin1Char('0'));
}

} // namespace

AircraftItem::AircraftItem(AircraftFeed& feed, AddAirport addAirport, QWidget* parent)
    : QToolButton(parent), m_feed(feed), m_addAirport(std::move(addAirport)) {
    setObjectName(QStringLiteral("aircraftItem"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, &AircraftItem::refresh);
    connect(&feed, &AircraftFeed::airportsChanged, this, &AircraftItem::positionChanged);
    connect(this, &QToolButton::clicked, this, &AircraftItem::openNearest);
    if (feed.state()) {
        refresh();
    }
}

void AircraftItem::setChartAirport(const QString& code) {
    m_chartAirport = code;
    if (m_feed.state()) {
        refresh();
    }
}

void AircraftItem::positionChanged() {
    if (m_pending.isActive()) {
        return;
    }
    const qint64 since = m_lastRefresh.isValid() ? m_lastRefresh.elapsed() : MinimumIntervalMs;
    if (since >= MinimumIntervalMs) {
        refresh();
    } else {
        m_pending.start(static_cast<int>(MinimumIntervalMs - since));
    }
}

void AircraftItem::refresh() {
    m_pending.stop();
    m_lastRefresh.start();
    const std::optional<AircraftState> state = m_feed.state();
    if (!state) {
        return;
    }
    QString tip = QString::fromStdString(state->source);
    const std::uint64_t ignored = m_feed.ignoredCount();
    tip += u'\n' + (ignored == 1 ? tr("1 packet ignored") : tr("%1 packets ignored").arg(ignored));
    tip += u'\n' + tr("Nearest airports: %1").arg(NearestKey.toString(QKeySequence::NativeText));
    // Each change repaints the page bar or tells assistive tools: only what changed is set.
    if (tip != toolTip()) {
        setToolTip(tip);
    }

    QString text = QStringLiteral("\u2708");
    QString words = tr("Aircraft");
    const bool stale = m_feed.isStale();
    if (stale) {
        text += u' ' + tr("no position");
        words += u' ' + tr("has no position");
    } else if (const std::shared_ptr<const AirportIndex> airports = m_feed.airports()) {
        std::optional<AirportDistance> to =
            airports->to(m_chartAirport.toStdString(), state->latitude, state->longitude);
        const bool chartAirport = to.has_value();
        if (!to) {
            const std::vector<AirportDistance> nearest = airports->nearest(state->latitude, state->longitude, 1);
            if (!nearest.empty()) {
                to = nearest.front();
            }
        }
        if (to) {
            const QString code = QString::fromStdString(airports->places()[to->place].code);
            if (!chartAirport) {
                text += u' ' + code;
            }
            text += QStringLiteral(" %1 NM %2").arg(miles(to->distanceNm), bearingText(to->bearingDeg));
            words +=
                u' ' +
                tr("%1 NM from %2, bearing %3 degrees").arg(miles(to->distanceNm), code).arg(degrees(to->bearingDeg));
        }
    }
    if (text != this->text()) {
        setText(text);
    }
    if (words != accessibleName()) {
        setAccessibleName(words);
    }
    // Dimmed: the text in the colour of disabled text, the item still usable. Every other colour
    // follows the page bar's (night mode).
    if (stale != m_dimmed) {
        m_dimmed = stale;
        QPalette colours;
        if (stale) {
            colours.setColor(QPalette::ButtonText, palette().color(QPalette::Disabled, QPalette::ButtonText));
        }
        setPalette(colours);
    }
    // Without a parent, showing would open the item as a window of its own.
    if (parentWidget()) {
        show();
    }
    emit refreshed();
}

bool AircraftItem::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget() && hasPosition()) {
        show();
    }
    return QToolButton::event(event);
}

bool AircraftItem::hasPosition() const {
    return m_feed.state().has_value();
}

void AircraftItem::openNearest() {
    if (!hasPosition()) {
        return;
    }
    fillNearest();
    if (isVisible()) {
        m_menu->popup(mapToGlobal(rect().bottomLeft()));
    } else {
        m_menu->popup(window()->mapToGlobal(window()->rect().center() - QPoint(m_menu->sizeHint().width() / 2, 0)));
    }
}

void AircraftItem::fillNearest() {
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("nearestAirports"));
        m_menu->setTitle(tr("Nearest airports"));
    }
    m_menu->clear();
    const std::optional<AircraftState> state = m_feed.state();
    const std::shared_ptr<const AirportIndex> airports = m_feed.airports();
    if (!state || !airports) {
        m_menu->addAction(tr("The airports are still being read"))->setEnabled(false);
        return;
    }
    for (const AirportDistance& near : airports->nearest(state->latitude, state->longitude, 10)) {
        const AirportPlace& place = airports->places()[near.place];
        const QString code = QString::fromStdString(place.code);
        const QString label = QStringLiteral("%1  %2  %3 NM %4")
                                  .arg(code, AirportIndexLoader::name(place).trimmed(), miles(near.distanceNm),
                                       bearingText(near.bearingDeg));
        m_addAirport(*m_menu, code, label);
    }
}
