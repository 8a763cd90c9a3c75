#pragma once

#include "charts/PdfViewer.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class ViewerSession;

// The chart viewer of both windows. The pages, page bar and zoom are those of the viewer that the
// plugin libskyfolio-pdf.so makes; this widget holds it and what was asked of it before it was
// made. The plugin is loaded once a first window has been painted and the event loop has gone
// idle, and the viewer made then; a chart asked for before that moment loads it at once. When the
// plugin is already loaded (a window made later) the viewer is made with this widget. Without the
// plugin (missing, broken, or of another version) this widget says so where the pages would be.
class QtPdfViewer : public QWidget, public PdfViewer {
    Q_OBJECT

public:
    // `session` is shared by the viewers of the run and outlives them.
    explicit QtPdfViewer(ViewerSession& session, QWidget* parent = nullptr);

    // Pixels at the bottom that the container clips: nothing is shown there.
    void setBottomMargin(int pixels);

    QWidget* widget() override { return this; }
    void setViewerVisible(bool visible) override;
    void openDocument(const QString& path) override;
    void setNavigationBarVisible(bool visible) override;
    void setAircraft(const std::optional<AircraftMark>& aircraft) override;
    // Kept in a hidden holder until the plugin's viewer is made, then handed to it.
    void setBarItem(QWidget* item) override;

    // The path last passed to openDocument.
    QString documentPath() const { return m_path; }

private:
    // The plugin's viewer, made first when there is none; null when the plugin cannot be loaded.
    PdfViewer* pages();

    ViewerSession& m_session;
    QVBoxLayout* m_layout;
    QString m_path;
    bool m_navigationBar = false;
    // The last mark, handed to the plugin's viewer when it is made.
    std::optional<AircraftMark> m_aircraft;
    PdfViewer* m_pages = nullptr;
    QLabel* m_missing = nullptr;
    // the bar item until the plugin's viewer takes it, in a hidden child of this widget
    QWidget* m_barItem = nullptr;
    QWidget* m_barItemHolder = nullptr;
};

// The program's viewers, QtPdfViewers over `session`, which outlives them.
ViewerFactory qtViewers(ViewerSession& session);
