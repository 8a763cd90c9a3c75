#pragma once

#include <QPoint>
#include <QWidget>

class ChartView;
class QPainter;

// The part of a ChartView where the pages are drawn: it paints what the view's cache holds, asks
// the view for what is missing, and turns the pointer's wheel, pinch and drag into zoom and scroll.
class ChartCanvas : public QWidget {
    Q_OBJECT

public:
    explicit ChartCanvas(ChartView& view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void paintPage(QPainter& painter, int page, QPoint scroll);

    ChartView& m_view;
    bool m_dragging = false;
    QPoint m_dragFrom;
};
