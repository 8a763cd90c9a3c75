// Placing a plain chart on the map by hand in the chart view: two clicks and two typed positions,
// or two runway ends of the chart's airport, whose other runways then show where the fit puts them.
#include "charts/qt/GeoreferencePlugin.h"
#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "tests/support/ChartViewProbe.h"
#include "tests/support/ReadAccessDenied.h"

#include <QComboBox>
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

// The chart's airport: runway 09/27 along the parallel 47 N, from 8.00 to 8.02 E, and 18/36 across
// its middle, from 47.01 down to 46.99 N.
AirportRunways testAirport() {
    return AirportRunways::fromEnds(QStringLiteral("XTST"), GeoPosition{47.0, 8.01},
                                    {{QStringLiteral("09"), GeoPosition{47.0, 8.0}},
                                     {QStringLiteral("18"), GeoPosition{47.01, 8.01}},
                                     {QStringLiteral("27"), GeoPosition{47.0, 8.02}},
                                     {QStringLiteral("36"), GeoPosition{46.99, 8.01}}});
}

} // namespace

class TestPlaceOnMap : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoClicksAndTwoPositionsPlaceThePage();
    void aFailedWriteLeavesNoFileAndSaysSo();
    void twoRunwayEndsPlaceThePageAndShowTheOtherRunways();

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

    ViewerSession m_session{[](const QString& chart) { return GeoreferencePlugin::read(chart); },
                            [](const QString&) { return std::optional(testAirport()); }};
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
    QCOMPARE(status->text(),
             QStringLiteral("Saved. With 2 points the fit is exact: click a further point to check it."));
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

void TestPlaceOnMap::twoRunwayEndsPlaceThePageAndShowTheOtherRunways() {
    placeOnMapInMenu()->trigger();
    auto* status = m_viewer->findChild<QLabel*>(QStringLiteral("placeStatus"));
    const auto pickEnd = [this](QPoint pagePoint, const QString& item, const QString& position) {
        QTest::mouseClick(pages(), Qt::LeftButton, {}, pagePoint + QPoint(6, 6));
        auto* dialog = m_viewer->findChild<QDialog*>(QStringLiteral("placeDialog"));
        QTRY_VERIFY(dialog->isVisible());
        auto* known = dialog->findChild<QComboBox*>(QStringLiteral("knownPoint"));
        QTRY_VERIFY(known->isVisible());
        QStringList items;
        for (int index = 0; index < known->count(); ++index) {
            items << known->itemText(index);
        }
        QCOMPARE(items, QStringList({"A position typed below", "Airport reference point", "RWY 09 threshold",
                                     "RWY 27 threshold", "RWY 18 threshold", "RWY 36 threshold"}));
        known->setFocus();
        for (int step = 0; step < items.indexOf(item); ++step) {
            QTest::keyClick(known, Qt::Key_Down);
        }
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("positionEdit"))->text(), position);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog->isVisible());
    };
    pickEnd({100, 150}, QStringLiteral("RWY 09 threshold"), QStringLiteral("47.0000000 8.0000000"));
    QCOMPARE(status->text(), QStringLiteral("Point 1 placed: click a second point."));
    QVERIFY(probe().view()->property("placedRunwayEnds").toList().isEmpty());

    pickEnd({300, 150}, QStringLiteral("RWY 27 threshold"), QStringLiteral("47.0000000 8.0200000"));
    QCOMPARE(status->text(),
             QStringLiteral("Saved. With 2 points the fit is exact: click a further point to check it."));
    // 200 points for the 1521 m between 09 and 27, so 7.61 m a point: 18 and 36 lie 1111.7 m,
    // 146.2 points, above and below the middle. Pixels are points, 6 in from the corner.
    const QList<std::pair<QString, QPointF>> expected{
        {"09", {106, 156}}, {"27", {306, 156}}, {"18", {206, 9.8}}, {"36", {206, 302.2}}};
    const QVariantList shown = probe().view()->property("placedRunwayEnds").toList();
    QCOMPARE(shown.size(), expected.size());
    for (const auto& [ident, centre] : expected) {
        const auto found = std::find_if(shown.begin(), shown.end(), [&ident](const QVariant& end) {
            return end.toMap().value("ident").toString() == ident;
        });
        QVERIFY2(found != shown.end(), qPrintable(ident));
        const QPointF at = found->toMap().value("centre").toPointF();
        QVERIFY2(QLineF(at, centre).length() < 1.0,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(ident).arg(at.x()).arg(at.y())));
    }
    // Drawn in the marks' blue.
    const QImage drawn = pages()->grab().toImage();
    const QColor mark = drawn.pixelColor(206, 10);
    QVERIFY2(mark.blue() > 180 && mark.red() < 60, qPrintable(mark.name()));

    // Leaving the mode takes the marks away.
    placeOnMapInMenu()->trigger();
    QVERIFY(probe().view()->property("placedRunwayEnds").toList().isEmpty());
}

QTEST_MAIN(TestPlaceOnMap)
#include "test_place_on_map.moc"
