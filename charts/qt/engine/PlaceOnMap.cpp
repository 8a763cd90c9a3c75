#include "charts/qt/engine/PlaceOnMap.h"

#include "charts/geo/HandGeoreference.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PlaceOnMap::PlaceOnMap(QWidget* dialogParent, QLabel* status)
    : QObject(dialogParent), m_dialogParent(dialogParent), m_status(status) {
    m_status->setObjectName(QStringLiteral("placeStatus"));
    // Wrapped: a long line would widen the window.
    m_status->setWordWrap(true);
    m_status->hide();
}

QDialog* PlaceOnMap::dialog() {
    if (m_dialog) {
        return m_dialog;
    }
    m_dialog = new QDialog(m_dialogParent);
    m_position = new QLineEdit;
    m_error = new QLabel;
    m_dialog->setObjectName(QStringLiteral("placeDialog"));
    m_dialog->setWindowTitle(tr("Position of the point"));
    m_position->setObjectName(QStringLiteral("positionEdit"));
    m_position->setAccessibleName(tr("Position"));
    m_position->setPlaceholderText(QStringLiteral("N47 27.5 E008 33.0"));
    m_error->setObjectName(QStringLiteral("positionError"));
    m_error->setWordWrap(true);
    auto* prompt = new QLabel(tr("Where is the point you clicked? Latitude and longitude, for example\n"
                                 "N47 27.5 E008 33.0, 47.4583 8.5500 or 47\u00b027'30\"N 8\u00b033'00\"E."));
    prompt->setBuddy(m_position);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(m_dialog);
    layout->addWidget(prompt);
    layout->addWidget(m_position);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PlaceOnMap::positionGiven);
    connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    return m_dialog;
}

void PlaceOnMap::start(const QString& chartPath) {
    m_chart = chartPath;
    m_page = -1;
    m_points.clear();
    showStatus(tr("Click a point of the page whose position you know."));
}

void PlaceOnMap::stop() {
    if (m_dialog) {
        m_dialog->reject();
    }
    m_status->hide();
}

void PlaceOnMap::clicked(int page, QPointF point) {
    if (page != m_page) {
        m_page = page;
        m_points.clear();
    }
    m_clicked = point;
    QDialog* asking = dialog();
    m_position->clear();
    m_error->clear();
    asking->open();
}

void PlaceOnMap::positionGiven() {
    QString why;
    const std::optional<GeoPosition> position = PositionText::parse(m_position->text(), &why);
    if (!position) {
        m_error->setText(why);
        return;
    }
    m_dialog->accept();
    m_points.push_back({m_clicked, *position});
    if (m_points.size() < 2) {
        showStatus(tr("Point 1 placed: click a second point."));
        return;
    }
    const std::optional<GeoTransform> transform = HandGeoreference::fit(m_points, &why);
    if (!transform) {
        m_points.pop_back();
        showStatus(tr("This point is left out: %1").arg(why));
        return;
    }
    QStringList residuals;
    for (size_t index = 0; index < transform->residuals().size(); ++index) {
        residuals << tr("point %1: %2 m").arg(index + 1).arg(transform->residuals()[index], 0, 'f', 1);
    }
    if (!HandGeoreference::setPage(HandGeoreference::sidecarPath(m_chart), m_page, m_points, &why)) {
        showStatus(tr("The georeference could not be saved: %1").arg(why));
        return;
    }
    showStatus(tr("Saved. Off by %1. Click another point to place the page better.").arg(residuals.join(", ")));
    emit saved();
}

void PlaceOnMap::showStatus(const QString& text) {
    m_status->setText(text);
    m_status->setToolTip(text);
    m_status->show();
}
