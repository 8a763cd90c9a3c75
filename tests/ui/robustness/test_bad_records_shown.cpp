// Records that the lookup reads as the rules say (see test_bad_airports_file) but that are hard to
// show: the main window takes them into its slots, lays them out and paints them without hanging,
// and the program folder is left as it was.
#include "../main/MainWindowFixture.h"

#include "tests/support/FolderSnapshot.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

class TestBadRecordsShown : public QObject {
    Q_OBJECT

private slots:
    void hardRecords_data();
    void hardRecords();
};

void TestBadRecordsShown::hardRecords_data() {
    QTest::addColumn<QByteArray>("airports");
    // What slot 1 (the airport name) and slot 174 (the chart message slot) then hold.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lastSlot");

    const QByteArray huge(50 << 20, 'N');
    // A slot keeps no more than it could ever show.
    QTest::newRow("a 50 MB airport name") << "A|LIRF|" + huge + "|E012|N41|15 FT|IT\r\n07|ASP\r\n"
                                          << QString(1000, u'N') << QString();
    QByteArray garbage(4096, Qt::Uninitialized);
    QRandomGenerator random(1298);
    for (char& c : garbage) {
        // Any byte but the ones that end an item or cut a field.
        do {
            c = static_cast<char>(random.bounded(256));
        } while (c == ',' || c == '|' || c == '\r' || c == '\n' || c == '"');
    }
    static const char controls[] = "A|LIRF|\x01\x02\x00\x1b[31mRED|";
    QTest::newRow("binary fields with NULs and control bytes")
        << QByteArray(controls, sizeof controls - 1) + garbage + "\r\n" + garbage + "|" + garbage + "\r\n"
        << QStringLiteral("\x01\x02") + QChar(0) + QStringLiteral("\x1b[31mRED") << QString();
    QByteArray forty = "A|LIRF|ROMA FIUMICINO|E012|N41|15 FT|IT\r\n";
    for (int r = 0; r < 40; ++r) {
        forty += "R" + QByteArray::number(r) + "|1|2|3|4|5|6|7|8|9|10|11\r\n";
    }
    QTest::newRow("forty runway items") << forty << QStringLiteral("ROMA FIUMICINO") << QStringLiteral("R14");
}

void TestBadRecordsShown::hardRecords() {
    QFETCH(QByteArray, airports);
    QFETCH(QString, name);
    QFETCH(QString, lastSlot);

    MainWindowFixture f;
    {
        QFile file(f.program.path() + QStringLiteral("/airports.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(airports), airports.size());
    }
    const QStringList before = folderSnapshot(f.program.path());
    f.showAndActivate();

    QElapsedTimer clock;
    clock.start();
    f.lookUp(QStringLiteral("LIRF"));
    // Laid out and painted, as the event loop would after the click.
    QCoreApplication::processEvents();
    f.window().grab();
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(f.widget(QStringLiteral("Frame6"))->isVisible());
    QCOMPARE(f.slot(Slots::Name)->text(), name);
    QCOMPARE(f.slot(Slots::Message)->text(), lastSlot);
    // The window is still in use: a chart and Clean work as ever.
    f.choose(1);
    QCOMPARE(f.commands.values.CurrentChartPath, f.program.lirfChart(1));
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    QCOMPARE(f.slot(Slots::Name)->text(), QString());
    QCOMPARE(folderSnapshot(f.program.path()), before);
}

QTEST_MAIN(TestBadRecordsShown)
#include "test_bad_records_shown.moc"
