/*
 * Sets up test fixtures for the main window: ProgramDir fills a temporary program folder with an
 * airports file and sample LIRF charts, and MainWindowFixture builds an FrmMain on that folder,
 * its fakes and a viewer session. The fixture owns the window and deletes it, and its accessors
 * find controls by object name or through the window's controls(). lookUp and choose drive the
 * window the way a user would, by typing and clicking.
 */
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "ui/main/ProgramLook.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Two airports, each an "A" line followed by runway lines and closed by a blank line; fields are
// separated by '|' and lines end in CRLF.
const char* const AirportsTxt = "A|LSZH|ZURICH|E008 33.0|N47 27.5|1416 FT|SWITZERLAND\r\n"
                                "14|CONCRETE|3300 M|60 M|108.30|137|N47 28.34|E008 31.83|1416 FT|PAPI|IKL|\r\n"
                                "\r\n"
                                "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY\r\n"
                                "07|ASPHALT|3300 M|60 M|||N41 48.96|E012 12.99|15 FT|PAPI||\r\n"
                                "25|ASPHALT|3300 M|60 M|109.70|254|N41 49.56|E012 15.24|15 FT|PAPI|IRO|\r\n"
                                "16L|ASPHALT|3900 M|60 M|108.10|164|N41 49.01|E012 15.08|15 FT|PAPI|IRF|\r\n"
                                "\r\n";

} // namespace

ProgramDir::ProgramDir() {
    // If the file cannot be opened it is left unwritten, and no error is reported.
    QFile airports(m_dir.filePath(QStringLiteral("airports.txt")));
    if (airports.open(QIODevice::WriteOnly)) {
        airports.write(AirportsTxt);
    }
    const QString lirf = m_dir.filePath(QStringLiteral("Airports/LIRF"));
    // mkpath creates Airports and Airports/LIRF in one call, and the chart writes below need that
    // folder.
    QDir().mkpath(lirf);
    // Present: aerodrome data (two pages), aerodrome chart, local restrictions (digit 8).
    writePdf(lirfChart(0), QStringLiteral("LIRF AERODROME DATA"), 2);
    writePdf(lirfChart(1), QStringLiteral("LIRF AERODROME CHART"), 1);
    writePdf(lirfChart(6), QStringLiteral("LIRF LOCAL RESTRICTIONS"), 1);
    // Files and folders that must not count: a second sheet of the obstacle chart, a folder named
    // like the STAR chart, and a digit 7 that no category uses.
    writePdf(lirf + QStringLiteral("/ADPRF3-2.PDF"), QStringLiteral("LIRF OBSTACLE CHART 2"), 1);
    // Index 3 is ADPRF4-1.PDF, created here as a folder, not a file.
    QDir().mkpath(lirfChart(3));
    writePdf(lirf + QStringLiteral("/ADPRF7-1.PDF"), QStringLiteral("LIRF SEVEN"), 1);
}

// Maps a category index to a full path under Airports/LIRF; index 6 gives the file with digit 8,
// since no file with digit 7 is listed.
QString ProgramDir::lirfChart(int category) const {
    // The file names of LIRF's seven categories, written out as the chart library names them.
    static const char* const files[] = {"ADPRF1-1.PDF", "ADPRF2-1.PDF", "ADPRF3-1.PDF", "ADPRF4-1.PDF",
                                        "ADPRF5-1.PDF", "ADPRF6-1.PDF", "ADPRF8-1.PDF"};
    // category must lie in 0..6; the table has seven entries and the index is not checked.
    return path() + QStringLiteral("/Airports/LIRF/") + QLatin1String(files[category]);
}

// Draws a title line, "<title> - <page>", and a framed sketch on each of pages sheets of A4 paper.
void ProgramDir::writePdf(const QString& path, const QString& title, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dpi a unit is a point, so A4 is about 595 x 842 and every shape below stays inside the
    // page.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            // The writer already starts with one page, so a new page is added only before the
            // second and later ones.
            writer.newPage();
        }
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(28);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(40, 40, 500, 60), Qt::AlignLeft, QStringLiteral("%1 - %2").arg(title).arg(page));
        painter.setPen(QPen(Qt::black, 4));
        painter.drawRect(40, 120, 500, 600);
        painter.setBrush(QColor(0, 90, 170));
        painter.drawEllipse(QPoint(290, 420), 120, 120);
        painter.drawLine(60, 700, 520, 140);
    }
}

// A null dataFolder uses the program folder for data as well; ReturnFlag is set on the commands
// before the window reads it.
MainWindowFixture::MainWindowFixture(qint16 returnFlag, const QString& dataFolder, const QString& notice) {
    ProgramLook::install();
    commands.values.ReturnFlag = returnFlag;
    m_window = new FrmMain(commands, {questions, sounds, printer, urls, qtViewers(viewerSession), nullptr, notice},
                           {program.path(), dataFolder.isNull() ? program.path() : dataFolder});
}

// The fixture owns the window it created in its constructor.
MainWindowFixture::~MainWindowFixture() {
    delete m_window;
}

void MainWindowFixture::showAndActivate() {
    m_window->showAndActivate();
    // A failing QVERIFY leaves this helper only; the calling test goes on running.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

QWidget* MainWindowFixture::widget(const QString& objectName) const {
    QWidget* found = m_window->findChild<QWidget*>(objectName);
    // A missing name stops a debug build with the name in the message; a release build hands back
    // null.
    Q_ASSERT_X(found, "MainWindowFixture::widget", qPrintable(objectName));
    return found;
}

QToolButton* MainWindowFixture::button(const QString& objectName) const {
    // Unlike widget(), a missing button is not asserted and comes back as null.
    return m_window->findChild<QToolButton*>(objectName);
}

QLabel* MainWindowFixture::slot(int n) const {
    return m_window->controls().slot(n);
}

QRadioButton* MainWindowFixture::option(int i) const {
    return m_window->controls().option(i);
}

UpperCaseLineEdit* MainWindowFixture::txtIcao() const {
    return m_window->controls().txtIcao();
}

QtPdfViewer* MainWindowFixture::viewer() const {
    // qobject_cast gives null if openPDF is not a QtPdfViewer.
    return qobject_cast<QtPdfViewer*>(widget(QStringLiteral("openPDF")));
}

void MainWindowFixture::lookUp(const QString& code) {
    // Types the code into the ICAO field, then clicks cmdElabora to run the lookup.
    QTest::keyClicks(txtIcao(), code);
    QTest::mouseClick(button(QStringLiteral("cmdElabora")), Qt::LeftButton);
}

void MainWindowFixture::choose(int i) {
    QRadioButton* chosen = option(i);
    // Clicks 8 pixels from the left edge, halfway down, so the click lands near the start of the
    // button rather than at its centre, where QTest clicks by default.
    QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(8, chosen->height() / 2));
}
