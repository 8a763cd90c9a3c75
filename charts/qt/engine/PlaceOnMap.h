#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/GeoTransform.h"
#include "charts/qt/engine/PlaceMarks.h"
#include "charts/qt/engine/ReadingInbox.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;
class ViewerSession;

// Georeference by hand, as the chart view's "Place on map" mode does it: the user clicks a point
// of a page and gives its position in a small dialog, picked from the chart's airport in the data
// file (its reference point or a runway end) or typed (any form PositionText reads); and again.
// From the second point on, the page's points are fitted and saved beside the chart
// (HandGeoreference::setPage: the chart itself is never changed), and the airport's runways are
// shown where the fit puts them (marks()). Two or three points fit exactly; from the fourth the
// residual of each point in metres says how well they agree. Whether the user is placing is the
// viewer's "Place on map" action: it starts and stops this, and only then are clicks handed on.
// Runs on the UI thread; the dialog never blocks it, and the data file is read on a reading thread.
class PlaceOnMap : public QObject {
    Q_OBJECT

public:
    // `session` gives the chart's airport and outlives this; `dialogParent` holds the dialog;
    // `status` shows what to do next and the residuals.
    PlaceOnMap(ViewerSession& session, QWidget* dialogParent, QLabel* status);

    // Starts placing the chart at `chartPath` afresh.
    void start(const QString& chartPath);
    void stop();
    // Page `page` (from 0) was clicked at `point` (points of the unturned page) while placing: asks
    // its position.
    // A click on another page than the points so far starts that page's points afresh.
    void clicked(int page, QPointF point);

    // What to show over the page being placed.
    const PlaceMarks& marks() const { return m_marks; }

signals:
    // The page's points were saved: the chart's georeference is to be read again.
    void saved();
    // marks() changed.
    void marksChanged();

private:
    // The dialog that asks a point's position, made at the first click: most charts are never placed.
    QDialog* dialog();
    // The points of the airport offered in the dialog, once its runways are read.
    void offerAirport();
    void positionGiven();
    void showStatus(const QString& text);
    // The marks for the points so far, and for the runways where `transform` puts them.
    void showMarks(const GeoTransform* transform);

    ViewerSession& m_session;
    QWidget* m_dialogParent;
    QLabel* m_status;
    QDialog* m_dialog = nullptr;
    QComboBox* m_known = nullptr;
    QLineEdit* m_position = nullptr;
    QLabel* m_error = nullptr;
    QString m_chart;
    std::optional<AirportRunways> m_airport;
    int m_page = -1;
    QPointF m_clicked;
    std::vector<ControlPoint> m_points;
    PlaceMarks m_marks;
    // Last: it goes first.
    ReadingInbox m_reads;
};
