#pragma once

#include <QPointF>
#include <QRectF>

#include <algorithm>

// Maps the ground around an airport (metres east and north of its reference point) onto a
// rectangle of the page, north up, the same scale both ways, the area centred.
class LocalMap {
public:
    LocalMap(const QRectF& ground, const QRectF& target) : m_target(target) {
        const double w = std::max(ground.width(), 1.0);
        const double h = std::max(ground.height(), 1.0);
        m_scale = std::min(target.width() / w, target.height() / h);
        m_centre = ground.center();
    }

    // Page units per metre.
    double scale() const { return m_scale; }
    const QRectF& target() const { return m_target; }

    QPointF toPage(const QPointF& ground) const {
        return m_target.center() + QPointF(ground.x() - m_centre.x(), m_centre.y() - ground.y()) * m_scale;
    }

private:
    QRectF m_target;
    QPointF m_centre;
    double m_scale = 1.0;
};
