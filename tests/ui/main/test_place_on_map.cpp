// Placing a plain chart on the map by hand in the chart view: two clicks and two typed positions.
#include "charts/qt/GeoreferencePlugin.h"
#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "tests/support/ChartViewProbe.h"
#include "tests/support/ReadAccessDenied.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A page of 400 x 300 points with a frame, and no georeference.
void writePlainChart(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(400, 300), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.drawRect(20, 20, 360, 260);
}

// What the sidecar holds after the two points below.
constexpr char Expected[] =
    "# Georeference of plain.pdf by hand: one point a line, PAGE X,Y = LATITUDE LONGITUDE.\n"
    "# PAGE counts from 1; X,Y are points (1/72 inch) from the top-left corner of the page as shown, y down;\n"
    "# the position is in degrees, north and east positive.\n"
    "1 100,50 = 47.6000000 8.1000000\n"
    "1 300,250 = 47.3500000 8.6000000\n";

} // namespace

class TestPlaceOnMap : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoClicksAndTwoPositionsPlaceThePage();
    void aFailedWriteLeavesNoFileAndSaysSo();

private:
    // Clicks the page at a point of it and types `position` into the dialog.
    void place(QPoint pagePoint, const QString& position);
    ChartViewProbe probe() const { return ChartViewProbe(m_viewer.get()); }
    QWidget* pages() const { return m_viewer->findChild<QWidget*>(QStringLiteral("chartPages")); }
    // Place on map, from the page bar's menu of what is used least.
    QAction* placeOnMapInMenu() const {
        for (QAction* action : m_viewer->findChild<QToolButton*>(QStringLiteral("more"))->menu()->actions()) {
            if (action->objectName() == QStringLiteral("placeOnMapAction")) {
                return action;
            }
        }
        return nullptr;
    }

    ViewerSession m_session{[](const QString& chart) { return GeoreferencePlugin::read(chart); }};
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_chart;
    std::unique_ptr<QtPdfViewer> m_viewer;
};

void TestPlaceOnMap::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_chart = m_dir->filePath(QStringLiteral("plain.pdf"));
    writePlainChart(m_chart);
    m_viewer = std::make_unique<QtPdfViewer>(m_session);
    m_viewer->setNavigationBarVisible(true);
    m_viewer->resize(500, 500);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    // Pages 412 pixels wide: fitted to the width, a pixel per point, 6 pixels in from the corner.
    const int bar = m_viewer->findChild<QScrollBar*>(QStringLiteral("verticalScrollBar"))->width();
    m_viewer->resize(412 + bar, 500);
    QTRY_COMPARE(pages()->width(), 412);
    m_viewer->openDocument(m_chart);
    QTRY_VERIFY(probe().isSettled());
}

void TestPlaceOnMap::cleanup() {
    m_viewer.reset();
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_dir.reset();
}

void TestPlaceOnMap::place(QPoint pagePoint, const QString& position) {
    QTest::mouseClick(pages(), Qt::LeftButton, {}, pagePoint + QPoint(6, 6));
    auto* dialog = m_viewer->findChild<QDialog*>(QStringLiteral("placeDialog"));
    QTRY_VERIFY(dialog->isVisible());
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("positionEdit"));
    QVERIFY(edit->text().isEmpty());
    QTest::keyClicks(edit, position);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

void TestPlaceOnMap::twoClicksAndTwoPositionsPlaceThePage() {
    QAction* placeOnMap = placeOnMapInMenu();
    auto* status = m_viewer->findChild<QLabel*>(QStringLiteral("placeStatus"));
    QVERIFY(!placeOnMap->toolTip().isEmpty() && !placeOnMap->text().isEmpty());
    placeOnMap->trigger();
    QVERIFY(status->isVisible());

    // A position that cannot be read keeps the dialog open and says why.
    place({100, 50}, QStringLiteral("somewhere"));
    auto* dialog = m_viewer->findChild<QDialog*>(QStringLiteral("placeDialog"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("positionError"))->text().isEmpty());
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("positionEdit"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("N47 36.0 E008 06.0"));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(m_chart + QStringLiteral(".georef")));

    place({300, 250}, QStringLiteral("47.35 8.6"));
    QVERIFY(!dialog->isVisible());
    QVERIFY2(status->text().contains(QStringLiteral("point 1: 0.0 m, point 2: 0.0 m")), qPrintable(status->text()));
    QFile sidecar(m_chart + QStringLiteral(".georef"));
    QVERIFY(sidecar.open(QIODevice::ReadOnly));
    QCOMPARE(sidecar.readAll(), QByteArray(Expected));

    // The view reads it again: the aircraft halfway between the two points is drawn halfway
    // between them on the page.
    m_viewer->setAircraft(AircraftMark{47.475, 8.35, 0.0, false});
    QTRY_COMPARE(probe().view()->property("aircraftCentres").toList().size(), 1);
    const QPointF centre = probe().view()->property("aircraftCentres").toList().first().toPointF();
    QVERIFY2(QLineF(centre, QPointF(206, 156)).length() < 1.0,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    // Leaving the mode, clicks drag again.
    placeOnMap->trigger();
    QVERIFY(status->isHidden());
    QTest::mouseClick(pages(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!dialog->isVisible());
}

void TestPlaceOnMap::aFailedWriteLeavesNoFileAndSaysSo() {
    placeOnMapInMenu()->trigger();
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        const ReadAccessDenied asAUser;
        QVERIFY(asAUser.active());
        place({100, 50}, QStringLiteral("47.6 8.1"));
        place({300, 250}, QStringLiteral("47.35 8.6"));
    }
    auto* status = m_viewer->findChild<QLabel*>(QStringLiteral("placeStatus"));
    QVERIFY2(status->text().startsWith(QStringLiteral("The georeference could not be saved: ")),
             qPrintable(status->text()));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(probe().view()->property("aircraftCentres").toList().isEmpty());
}

QTEST_MAIN(TestPlaceOnMap)
#include "test_place_on_map.moc"
