// Screenshots of the main window on a real X server, saved for a person to look at:
// Start, Found with a chart, Not found, Info shown, and Start with the line a Wayland session adds. Each is checked for
// content where the state shows something.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Distinct colours in a part of the image; a blank area has one or two.
int colourCount(const QImage& image, const QRect& area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// Pixels close to a colour in a part of the image.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                60) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

class TestFrmMainScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void screenshots();
    void noticeUnderTheControls();

private:
    // The window as the X server shows it once `shows` holds for it (or after five seconds),
    // saved as frmMain-<state>.png.
    QImage shoot(FrmMain& window, const QString& state, const std::function<bool(const QImage&)>& shows);
    QRect area(FrmMain& window, const QString& objectName);
};

void TestFrmMainScreens::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QSKIP("needs an X server (run under xvfb-run -a)");
    }
    QVERIFY(QDir().mkpath(QStringLiteral(SKYFOLIO_SCREENSHOTS)));
}

QImage TestFrmMainScreens::shoot(FrmMain& window, const QString& state,
                                 const std::function<bool(const QImage&)>& shows) {
    // The X server draws what the last step changed some time after it.
    QImage image;
    QElapsedTimer clock;
    clock.start();
    do {
        QTest::qWait(20);
        image = window.screen()->grabWindow(window.winId()).toImage();
    } while (!shows(image) && clock.elapsed() < 5000);
    const QString file = QStringLiteral(SKYFOLIO_SCREENSHOTS "/frmMain-%1.png").arg(state);
    if (!image.save(file)) {
        qWarning("cannot save %s", qPrintable(file));
    }
    qInfo("saved %s", qPrintable(file));
    return image;
}

QRect TestFrmMainScreens::area(FrmMain& window, const QString& objectName) {
    QWidget* w = window.findChild<QWidget*>(objectName);
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()).intersected(window.rect());
}

void TestFrmMainScreens::screenshots() {
    MainWindowFixture f;
    FrmMain& window = f.window();
    f.showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto startShows = [&](const QImage& image) {
        // Nothing typed yet: the entry box holds its background and at most the text cursor.
        return colourCount(image, area(window, "Image2")) > 50 && colourCount(image, area(window, "Image3")) > 50 &&
               colourCount(image, area(window, "Frame3")) > 20 &&
               colourCount(image, area(window, "txtIcao").adjusted(4, 4, -4, -4)) <= 2;
    };
    const QImage start = shoot(window, QStringLiteral("start"), startShows);
    QCOMPARE(start.size(), QSize(868, 653));
    QVERIFY(startShows(start));

    f.lookUp(QStringLiteral("LIRF"));
    f.choose(1);
    // The chart is rendered in the background: wait for dark text and lines on the page.
    const QRect chart = area(window, "openPDF");
    const auto foundShows = [&](const QImage& image) {
        return pixelsNear(image, chart, Qt::black) > 200 && pixelsNear(image, chart, QColor(0, 90, 170)) > 1000 &&
               pixelsNear(image, area(window, "lblRwy_1"), Qt::black) > 50 &&
               pixelsNear(image, area(window, "lblRwy_30"), Qt::black) > 20 &&
               colourCount(image, area(window, "Frame6")) > 10;
    };
    QVERIFY(foundShows(shoot(window, QStringLiteral("found-with-chart"), foundShows)));

    // The longest chart message under the options.
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("LSZH"));
    f.choose(6);
    const auto missingShows = [&](const QImage& image) {
        return pixelsNear(image, area(window, "lblRwy_174"), Qt::black) > 200;
    };
    QVERIFY(missingShows(shoot(window, QStringLiteral("chart-missing"), missingShows)));

    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("ZZZZ"));
    // The data panel is shown, its slots empty.
    const auto notFoundShows = [&](const QImage& image) {
        return pixelsNear(image, area(window, "lblRwy_1"), Qt::black) > 100 &&
               colourCount(image, area(window, "lblRwy_30").adjusted(2, 2, -2, -2)) == 1;
    };
    QVERIFY(notFoundShows(shoot(window, QStringLiteral("not-found"), notFoundShows)));

    QTest::mouseClick(f.button(QStringLiteral("cmdInfo")), Qt::LeftButton);
    const QRect about = area(window, "Label6_0");
    const auto infoShows = [&](const QImage& image) {
        return pixelsNear(image, about, QColor(255, 255, 0)) > about.width() * about.height() / 2 &&
               pixelsNear(image, about, Qt::black) > 1000 &&
               pixelsNear(image, area(window, "Label4_1"), QColor(0, 0, 192)) > 100;
    };
    QVERIFY(infoShows(shoot(window, QStringLiteral("info"), infoShows)));
}

void TestFrmMainScreens::noticeUnderTheControls() {
    MainWindowFixture f(0, QString(),
                        QStringLiteral("Natively on Wayland the in-flight window cannot stay above other windows: that "
                                       "needs XWayland (start Skyfolio with QT_QPA_PLATFORM=xcb)."));
    FrmMain& window = f.window();
    f.showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect line = area(window, "sessionNotice");
    QCOMPARE(line.top(), 653);
    // Text on a plain strip, whatever of the pictures reaches below the table's area.
    const QColor strip =
        window.findChild<QWidget*>(QStringLiteral("sessionNotice"))->palette().color(QPalette::ToolTipBase);
    const auto noticeShows = [&](const QImage& image) {
        return colourCount(image, area(window, "Image2")) > 50 && pixelsNear(image, line, Qt::black) > 100 &&
               pixelsNear(image, line, strip) > line.width() * line.height() * 3 / 4;
    };
    const QImage start = shoot(window, QStringLiteral("start-wayland-notice"), noticeShows);
    QCOMPARE(start.size(), QSize(868, 653 + line.height()));
    QVERIFY(noticeShows(start));
}

QTEST_MAIN(TestFrmMainScreens)
#include "test_frmmain_screens.moc"
