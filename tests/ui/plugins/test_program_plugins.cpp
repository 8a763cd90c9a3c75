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
#include "ui/main/ProgramLook.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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
        << QStringLiteral("made for org.skyfolio.PdfViewerEngineFactory/2, not org.skyfolio.PdfViewerFactory/4");
    QTest::newRow("right IID, no interface")
        << Unusable + QStringLiteral("/hollow") << QStringLiteral("does not provide org.skyfolio.PdfViewerFactory/4");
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

QTEST_MAIN(TestProgramPlugins)
#include "test_program_plugins.moc"
