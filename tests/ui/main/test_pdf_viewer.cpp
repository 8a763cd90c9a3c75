// The chart viewer: its own view of the pages over Qt PDF, rendered off the UI thread.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "tests/support/ChartViewProbe.h"
#include "tests/support/TwoSizedPdf.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// The test charts (ProgramDir::writePdf) are A4 pages, 595 x 842 points, each with a frame whose
// left edge, 4 points wide, lies 50 points from the page's left edge (the writer's own margin of 10
// points included) from 130 to 730 points down; the paper 25 points from the left is blank.
constexpr qreal PageWidth = 595;
constexpr qreal PageHeight = 842;
constexpr qreal FrameLeft = 50;
constexpr qreal Blank = 25;
// Around each page, and between pages, in pixels.
constexpr int Margin = 6;

QWidget* canvas(QtPdfViewer& viewer) {
    return viewer.findChild<QWidget*>(QStringLiteral("chartPages"));
}

QScrollBar* scrollBar(QtPdfViewer& viewer, Qt::Orientation orientation) {
    return viewer.findChild<QScrollBar*>(orientation == Qt::Vertical ? QStringLiteral("verticalScrollBar")
                                                                     : QStringLiteral("horizontalScrollBar"));
}

// A widget's rectangle in the viewer's coordinates.
QRect inViewer(QtPdfViewer& viewer, const QWidget* widget) {
    return QRect(widget->mapTo(&viewer, QPoint(0, 0)), widget->size());
}

QLabel* label(QtPdfViewer& viewer, const char* name) {
    return viewer.findChild<QLabel*>(QLatin1String(name));
}

// The engine's widget, where the viewer's focus goes and keys arrive.
QWidget* view(QtPdfViewer& viewer) {
    return viewer.findChild<QWidget*>(QStringLiteral("chartView"));
}

QToolButton* button(QtPdfViewer& viewer, const char* name) {
    return viewer.findChild<QToolButton*>(QLatin1String(name));
}

void sendWheel(QWidget* target, QPointF at, QPoint delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

// The darkest grey level in a 7 x 7 square around a point of the pages' picture.
int darkest(const QImage& image, QPoint at) {
    int darkest = 255;
    for (int y = at.y() - 3; y <= at.y() + 3; ++y) {
        for (int x = at.x() - 3; x <= at.x() + 3; ++x) {
            if (image.rect().contains(x, y)) {
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
        }
    }
    return darkest;
}

} // namespace

class TestPdfViewer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensAtTheFirstPageFittedToTheWidth();
    void documentsThatCannotBeShown_data();
    void documentsThatCannotBeShown();
    void aGoodDocumentAfterABadOneClearsTheNote();
    void zoomWithKeysWheelAndPinch();
    void zoomStaysWithinItsRange();
    void pageBarShowsPageAndZoom();
    void scrollBarsStayAboveTheClippedPart();
    void dragWheelAndKeysMoveThePages();
    void nightModeDarkensEveryViewer();
    void rotationTurnsThePages();
    void thePlaceIsKeptAcrossHideShowAndReopen();
    void pagesOfTwoSizesAreLaidOutAtTheirOwn();
    void pageBarTakesTheDesktopThemesIcons();

private:
    void openAndSettle(const QString& path);
    ChartViewProbe probe() const { return ChartViewProbe(m_viewer.get()); }

    // Shared by every viewer of the run, as main() shares one.
    ViewerSession m_session;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_threePages;
    QString m_onePage;
    std::unique_ptr<QtPdfViewer> m_viewer;
};

void TestPdfViewer::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_threePages = m_dir->filePath(QStringLiteral("three.pdf"));
    ProgramDir::writePdf(m_threePages, QStringLiteral("THREE"), 3);
    m_onePage = m_dir->filePath(QStringLiteral("one.pdf"));
    ProgramDir::writePdf(m_onePage, QStringLiteral("ONE"), 1);
    m_viewer = std::make_unique<QtPdfViewer>(m_session);
    m_viewer->resize(505, 517);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
}

void TestPdfViewer::cleanup() {
    // Night mode holds for the whole run: each test starts in day colours.
    if (button(*m_viewer, "nightMode")->isChecked()) {
        button(*m_viewer, "nightMode")->click();
    }
    m_viewer.reset();
}

void TestPdfViewer::openAndSettle(const QString& path) {
    m_viewer->openDocument(path);
    QTRY_VERIFY(probe().isSettled());
}

void TestPdfViewer::opensAtTheFirstPageFittedToTheWidth() {
    m_viewer->openDocument(m_threePages);
    QCOMPARE(m_viewer->documentPath(), m_threePages);
    QTRY_COMPARE(probe().pageCount(), 3);
    QTRY_VERIFY(probe().isSettled());
    QVERIFY(label(*m_viewer, "note")->isHidden());
    QVERIFY(probe().fitsWidth());
    QCOMPARE(probe().currentPage(), 0);
    QWidget* pages = canvas(*m_viewer);
    const qreal pixelsPerPoint = (pages->width() - 2 * Margin) / PageWidth;
    QCOMPARE(probe().zoom(), pixelsPerPoint * 72 / pages->logicalDpiX());
    // Three pages in one scroll, from the top of the first.
    QScrollBar* scroll = scrollBar(*m_viewer, Qt::Vertical);
    QCOMPARE(scroll->value(), 0);
    QVERIFY(std::abs(scroll->maximum() + pages->height() - (3 * PageHeight * pixelsPerPoint + 4 * Margin)) <= 3);
    // The first page is drawn: its frame's left edge is dark, the paper beside it white.
    const QImage picture = pages->grab().toImage();
    QVERIFY(darkest(picture,
                    QPoint(Margin + qRound(FrameLeft * pixelsPerPoint), Margin + qRound(400 * pixelsPerPoint))) < 100);
    QCOMPARE(darkest(picture, QPoint(Margin + qRound(Blank * pixelsPerPoint), Margin + qRound(400 * pixelsPerPoint))),
             255);
    // Hiding keeps the document.
    m_viewer->setViewerVisible(false);
    QVERIFY(m_viewer->isHidden());
    m_viewer->setViewerVisible(true);
    QCOMPARE(probe().pageCount(), 3);
}

void TestPdfViewer::documentsThatCannotBeShown_data() {
    QTest::addColumn<QString>("name");
    // Written into the file when not null; a null content leaves the file missing.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expectedNote");
    QTest::newRow("empty path") << QString() << QByteArray() << "No chart to show";
    QTest::newRow("missing file") << "gone.PDF" << QByteArray() << "Chart file not found: gone.PDF";
    QTest::newRow("empty file") << "empty.PDF" << QByteArray("") << "This chart cannot be shown: empty.PDF";
    QTest::newRow("garbage") << "bad.PDF" << QByteArray("%PDF-1.4\nthis is not a PDF at all\n")
                             << "This chart cannot be shown: bad.PDF";
}

void TestPdfViewer::documentsThatCannotBeShown() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedNote);
    const QString path = name.isEmpty() ? QString() : m_dir->filePath(name);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Over a document that was shown: it goes away.
    openAndSettle(m_threePages);
    m_viewer->openDocument(path);
    QCOMPARE(m_viewer->documentPath(), path);
    QCOMPARE(probe().pageCount(), 0);
    QLabel* note = label(*m_viewer, "note");
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), expectedNote);
    QCOMPARE(scrollBar(*m_viewer, Qt::Vertical)->maximum(), 0);
    // The note is one line at the top, above the pages.
    QVERIFY(inViewer(*m_viewer, note).bottom() < inViewer(*m_viewer, canvas(*m_viewer)).top());
    QVERIFY(note->height() < 2 * note->fontMetrics().height());
}

void TestPdfViewer::aGoodDocumentAfterABadOneClearsTheNote() {
    m_viewer->openDocument(m_dir->filePath(QStringLiteral("none.pdf")));
    QTRY_VERIFY(label(*m_viewer, "note")->isVisible());
    openAndSettle(m_threePages);
    QVERIFY(label(*m_viewer, "note")->isHidden());
    QCOMPARE(probe().pageCount(), 3);
}

void TestPdfViewer::zoomWithKeysWheelAndPinch() {
    openAndSettle(m_threePages);
    const qreal fitted = probe().zoom();
    QTest::keyClick(view(*m_viewer), Qt::Key_Plus);
    QVERIFY(!probe().fitsWidth());
    QCOMPARE(probe().zoom(), fitted * 1.25);
    QTest::keyClick(view(*m_viewer), Qt::Key_Minus);
    QTest::keyClick(view(*m_viewer), Qt::Key_Minus);
    QCOMPARE(probe().zoom(), fitted / 1.25);
    QTest::keyClick(view(*m_viewer), Qt::Key_0);
    QVERIFY(probe().fitsWidth());
    QTest::keyClick(view(*m_viewer), Qt::Key_Plus);
    QTest::keyClick(view(*m_viewer), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(probe().fitsWidth());

    // Ctrl+wheel zooms around the pointer: at the pages' left edge the view stays at the left, at
    // the right edge it follows the pointer right by a quarter of the width.
    QWidget* pages = canvas(*m_viewer);
    QScrollBar* across = scrollBar(*m_viewer, Qt::Horizontal);
    sendWheel(pages, QPointF(0, 100), {0, 120}, Qt::ControlModifier);
    QCOMPARE(probe().zoom(), fitted * 1.25);
    QCOMPARE(across->value(), 0);
    probe().fitWidth();
    sendWheel(pages, QPointF(pages->width() - 1, 100), {0, 120}, Qt::ControlModifier);
    QVERIFY(std::abs(across->value() - 0.25 * pages->width()) <= 3);
    sendWheel(pages, QPointF(pages->width() - 1, 100), {0, -120}, Qt::ControlModifier);
    QVERIFY(qFuzzyCompare(probe().zoom(), fitted));

    // A pinch of 20 % zooms by 1.2.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(100, 100),
                              QPointF(100, 100), pages->mapToGlobal(QPointF(100, 100)), 0.2, QPointF(), 0);
    QCoreApplication::sendEvent(pages, &pinch);
    QVERIFY(qFuzzyCompare(probe().zoom(), fitted * 1.2));
    // A new document never seen starts fitted to the width again.
    openAndSettle(m_onePage);
    QVERIFY(probe().fitsWidth());
}

void TestPdfViewer::zoomStaysWithinItsRange() {
    openAndSettle(m_onePage);
    for (int step = 0; step < 30; ++step) {
        probe().zoomIn();
    }
    QCOMPARE(probe().zoom(), 16.0);
    // Deep in, the pages are still drawn sharp, tile by tile, and the view settles.
    QTRY_VERIFY(probe().isSettled());
    for (int step = 0; step < 40; ++step) {
        probe().zoomOut();
    }
    QCOMPARE(probe().zoom(), 0.1);
    QTRY_VERIFY(probe().isSettled());
}

void TestPdfViewer::pageBarShowsPageAndZoom() {
    openAndSettle(m_threePages);
    auto* bar = m_viewer->findChild<QWidget*>(QStringLiteral("pageBar"));
    QLabel* page = label(*m_viewer, "pageLabel");
    QLabel* zoom = label(*m_viewer, "zoomLabel");
    QVERIFY(bar->isHidden());
    m_viewer->setNavigationBarVisible(true);
    QVERIFY(bar->isVisible());
    QCOMPARE(inViewer(*m_viewer, bar).top(), 0);
    QVERIFY(inViewer(*m_viewer, bar).bottom() < inViewer(*m_viewer, canvas(*m_viewer)).top());
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));
    QCOMPARE(zoom->text(), QStringLiteral("Fit width"));
    // Every button says what it does, to the eye and to assistive tools.
    for (const char* name :
         {"previousPage", "nextPage", "zoomOut", "zoomIn", "fitWidth", "rotate", "nightMode", "more"}) {
        QToolButton* control = button(*m_viewer, name);
        QVERIFY2(control && !control->toolTip().isEmpty() && !control->accessibleName().isEmpty(), name);
    }

    button(*m_viewer, "nextPage")->click();
    QCOMPARE(page->text(), QStringLiteral("Page 2 of 3"));
    QCOMPARE(probe().currentPage(), 1);
    button(*m_viewer, "previousPage")->click();
    QCOMPARE(probe().currentPage(), 0);
    QVERIFY(!button(*m_viewer, "previousPage")->isEnabled());
    // Scrolling to the end shows the last page's number.
    QScrollBar* scroll = scrollBar(*m_viewer, Qt::Vertical);
    scroll->setValue(scroll->maximum());
    QCOMPARE(page->text(), QStringLiteral("Page 3 of 3"));
    QVERIFY(!button(*m_viewer, "nextPage")->isEnabled());

    const qreal fitted = probe().zoom();
    button(*m_viewer, "zoomIn")->click();
    QCOMPARE(zoom->text(), QStringLiteral("%1 %").arg(qRound(fitted * 125)));
    // Fit page is in the bar's menu of what is used least.
    const QList<QAction*> more = button(*m_viewer, "more")->menu()->actions();
    const auto fitPage = std::find_if(more.cbegin(), more.cend(), [](const QAction* action) {
        return action->objectName() == QStringLiteral("fitPageAction");
    });
    QVERIFY(fitPage != more.cend());
    (*fitPage)->trigger();
    QCOMPARE(zoom->text(), QStringLiteral("Fit page"));
    // The whole page in sight: the page is as tall as the view less its margins.
    QVERIFY(std::abs(probe().zoom() * canvas(*m_viewer)->logicalDpiY() / 72 * PageHeight -
                     (canvas(*m_viewer)->height() - 2 * Margin)) < 1);
    button(*m_viewer, "fitWidth")->click();
    QCOMPARE(zoom->text(), QStringLiteral("Fit width"));
}

void TestPdfViewer::scrollBarsStayAboveTheClippedPart() {
    openAndSettle(m_threePages);
    QScrollBar* down = scrollBar(*m_viewer, Qt::Vertical);
    QScrollBar* across = scrollBar(*m_viewer, Qt::Horizontal);
    const int without = down->maximum();
    m_viewer->setBottomMargin(284);
    // What the container hides at the bottom is not part of the view: the scroll reaches 284 pixels
    // further, and both scroll bars end above the hidden part.
    QCOMPARE(down->maximum(), without + 284);
    QCOMPARE(inViewer(*m_viewer, down).bottom(), m_viewer->height() - 284 - 1);
    probe().zoomIn();
    QVERIFY(across->isVisible());
    QCOMPARE(inViewer(*m_viewer, across).bottom(), m_viewer->height() - 284 - 1);
    QVERIFY(inViewer(*m_viewer, canvas(*m_viewer)).bottom() < inViewer(*m_viewer, across).top());
}

void TestPdfViewer::dragWheelAndKeysMoveThePages() {
    openAndSettle(m_threePages);
    probe().zoomIn();
    probe().zoomIn();
    QWidget* pages = canvas(*m_viewer);
    QScrollBar* down = scrollBar(*m_viewer, Qt::Vertical);
    QScrollBar* across = scrollBar(*m_viewer, Qt::Horizontal);
    across->setValue(50);
    down->setValue(300);

    QCOMPARE(pages->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(pages, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(pages->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(pages, QPoint(180, 150));
    QTest::mouseMove(pages, QPoint(170, 120));
    QTest::mouseRelease(pages, Qt::LeftButton, {}, QPoint(170, 120));
    QCOMPARE(pages->cursor().shape(), Qt::OpenHandCursor);
    // The pages followed the pointer: 30 pixels left and 80 up.
    QCOMPARE(across->value(), 80);
    QCOMPARE(down->value(), 380);

    sendWheel(pages, QPointF(100, 100), {0, -120}, Qt::NoModifier);
    QCOMPARE(down->value(), 440);
    sendWheel(pages, QPointF(100, 100), {0, 120}, Qt::ShiftModifier);
    QCOMPARE(across->value(), 20);

    QTest::keyClick(view(*m_viewer), Qt::Key_Down);
    QCOMPARE(down->value(), 480);
    QTest::keyClick(view(*m_viewer), Qt::Key_Right);
    QCOMPARE(across->value(), 60);
    QTest::keyClick(view(*m_viewer), Qt::Key_PageDown);
    QCOMPARE(down->value(), 480 + pages->height() - 40);
    QTest::keyClick(view(*m_viewer), Qt::Key_End);
    QCOMPARE(down->value(), down->maximum());
    QCOMPARE(probe().currentPage(), 2);
    QTest::keyClick(view(*m_viewer), Qt::Key_Home);
    QCOMPARE(down->value(), 0);
    QCOMPARE(probe().currentPage(), 0);
}

void TestPdfViewer::nightModeDarkensEveryViewer() {
    QtPdfViewer other(m_session);
    other.resize(300, 300);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    openAndSettle(m_onePage);
    other.openDocument(m_threePages);
    QTRY_VERIFY(ChartViewProbe(&other).isSettled());
    QWidget* pages = canvas(*m_viewer);
    const qreal pixelsPerPoint = (pages->width() - 2 * Margin) / PageWidth;
    // Blank paper beside the frame, and the frame's left edge.
    const QPoint paper(Margin + qRound(Blank * pixelsPerPoint), Margin + qRound(400 * pixelsPerPoint));
    const QPoint ink(Margin + qRound(FrameLeft * pixelsPerPoint), Margin + qRound(400 * pixelsPerPoint));

    QTest::keyClick(view(*m_viewer), Qt::Key_N);
    QVERIFY(button(*m_viewer, "nightMode")->isChecked());
    QVERIFY(button(other, "nightMode")->isChecked());
    QTRY_VERIFY(probe().isSettled());
    QTRY_VERIFY(ChartViewProbe(&other).isSettled());
    QImage picture = pages->grab().toImage();
    QCOMPARE(qGray(picture.pixel(paper)), 0);
    QVERIFY(darkest(picture, ink) < 255);
    QVERIFY(qGray(picture.pixel(ink)) > 150);
    // The space around the page is dark too.
    const QPoint surround(Margin / 2, Margin + qRound(400 * pixelsPerPoint));
    QVERIFY(qGray(picture.pixel(surround)) < 48);
    QCOMPARE(qGray(canvas(other)->grab().toImage().pixel(Margin + 5, Margin + 5)), 0);

    // A chart opened later is dark too; the button turns day back for every viewer.
    openAndSettle(m_threePages);
    QCOMPARE(qGray(pages->grab().toImage().pixel(paper)), 0);
    button(other, "nightMode")->click();
    QVERIFY(!button(*m_viewer, "nightMode")->isChecked());
    QTRY_VERIFY(probe().isSettled());
    picture = pages->grab().toImage();
    QCOMPARE(qGray(picture.pixel(paper)), 255);
    QVERIFY(qGray(picture.pixel(surround)) > 100);
}

void TestPdfViewer::rotationTurnsThePages() {
    openAndSettle(m_onePage);
    QWidget* pages = canvas(*m_viewer);
    QCOMPARE(probe().rotation(), 0);
    QTest::keyClick(view(*m_viewer), Qt::Key_R);
    QCOMPARE(probe().rotation(), 90);
    QTRY_VERIFY(probe().isSettled());
    // Turned clockwise, the page lies across: 842 points wide. The frame's left edge now runs across
    // near the top, 50 points down, from 112 to 712 points.
    const qreal pixelsPerPoint = (pages->width() - 2 * Margin) / PageHeight;
    const QImage picture = pages->grab().toImage();
    QVERIFY(darkest(picture,
                    QPoint(Margin + qRound(500 * pixelsPerPoint), Margin + qRound(FrameLeft * pixelsPerPoint))) < 100);
    QCOMPARE(darkest(picture, QPoint(Margin + qRound(500 * pixelsPerPoint), Margin + qRound(Blank * pixelsPerPoint))),
             255);
    // The whole page is in sight: no scroll.
    QCOMPARE(scrollBar(*m_viewer, Qt::Vertical)->maximum(), 0);
    button(*m_viewer, "rotate")->click();
    button(*m_viewer, "rotate")->click();
    button(*m_viewer, "rotate")->click();
    QCOMPARE(probe().rotation(), 0);
}

void TestPdfViewer::thePlaceIsKeptAcrossHideShowAndReopen() {
    openAndSettle(m_threePages);
    probe().zoomIn();
    probe().zoomIn();
    probe().rotate();
    QScrollBar* down = scrollBar(*m_viewer, Qt::Vertical);
    QScrollBar* across = scrollBar(*m_viewer, Qt::Horizontal);
    down->setValue(down->maximum() / 2);
    across->setValue(across->maximum() / 2);
    QTRY_VERIFY(probe().isSettled());
    const int top = down->value();
    const int left = across->value();
    const int page = probe().currentPage();
    const qreal zoom = probe().zoom();
    QVERIFY(page > 0);

    // Hidden and shown again: the same place, drawn from pictures rendered anew.
    const quint64 rendered = probe().tilesRendered();
    m_viewer->hide();
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QTRY_VERIFY(probe().isSettled());
    QVERIFY(probe().tilesRendered() > rendered);
    QCOMPARE(down->value(), top);
    QCOMPARE(across->value(), left);

    // Another chart, then this one again: back where it was left.
    openAndSettle(m_onePage);
    QVERIFY(probe().fitsWidth());
    QCOMPARE(probe().rotation(), 0);
    openAndSettle(m_threePages);
    QCOMPARE(probe().zoom(), zoom);
    QCOMPARE(probe().rotation(), 90);
    QCOMPARE(probe().currentPage(), page);
    QCOMPARE(down->value(), top);
    QCOMPARE(across->value(), left);

    // Another viewer of the same run opens the chart at the same page and zoom.
    QtPdfViewer other(m_session);
    other.resize(505, 517);
    other.show();
    other.openDocument(m_threePages);
    QTRY_VERIFY(ChartViewProbe(&other).isSettled());
    QCOMPARE(ChartViewProbe(&other).zoom(), zoom);
    QCOMPARE(ChartViewProbe(&other).rotation(), 90);
    QCOMPARE(ChartViewProbe(&other).currentPage(), page);
}

void TestPdfViewer::pagesOfTwoSizesAreLaidOutAtTheirOwn() {
    // The viewer learns the second page's size only after it has shown the first.
    const QString chart = m_dir->filePath(QStringLiteral("two sizes.pdf"));
    writeTwoSizedPdf(chart);
    openAndSettle(chart);
    // Fitted to the wider page, 1191 points.
    QWidget* pages = canvas(*m_viewer);
    const qreal pixelsPerPoint = (pages->width() - 2 * Margin) / 1191.0;
    QScrollBar* down = scrollBar(*m_viewer, Qt::Vertical);
    QVERIFY(std::abs(down->maximum() + pages->height() - ((842 + 842) * pixelsPerPoint + 3 * Margin)) <= 3);

    // Left on the second page and opened again: the same place.
    down->setValue(down->maximum());
    QCOMPARE(probe().currentPage(), 1);
    const int top = down->value();
    openAndSettle(m_onePage);
    openAndSettle(chart);
    QCOMPARE(probe().currentPage(), 1);
    QCOMPARE(down->value(), top);
}

void TestPdfViewer::pageBarTakesTheDesktopThemesIcons() {
    // A theme whose zoom-in icon is plain red, and nothing else.
    const QString themes = m_dir->filePath(QStringLiteral("icons"));
    QVERIFY(QDir().mkpath(themes + QStringLiteral("/red/16x16")));
    QFile index(themes + QStringLiteral("/red/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Red\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(themes + QStringLiteral("/red/16x16/zoom-in.png")));
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes});
    QIcon::setThemeName(QStringLiteral("red"));

    // The theme is the one in use when the bar first shows.
    openAndSettle(m_onePage);
    m_viewer->setNavigationBarVisible(true);
    const QImage zoomIn = button(*m_viewer, "zoomIn")->icon().pixmap(16).toImage();
    const QImage rotate = button(*m_viewer, "rotate")->icon().pixmap(16).toImage();
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
    QCOMPARE(zoomIn.pixelColor(8, 8), QColor(Qt::red));
    // Where the theme has none, the view's own: drawn lines, not the theme's red.
    QVERIFY(!rotate.isNull());
    QVERIFY(rotate.pixelColor(1, 8) != QColor(Qt::red));
}

QTEST_MAIN(TestPdfViewer)
#include "test_pdf_viewer.moc"
