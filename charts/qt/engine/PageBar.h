#pragma once

#include "charts/qt/engine/RenderWorker.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

// The chart view's bar at its top: page n of m with the previous and next page, the outline entry
// of the current page (when the document has an outline), zoom out, zoom, zoom in, fit width, fit
// page, rotation and night mode. It shows what it is told and reports what was clicked.
class PageBar : public QWidget {
    Q_OBJECT

public:
    explicit PageBar(QWidget* parent = nullptr);

    void setPage(int page, int pages);
    void setZoomText(const QString& text);
    void setNightMode(bool on);
    void setOutline(const QList<OutlineEntry>& entries);

signals:
    void pageWanted(int page);
    void zoomInClicked();
    void zoomOutClicked();
    void fitWidthClicked();
    void fitPageClicked();
    void rotateClicked();
    void nightModeToggled(bool on);

private:
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_page;
    QComboBox* m_outline;
    QLabel* m_zoom;
    QToolButton* m_night;
    QList<OutlineEntry> m_entries;
    int m_current = 0;
};
