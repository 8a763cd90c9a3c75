// The aircraft drawn on georeferenced charts that GDAL makes at test time, read through the chart
// view's properties as the benchmark reads them.
#include "charts/qt/GeoreferencePlugin.h"
#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "tests/support/ChartViewProbe.h"
#include "tests/support/ShownToolTip.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <QSemaphore>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

// The chart: a picture of 400 x 300 pixels, which GDAL makes a page of 400 x 300 points, spanning
// 8.0 to 8.8 degrees east and 47.6 down to 47.3 degrees north in latitude and longitude.
constexpr char West[] = "8.0";
constexpr char North[] = "47.6";
constexpr char East[] = "8.8";
constexpr char South[] = "47.3";
// 8.1 E is an eighth of the way across, 50 points; 47.54 N a fifth of the way down, 60 points.
const AircraftMark Aircraft{47.54, 8.1, 90.0, false};
constexpr QPointF AircraftOnPage(50, 60);
// Around each page, and between pages, in pixels.
constexpr int Margin = 6;

// Runs a program to its end; its output goes to `output` when given.
void run(const QString& program, const QStringList& arguments, const QString& output = {}) {
    QProcess process;
    if (!output.isEmpty()) {
        process.setStandardOutputFile(output);
    }
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(60000), qPrintable(program));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// A georeferenced chart in `encoding` (ISO32000, OGC_BP or NONE for none) at `pdf`.
void makeChart(const QTemporaryDir& dir, const QString& encoding, const QString& pdf) {
    const QString picture = dir.filePath(QStringLiteral("picture.pgm"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("P5\n400 300\n255\n");
    file.write(QByteArray(400 * 300, char(230)));
    file.close();
    const QString tif = dir.filePath(QStringLiteral("picture.tif"));
    run(QStringLiteral("gdal_translate"),
        {"-q", "-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", West, North, East, South, picture, tif});
    run(QStringLiteral("gdal_translate"), {"-q", "-of", "PDF", "-co", "GEO_ENCODING=" + encoding, tif, pdf});
}

QToolButton* button(QWidget& viewer, const char* name) {
    return viewer.findChild<QToolButton*>(QLatin1String(name));
}

QWidget* canvas(QWidget& viewer) {
    return viewer.findChild<QWidget*>(QStringLiteral("chartPages"));
}

// The engine's widget, where keys arrive.
QWidget* chartView(QWidget& viewer) {
    return viewer.findChild<QWidget*>(QStringLiteral("chartView"));
}

QScrollBar* scrollBar(QWidget& viewer, const char* name) {
    return viewer.findChild<QScrollBar*>(QLatin1String(name));
}

QPointF scroll(QWidget& viewer) {
    return QPointF(scrollBar(viewer, "horizontalScrollBar")->value(), scrollBar(viewer, "verticalScrollBar")->value());
}

bool near(QPointF a, QPointF b, qreal pixels) {
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= pixels;
}

// A pixel of the pages as the window last showed it: what the paints left on screen, not a new
// paint of the whole.
QRgb shown(QWidget& pages, QPointF at) {
    QWidget* window = pages.window();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    return screen.pixel(pages.mapTo(window, at.toPoint()));
}

// Magenta: much red and blue, little green.
bool magenta(QRgb pixel) {
    return qRed(pixel) > 180 && qBlue(pixel) > 120 && qGreen(pixel) < 60;
}

} // namespace

class TestAircraftOnChart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void symbolSitsWhereTheGeoreferencePutsIt_data();
    void symbolSitsWhereTheGeoreferencePutsIt();
    void symbolTurnsWithHeadingAndPage_data();
    void symbolTurnsWithHeadingAndPage();
    void drawnOverTheTilesWithoutRenderingThem();
    void onlyOnGeoreferencedPagesAndWithinBounds();
    void outOfSightAMarkPointsToIt();
    void followKeepsItInSightUntilTheUserMoves();
    void brokenHandGeoreferenceIsANoteAndHandWins();
    void absurdPdfGeoreferenceIsLeftOutWithANote();
    void readOnlyOnceThereIsAnAircraft();
    void aViewportsNameShowsAsPlainText();
    void closingTheViewerNeverWaitsForItsRead();

private:
    void openAndSettle(const QString& path);
    ChartViewProbe probe() const { return ChartViewProbe(m_viewer.get()); }
    QVariantList centres() const { return probe().view()->property("aircraftCentres").toList(); }

    // Each test's own: where a chart was left does not carry over.
    std::unique_ptr<ViewerSession> m_session;
    QTemporaryDir m_dir;
    QString m_iso;
    QString m_ogc;
    // Page 1 the ISO 32000 chart, page 2 the same picture without georeference.
    QString m_twoPages;
    // The ISO 32000 chart with every /GPTS point at its top left corner: a fit to one point.
    QString m_absurd;
    // The ISO 32000 chart whose viewport is named like rich text that shows a local file.
    QString m_named;
    std::unique_ptr<QtPdfViewer> m_viewer;
    // Georeferences read through the program's plugin, on the viewer's reading thread.
    std::atomic<int> m_reads = 0;
};

void TestAircraftOnChart::initTestCase() {
    m_iso = m_dir.filePath(QStringLiteral("iso.pdf"));
    m_ogc = m_dir.filePath(QStringLiteral("ogc.pdf"));
    const QString plain = m_dir.filePath(QStringLiteral("plain.pdf"));
    makeChart(m_dir, QStringLiteral("ISO32000"), m_iso);
    makeChart(m_dir, QStringLiteral("OGC_BP"), m_ogc);
    makeChart(m_dir, QStringLiteral("NONE"), plain);
    m_twoPages = m_dir.filePath(QStringLiteral("two.pdf"));
    run(QStringLiteral("qpdf"), {"--empty", "--pages", m_iso, plain, "--", m_twoPages});

    const QString text = m_dir.filePath(QStringLiteral("iso-text.pdf"));
    run(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", m_iso, text});
    QFile qdf(text);
    QVERIFY(qdf.open(QIODevice::ReadWrite));
    QByteArray content = qdf.readAll();
    QVERIFY(content.contains("/GPTS"));
    content.replace("47.2999999999999972", "47.6000000000000014").replace("8.8000000000000007", "8");
    qdf.resize(0);
    qdf.write(content);
    qdf.close();
    m_absurd = m_dir.filePath(QStringLiteral("absurd.pdf"));
    run(QStringLiteral("fix-qdf"), {text}, m_absurd);

    const QString named = m_dir.filePath(QStringLiteral("iso-named.pdf"));
    run(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", m_iso, named});
    QFile namedQdf(named);
    QVERIFY(namedQdf.open(QIODevice::ReadWrite));
    content = namedQdf.readAll();
    QVERIFY(content.contains("/Name (Layer)"));
    content.replace("/Name (Layer)", "/Name (<img src=\"file:///etc/passwd\">)");
    namedQdf.resize(0);
    namedQdf.write(content);
    namedQdf.close();
    m_named = m_dir.filePath(QStringLiteral("named.pdf"));
    run(QStringLiteral("fix-qdf"), {named}, m_named);
}

void TestAircraftOnChart::init() {
    m_reads = 0;
    m_session = std::make_unique<ViewerSession>([this](const QString& chart) {
        ++m_reads;
        return GeoreferencePlugin::read(chart);
    });
    m_viewer = std::make_unique<QtPdfViewer>(*m_session);
    m_viewer->resize(505, 517);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    // A simulator is linked: the aircraft is far south of every chart here, and each chart's
    // georeference is read as it opens.
    if (QByteArray(QTest::currentTestFunction()) != "readOnlyOnceThereIsAnAircraft") {
        m_viewer->setAircraft(AircraftMark{-45.0, -170.0, 0.0, false});
    }
}

void TestAircraftOnChart::cleanup() {
    m_viewer.reset();
    m_session.reset();
}

void TestAircraftOnChart::openAndSettle(const QString& path) {
    m_viewer->openDocument(path);
    QTRY_VERIFY(probe().isSettled());
}

void TestAircraftOnChart::symbolSitsWhereTheGeoreferencePutsIt_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("deep");
    QTest::addColumn<bool>("turned");
    // Where the aircraft is on the page as turned, points from its top left, and the turned page's
    // width.
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<qreal>("width");
    // Turned a quarter clockwise, the page's left edge is its top: 300 - 60 points from the left.
    QTest::newRow("ISO 32000, fit width") << m_iso << false << false << AircraftOnPage << 400.0;
    QTest::newRow("ISO 32000, 800 %") << m_iso << true << false << AircraftOnPage << 400.0;
    QTest::newRow("ISO 32000, turned, fit width") << m_iso << false << true << QPointF(240, 50) << 300.0;
    QTest::newRow("ISO 32000, turned, 800 %") << m_iso << true << true << QPointF(240, 50) << 300.0;
    QTest::newRow("OGC, fit width") << m_ogc << false << false << AircraftOnPage << 400.0;
    QTest::newRow("OGC, turned, 800 %") << m_ogc << true << true << QPointF(240, 50) << 300.0;
}

void TestAircraftOnChart::symbolSitsWhereTheGeoreferencePutsIt() {
    QFETCH(QString, chart);
    QFETCH(bool, deep);
    QFETCH(bool, turned);
    QFETCH(QPointF, expected);
    QFETCH(qreal, width);
    openAndSettle(chart);
    if (turned) {
        probe().rotate();
    }
    QWidget* pages = canvas(*m_viewer);
    qreal pixelsPerPoint = (pages->width() - 2 * Margin) / width;
    if (deep) {
        probe().view()->setProperty("zoom", 8.0);
        pixelsPerPoint = 8.0 * pages->logicalDpiX() / 72;
    }
    m_viewer->setAircraft(Aircraft);
    // Deep in, following brings it into sight.
    button(*m_viewer, "follow")->click();
    QTRY_VERIFY(probe().isSettled());
    const QPointF onScreen = QPointF(Margin, Margin) + expected * pixelsPerPoint - scroll(*m_viewer);
    QCOMPARE(centres().size(), 1);
    const QPointF centre = centres().first().toPointF();
    QVERIFY2(near(centre, onScreen, 1.5), qPrintable(QStringLiteral("drawn at %1,%2, expected at %3,%4")
                                                         .arg(centre.x())
                                                         .arg(centre.y())
                                                         .arg(onScreen.x())
                                                         .arg(onScreen.y())));
    // The symbol is drawn there.
    QVERIFY(magenta(pages->grab().toImage().pixel(centre.toPoint())));
}

void TestAircraftOnChart::symbolTurnsWithHeadingAndPage_data() {
    QTest::addColumn<QVariant>("heading");
    QTest::addColumn<int>("rotation");
    // Degrees clockwise from the screen's up; invalid for a symbol without a direction.
    QTest::addColumn<QVariant>("expected");
    // The chart is drawn north up.
    QTest::newRow("north") << QVariant(0.0) << 0 << QVariant(0.0);
    QTest::newRow("east") << QVariant(90.0) << 0 << QVariant(90.0);
    QTest::newRow("east, page turned a quarter") << QVariant(90.0) << 90 << QVariant(180.0);
    QTest::newRow("west, page upside down") << QVariant(270.0) << 180 << QVariant(90.0);
    QTest::newRow("no heading") << QVariant() << 90 << QVariant();
}

void TestAircraftOnChart::symbolTurnsWithHeadingAndPage() {
    QFETCH(QVariant, heading);
    QFETCH(int, rotation);
    QFETCH(QVariant, expected);
    openAndSettle(m_iso);
    for (int turned = 0; turned < rotation; turned += 90) {
        probe().rotate();
    }
    AircraftMark mark = Aircraft;
    mark.heading = heading.isValid() ? std::optional<double>(heading.toDouble()) : std::nullopt;
    m_viewer->setAircraft(mark);
    const QVariantList angles = probe().view()->property("aircraftAngles").toList();
    QCOMPARE(angles.size(), 1);
    QCOMPARE(angles.first().isValid(), expected.isValid());
    if (expected.isValid()) {
        QVERIFY2(std::abs(angles.first().toDouble() - expected.toDouble()) < 0.5,
                 qPrintable(QString::number(angles.first().toDouble())));
    }
}

void TestAircraftOnChart::drawnOverTheTilesWithoutRenderingThem() {
    openAndSettle(m_iso);
    QWidget* pages = canvas(*m_viewer);
    const quint64 rendered = probe().tilesRendered();
    m_viewer->setAircraft(Aircraft);
    const QPointF first = centres().first().toPointF();
    QTRY_VERIFY(magenta(shown(*pages, first)));
    // Moved 0.1 degrees east, 61 pixels: the old place is paper again, the new one drawn.
    m_viewer->setAircraft(AircraftMark{47.54, 8.2, 90.0, false});
    const QPointF second = centres().first().toPointF();
    QTRY_VERIFY(magenta(shown(*pages, second)));
    QTRY_VERIFY(std::abs(qGray(shown(*pages, first)) - 230) <= 3);
    QVERIFY(probe().isSettled());
    QCOMPARE(probe().tilesRendered(), rendered);

    // Stale: dimmed, still there. At night: the same colour on dark paper.
    m_viewer->setAircraft(AircraftMark{47.54, 8.2, 90.0, true});
    const QPointF centre = centres().first().toPointF();
    QTRY_VERIFY(!magenta(shown(*pages, centre)));
    const QRgb dimmed = shown(*pages, centre);
    QVERIFY(qRed(dimmed) > qGreen(dimmed) + 30);
    button(*m_viewer, "nightMode")->click();
    m_viewer->setAircraft(AircraftMark{47.54, 8.2, 90.0, false});
    QTRY_VERIFY(probe().isSettled());
    QTRY_VERIFY(magenta(shown(*pages, centre)));
    QVERIFY(qGray(shown(*pages, centre + QPointF(0, 25))) < 60);
}

void TestAircraftOnChart::onlyOnGeoreferencedPagesAndWithinBounds() {
    m_viewer->setNavigationBarVisible(true);
    openAndSettle(m_twoPages);
    QCOMPARE(probe().pageCount(), 2);
    auto* page = m_viewer->findChild<QLabel*>(QStringLiteral("pageLabel"));
    QVERIFY2(shownToolTip(*page).startsWith(QStringLiteral("Georeferenced: ISO 32000")), qPrintable(page->toolTip()));
    // Both pages in sight; the same place on each, drawn on the georeferenced one only.
    probe().view()->setProperty("zoom", 0.3);
    m_viewer->setAircraft(Aircraft);
    QCOMPARE(centres().size(), 1);
    QVERIFY(centres().first().toPointF().y() < canvas(*m_viewer)->height() / 2);
    button(*m_viewer, "nextPage")->click();
    QCOMPARE(shownToolTip(*page), QStringLiteral("This page is not georeferenced: the aircraft is not drawn on it."));
    // North of the chart: on no page, and nothing points to it.
    m_viewer->setAircraft(AircraftMark{47.7, 8.1, 90.0, false});
    QVERIFY(centres().isEmpty());
    QVERIFY(!probe().view()->property("aircraftPointer").isValid());
    // No position any more: nothing drawn.
    m_viewer->setAircraft(Aircraft);
    QCOMPARE(centres().size(), 1);
    m_viewer->setAircraft(std::nullopt);
    QVERIFY(centres().isEmpty());
}

void TestAircraftOnChart::outOfSightAMarkPointsToIt() {
    openAndSettle(m_iso);
    // 800 %, at the page's top left; the aircraft at the page's middle is far right and below.
    probe().view()->setProperty("zoom", 8.0);
    scrollBar(*m_viewer, "horizontalScrollBar")->setValue(0);
    scrollBar(*m_viewer, "verticalScrollBar")->setValue(0);
    m_viewer->setAircraft(AircraftMark{47.45, 8.4, 90.0, false});
    QVERIFY(centres().isEmpty());
    const QVariant pointer = probe().view()->property("aircraftPointer");
    QVERIFY(pointer.isValid());
    // 200 x 150 points in at 800 % is 2133 x 1600 pixels in, off the bottom right: the mark sits on
    // the right edge (less its reach, 19 pixels), on the line from the view's middle.
    QWidget* pages = canvas(*m_viewer);
    const QPointF middle(pages->width() / 2.0, pages->height() / 2.0);
    const QPointF aircraft = QPointF(Margin, Margin) + QPointF(200, 150) * (8.0 * pages->logicalDpiX() / 72);
    const QPointF at = pointer.toPointF();
    QVERIFY(std::abs(at.x() - (pages->width() - 19)) < 0.5);
    const QPointF way = aircraft - middle;
    QVERIFY(std::abs((at.y() - middle.y()) - way.y() * (at.x() - middle.x()) / way.x()) < 0.5);
    QVERIFY(magenta(pages->grab().toImage().pixel(at.toPoint())));
}

void TestAircraftOnChart::followKeepsItInSightUntilTheUserMoves() {
    openAndSettle(m_iso);
    probe().view()->setProperty("zoom", 8.0);
    QWidget* pages = canvas(*m_viewer);
    const QPointF middle(pages->width() / 2.0, pages->height() / 2.0);
    m_viewer->setAircraft(Aircraft);
    QTest::keyClick(chartView(*m_viewer), Qt::Key_F);
    QVERIFY(button(*m_viewer, "follow")->isChecked());
    QCOMPARE(centres().size(), 1);
    QVERIFY(near(centres().first().toPointF(), middle, 1));

    // A step that stays in the middle half does not scroll; one that leaves it does.
    const QPointF before = scroll(*m_viewer);
    m_viewer->setAircraft(AircraftMark{47.54, 8.101, 90.0, false});
    QCOMPARE(scroll(*m_viewer), before);
    m_viewer->setAircraft(AircraftMark{47.54, 8.13, 90.0, false});
    QVERIFY(scroll(*m_viewer).x() > before.x());
    QVERIFY(near(centres().first().toPointF(), middle, 1));

    // Dragging ends it; so do the wheel and the keys.
    QTest::mousePress(pages, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(pages, QPoint(150, 150));
    QTest::mouseRelease(pages, Qt::LeftButton, {}, QPoint(150, 150));
    QVERIFY(!button(*m_viewer, "follow")->isChecked());
    const QPointF left = scroll(*m_viewer);
    m_viewer->setAircraft(AircraftMark{47.54, 8.14, 90.0, false});
    QCOMPARE(scroll(*m_viewer), left);
    for (const auto& move : std::vector<std::function<void()>>{
             [&] {
                 QWheelEvent wheel(QPointF(100, 100), pages->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QCoreApplication::sendEvent(pages, &wheel);
             },
             [&] { QTest::keyClick(chartView(*m_viewer), Qt::Key_Down); }}) {
        button(*m_viewer, "follow")->click();
        QVERIFY(button(*m_viewer, "follow")->isChecked());
        move();
        QVERIFY(!button(*m_viewer, "follow")->isChecked());
    }
    // Zooming while following keeps it where it is.
    button(*m_viewer, "follow")->click();
    const QPointF centre = centres().first().toPointF();
    probe().zoomOut();
    QVERIFY(near(centres().first().toPointF(), centre, 1.5));
    QVERIFY(button(*m_viewer, "follow")->isChecked());
}

void TestAircraftOnChart::brokenHandGeoreferenceIsANoteAndHandWins() {
    m_viewer->setNavigationBarVisible(true);
    const QString sidecar = m_twoPages + QStringLiteral(".georef");
    QFile file(sidecar);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1 10,10 = not a position\n");
    file.close();
    openAndSettle(m_twoPages);
    auto* page = m_viewer->findChild<QLabel*>(QStringLiteral("pageLabel"));
    // The PDF's own georeference still holds.
    QVERIFY2(shownToolTip(*page).contains(QStringLiteral("ISO 32000")), qPrintable(page->toolTip()));
    QVERIFY2(shownToolTip(*page).contains(QStringLiteral("Left out: the georeference by hand is left out: line 1")),
             qPrintable(page->toolTip()));

    // By hand on page 2, the plain one, as on page 1: 8.0 E 47.6 N at its top left, 8.8 E at its
    // top right, 47.3 N at its bottom left.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("2 0,0 = 47.6 8.0\n2 400,0 = 47.6 8.8\n2 0,300 = 47.3 8.0\n");
    file.close();
    openAndSettle(m_iso);
    openAndSettle(m_twoPages);
    probe().view()->setProperty("zoom", 0.3);
    m_viewer->setAircraft(Aircraft);
    QCOMPARE(centres().size(), 2);
    // Page 2 lies 300 points and a gap below page 1.
    const qreal pixelsPerPoint = 0.3 * canvas(*m_viewer)->logicalDpiX() / 72;
    const QPointF second = centres().at(1).toPointF() - centres().at(0).toPointF();
    QVERIFY2(std::abs(second.x()) < 1.5 && std::abs(second.y() - (300 * pixelsPerPoint + 6)) < 1.5,
             qPrintable(QStringLiteral("%1,%2").arg(second.x()).arg(second.y())));
    QFile::remove(sidecar);
}

void TestAircraftOnChart::absurdPdfGeoreferenceIsLeftOutWithANote() {
    m_viewer->setNavigationBarVisible(true);
    openAndSettle(m_absurd);
    QCOMPARE(probe().pageCount(), 1);
    const QString tip = shownToolTip(*m_viewer->findChild<QLabel*>(QStringLiteral("pageLabel")));
    QVERIFY2(tip.startsWith(QStringLiteral("This page is not georeferenced")) &&
                 tip.contains(QStringLiteral("\nLeft out: ")),
             qPrintable(tip));
    m_viewer->setAircraft(Aircraft);
    QVERIFY(centres().isEmpty());
    QVERIFY(!probe().view()->property("aircraftPointer").isValid());
    QVERIFY(!button(*m_viewer, "follow")->isEnabled());
}

void TestAircraftOnChart::readOnlyOnceThereIsAnAircraft() {
    m_viewer->setNavigationBarVisible(true);
    auto* page = m_viewer->findChild<QLabel*>(QStringLiteral("pageLabel"));
    // No simulator: the chart is shown as ever, and its georeference is left alone.
    openAndSettle(m_iso);
    QCOMPARE(m_reads.load(), 0);
    QCOMPARE(page->toolTip(), QString());
    QVERIFY(!button(*m_viewer, "follow")->isEnabled());

    // The first position reads the georeference of the chart shown, and places the aircraft.
    m_viewer->setAircraft(Aircraft);
    QTRY_VERIFY(probe().isSettled());
    QCOMPARE(m_reads.load(), 1);
    QVERIFY2(shownToolTip(*page).startsWith(QStringLiteral("Georeferenced: ISO 32000")), qPrintable(page->toolTip()));
    QVERIFY(button(*m_viewer, "follow")->isEnabled());
    QCOMPARE(centres().size(), 1);

    // From then on each chart's georeference is read as it opens.
    openAndSettle(m_ogc);
    QCOMPARE(m_reads.load(), 2);
    QCOMPARE(centres().size(), 1);
}

void TestAircraftOnChart::aViewportsNameShowsAsPlainText() {
    m_viewer->setNavigationBarVisible(true);
    m_viewer->setAircraft(Aircraft);
    openAndSettle(m_named);
    const QString tip = shownToolTip(*m_viewer->findChild<QLabel*>(QStringLiteral("pageLabel")));
    QVERIFY2(tip.startsWith(QStringLiteral("Georeferenced: ISO 32000 viewport \"<img src=\"file:///etc/passwd\">\".")),
             qPrintable(tip));
}

void TestAircraftOnChart::closingTheViewerNeverWaitsForItsRead() {
    // A read that takes as long as the test lets it: a hostile chart, or a large scan being placed.
    QSemaphore entered;
    QSemaphore go;
    std::atomic<bool> ended = false;
    ViewerSession session([&](const QString& chart) {
        entered.release();
        go.acquire();
        ended = true;
        return GeoreferencePlugin::read(chart);
    });
    auto viewer = std::make_unique<QtPdfViewer>(session);
    viewer->setAircraft(Aircraft);
    viewer->openDocument(m_iso);
    QVERIFY(entered.tryAcquire(1, 10000));

    // Should closing wait for the read, this lets it end after three seconds, and the test fails.
    std::thread rescue([&go] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        go.release();
    });
    viewer.reset();
    QVERIFY2(!ended, "closing the viewer waited for the read under way");
    QVERIFY(session.isReading());
    rescue.join();
    // The read ends on its own; its result reaches no viewer.
    QTRY_VERIFY(!session.isReading());
    QVERIFY(ended);
    QTest::qWait(50);
}

QTEST_MAIN(TestAircraftOnChart)
#include "test_aircraft_on_chart.moc"
