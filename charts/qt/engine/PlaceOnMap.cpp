/*
 * Drives hand georeferencing. start resets the chart's points and reads its airport on a reading
 * thread; each click opens a position dialog that is built once; an accepted position is appended
 * as a control point. From the second point on, the points are fitted with HandGeoreference, saved
 * to the chart's sidecar and turned into marks, and the status label says what to do next. Clicks,
 * the dialog and the marks share m_page and m_points, so a click on another page starts that
 * page's points afresh.
 */
#include "charts/qt/engine/PlaceOnMap.h"

#include "charts/geo/HandGeoreference.h"
#include "charts/view/ViewerSession.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PlaceOnMap::PlaceOnMap(ViewerSession& session, QWidget* dialogParent, QLabel* status)
    : QObject(dialogParent), m_session(session), m_dialogParent(dialogParent), m_status(status),
      m_reads(session, *this) {
    m_status->setObjectName(QStringLiteral("placeStatus"));
    // Wrapped: a long line would widen the window.
    m_status->setWordWrap(true);
    m_status->hide();
}

QDialog* PlaceOnMap::dialog() {
    // Built once and reused: every later click only clears it and opens it again.
    if (m_dialog) {
        return m_dialog;
    }
    m_dialog = new QDialog(m_dialogParent);
    m_known = new QComboBox;
    m_position = new QLineEdit;
    m_error = new QLabel;
    m_dialog->setObjectName(QStringLiteral("placeDialog"));
    m_dialog->setWindowTitle(tr("Position of the point"));
    m_known->setObjectName(QStringLiteral("knownPoint"));
    m_known->setAccessibleName(tr("Point of the airport"));
    m_position->setObjectName(QStringLiteral("positionEdit"));
    m_position->setAccessibleName(tr("Position"));
    m_position->setPlaceholderText(QStringLiteral("N47 27.5 E008 33.0"));
    m_error->setObjectName(QStringLiteral("positionError"));
    m_error->setWordWrap(true);
    auto* prompt = new QLabel(tr("Where is the point you clicked? A point of the airport, or its latitude and\n"
                                 "longitude, for example N47 27.5 E008 33.0, 47.4583 8.5500 or 47\u00b027'30\"N "
                                 "8\u00b033'00\"E."));
    prompt->setBuddy(m_position);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(m_dialog);
    layout->addWidget(prompt);
    layout->addWidget(m_known);
    layout->addWidget(m_position);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    // A point of the airport gives its position, which the user may still change.
    connect(m_known, &QComboBox::activated, this, [this](int index) {
        m_position->setText(m_known->itemData(index).toString());
        m_error->clear();
    });
    // Typing over a picked position turns the choice back into the typed entry (index 0), so the
    // box never names a point that the text no longer matches.
    connect(m_position, &QLineEdit::textEdited, this, [this] { m_known->setCurrentIndex(0); });
    // OK only checks the text. positionGiven accepts the dialog itself once the text parses, so a
    // bad entry leaves the dialog open with its error shown.
    connect(buttons, &QDialogButtonBox::accepted, this, &PlaceOnMap::positionGiven);
    connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    offerAirport();
    return m_dialog;
}

void PlaceOnMap::offerAirport() {
    if (!m_known) {
        return;
    }
    m_known->clear();
    // Index 0 carries no data: it is the typed entry that clicked() and textEdited go back to.
    m_known->addItem(tr("A position typed below"));
    if (m_airport) {
        // Each offered point carries its position as decimal text, which `activated` copies into
        // the edit.
        m_known->addItem(tr("Airport reference point"), PositionText::decimal(m_airport->reference));
        for (const AirportRunways::Runway& runway : m_airport->runways) {
            for (const AirportRunways::End& end : runway.ends) {
                m_known->addItem(tr("RWY %1 threshold").arg(end.ident), PositionText::decimal(end.position));
            }
        }
    }
    // With only the typed entry there is nothing to choose, so the box is hidden, as it is before
    // the runways are read or when the chart has no airport.
    m_known->setVisible(m_known->count() > 1);
}

void PlaceOnMap::start(const QString& chartPath) {
    m_chart = chartPath;
    // A fresh start drops the page, points, marks and airport before the read begins, so nothing
    // of the previous chart shows meanwhile.
    m_page = -1;
    m_points.clear();
    showMarks(nullptr);
    m_airport.reset();
    offerAirport();
    m_reads.start<std::optional<AirportRunways>>(
        [source = m_session.airportSource(), chartPath]() -> std::optional<AirportRunways> {
            // A session without an airport source gives no airport, which leaves only the typed
            // entry.
            return source ? source(chartPath) : std::nullopt;
        },
        [this](std::optional<AirportRunways> airport) {
            m_airport = std::move(airport);
            offerAirport();
            // Points may have been placed while the runways were being read: they are fitted again
            // so that the runway marks appear now, not at the next point.
            if (const std::optional<GeoTransform> transform =
                    m_points.size() >= 2 ? HandGeoreference::fit(m_points) : std::nullopt) {
                showMarks(&*transform);
            }
        });
    showStatus(tr("Click a point of the page whose position you know."));
}

void PlaceOnMap::stop() {
    if (m_dialog) {
        m_dialog->reject();
    }
    m_status->hide();
    m_page = -1;
    m_points.clear();
    showMarks(nullptr);
}

void PlaceOnMap::clicked(int page, QPointF point) {
    if (page != m_page) {
        m_page = page;
        m_points.clear();
        showMarks(nullptr);
    }
    // Kept until a position is given; a second click before then replaces it.
    m_clicked = point;
    QDialog* asking = dialog();
    m_known->setCurrentIndex(0);
    m_position->clear();
    m_error->clear();
    // open() shows the dialog window-modal and returns at once, so the UI thread keeps running
    // while the dialog waits.
    asking->open();
}

void PlaceOnMap::positionGiven() {
    QString why;
    // When the text cannot be read, PositionText gives the reason in `why`, and it is shown under
    // the field.
    const std::optional<GeoPosition> position = PositionText::parse(m_position->text(), &why);
    if (!position) {
        m_error->setText(why);
        return;
    }
    m_dialog->accept();
    m_points.push_back({m_clicked, *position});
    // One point cannot be fitted: it shows as a cross, but nothing is saved yet.
    if (m_points.size() < 2) {
        showMarks(nullptr);
        showStatus(tr("Point 1 placed: click a second point."));
        return;
    }
    const std::optional<GeoTransform> transform = HandGeoreference::fit(m_points, &why);
    if (!transform) {
        // The point that spoils the fit is dropped, so the points kept are still a set that fits.
        m_points.pop_back();
        showStatus(tr("This point is left out: %1").arg(why));
        return;
    }
    showMarks(&*transform);
    // Every accepted point writes this page's whole set of points to the sidecar beside the chart
    // again.
    if (!HandGeoreference::setPage(HandGeoreference::sidecarPath(m_chart), m_page, m_points, &why)) {
        showStatus(tr("The georeference could not be saved: %1").arg(why));
        return;
    }
    // Two points give a similarity and three an affine map, each through its points exactly: only
    // a further point can tell how well they agree.
    if (m_points.size() <= 3) {
        showStatus(
            tr("Saved. With %1 points the fit is exact: click a further point to check it.").arg(m_points.size()));
    } else {
        QStringList residuals;
        for (size_t index = 0; index < transform->residuals().size(); ++index) {
            // Numbered from 1 and given to one decimal, for example "point 1: 12.3 m, point 2: 4.0
            // m".
            residuals << tr("point %1: %2 m").arg(index + 1).arg(transform->residuals()[index], 0, 'f', 1);
        }
        showStatus(tr("Saved. Off by %1. Click another point to place the page better.").arg(residuals.join(", ")));
    }
    // saved is emitted only after a successful write, so the viewer rereads the georeference only
    // when the sidecar has changed.
    emit saved();
}

void PlaceOnMap::showMarks(const GeoTransform* transform) {
    // Built afresh every time, so the marks never keep the runways of an older fit.
    m_marks = PlaceMarks{};
    if (m_page >= 0) {
        m_marks.page = m_page;
        for (const ControlPoint& point : m_points) {
            m_marks.given.push_back(point.page);
        }
    }
    // Runways need both a fit and the airport; until the airport read ends, only the crosses show.
    if (transform && m_airport) {
        for (const AirportRunways::Runway& runway : m_airport->runways) {
            const std::optional<QPointF> first = transform->toPage(runway.ends[0].position);
            const std::optional<QPointF> second = transform->toPage(runway.ends[1].position);
            // A runway with an end that the transform cannot put on the page is left out entirely.
            if (first && second) {
                m_marks.runways.push_back({{{{runway.ends[0].ident, *first}, {runway.ends[1].ident, *second}}}});
            }
        }
    }
    emit marksChanged();
}

void PlaceOnMap::showStatus(const QString& text) {
    m_status->setText(text);
    m_status->setToolTip(text);
    m_status->show();
}
