/*
 * Keeps the page bar's aircraft button in step with the feed. read() reduces the feed's state to a
 * Reading of just what the texts show. showNewestState compares that Reading with the one last
 * shown, then either sets the texts at once or arms the single-shot m_pending timer, so the texts
 * change at most every MinimumIntervalMs. setTexts builds the label, accessible name, tool tip and
 * dimmed palette. A click or the window's shortcut fills the nearest-airports menu afresh each
 * time, passing each entry to the window's AddAirport callback.
 */
#include "ui/aircraft/AircraftItem.h"

#include "airport/AirportIndexLoader.h"
#include "platform/qt/PlainToolTip.h"
#include "ui/aircraft/AircraftFeed.h"

#include <QEvent>
#include <QMenu>

#include <cmath>
#include <utility>

namespace {

// Tenths of a mile as shown: whole miles from 10 NM on, tenths below.
long tenths(double nm) {
    // Below 9.95 NM the tenths are rounded, so 3.24 gives 32; from there on whole miles are used,
    // so 12.4 gives 120 and 9.96 gives 100.
    return nm < 9.95 ? std::lround(nm * 10) : std::lround(nm) * 10;
}

QString milesText(long tenths) {
    // Under 100 tenths one decimal is shown, so 32 reads 3.2; from 100 on, whole miles, so 120
    // reads 12.
    return tenths < 100 ? QString::number(tenths / 10.0, 'f', 1) : QString::number(tenths / 10);
}

// Whole degrees, north as 360.
int degrees(double bearing) {
    // 359.6 rounds to 360, which the modulo turns into 0 and the next line back into 360; 4.4
    // gives 4.
    const long rounded = std::lround(bearing) % 360;
    return rounded == 0 ? 360 : static_cast<int>(rounded);
}

QString bearingText(int degrees) {
    // Three digits with leading zeros and a degree sign: 4 becomes 004°.
    return QStringLiteral("%1\u00B0").arg(degrees, 3, 10, QLatin1Char('0'));
}

} // namespace

AircraftItem::AircraftItem(AircraftFeed& feed, AddAirport addAirport, QWidget* parent)
    : QToolButton(parent), m_feed(feed), m_addAirport(std::move(addAirport)) {
    setObjectName(QStringLiteral("aircraftItem"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Stays hidden until setTexts shows it, which needs a first position and a parent.
    hide();
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, &AircraftItem::refresh);
    // Airports that have just been read can change what the texts show, so they take the same
    // throttled path as a new position.
    connect(&feed, &AircraftFeed::airportsChanged, this, &AircraftItem::showNewestState);
    connect(this, &QToolButton::clicked, this, &AircraftItem::openNearest);
    // A feed that already has a position fills the texts at once rather than waiting for its next
    // change.
    if (feed.state()) {
        refresh();
    }
}

void AircraftItem::setChartAirport(const QString& code) {
    m_chartAirport = code.toStdString();
    if (m_feed.state()) {
        refresh();
    }
}

void AircraftItem::showNewestState() {
    const std::optional<Reading> reading = read();
    // Equal readings make equal texts, so a position that changes nothing shown ends here, and any
    // pending update is dropped because the texts are already current.
    if (reading == m_shown) {
        // Back to what is shown: nothing is left to change.
        m_pending.stop();
        return;
    }
    // A running timer reads the feed anew when it fires, so the newest state still reaches the
    // texts.
    if (m_pending.isActive()) {
        return;
    }
    // Before the first refresh the interval counts as already passed; 40 ms after the last
    // refresh, the timer is set for the remaining 60.
    const qint64 since = m_lastRefresh.isValid() ? m_lastRefresh.elapsed() : MinimumIntervalMs;
    if (since >= MinimumIntervalMs) {
        setTexts(*reading);
    } else {
        m_pending.start(static_cast<int>(MinimumIntervalMs - since));
    }
}

std::optional<AircraftItem::Reading> AircraftItem::read() const {
    const std::optional<AircraftState> state = m_feed.state();
    if (!state) {
        return std::nullopt;
    }
    Reading reading;
    reading.source = state->source;
    reading.ignored = m_feed.ignoredCount();
    reading.stale = m_feed.isStale();
    // A stale reading carries no airport, so stale readings differ only in their source and
    // ignored count.
    if (reading.stale) {
        return reading;
    }
    const std::shared_ptr<const AirportIndex> airports = m_feed.airports();
    if (!airports) {
        return reading;
    }
    // The chart's airport comes first; when the index does not find it, the single nearest airport
    // is used, and chartAirport stays false so that its code is shown.
    std::optional<AirportDistance> to = airports->to(m_chartAirport, state->latitude, state->longitude);
    reading.chartAirport = to.has_value();
    if (!to) {
        const std::vector<AirportDistance> nearest = airports->nearest(state->latitude, state->longitude, 1);
        if (!nearest.empty()) {
            to = nearest.front();
        }
    }
    if (to) {
        // Holding the index keeps place valid against it, and a newly read index makes the reading
        // differ from the one shown.
        reading.airports = airports;
        reading.place = to->place;
        reading.tenths = tenths(to->distanceNm);
        reading.degrees = degrees(to->bearingDeg);
    }
    return reading;
}

void AircraftItem::refresh() {
    if (const std::optional<Reading> reading = read()) {
        setTexts(*reading);
    }
}

void AircraftItem::setTexts(const Reading& reading) {
    m_pending.stop();
    // The interval in showNewestState is measured from this restart.
    m_lastRefresh.start();
    // Taken before m_shown is replaced, so the palette is set only when the dimming turns on or
    // off.
    const bool wasDimmed = m_shown && m_shown->stale;
    m_shown = reading;
    QString tip = QString::fromStdString(reading.source);
    tip += u'\n' + (reading.ignored == 1 ? tr("1 packet ignored") : tr("%1 packets ignored").arg(reading.ignored));
    tip += u'\n' + tr("Nearest airports: %1").arg(NearestKey.toString(QKeySequence::NativeText));
    // The source's name comes from the network.
    setPlainToolTip(*this, tip);

    QString text = QStringLiteral("\u2708");
    QString words = tr("Aircraft");
    if (reading.stale) {
        text += u' ' + tr("no position");
        words += u' ' + tr("has no position");
    } else if (reading.airports) {
        const QString code = QString::fromStdString(reading.airports->places()[reading.place].code);
        const QString distance = milesText(reading.tenths);
        if (!reading.chartAirport) {
            text += u' ' + code;
        }
        text += QStringLiteral(" %1 NM %2").arg(distance, bearingText(reading.degrees));
        words += u' ' + tr("%1 NM from %2, bearing %3 degrees").arg(distance, code).arg(reading.degrees);
    }
    // Each text is set only when it differs, so unchanged texts cause no update.
    if (text != this->text()) {
        setText(text);
    }
    if (words != accessibleName()) {
        setAccessibleName(words);
    }
    // Dimmed: the text in the colour of disabled text, the item still usable. Every other colour
    // follows the page bar's (night mode).
    if (reading.stale != wasDimmed) {
        // A default palette with, at most, ButtonText set, so every other colour is inherited from
        // the parent.
        QPalette colours;
        if (reading.stale) {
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
    // A position that is already in may bring no further setTexts call, so the item shows itself
    // in its new page bar here.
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
        // Opens under the item; while the item is hidden, the menu opens at the window's middle,
        // shifted left by half its width.
        m_menu->popup(mapToGlobal(rect().bottomLeft()));
    } else {
        m_menu->popup(window()->mapToGlobal(window()->rect().center() - QPoint(m_menu->sizeHint().width() / 2, 0)));
    }
}

void AircraftItem::fillNearest() {
    if (!m_menu) {
        // Made once as a child of the item; each opening clears it and fills it again.
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("nearestAirports"));
        m_menu->setTitle(tr("Nearest airports"));
    }
    m_menu->clear();
    const std::optional<AircraftState> state = m_feed.state();
    const std::shared_ptr<const AirportIndex> airports = m_feed.airports();
    if (!state || !airports) {
        // Until both a position and the index are there, the menu holds only this disabled line.
        m_menu->addAction(tr("The airports are still being read"))->setEnabled(false);
        return;
    }
    // Up to 10 nearest airports, each labelled in the same units as the item's texts.
    for (const AirportDistance& near : airports->nearest(state->latitude, state->longitude, 10)) {
        const AirportPlace& place = airports->places()[near.place];
        const QString code = QString::fromStdString(place.code);
        const QString label = QStringLiteral("%1  %2  %3 NM %4")
                                  .arg(code, AirportIndexLoader::name(place).trimmed(),
                                       milesText(tenths(near.distanceNm)), bearingText(degrees(near.bearingDeg)));
        m_addAirport(*m_menu, code, label);
    }
}
