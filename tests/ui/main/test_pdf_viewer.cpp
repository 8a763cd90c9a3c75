// The chart viewer on QPdfView.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"

#include <QFile>
#include <QLabel>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

QPdfView* pdfView(QtPdfViewer& viewer) {
    return viewer.findChild<QPdfView*>();
}

QLabel* note(QtPdfViewer& viewer) {
    return viewer.findChild<QLabel*>(QStringLiteral("note"));
}

QLabel* pageLabel(QtPdfViewer& viewer) {
    return viewer.findChild<QLabel*>(QStringLiteral("pageLabel"));
}

// Pixels from the top of one page to the top of the next, all pages being alike and no bottom
// margin set: the same whether the pages are laid out or the space for them is kept.
int pagePitch(QtPdfViewer& viewer) {
    QPdfView* view = pdfView(viewer);
    const int documentHeight = view->verticalScrollBar()->maximum() + view->viewport()->height();
    return (documentHeight - 2 * view->documentMargins().top()) / viewer.pageCount();
}

void sendCtrlWheel(QtPdfViewer& viewer, int delta) {
    QWidget* viewport = pdfView(viewer)->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

} // namespace

class TestPdfViewer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void showsEveryPageFittedToTheWidth();
    void documentsThatCannotBeShown_data();
    void documentsThatCannotBeShown();
    void aGoodDocumentAfterABadOneClearsTheNote();
    void zoomWithKeysAndCtrlWheel();
    void pageBarShowsPageAndZoom();
    void bottomMarginLengthensTheScroll();
    void aLongDocumentShowsItsFirstPageWhereItStays();
    void aScrollBeforeTheLayoutIsKept();
    void pagingOrZoomingLaysOutAtOnce();
    void aShortDocumentRendersItsFirstPageFirstAndOnce();
    void aHiddenViewerRendersItsPagesAgainWhereItWas();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_threePages;
    QString m_fortyPages;
    std::unique_ptr<QtPdfViewer> m_viewer;
};

void TestPdfViewer::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_threePages = m_dir->filePath(QStringLiteral("three.pdf"));
    ProgramDir::writePdf(m_threePages, QStringLiteral("THREE"), 3);
    m_fortyPages = m_dir->filePath(QStringLiteral("forty.pdf"));
    ProgramDir::writePdf(m_fortyPages, QStringLiteral("FORTY"), 40);
    m_viewer = std::make_unique<QtPdfViewer>();
    m_viewer->resize(505, 517);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
}

void TestPdfViewer::showsEveryPageFittedToTheWidth() {
    m_viewer->openDocument(m_threePages);
    QCOMPARE(m_viewer->documentPath(), m_threePages);
    QCOMPARE(m_viewer->pageCount(), 3);
    QVERIFY(note(*m_viewer)->isHidden());
    QCOMPARE(pdfView(*m_viewer)->pageMode(), QPdfView::PageMode::MultiPage);
    QVERIFY(m_viewer->fitsWidth());
    // All three pages in one scroll: far more than one viewport high.
    QVERIFY(pdfView(*m_viewer)->verticalScrollBar()->maximum() > 2 * pdfView(*m_viewer)->viewport()->height());
    // Hiding keeps the document.
    m_viewer->setViewerVisible(false);
    QVERIFY(m_viewer->isHidden());
    m_viewer->setViewerVisible(true);
    QCOMPARE(m_viewer->pageCount(), 3);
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
    m_viewer->openDocument(m_threePages);
    m_viewer->openDocument(path);
    QCOMPARE(m_viewer->documentPath(), path);
    QCOMPARE(m_viewer->pageCount(), 0);
    QCOMPARE(pdfView(*m_viewer)->verticalScrollBar()->maximum(), 0);
    QVERIFY(note(*m_viewer)->isVisible());
    QCOMPARE(note(*m_viewer)->text(), expectedNote);
    // The note is one line at the top, above the pages.
    QVERIFY(note(*m_viewer)->geometry().bottom() < pdfView(*m_viewer)->geometry().top());
    QVERIFY(note(*m_viewer)->height() < 2 * note(*m_viewer)->fontMetrics().height());
}

void TestPdfViewer::aGoodDocumentAfterABadOneClearsTheNote() {
    m_viewer->openDocument(m_dir->filePath(QStringLiteral("none.pdf")));
    QVERIFY(note(*m_viewer)->isVisible());
    m_viewer->openDocument(m_threePages);
    QVERIFY(note(*m_viewer)->isHidden());
    QCOMPARE(m_viewer->pageCount(), 3);
}

void TestPdfViewer::zoomWithKeysAndCtrlWheel() {
    m_viewer->openDocument(m_threePages);
    QPdfView* view = pdfView(*m_viewer);
    view->setFocus();
    const qreal fitted = m_viewer->zoom();
    // A4 is 595 points wide; the view is about 480 pixels wide inside its margins and scroll bar.
    QVERIFY(fitted > 0.6 && fitted < 1.0);

    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(!m_viewer->fitsWidth());
    QCOMPARE(m_viewer->zoom(), fitted * 1.25);
    QTest::keyClick(view, Qt::Key_Minus);
    QTest::keyClick(view, Qt::Key_Minus);
    QCOMPARE(m_viewer->zoom(), fitted / 1.25);
    QTest::keyClick(view, Qt::Key_0);
    QVERIFY(m_viewer->fitsWidth());

    sendCtrlWheel(*m_viewer, 120);
    QCOMPARE(m_viewer->zoom(), fitted * 1.25);
    sendCtrlWheel(*m_viewer, -120);
    QCOMPARE(m_viewer->zoom(), fitted);
    // Without Ctrl the wheel scrolls and leaves the zoom alone.
    const int top = view->verticalScrollBar()->value();
    QWheelEvent plain(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &plain);
    QVERIFY(view->verticalScrollBar()->value() > top);
    QCOMPARE(m_viewer->zoom(), fitted);
    // A new document starts fitted to the width again.
    QTest::keyClick(view, Qt::Key_Plus);
    m_viewer->openDocument(m_threePages);
    QVERIFY(m_viewer->fitsWidth());
}

void TestPdfViewer::pageBarShowsPageAndZoom() {
    m_viewer->openDocument(m_threePages);
    auto* bar = m_viewer->findChild<QWidget*>(QStringLiteral("pageBar"));
    auto* page = m_viewer->findChild<QLabel*>(QStringLiteral("pageLabel"));
    auto* zoom = m_viewer->findChild<QLabel*>(QStringLiteral("zoomLabel"));
    QVERIFY(bar->isHidden());
    m_viewer->setNavigationBarVisible(true);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->geometry().bottom() < pdfView(*m_viewer)->geometry().top());
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));
    QCOMPARE(zoom->text(), QStringLiteral("Fit width"));

    QToolButton* next = nullptr;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (button->toolTip() == QStringLiteral("Next page")) {
            next = button;
        }
    }
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE(page->text(), QStringLiteral("Page 2 of 3"));
    QCOMPARE(m_viewer->currentPage(), 1);
    // Scrolling to the end shows the last page's number.
    pdfView(*m_viewer)->verticalScrollBar()->setValue(pdfView(*m_viewer)->verticalScrollBar()->maximum());
    QTRY_COMPARE(page->text(), QStringLiteral("Page 3 of 3"));

    const qreal fitted = m_viewer->zoom();
    QTest::keyClick(pdfView(*m_viewer), Qt::Key_Plus);
    QCOMPARE(zoom->text(), QStringLiteral("%1 %").arg(qRound(fitted * 125)));
}

void TestPdfViewer::bottomMarginLengthensTheScroll() {
    m_viewer->openDocument(m_threePages);
    QScrollBar* scroll = pdfView(*m_viewer)->verticalScrollBar();
    const int without = scroll->maximum();
    m_viewer->setBottomMargin(284);
    QCOMPARE(scroll->maximum(), without + 284);
}

void TestPdfViewer::aLongDocumentShowsItsFirstPageWhereItStays() {
    QPdfView* view = pdfView(*m_viewer);
    QImage alone;
    QImage laidOut;
    int scrollLength = 0;
    // The first page as drawn as soon as it comes, and as drawn right after the other pages are laid
    // out, before anything could be rendered again.
    connect(view->findChild<QPdfPageRenderer*>(), &QPdfPageRenderer::pageRendered, m_viewer.get(), [&](int page) {
        if (page == 0 && m_viewer->isLayingOut()) {
            alone = view->viewport()->grab().toImage();
            scrollLength = view->verticalScrollBar()->maximum();
        }
    });
    connect(
        view, &QPdfView::pageModeChanged, m_viewer.get(),
        [&] {
            if (laidOut.isNull() && !m_viewer->isLayingOut()) {
                laidOut = view->viewport()->grab().toImage();
            }
        },
        Qt::QueuedConnection);

    m_viewer->openDocument(m_fortyPages);
    QVERIFY(m_viewer->isLayingOut());
    QCOMPARE(m_viewer->pageCount(), 40);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QTRY_VERIFY(!laidOut.isNull());
    QVERIFY(!alone.isNull());
    // Not moved, not scaled, not blank for a moment; the scroll was as long as it is now.
    QCOMPARE(laidOut, alone);
    QCOMPARE(view->verticalScrollBar()->maximum(), scrollLength);
    QCOMPARE(view->pageMode(), QPdfView::PageMode::MultiPage);
}

void TestPdfViewer::aScrollBeforeTheLayoutIsKept() {
    m_viewer->setNavigationBarVisible(true);
    m_viewer->openDocument(m_fortyPages);
    // The view shows its scroll bar, narrowing the pages, on the next pass of the event loop.
    QScrollBar* scroll = pdfView(*m_viewer)->verticalScrollBar();
    QVERIFY(QTest::qWaitFor([scroll] { return scroll->isVisible(); }));
    QVERIFY(m_viewer->isLayingOut());
    QCOMPARE(pageLabel(*m_viewer)->text(), QStringLiteral("Page 1 of 40"));
    // Down to the middle of the eleventh page.
    const int pitch = pagePitch(*m_viewer);
    const int middleOfEleventh = 10 * pitch + pitch / 2;
    scroll->setValue(middleOfEleventh);
    QTRY_VERIFY(!m_viewer->isLayingOut());
    QCOMPARE(pagePitch(*m_viewer), pitch);
    QCOMPARE(scroll->value(), middleOfEleventh);
    QCOMPARE(m_viewer->currentPage(), 10);
    QCOMPARE(pageLabel(*m_viewer)->text(), QStringLiteral("Page 11 of 40"));
    scroll->setValue(scroll->maximum());
    QTRY_COMPARE(pageLabel(*m_viewer)->text(), QStringLiteral("Page 40 of 40"));
}

void TestPdfViewer::pagingOrZoomingLaysOutAtOnce() {
    QPdfView* view = pdfView(*m_viewer);
    m_viewer->openDocument(m_fortyPages);
    m_viewer->setNavigationBarVisible(true);
    QToolButton* next = nullptr;
    for (QToolButton* button : m_viewer->findChildren<QToolButton*>()) {
        if (button->toolTip() == QStringLiteral("Next page")) {
            next = button;
        }
    }
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(!m_viewer->isLayingOut());
    QCOMPARE(m_viewer->currentPage(), 1);
    QCOMPARE(view->verticalScrollBar()->value(), view->documentMargins().top() + pagePitch(*m_viewer));

    m_viewer->openDocument(m_fortyPages);
    const qreal fitted = m_viewer->zoom();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(!m_viewer->isLayingOut());
    QCOMPARE(m_viewer->zoom(), fitted * 1.25);
    QCOMPARE(view->pageMode(), QPdfView::PageMode::MultiPage);
}

void TestPdfViewer::aShortDocumentRendersItsFirstPageFirstAndOnce() {
    // Tall enough for the first two pages.
    m_viewer->resize(505, 1100);
    QSignalSpy rendered(pdfView(*m_viewer)->findChild<QPdfPageRenderer*>(), &QPdfPageRenderer::pageRendered);
    m_viewer->openDocument(m_threePages);
    QTRY_COMPARE(rendered.count(), 2);
    // Time for a second picture of the first page, were the view's own request not the same.
    QTest::qWait(200);
    QCOMPARE(rendered.count(), 2);
    // The view asks for the pages in sight in the order of a hash, which changes from run to run.
    QCOMPARE(rendered.at(0).at(0).toInt(), 0);
    QCOMPARE(rendered.at(1).at(0).toInt(), 1);
}

void TestPdfViewer::aHiddenViewerRendersItsPagesAgainWhereItWas() {
    QPdfView* view = pdfView(*m_viewer);
    QSignalSpy rendered(view->findChild<QPdfPageRenderer*>(), &QPdfPageRenderer::pageRendered);
    m_viewer->openDocument(m_threePages);
    QTRY_VERIFY(!rendered.isEmpty());
    QScrollBar* scroll = view->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    QTRY_VERIFY(std::any_of(rendered.cbegin(), rendered.cend(),
                            [](const QList<QVariant>& signal) { return signal.at(0).toInt() == 2; }));
    const int bottom = scroll->value();
    QTest::qWait(100);
    rendered.clear();

    m_viewer->hide();
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    // Shown again, the last page is drawn from a new picture, and the scroll is where it was.
    QTRY_VERIFY(std::any_of(rendered.cbegin(), rendered.cend(),
                            [](const QList<QVariant>& signal) { return signal.at(0).toInt() == 2; }));
    QCOMPARE(scroll->value(), bottom);
    QCOMPARE(m_viewer->pageCount(), 3);
}

QTEST_MAIN(TestPdfViewer)
#include "test_pdf_viewer.moc"
