#pragma once

#include "charts/qt/engine/RenderWorker.h"

#include <QWidget>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;

// The chart view's actions that the page bar shows as buttons, owned by the view.
struct PageBarActions {
    QAction* previousPage;
    QAction* nextPage;
    QAction* zoomOut;
    QAction* zoomIn;
    QAction* fitWidth;
    QAction* fitPage;
    QAction* rotate;
    QAction* nightMode;
    QAction* follow;
    QAction* placeOnMap;
};

// The chart view's bar at its top: page n of m with the previous and next page, the outline entry
// of the current page (when the document has an outline), zoom out, zoom, zoom in, fit width, fit
// page, rotation, night mode, following the aircraft and placing the chart on the map. It shows what it is told; its
// buttons trigger the view's actions.
class PageBar : public QWidget {
    Q_OBJECT

public:
    PageBar(const PageBarActions& actions, QWidget* parent = nullptr);

    void setPage(int page, int pages);
    // How the page is georeferenced, or why not, as plain text: the page label's tool tip.
    void setPageNote(const QString& text);
    void setZoomText(const QString& text);
    void setOutline(const QList<OutlineEntry>& entries);
    // A widget of the window's at the end of the bar, made the bar's child; it shows and hides
    // itself. One replaced is hidden and stays the bar's child. Null: none.
    void setItem(QWidget* item);

signals:
    // An outline entry was chosen.
    void pageWanted(int page);

private:
    QLabel* m_page;
    QComboBox* m_outline;
    QLabel* m_zoom;
    QList<OutlineEntry> m_entries;
    QHBoxLayout* m_layout;
    QWidget* m_item = nullptr;
};
