#pragma once

#include "charts/geo/GeoTransform.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <vector>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

// Georeference by hand, as the chart view's "Place on map" mode does it: the user clicks a point
// of a page, gives its position in a small dialog (any form PositionText reads), and again; from
// the second point on, the page's points are fitted, the fit's residual in metres is shown for each
// point, and the points are saved beside the chart (HandGeoreference::setPage: the chart itself is
// never changed). Whether the user is placing is the viewer's "Place on map" action: it starts and
// stops this, and only then are clicks handed on. Runs on the UI thread; the dialog never blocks it.
class PlaceOnMap : public QObject {
    Q_OBJECT

public:
    // `dialogParent` holds the dialog; `status` shows what to do next and the residuals.
    PlaceOnMap(QWidget* dialogParent, QLabel* status);

    // Starts placing the chart at `chartPath` afresh.
    void start(const QString& chartPath);
    void stop();
    // Page `page` (from 0) was clicked at `point` (points of the unturned page) while placing: asks
    // its position.
    // A click on another page than the points so far starts that page's points afresh.
    void clicked(int page, QPointF point);

signals:
    // The page's points were saved: the chart's georeference is to be read again.
    void saved();

private:
    // The dialog that asks a point's position, made at the first click: most charts are never placed.
    QDialog* dialog();
    void positionGiven();
    void showStatus(const QString& text);

    QWidget* m_dialogParent;
    QLabel* m_status;
    QDialog* m_dialog = nullptr;
    QLineEdit* m_position = nullptr;
    QLabel* m_error = nullptr;
    QString m_chart;
    int m_page = -1;
    QPointF m_clicked;
    std::vector<ControlPoint> m_points;
};
