/*
 * Builds runway strips from the airport's runway ends, pairing each end with its reciprocal, then
 * answers geometry questions about them and draws them on a LocalMap. The constructor fills
 * m_strips once; every other method reads it, so positions in metres about the reference point
 * come from the threshold coordinates, and paint converts them to page units through the map.
 */
#include "RunwayLayout.h"

#include "ChartStyle.h"
#include "LocalMap.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// The end that a landing in the opposite direction uses: 16L and 34R, 09 and 27.
QString reciprocal(const QString& number) {
    // Takes the first two characters as the runway number, so "16L" gives 16 and a side of "L".
    const int n = number.left(2).toInt();
    // Adds or subtracts half the circle of numbers: 16 gives 34 and 27 gives 9, which the zero
    // padding below writes as "09".
    const int opposite = n > 18 ? n - 18 : n + 18;
    QString side = number.mid(2);
    if (side == u"L") {
        side = QStringLiteral("R");
    } else if (side == u"R") {
        side = QStringLiteral("L");
    }
    return QStringLiteral("%1%2").arg(opposite, 2, 10, QLatin1Char('0')).arg(side);
}

// Compass heading to an (east, north) unit vector: 90 gives (1, 0), 0 gives (0, 1).
QPointF unit(double heading) {
    const double radians = qDegreesToRadians(heading);
    return {qSin(radians), qCos(radians)};
}

} // namespace

QPointF RunwayStrip::direction() const {
    return unit(low.heading());
}

RunwayLayout::RunwayLayout(const AirportFacts& facts) {
    // Marks ends already taken into a strip, so a reciprocal found later is not made into a second
    // strip.
    QList<bool> used(facts.runways.size(), false);
    for (qsizetype i = 0; i < facts.runways.size(); ++i) {
        if (used[i]) {
            continue;
        }
        used[i] = true;
        const RunwayEndFacts& end = facts.runways[i];
        RunwayStrip strip;
        strip.low = end;
        strip.length = AirportFacts::metres(end.length);
        strip.width = AirportFacts::metres(end.width);
        // Centre seen from one end: its threshold moved half a strip length along its landing
        // heading; an end without a local position counts as the reference point.
        const auto centreFrom = [&facts, &strip](const RunwayEndFacts& e) {
            const QPointF threshold =
                facts.localPosition(e.thresholdLatitude, e.thresholdLongitude).value_or(QPointF(0, 0));
            return threshold + unit(e.heading()) * (strip.length / 2);
        };
        strip.centre = centreFrom(end);
        const QString other = reciprocal(end.number);
        // Only ends after i are searched, since earlier ones are either used or had no reciprocal
        // here.
        for (qsizetype j = i + 1; j < facts.runways.size(); ++j) {
            if (!used[j] && facts.runways[j].number == other) {
                used[j] = true;
                strip.high = facts.runways[j];
                // Averaging the centres seen from both ends evens out any mismatch between the two
                // threshold positions.
                strip.centre = (strip.centre + centreFrom(strip.high)) / 2;
                // The numbers compare as strings, which orders correctly because both are zero
                // padded to two digits.
                if (strip.high.number < strip.low.number) {
                    std::swap(strip.low, strip.high);
                }
                break;
            }
        }
        m_strips.append(strip);
    }
}

QRectF RunwayLayout::bounds() const {
    // Starting from a 1000 m square keeps the box non-empty and keeps the reference point inside
    // it.
    QRectF box(-500, -500, 1000, 1000);
    for (const RunwayStrip& strip : m_strips) {
        const QPointF a = strip.lowThreshold();
        const QPointF b = strip.highThreshold();
        box |= QRectF(a, b).normalized();
    }
    return box;
}

const RunwayStrip* RunwayLayout::longest() const {
    const RunwayStrip* best = nullptr;
    for (const RunwayStrip& strip : m_strips) {
        // Strict comparison keeps the first of strips of equal length.
        if (!best || strip.length > best->length) {
            best = &strip;
        }
    }
    return best;
}

QPointF RunwayLayout::threshold(const RunwayEndFacts& end) const {
    for (const RunwayStrip& strip : m_strips) {
        if (strip.low.number == end.number) {
            return strip.lowThreshold();
        }
        if (strip.high.number == end.number) {
            return strip.highThreshold();
        }
    }
    // An end in no strip gives the reference point.
    return {};
}

void RunwayLayout::paint(QPainter& painter, const LocalMap& map, Detail detail) const {
    painter.save();
    for (const RunwayStrip& strip : m_strips) {
        const QPointF a = map.toPage(strip.lowThreshold());
        const QPointF b = map.toPage(strip.highThreshold());
        // Ground width scaled to the page and widened, but never under 2.5 so a narrow runway on a
        // small-scale map stays visible.
        const double width = std::max(strip.width * map.scale() * 1.6, 2.5);
        painter.setPen(QPen(ChartStyle::Ink, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(a, b);
        // The dashed centreline appears only when the strip is drawn wide enough to show it
        // inside.
        if (width >= 5) {
            painter.setPen(QPen(Qt::white, 0.5, Qt::DashLine, Qt::FlatCap));
            painter.drawLine(a, b);
        }
        if (detail == Detail::Dimensions) {
            double angle = qRadiansToDegrees(qAtan2(b.y() - a.y(), b.x() - a.x()));
            // Turning by 180 degrees keeps the dimension text from reading upside down.
            if (angle > 90 || angle < -90) {
                angle += 180;
            }
            painter.save();
            painter.translate((a + b) / 2);
            painter.rotate(angle);
            const QString size = QStringLiteral("%1 x %2").arg(strip.low.length, strip.low.width);
            ChartStyle::text(painter, QRectF(-60, -width / 2 - 10, 120, 9), Qt::AlignCenter, size, 6, false);
            painter.restore();
        }
    }
    if (detail != Detail::Plain) {
        paintNumbers(painter, map);
    }
    painter.restore();
}

void RunwayLayout::paintNumbers(QPainter& painter, const LocalMap& map) const {
    // A number stands just beyond the end it names, where a pilot on final reads it; numbers of
    // runways side by side move further out until they no longer overlap.
    QList<QRectF> placed;
    const auto label = [&painter, &placed](const QPointF& end, const QPointF& outwards, const QString& text) {
        QRectF box;
        // Tries offsets 10, 16, up to 64; when all overlap, the last box tried is used anyway.
        for (double offset = 10; offset <= 64; offset += 6) {
            const QPointF at = end + outwards * offset;
            box = QRectF(at.x() - 11, at.y() - 5, 22, 10);
            if (std::none_of(placed.begin(), placed.end(),
                             [&box](const QRectF& other) { return other.intersects(box); })) {
                break;
            }
        }
        placed.append(box);
        painter.setPen(QPen(ChartStyle::Ink, 0.6));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        ChartStyle::text(painter, box, Qt::AlignCenter, text, 6.5, true);
    };
    for (const RunwayStrip& strip : m_strips) {
        const QPointF a = map.toPage(strip.lowThreshold());
        const QPointF b = map.toPage(strip.highThreshold());
        // The divisor of at least 1 avoids dividing by zero when both thresholds land on the same
        // page point.
        const QPointF along = (b - a) / std::max(QLineF(a, b).length(), 1.0);
        label(a, -along, strip.low.number);
        if (!strip.high.number.isEmpty()) {
            label(b, along, strip.high.number);
        }
    }
}
