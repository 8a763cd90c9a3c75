// The chart choice of the main window: the seven options over a small chart library.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "tests/support/ChartViewProbe.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class TestFrmMainCharts : public QObject {
    Q_OBJECT

private slots:
    void eachCategory_data();
    void eachCategory();
    void missingAfterPresentKeepsTheEarlierChart();
    void missingAsFirstChoiceEnablesLink();
    void printStaysDisabledForTheWindowsLife();
    void newLookupHidesTheViewerUntilAChartIsChosen();
    void dataComeFromTheDataFolderNotTheProgramFolder();
};

// Expected files sit in Airports/LIRF under the program folder as ADPRFn-1.PDF. Here n is the
// option index plus one for options 0 to 5, so option 1 gives ADPRF2-1.PDF, but 8 for option 6. A
// folder with that name does not count as a chart.
void TestFrmMainCharts::eachCategory_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("message");
    // A present chart names its file in the library; a missing one names the message under the options.
    QTest::newRow("AERODROME  DATA: ADPRF1-1.PDF") << 0 << QStringLiteral("ADPRF1-1.PDF") << QString();
    QTest::newRow("AERODROME CHART: ADPRF2-1.PDF") << 1 << QStringLiteral("ADPRF2-1.PDF") << QString();
    QTest::newRow("OBSTACLE CHART: only ADPRF3-2.PDF, not -1")
        << 2 << QString() << QStringLiteral("NO OBSTACLE CHART AVAILABLE");
    QTest::newRow("STAR PROCEDURES: a folder named ADPRF4-1.PDF")
        << 3 << QString() << QStringLiteral("NO STAR PROCEDURES AVAILABLE");
    QTest::newRow("VISUAL AND I.A.C.: no file") << 4 << QString() << QStringLiteral("NO VISUAL AND I.A.C. AVAILABLE");
    QTest::newRow("SID PROCEDURES: no file") << 5 << QString() << QStringLiteral("NO SID PROCEDURES AVAILABLE");
    QTest::newRow("LOCAL RESTRICTIONS: digit 8, ADPRF7-1.PDF ignored")
        << 6 << QStringLiteral("ADPRF8-1.PDF") << QString();
}

void TestFrmMainCharts::eachCategory() {
    QFETCH(int, option);
    QFETCH(QString, chart);
    QFETCH(QString, message);
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(option);

    QVERIFY(f.option(option)->isChecked());
    // Link is enabled and Print disabled whether the chosen chart is present or not.
    QVERIFY(f.button(QStringLiteral("cmdLink"))->isEnabled());
    QVERIFY(!f.button(QStringLiteral("cmdStampa"))->isEnabled());
    QLabel* slot = f.slot(174);
    if (!chart.isEmpty()) {
        const QString path = f.program.path() + QStringLiteral("/Airports/LIRF/") + chart;
        QVERIFY(slot->isHidden());
        QVERIFY(f.viewer()->isVisible());
        QCOMPARE(f.viewer()->documentPath(), path);
        // The document loads after its path is set, so the page count is polled until the viewer
        // reports at least one page.
        QTRY_VERIFY(ChartViewProbe(f.viewer()).pageCount() > 0);
        QCOMPARE(f.commands.values.CurrentChartPath, path);
    } else {
        QVERIFY(slot->isVisible());
        QCOMPARE(slot->text(), message);
        // With no earlier choice, the viewer has no document and the shared chart path stays
        // empty.
        QVERIFY(f.viewer()->documentPath().isEmpty());
        QVERIFY(f.commands.values.CurrentChartPath.isEmpty());
    }
    // The frames stay as the lookup left them.
    QVERIFY(f.widget(QStringLiteral("Frame6"))->isVisible());
    QVERIFY(f.widget(QStringLiteral("Picture1"))->isVisible());
}

void TestFrmMainCharts::missingAfterPresentKeepsTheEarlierChart() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(1);
    const QString chart = f.program.lirfChart(1);
    // LIRF has no SID chart. The message appears over the still visible viewer, which keeps the
    // option 1 chart, and the shared path is not cleared.
    f.choose(5);
    QCOMPARE(f.slot(174)->text(), QStringLiteral("NO SID PROCEDURES AVAILABLE"));
    QVERIFY(f.slot(174)->isVisible());
    QVERIFY(f.viewer()->isVisible());
    QCOMPARE(f.viewer()->documentPath(), chart);
    QCOMPARE(f.commands.values.CurrentChartPath, chart);
    // A present chart afterwards hides the message again.
    f.choose(0);
    QVERIFY(f.slot(174)->isHidden());
    QCOMPARE(f.commands.values.CurrentChartPath, f.program.lirfChart(0));
}

void TestFrmMainCharts::missingAsFirstChoiceEnablesLink() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    QVERIFY(!f.button(QStringLiteral("cmdLink"))->isEnabled());
    // Link starts disabled after a lookup, and the first choice enables it even though option 4
    // has no file.
    f.choose(4);
    QVERIFY(f.button(QStringLiteral("cmdLink"))->isEnabled());
    QVERIFY(f.commands.values.CurrentChartPath.isEmpty());
}

void TestFrmMainCharts::printStaysDisabledForTheWindowsLife() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    // Once an option has been chosen, Print stays disabled and Link enabled across cmdClean and
    // lookups of other airports.
    f.choose(2);
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("LSZH"));
    QVERIFY(!f.button(QStringLiteral("cmdStampa"))->isEnabled());
    QVERIFY(f.button(QStringLiteral("cmdLink"))->isEnabled());
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("EGLL"));
    QVERIFY(!f.button(QStringLiteral("cmdStampa"))->isEnabled());
    QVERIFY(f.button(QStringLiteral("cmdLink"))->isEnabled());
    // A window loaded anew starts with Print enabled and Link disabled.
    MainWindowFixture fresh(1);
    QVERIFY(fresh.button(QStringLiteral("cmdStampa"))->isEnabled());
    QVERIFY(!fresh.button(QStringLiteral("cmdLink"))->isEnabled());
}

void TestFrmMainCharts::newLookupHidesTheViewerUntilAChartIsChosen() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(1);
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    // cmdClean hides the viewer but leaves its document open, as the later lookup shows.
    QVERIFY(f.viewer()->isHidden());
    // Found again: the viewer comes back with the document it last opened, from another airport.
    f.lookUp(QStringLiteral("LSZH"));
    QVERIFY(f.viewer()->isVisible());
    QCOMPARE(f.viewer()->documentPath(), f.program.lirfChart(1));
    // LSZH has no charts, so option 1 shows its message while the viewer and the shared path keep
    // the LIRF file.
    f.choose(1);
    QCOMPARE(f.slot(174)->text(), QStringLiteral("NO AERODROME CHART AVAILABLE"));
    QCOMPARE(f.commands.values.CurrentChartPath, f.program.lirfChart(1));
}

void TestFrmMainCharts::dataComeFromTheDataFolderNotTheProgramFolder() {
    ProgramDir data;
    // The second argument is a data folder apart from the program folder. Chart paths must then
    // point into it, not into the program folder.
    MainWindowFixture f(0, data.path());
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(1);
    QCOMPARE(f.commands.values.CurrentChartPath, data.lirfChart(1));
    QCOMPARE(f.viewer()->documentPath(), data.lirfChart(1));

    // A data folder without airports.txt: the program folder's is not read instead.
    QTemporaryDir empty;
    MainWindowFixture withoutData(0, empty.path());
    withoutData.showAndActivate();
    withoutData.lookUp(QStringLiteral("LIRF"));
    // Slot 1 carries the airport name after a lookup. With no airports list in the data folder, it
    // carries the not-found message instead.
    QCOMPARE(withoutData.slot(1)->text(), QStringLiteral("AIRPORTS.TXT NOT FOUND"));
}

QTEST_MAIN(TestFrmMainCharts)
#include "test_frmmain_charts.moc"
