// Chart files as they really turn up in a library, through the real main window and its viewer,
// then through the in-flight window that opens the same chart: each gives a defined outcome (the
// chart, the viewer's one-line note, or the category's message under the options), nothing hangs
// and nothing in the program folder is written.
#include "../main/MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowStacking.h"
#include "tests/support/ChartViewProbe.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ReadAccessDenied.h"
#include "ui/flight/FrmFS9.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

// VISUAL AND I.A.C.: LIRF has no such chart in the fixture, so each case puts its own there.
constexpr int Category = 4;

enum class Kind {
    ZeroBytes,
    Truncated,
    TextNamedPdf,
    Encrypted,
    FiveHundredPages,
    FolderNamedLikeTheChart,
    NoReadPermission,
    LinkLoop,
    AirportFolderLinkLoop,
    NamedPipe,
    LinkToDevice,
    LinkToNamedPipe,
    DanglingLink,
    LinkOutOfTheLibrary,
    AirportFolderLinkedOutOfTheLibrary,
};

QString noteOf(QtPdfViewer* viewer) {
    const auto* note = viewer->findChild<QLabel*>(QStringLiteral("note"));
    return note->isVisible() ? note->text() : QString();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void link(const QString& target, const QString& path) {
    QVERIFY2(QFile::link(target, path), qPrintable(path));
}

// A PDF that opens only with its user password, written by Ghostscript from a plain one.
void writeEncryptedPdf(const QString& plain, const QString& path) {
    QProcess gs;
    gs.start(QStringLiteral("gs"),
             {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
              QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOwnerPassword=owner"),
              QStringLiteral("-sUserPassword=user"), QStringLiteral("-dEncryptionR=3"),
              QStringLiteral("-dKeyLength=128"), QStringLiteral("-sOutputFile=") + path, plain});
    QVERIFY2(gs.waitForFinished(60000), "Ghostscript (package ghostscript) did not run");
    QCOMPARE(gs.exitCode(), 0);
    QVERIFY(readBytes(path).contains("/Encrypt"));
}

} // namespace

class TestBadCharts : public QObject {
    Q_OBJECT

private slots:
    void chartFiles_data();
    void chartFiles();
};

void TestBadCharts::chartFiles_data() {
    QTest::addColumn<Kind>("kind");
    // Whether the chart counts as present: a regular file under its name, links followed.
    QTest::addColumn<bool>("present");
    // For a present chart: the viewer's note (empty when the pages are shown) and the page count.
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("pages");

    const QString cannotShow = QStringLiteral("This chart cannot be shown: ADPRF5-1.PDF");
    QTest::newRow("0 bytes") << Kind::ZeroBytes << true << cannotShow << 0;
    QTest::newRow("truncated") << Kind::Truncated << true << cannotShow << 0;
    QTest::newRow("a text file named .PDF") << Kind::TextNamedPdf << true << cannotShow << 0;
    QTest::newRow("encrypted") << Kind::Encrypted << true
                               << QStringLiteral("This chart is protected and cannot be shown: ADPRF5-1.PDF") << 0;
    QTest::newRow("500 pages") << Kind::FiveHundredPages << true << QString() << 500;
    QTest::newRow("no read permission") << Kind::NoReadPermission << true
                                        << QStringLiteral("This chart cannot be read: ADPRF5-1.PDF") << 0;
    // Followed: a library may be put together from links into a shared folder.
    QTest::newRow("link out of Airports/") << Kind::LinkOutOfTheLibrary << true << QString() << 2;
    QTest::newRow("airport folder linked out of Airports/")
        << Kind::AirportFolderLinkedOutOfTheLibrary << true << QString() << 2;

    QTest::newRow("a folder named like the chart") << Kind::FolderNamedLikeTheChart << false << QString() << 0;
    QTest::newRow("link loop") << Kind::LinkLoop << false << QString() << 0;
    QTest::newRow("airport folder a link loop") << Kind::AirportFolderLinkLoop << false << QString() << 0;
    // Opening either would wait or read for ever.
    QTest::newRow("named pipe") << Kind::NamedPipe << false << QString() << 0;
    QTest::newRow("link to /dev/zero") << Kind::LinkToDevice << false << QString() << 0;
    QTest::newRow("link to a named pipe") << Kind::LinkToNamedPipe << false << QString() << 0;
    QTest::newRow("dangling link") << Kind::DanglingLink << false << QString() << 0;
}

void TestBadCharts::chartFiles() {
    QFETCH(Kind, kind);
    QFETCH(bool, present);
    QFETCH(QString, note);
    QFETCH(int, pages);

    // As an ordinary user: a mode-000 file cannot be read, root or not. Lowered before the windows
    // are made, so that every thread they start has no more rights than an ordinary user.
    std::unique_ptr<ReadAccessDenied> denied;
    if (kind == Kind::NoReadPermission) {
        denied = std::make_unique<ReadAccessDenied>();
    }
    MainWindowFixture f;
    const QString chart = f.program.lirfChart(Category);
    const QString airportFolder = QFileInfo(chart).path();
    // Outside the program folder: where links lead, and where test files are made.
    QTemporaryDir elsewhere;
    const QString twoPages = elsewhere.filePath(QStringLiteral("shared.pdf"));
    ProgramDir::writePdf(twoPages, QStringLiteral("SHARED"), 2);

    switch (kind) {
    case Kind::ZeroBytes:
        writeBytes(chart, {});
        break;
    case Kind::Truncated: {
        const QByteArray whole = readBytes(twoPages);
        writeBytes(chart, whole.left(whole.size() / 2));
        break;
    }
    case Kind::TextNamedPdf:
        writeBytes(chart, "LIRF visual approach: ask the tower.\r\n");
        break;
    case Kind::Encrypted:
        writeEncryptedPdf(twoPages, chart);
        break;
    case Kind::FiveHundredPages:
        ProgramDir::writePdf(chart, QStringLiteral("LIRF VAC"), 500);
        break;
    case Kind::FolderNamedLikeTheChart:
        QVERIFY(QDir().mkpath(chart));
        break;
    case Kind::NoReadPermission:
        QVERIFY(QFile::copy(twoPages, chart));
        QVERIFY(QFile::setPermissions(chart, {}));
        break;
    case Kind::LinkLoop:
        link(QStringLiteral("ADPRF5-1.PDF"), chart);
        break;
    case Kind::AirportFolderLinkLoop:
        QVERIFY(QDir(airportFolder).removeRecursively());
        link(QStringLiteral("LIRF"), airportFolder);
        break;
    case Kind::NamedPipe:
        QCOMPARE(mkfifo(QFile::encodeName(chart).constData(), 0644), 0);
        break;
    case Kind::LinkToDevice:
        link(QStringLiteral("/dev/zero"), chart);
        break;
    case Kind::LinkToNamedPipe: {
        const QString pipe = elsewhere.filePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        link(pipe, chart);
        break;
    }
    case Kind::DanglingLink:
        link(elsewhere.filePath(QStringLiteral("gone.pdf")), chart);
        break;
    case Kind::LinkOutOfTheLibrary:
        link(twoPages, chart);
        break;
    case Kind::AirportFolderLinkedOutOfTheLibrary:
        QVERIFY(QDir(airportFolder).removeRecursively());
        QVERIFY(QDir().mkpath(elsewhere.filePath(QStringLiteral("LIRF"))));
        QVERIFY(QFile::copy(twoPages, elsewhere.filePath(QStringLiteral("LIRF/ADPRF5-1.PDF"))));
        link(elsewhere.filePath(QStringLiteral("LIRF")), airportFolder);
        break;
    }
    const QStringList before = folderSnapshot(f.program.path());

    if (kind == Kind::NoReadPermission && QFile(chart).open(QIODevice::ReadOnly)) {
        QSKIP("this process reads a mode-000 file whatever its capabilities");
    }

    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    QElapsedTimer clock;
    clock.start();
    f.choose(Category);
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));

    QtPdfViewer* viewer = f.viewer();
    QLabel* message = f.slot(Slots::Message);
    if (present) {
        QCOMPARE(f.commands.values.CurrentChartPath, chart);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->documentPath(), chart);
        QTRY_COMPARE(noteOf(viewer), note);
        QTRY_COMPARE(ChartViewProbe(viewer).pageCount(), pages);
        QVERIFY(message->isHidden());
    } else {
        QCOMPARE(f.commands.values.CurrentChartPath, QString());
        QCOMPARE(viewer->documentPath(), QString());
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("NO VISUAL AND I.A.C. AVAILABLE"));
    }

    // "&Link to FS" opens CurrentChartPath in the in-flight window's own viewer.
    FakeTrayService tray;
    FakeWindowStacking stacking;
    {
        FrmFS9 flight(f.commands, {tray, stacking, f.questions, qtViewers(f.viewerSession)});
        flight.showAndActivate();
        auto* flightViewer = flight.findChild<QtPdfViewer*>(QStringLiteral("openPDF2"));
        QCOMPARE(flightViewer->documentPath(), f.commands.values.CurrentChartPath);
        QTRY_COMPARE(noteOf(flightViewer), present ? note : QStringLiteral("No chart to show"));
        QTRY_COMPARE(ChartViewProbe(flightViewer).pageCount(), pages);
    }

    denied.reset();
    QCOMPARE(folderSnapshot(f.program.path()), before);
}

QTEST_MAIN(TestBadCharts)
#include "test_bad_charts.moc"
