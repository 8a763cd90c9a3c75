#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

// Pages one below the other, each centred across the width, with a margin around them and a gap
// between them, in logical pixels of the whole document (its "content").
class PageLayout {
public:
    static constexpr int Margin = 6;
    static constexpr int Gap = 6;

    // Page sizes in points, unturned.
    void setPages(const QList<QSizeF>& points);
    void setRotation(int degrees);
    void setPixelsPerPoint(qreal pixelsPerPoint);
    // The width the content is centred in when it is narrower.
    void setViewWidth(int width);

    int count() const { return int(m_points.size()); }
    int rotation() const { return m_rotation; }
    qreal pixelsPerPoint() const { return m_pixelsPerPoint; }
    QSizeF turnedPoints(int page) const;
    QRect pageRect(int page) const;
    QSize contentSize() const;

    // The page at content height y (the nearest one in a gap or margin); -1 with no pages.
    int pageAt(int y) const;
    // A content position as a point of a page, in points of the turned page, and back.
    QPointF pointOn(int page, QPointF content) const;
    QPointF contentOf(int page, QPointF point) const;
    // A point of the page unturned (points from its top left, as the document gives its size) as
    // a point of the page turned.
    QPointF turnedPoint(int page, QPointF unturned) const;
    QPointF unturnedPoint(int page, QPointF turned) const;

    // Pixels per point that fit the widest page to `width`, or every page whole into `size`.
    qreal fitWidth(int width) const;
    qreal fitPage(QSize size) const;

private:
    void layOut();

    QList<QSizeF> m_points;
    int m_rotation = 0;
    qreal m_pixelsPerPoint = 1.0;
    int m_viewWidth = 0;
    QList<QRect> m_rects;
    QSize m_content;
};
