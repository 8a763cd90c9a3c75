#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOption>
#include <QtTest>

namespace {

bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage arrows(QStyle::StandardPixmap which, Qt::LayoutDirection direction) {
    QStyleOption option;
    option.direction = direction;
    option.palette = QApplication::palette();
    return QApplication::style()->standardIcon(which, &option).pixmap(16, 16).toImage();
}

int inkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return inked;
}

} // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT

private slots:
    // A menu bar asks the style for its extension button's arrows when it is made. Stock styles
    // read them from picture files, which loads every image plugin Qt has.
    // The widest chart option, "AERODROME CHART" in Arial 9.75 pt bold on a button 2295 twips
    // (153 pixels) wide, shows its whole caption beside the round mark.
    void theWidestOptionCaptionFitsItsButton() {
        ProgramStyle::install();
        QRadioButton option(QStringLiteral("AERODROME CHART"));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        option.setFont(font);
        option.resize(153, 16);
        QStyleOptionButton styleOption;
        styleOption.initFrom(&option);
        const QRect text = option.style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, &option);
        QVERIFY2(option.fontMetrics().horizontalAdvance(option.text()) <= text.width(),
                 qPrintable(QString::number(text.width())));
    }

    void aMenuBarIsMadeWithoutImagePlugins() {
        QVERIFY(!imagePluginLoaded());
        ProgramStyle::install();
        QVERIFY(qobject_cast<ProgramStyle*>(QApplication::style()));
        QMenuBar bar;
        bar.addMenu(QStringLiteral("Apps"));
        QVERIFY(!imagePluginLoaded());
    }

    void extensionArrowsPointWhereTheItemsAre() {
        ProgramStyle::install();
        const QImage right = arrows(QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight);
        const QImage left = arrows(QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft);
        const QImage down = arrows(QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight);
        for (const QImage& image : {right, left, down}) {
            QCOMPARE(image.size(), QSize(16, 16));
            QVERIFY(inkedPixels(image) > 16);
        }
        QCOMPARE(left, right.mirrored(true, false));
        QCOMPARE(down, right.transformed(QTransform().rotate(90)));
    }
};

QTEST_MAIN(TestProgramStyle)
#include "test_program_style.moc"
