#pragma once

#include "charts/AircraftMark.h"
#include "charts/geo/ChartGeoreference.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

// Where the aircraft falls on the pages of the chart shown, from the chart's georeference, and how
// it is drawn over them: a symbol of one size on screen whatever the zoom, in a colour that stands
// out on day and night paper, dimmed when the position is stale. Runs on the UI thread.
class AircraftLayer {
public:
    // One place of the aircraft on a page.
    struct OnPage {
        int page = 0;
        // Points of the unturned page from its top left.
        QPointF point;
        // Degrees clockwise from the unturned page's up; none when no heading is known.
        std::optional<double> angle;
    };

    // How a view shows the pages: what is in sight (pixels of the viewport), how far the pages are
    // turned clockwise (degrees), and where a place falls in it.
    struct View {
        QRectF rect;
        int rotation = 0;
        std::function<QPointF(const OnPage&)> toView;
    };
    // A symbol in sight: its centre in pixels of the viewport, which way it points in degrees
    // clockwise from the screen's up (none for a ring).
    struct Symbol {
        QPointF centre;
        std::optional<double> angle;
    };

    // Pixels from the symbol's centre that drawing it may touch.
    static constexpr int Reach = 19;

    // Null while the chart's georeference has not been read.
    void setGeoreference(std::shared_ptr<const ChartGeoreference> georeference);
    void setAircraft(const std::optional<AircraftMark>& aircraft);
    bool anyGeoreferenced() const;
    // Every place of the aircraft on the chart, in page order.
    const QList<OnPage>& places() const { return m_places; }
    bool stale() const { return m_aircraft && m_aircraft->stale; }
    // How page `page` (from 0) is georeferenced, or why not, for its tool tip.
    QString describe(int page) const;

    // The symbols whose centres are in sight, in page order.
    QList<Symbol> symbols(const View& view) const;
    // With no symbol in sight, where the mark pointing to the nearest place is; else none.
    std::optional<QPointF> pointer(const View& view) const;
    // What painting the symbols and the mark touches.
    QRegion reach(const View& view) const;
    void paint(QPainter& painter, const View& view, bool night) const;
    // The place to follow: one on `currentPage` if there is one, else the nearest to the middle.
    std::optional<QPointF> followed(const View& view, int currentPage) const;

    // The symbol at `centre` (pixels of the painter), pointing `angle` degrees clockwise from up,
    // or a ring when no direction is known.
    static void paintSymbol(QPainter& painter, QPointF centre, std::optional<double> angle, bool stale, bool night);
    // The mark at the edge of the view pointing `angle` degrees clockwise from up.
    static void paintPointer(QPainter& painter, QPointF at, double angle, bool stale, bool night);
    // What painting either at `centre` may touch.
    static QRect reachOf(QPointF centre);
    // Where the line from the middle of `view` to `target` (outside it) leaves `view` made smaller by
    // Reach on every side.
    static QPointF edgePoint(const QRectF& view, QPointF target);

private:
    void place();

    std::shared_ptr<const ChartGeoreference> m_georeference;
    std::optional<AircraftMark> m_aircraft;
    QList<OnPage> m_places;
};
