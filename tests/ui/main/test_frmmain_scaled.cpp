// The main window on a desktop scaled to 150 % (QT_SCALE_FACTOR=1.5), on a real X server: as the
// X server itself reports it (xwininfo), the window is 1302 x 980 pixels and centred on the screen,
// and its layout and texts are those of 100 %, every rectangle one and a half times as large.
#include "MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

namespace {

// What xwininfo says of a window: its top-left corner on the screen and its size, in the X
// server's own pixels.
QRect xGeometry(const QStringList& which) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), which);
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0) {
        return {};
    }
    const QString out = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const auto field = [&out](const char* name) {
        const QRegularExpression line(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return line.match(out).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

QRect xGeometry(const QWidget& window) {
    return xGeometry({QStringLiteral("-id"), QString::number(window.winId())});
}

// The controls whose one-line text is wider than the room they give it.
QStringList cutTexts(const QWidget& window) {
    QStringList cut;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && !label->text().isEmpty() && label->sizeHint().width() > label->width()) {
            cut << label->objectName();
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            // The text's room is what the round mark and its spacing leave.
            QStyleOptionButton styleOption;
            styleOption.initFrom(option);
            const QRect room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
            if (option->fontMetrics().horizontalAdvance(option->text()) > room.width()) {
                cut << option->objectName();
            }
        }
    }
    return cut;
}

// Pixels darker than mid-grey in a part of the image.
int darkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestFrmMainScaled : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeAndPlaceOnTheScreen();
    void layoutAndTextsHold();
};

void TestFrmMainScaled::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server (run under xvfb-run -a)");
    }
    QCOMPARE(qApp->devicePixelRatio(), 1.5);
}

void TestFrmMainScaled::sizeAndPlaceOnTheScreen() {
    MainWindowFixture f;
    f.showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));

    // 868 x 653 pixels at 100 %.
    QTRY_COMPARE(xGeometry(f.window()).size(), QSize(1302, 980));
    const QRect screen = xGeometry({QStringLiteral("-root")});
    QVERIFY(screen.isValid());
    const QRect window = xGeometry(f.window());
    // Centred, or overhanging a smaller screen's top-left corner by half the difference.
    QVERIFY2(qAbs(window.left() - (screen.width() - 1302) / 2.0) <= 1.5, qPrintable(QString::number(window.left())));
    QVERIFY2(qAbs(window.top() - (screen.height() - 980) / 2.0) <= 1.5, qPrintable(QString::number(window.top())));
}

void TestFrmMainScaled::layoutAndTextsHold() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(4);
    QTest::mouseClick(f.button(QStringLiteral("cmdInfo")), Qt::LeftButton);

    // Rectangles in the window's own pixels at 100 % (15 twips to the pixel) stay as they are.
    QCOMPARE(f.widget(QStringLiteral("Frame5"))->geometry(), QRect(360, 0, 513, 705));
    QCOMPARE(f.widget(QStringLiteral("Frame3"))->geometry(), QRect(0, 576, 361, 81));
    QCOMPARE(f.widget(QStringLiteral("lblRwy_174"))->geometry(), QRect(16, 96, 473, 33));
    QCOMPARE(f.widget(QStringLiteral("Label4_1"))->geometry(), QRect(152, 192, 241, 25));
    QCOMPARE(cutTexts(f.window()), QStringList());

    // On the screen each is one and a half times as large: the airport's name (slot 1 at 16, 104,
    // 337 x 25 in Frame1) and the missing chart's message (slot 174) show their text there.
    const QImage image = f.window().screen()->grabWindow(f.window().winId()).toImage();
    QCOMPARE(image.size(), QSize(1302, 980));
    QTRY_VERIFY(darkPixels(f.window().screen()->grabWindow(f.window().winId()).toImage(), QRect(24, 156, 505, 37)) >
                100);
    const QPoint message = f.widget(QStringLiteral("lblRwy_174"))->mapTo(&f.window(), QPoint(0, 0));
    QCOMPARE(message, QPoint(376, 96));
    QVERIFY(darkPixels(image, QRect(564, 144, 709, 49)) > 200);
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestFrmMainScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_frmmain_scaled.moc"
