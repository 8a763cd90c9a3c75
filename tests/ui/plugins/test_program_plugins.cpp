// The program's plugins, loaded from the program's folder: the build's own are taken, and a
// plugin that is missing, is no plugin, or was made for another version of its interface is
// refused with a note in place of the chart and the no-printer box at Print, never a crash.
#include "../main/MainWindowFixture.h"

#include "charts/qt/GeoreferencePlugin.h"
#include "charts/qt/PdfViewerPlugin.h"
#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "platform/qt/LazyWindowPrinter.h"
#include "platform/qt/ProgramPlugin.h"
#include "platform/qt/WindowPrinterFactory.h"
#include "tests/support/ChartViewProbe.h"
#include "tests/unit/placement/SketchCharts.h"
#include "ui/main/ProgramLook.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <thread>

namespace {

const QString Unusable = QStringLiteral(UNUSABLE_PLUGINS);

// A chart's georeference read through the program's plugin on a thread of its own, as a viewer's
// reading thread does.
ChartGeoreference readOnAThread(const QString& chart) {
    ChartGeoreference read = ChartGeoreference::unreadable(QStringLiteral("not read"));
    std::thread reading([&] { read = GeoreferencePlugin::read(chart); });
    reading.join();
    return read;
}

QLabel* note(QtPdfViewer& viewer) {
    return viewer.findChild<QLabel*>(QStringLiteral("note"));
}

// The main window over fakes, but for the program's own printer.
struct WindowWithProgramPrinter {
    WindowWithProgramPrinter() {
        ProgramLook::install();
        window = std::make_unique<FrmMain>(commands,
                                           FrmMainServices{questions, sounds, printer, urls, qtViewers(viewerSession)},
                                           FrmMainFolders{program.path(), program.path()});
    }

    ProgramDir program;
    FakeWindowCommands commands;
    FakeQuestionBox questions;
    FakeSoundPlayer sounds;
    LazyWindowPrinter printer;
    FakeUrlOpener urls;
    ViewerSession viewerSession;
    std::unique_ptr<FrmMain> window;
};

// Plugins are looked for in `folder` while it lives; then in the build's program folder again.
class PluginFolder {
public:
    explicit PluginFolder(const QString& folder) { ProgramPlugin::setFolder(folder); }
    ~PluginFolder() { ProgramPlugin::setFolder(QStringLiteral(SKYFOLIO_PROGRAM_DIR)); }
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;
};

} // namespace

class TestProgramPlugins : public QObject {
    Q_OBJECT

private slots:
    void theBuildsPluginsAreTaken();
    void unusablePlugins_data();
    void unusablePlugins();
    void anUnusableEngineIsNotedOnceTheFirstFrameIsShown();
    void georeferencesAreReadThroughTheirPluginOnAnyThread();
    void chartsArePlacedByTheRunwaysOfTheAirportWhoseFolderHoldsThem();
};

void TestProgramPlugins::theBuildsPluginsAreTaken() {
    QString error;
    QVERIFY(ProgramPlugin::factory<WindowPrinterFactory>(WindowPrinterPlugin::FileName, &error));
    QCOMPARE(error, QString());
    QVERIFY(ProgramPlugin::isLoaded(WindowPrinterPlugin::FileName));
    // Loaded as the application started, so a viewer is made whole at once.
    QVERIFY(ProgramPlugin::isLoaded(PdfViewerPlugin::FileName));
    ViewerSession session;
    QtPdfViewer viewer(session);
    ProgramDir program;
    viewer.openDocument(program.lirfChart(0));
    QTRY_COMPARE(ChartViewProbe(&viewer).pageCount(), 2);
}

void TestProgramPlugins::unusablePlugins_data() {
    QTest::addColumn<QString>("folder");
    // Part of what the note says after "libskyfolio-pdf.so: "; %1 is the folder.
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QString() << QStringLiteral("missing from %1");
    QTest::newRow("not a plugin") << QStringLiteral("text")
                                  << QStringLiteral("'%1/libskyfolio-pdf.so' is not a valid ELF object");
    QTest::newRow("another version")
        << Unusable + QStringLiteral("/other-version")
        << QStringLiteral("made for org.skyfolio.PdfViewerEngineFactory/2, not org.skyfolio.PdfViewerFactory/6");
    QTest::newRow("right IID, no interface")
        << Unusable + QStringLiteral("/hollow") << QStringLiteral("does not provide org.skyfolio.PdfViewerFactory/6");
}

void TestProgramPlugins::unusablePlugins() {
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QTemporaryDir empty;
    if (folder.isEmpty()) {
        folder = empty.path();
    } else if (folder == QLatin1String("text")) {
        folder = empty.path();
        for (const char* name : {PdfViewerPlugin::FileName, WindowPrinterPlugin::FileName}) {
            QFile file(empty.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library\n");
        }
    }
    const PluginFolder plugins(folder);
    QVERIFY(!ProgramPlugin::factory<PdfViewerFactory>(PdfViewerPlugin::FileName));
    QVERIFY(!ProgramPlugin::factory<WindowPrinterFactory>(WindowPrinterPlugin::FileName));

    WindowWithProgramPrinter w;
    const FrmMainControls& controls = w.window->controls();
    w.window->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // The same box as without a printer, at every print; the window goes on.
    for (int print = 1; print <= 2; ++print) {
        QTest::mouseClick(controls.cmdStampa, Qt::LeftButton);
        QCOMPARE(w.questions.shown.size(), print);
        QCOMPARE(w.questions.shown.last().kind, FakeQuestionBox::Shown::Information);
        QCOMPARE(w.questions.shown.last().title, QStringLiteral("PRINT"));
        QCOMPARE(w.questions.shown.last().text, QStringLiteral("NO PRINTER AVAILABLE"));
    }

    QTest::keyClicks(controls.txtIcao(), QStringLiteral("LIRF"));
    QTest::mouseClick(controls.cmdElabora, Qt::LeftButton);
    QRadioButton* aerodromeData = controls.option(0);
    QTest::mouseClick(aerodromeData, Qt::LeftButton, {}, QPoint(8, aerodromeData->height() / 2));

    auto* viewer = w.window->findChild<QtPdfViewer*>(QStringLiteral("openPDF"));
    QVERIFY(viewer);
    QCOMPARE(viewer->documentPath(), w.program.lirfChart(0));
    QTRY_VERIFY(viewer->isVisible() && note(*viewer) && note(*viewer)->isVisible());
    const QString text = note(*viewer)->text();
    QVERIFY2(text.startsWith(QStringLiteral("The chart viewer could not be loaded (libskyfolio-pdf.so: ")) &&
                 text.contains(QString(reason).replace(QStringLiteral("%1"), folder)) &&
                 text.endsWith(QStringLiteral(").")),
             qPrintable(text));
    QVERIFY(!ChartViewProbe(viewer).view());

    QVERIFY(w.window->isVisible());
    QCOMPARE(w.commands.endProgramCalls, 0);
}

void TestProgramPlugins::anUnusableEngineIsNotedOnceTheFirstFrameIsShown() {
    const PluginFolder plugins(Unusable + QStringLiteral("/other-version"));
    ViewerSession session;
    QtPdfViewer viewer(session);
    QVERIFY(!note(viewer));
    viewer.resize(300, 200);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The work after the first frame waits for the event loop to go idle, which QTRY's loop never
    // lets it do.
    for (int wait = 0; wait < 100 && !note(viewer); ++wait) {
        QEventLoop idle;
        QTimer::singleShot(50, &idle, &QEventLoop::quit);
        idle.exec();
    }
    QVERIFY(note(viewer) && note(viewer)->isVisible());
    QVERIFY(note(viewer)->text().startsWith(
        QStringLiteral("The chart viewer could not be loaded (libskyfolio-pdf.so: made for")));
}

void TestProgramPlugins::georeferencesAreReadThroughTheirPluginOnAnyThread() {
    ProgramDir program;
    QTemporaryDir empty;
    {
        const PluginFolder plugins(empty.path());
        const ChartGeoreference missing = readOnAThread(program.lirfChart(0));
        QCOMPARE(missing.error(),
                 QStringLiteral("libskyfolio-geo.so could not be loaded (missing from %1)").arg(empty.path()));
        QCOMPARE(missing.pageCount(), 0);
    }
    // The LIRF chart has two pages and no georeference.
    const ChartGeoreference read = readOnAThread(program.lirfChart(0));
    QCOMPARE(read.error(), QString());
    QCOMPARE(read.pageCount(), 2);
    QVERIFY(!read.anyGeoreferenced());
    // Loaded on a thread that has ended, its root object belongs to the application's thread.
    QObject* root = ProgramPlugin::load(GeoreferencePlugin::FileName, SKYFOLIO_CHART_GEOREFERENCE_READER_IID, nullptr);
    QVERIFY(root);
    QCOMPARE(root->thread(), QCoreApplication::instance()->thread());
}

void TestProgramPlugins::chartsArePlacedByTheRunwaysOfTheAirportWhoseFolderHoldsThem() {
    QTemporaryDir data;
    // What the placement finds is kept in the user's cache folder: here, a folder of the test's.
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", data.filePath(QStringLiteral("cache")).toLocal8Bit());
    // XPLA, with three runways, as the data tool writes it; XONE, one runway elsewhere.
    const QString airports = data.filePath(QStringLiteral("airports.txt"));
    QFile file(airports);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("A|XPLA|Placed Field|E007 30.0|N46 30.0|1500 FT|XX\n"
               "07L|ASPHALT|3000 M|45 M|||||E007 28.906|N46 29.838|0 M|\n"
               "25R|ASPHALT|3000 M|45 M|||||E007 31.109|N46 30.392|0 M|\n"
               "07R|ASPHALT|2400 M|45 M|||||E007 29.380|N46 29.727|0 M|\n"
               "25L|ASPHALT|2400 M|45 M|||||E007 31.143|N46 30.170|0 M|\n"
               "16|ASPHALT|2000 M|45 M|||||E007 29.844|N46 30.486|0 M|\n"
               "34|ASPHALT|2000 M|45 M|||||E007 30.378|N46 29.471|0 M|\n"
               "\n"
               "A|XONE|One Runway|E007 30.0|N46 30.0|1500 FT|XX\n"
               "10|ASPHALT|2100 M|45 M|||||E007 29.218|N46 30.022|0 M|\n"
               "28|ASPHALT|2100 M|45 M|||||E007 30.854|N46 29.923|0 M|\n"
               "\n");
    file.close();
    // XPLA's aerodrome chart at 1:20,000, north up, its runways drawn where the data put them.
    SketchCharts::Sheet sheet;
    sheet.runways = {{{QPointF(99.075, 472.520), QPointF(498.629, 327.094)}, {"07L", "25R"}},
                     {{QPointF(185.057, 501.556), QPointF(504.701, 385.215)}, {"07R", "25L"}},
                     {{QPointF(269.154, 302.441), QPointF(366.104, 568.811)}, {"16", "34"}}};
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Airports/XPLA")));
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Airports/XONE")));
    const QString chart = data.filePath(QStringLiteral("Airports/XPLA/ADPLA2.PDF"));
    SketchCharts::writeAerodrome(chart, sheet);
    const QString elsewhere = data.filePath(QStringLiteral("Airports/XONE/ADPNE2.PDF"));
    QVERIFY(QFile::copy(chart, elsewhere));

    const ViewerSession::GeoreferenceSource source = GeoreferencePlugin::sourceFor(airports);
    const ChartGeoreference placed = source(chart);
    QCOMPARE(placed.pageCount(), 1);
    QCOMPARE(placed.page(0).source, PageGeoreference::Source::Runways);
    // XPLA's reference point is drawn at 297.5, 430.
    const std::vector<Placement> reference = placed.place(0, {46.5, 7.5});
    QCOMPARE(reference.size(), size_t(1));
    QVERIFY(std::abs(reference.front().page.x() - 297.5) < 1.5);
    QVERIFY(std::abs(reference.front().page.y() - 430.0) < 1.5);
    // The same drawing filed under another airport is not placed, and says why.
    const ChartGeoreference refused = source(elsewhere);
    QCOMPARE(refused.page(0).source, PageGeoreference::Source::None);
    QVERIFY(!refused.page(0).drawing.isEmpty());
    QVERIFY(!refused.anyGeoreferenced());
    qputenv("XDG_CACHE_HOME", cache);
}

QTEST_MAIN(TestProgramPlugins)
#include "test_program_plugins.moc"
