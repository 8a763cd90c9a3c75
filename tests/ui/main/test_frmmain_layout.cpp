// The layout table of the main window, and the window built from it.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "ui/Twips.h"
#include "ui/main/FrmMainLayout.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

using FrmMainLayout::ControlSpec;
using FrmMainLayout::Kind;

class TestFrmMainLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void namesAndTabIndexesAreUnique();
    void everySlotOnceInItsFrame();
    void everyWidgetWhereItsRowSaysAt96Dpi();
    void keyRectanglesInPixels_data();
    void keyRectanglesInPixels();
    void panelsStackInOrder();
    void focusFollowsAscendingTabIndex();
    void oddTextsStandAsWritten();
    void fontsAndColours();
    void facesMissingAreNamedByTheirSubstitute_data();
    void facesMissingAreNamedByTheirSubstitute();
    void accessibleNamesAndDescriptions();
    void mailLabelHasItsOwnCursor();
    void viewerScrollsPastTheClippedPart();
    void noticeIsALineUnderTheControls();
};

// Every pixel expectation below assumes 96 dpi, where one pixel is 1440 / 96 = 15 twips.
void TestFrmMainLayout::initTestCase() {
    QCOMPARE(Twips::screenDpi(), 96.0);
}

void TestFrmMainLayout::namesAndTabIndexesAreUnique() {
    QSet<QString> names;
    QSet<int> tabIndexes;
    // A negative tab index means the control takes no tab position, and it is left out of the
    // uniqueness check.
    for (const ControlSpec& row : FrmMainLayout::controls()) {
        QVERIFY2(!names.contains(row.objectName()), qPrintable(row.objectName()));
        names.insert(row.objectName());
        if (row.tabIndex >= 0) {
            QVERIFY2(!tabIndexes.contains(row.tabIndex), qPrintable(row.objectName()));
            tabIndexes.insert(row.tabIndex);
        }
        // A container must already have been seen, so a frame's row comes before every row placed
        // inside it.
        if (row.container) {
            QVERIFY2(names.contains(QString::fromLatin1(row.container)), "container after its control");
        }
    }
}

void TestFrmMainLayout::everySlotOnceInItsFrame() {
    QMap<QString, int> perFrame;
    int hiddenInFrame4 = 0;
    // Slots are numbered from 0 to Slots::Count - 1 and each must have exactly one row of kind
    // Slot.
    for (int n = 0; n < Slots::Count; ++n) {
        const ControlSpec* row = FrmMainLayout::find(QStringLiteral("lblRwy_%1").arg(n));
        QVERIFY2(row, qPrintable(QString::number(n)));
        QCOMPARE(row->kind, Kind::Slot);
        ++perFrame[QString::fromLatin1(row->container)];
        // A hidden slot is either 174 in Frame6 or lies in Frame4 at or beyond the frame's right
        // edge, where the frame clips it even if shown.
        if (!row->visible) {
            QCOMPARE(QString::fromLatin1(row->container),
                     n == 174 ? QStringLiteral("Frame6") : QStringLiteral("Frame4"));
            if (n != 174) {
                ++hiddenInFrame4;
                // Beyond Frame4's right edge.
                QVERIFY(row->left >= FrmMainLayout::find(QStringLiteral("Frame4"))->width);
            }
        }
    }
    // Numbering stops at 174, and the four counts below add up to 2 + 98 + 74 + 1 = 175.
    QVERIFY(!FrmMainLayout::find(QStringLiteral("lblRwy_175")));
    QCOMPARE(perFrame.value("Frame1"), 2);
    QCOMPARE(perFrame.value("Frame2"), 98);
    QCOMPARE(perFrame.value("Frame4"), 2 + 14 * 4 + 16);
    QCOMPARE(perFrame.value("Frame6"), 1);
    QCOMPARE(hiddenInFrame4, 16);
}

void TestFrmMainLayout::everyWidgetWhereItsRowSaysAt96Dpi() {
    MainWindowFixture f;
    QCOMPARE(f.window().size(), QSize(868, 653));
    // Equal minimum and maximum sizes fix the window at 868 x 653.
    QCOMPARE(f.window().minimumSize(), f.window().maximumSize());
    for (const ControlSpec& row : FrmMainLayout::controls()) {
        QWidget* w = f.widget(row.objectName());
        // Each twip value is divided by 15 and rounded, so a top of 2040 twips gives 136 pixels
        // and 13020 twips of width give 868.
        const QRect expected(qRound(row.left / 15.0), qRound(row.top / 15.0), qRound(row.width / 15.0),
                             qRound(row.height / 15.0));
        QVERIFY2(w->geometry() == expected, qPrintable(row.objectName()));
        // A row without a container belongs directly to the window.
        QCOMPARE(w->parentWidget(), row.container ? f.widget(QString::fromLatin1(row.container)) : &f.window());
    }
}

void TestFrmMainLayout::keyRectanglesInPixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    // Rectangles stand as the table gives them, not clipped to the window. Frame4 begins at x =
    // -8, and Frame5 ends at x = 873 and y = 705, past the 868 x 653 window.
    QTest::newRow("Frame4 starts left of the window") << "Frame4" << QRect(-8, 136, 369, 441);
    QTest::newRow("Frame5 reaches past right and bottom") << "Frame5" << QRect(360, 0, 513, 705);
    QTest::newRow("Frame3 reaches past the bottom") << "Frame3" << QRect(0, 576, 361, 81);
    // openPDF is 801 pixels tall, against Picture1's 553, so part of it lies outside the window.
    QTest::newRow("openPDF taller than Picture1") << "openPDF" << QRect(0, 0, 505, 801);
    QTest::newRow("Picture1") << "Picture1" << QRect(0, 136, 513, 553);
    QTest::newRow("slot 174 under the options") << "lblRwy_174" << QRect(16, 96, 473, 33);
    QTest::newRow("runway 14 ILS course") << "lblRwy_167" << QRect(272, 408, 81, 25);
    QTest::newRow("e-mail label over the about text") << "Label4_1" << QRect(152, 192, 241, 25);
}

void TestFrmMainLayout::keyRectanglesInPixels() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    MainWindowFixture f;
    QCOMPARE(f.widget(name)->geometry(), pixels);
}

void TestFrmMainLayout::panelsStackInOrder() {
    MainWindowFixture f;
    QStringList bottomToTop;
    // A parent's children list follows the stacking order of its child widgets, bottom first. This
    // lists the window's panels from back to front, and top-level windows are skipped.
    for (QObject* child : f.window().children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
            bottomToTop << w->objectName();
        }
    }
    // Frame4 lies above Frame5, the info panel above both, and Frame6 with the chart message on
    // top.
    QCOMPARE(bottomToTop,
             QStringList({"Image2", "Frame1", "Frame2", "Frame3", "Frame5", "Frame4", "fraUscita", "Frame6"}));
    // Inside the panels: Picture1 over Image1(2), the e-mail label over the about text.
    const QObjectList chartPanel = f.widget(QStringLiteral("Frame5"))->children();
    QVERIFY(chartPanel.indexOf(f.widget(QStringLiteral("Picture1"))) >
            chartPanel.indexOf(f.widget(QStringLiteral("Image1_2"))));
    const QObjectList info = f.widget(QStringLiteral("fraUscita"))->children();
    QVERIFY(info.indexOf(f.widget(QStringLiteral("Label4_1"))) > info.indexOf(f.widget(QStringLiteral("Label6_0"))));
}

void TestFrmMainLayout::focusFollowsAscendingTabIndex() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    QTest::mouseClick(f.button(QStringLiteral("cmdInfo")), Qt::LeftButton);
    // Walk the whole focus chain once and keep the controls of the table that take Tab.
    QStringList order;
    QWidget* w = &f.window();
    // The walk starts at the window and stops on returning to it, so each widget in the chain is
    // visited once.
    do {
        w = w->nextInFocusChain();
        const ControlSpec* row = FrmMainLayout::find(w->objectName());
        // Widgets that are not rows of the table, and controls that take no Tab focus, are
        // dropped.
        if (row && (w->focusPolicy() & Qt::TabFocus)) {
            order << w->objectName();
        }
    } while (w != &f.window());
    // The option buttons follow their tab indices, not their numbers: 5, 4, 3, 0, 2, 1, 6.
    QCOMPARE(order, QStringList({"cmdElabora", "txtIcao", "cmdInfo", "cmdExit", "cmdStampa", "cmdClean", "Option1_5",
                                 "Option1_4", "Option1_3", "Option1_0", "Option1_2", "Option1_1", "Option1_6",
                                 "Picture1", "openPDF", "cmdLink", "Command2"}));
    int previous = -1;
    for (const QString& name : order) {
        // Tab indices must rise strictly along the chain.
        QVERIFY(FrmMainLayout::find(name)->tabIndex > previous);
        previous = FrmMainLayout::find(name)->tabIndex;
    }
}

void TestFrmMainLayout::oddTextsStandAsWritten() {
    MainWindowFixture f;
    // Reads a group box's title, a button's text, or otherwise a label's text.
    const auto text = [&f](const char* name) {
        QWidget* w = f.widget(QString::fromLatin1(name));
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            return box->title();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            return button->text();
        }
        return static_cast<QLabel*>(w)->text();
    };
    QCOMPARE(f.window().windowTitle(), QStringLiteral("SKYFOLIO VERS. 5.0 - THE AERONAUTICAL CHARTS ALWAYS WITH YOU"));
    // Trailing and doubled spaces and the spelling are compared character for character.
    QCOMPARE(text("Frame1"), QStringLiteral("SELECT AIRPORT "));
    QCOMPARE(text("Label7"), QStringLiteral("LENGHT RWY"));
    QCOMPARE(text("Label8"), QStringLiteral("RWY  N."));
    QCOMPARE(text("Label6_1"), QStringLiteral("     ILS      FREQ"));
    QCOMPARE(text("Option1_0"), QStringLiteral("AERODROME  DATA"));
    QCOMPARE(text("Option1_6"), QStringLiteral("LOCAL RESTRICTIONS"));
    QCOMPARE(text("cmdLink"), QStringLiteral("&Link to FS"));
    QCOMPARE(text("Command2"), QStringLiteral("&Exit"));
    QCOMPARE(text("Label3_1"), f.window().windowTitle());
    const QString about = text("Label6_0");
    QVERIFY(about.startsWith(QStringLiteral("Skyfolio VERSION 5.0  is a new \u2018stand-alone\u2019 Windows utility")));
    // The about text keeps a run of 53 spaces between the two sentences.
    QVERIFY(about.contains(QStringLiteral("send an Email to:") + QString(53, u' ') + QStringLiteral("Skyfolio is")));
    QVERIFY(about.endsWith(
        QStringLiteral("\u2018Full Screen\u2019 mode, only when the simulator is being run within Windows.")));
    QCOMPARE(f.widget(QStringLiteral("cmdLink"))->toolTip(), QStringLiteral("Link to FS9"));
    QCOMPARE(f.widget(QStringLiteral("Command2"))->toolTip(), QStringLiteral("Exit application"));
    QCOMPARE(f.widget(QStringLiteral("txtIcao"))->toolTip(), QStringLiteral("Icao Code Airport"));
}

void TestFrmMainLayout::facesMissingAreNamedByTheirSubstitute_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("drawn");
    // The test desktop has the Liberation fonts and none of the faces the layout names.
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Arial, in another case") << "arial"
                                            << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("an installed face stays") << "Liberation Serif"
                                             << "Liberation Serif";
    QTest::newRow("a face with no substitute") << "No Such Face"
                                               << "No Such Face";
}

void TestFrmMainLayout::facesMissingAreNamedByTheirSubstitute() {
    QFETCH(QString, face);
    QFETCH(QString, drawn);
    // The face is passed as Latin-1 bytes. A missing face is matched to its substitute regardless
    // of case, an installed face maps to itself, and a face with no substitute comes back
    // unchanged.
    QCOMPARE(FrmMainLayout::drawnFace(face.toLatin1().constData()), drawn);
}

void TestFrmMainLayout::fontsAndColours() {
    MainWindowFixture f;
    const auto font = [&f](const char* name) { return f.widget(QString::fromLatin1(name))->font(); };
    // "MS Sans Serif" is drawn with Liberation Sans, not with a wider fallback.
    QCOMPARE(QFontInfo(font("Frame1")).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(font("lblRwy_1")).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(font("Label1")).family(), QStringLiteral("Liberation Serif"));
    // Slot text is bold at 14.25 points, while the chart message in slot 174 is larger at 18.
    QCOMPARE(font("lblRwy_1").pointSizeF(), 14.25);
    QVERIFY(font("lblRwy_1").bold());
    QCOMPARE(font("lblRwy_174").pointSizeF(), 18.0);
    QCOMPARE(font("Frame3").pointSizeF(), 8.25);
    QVERIFY(font("Label4_1").underline());
    // The buttons keep the default font, not their panel's bold caption font.
    QCOMPARE(font("cmdExit").pointSizeF(), 8.25);
    QVERIFY(!font("cmdExit").bold());

    const auto back = [&f](const char* name) {
        QWidget* w = f.widget(QString::fromLatin1(name));
        // Returns an invalid colour when the widget does not fill its background, so each
        // comparison also checks that filling is on.
        return w->autoFillBackground() ? w->palette().color(QPalette::Window) : QColor();
    };
    QCOMPARE(f.window().palette().color(QPalette::Window), QColor(128, 128, 255));
    QCOMPARE(back("Label2"), QColor(128, 128, 255));
    QCOMPARE(back("Label6_0"), QColor(255, 255, 0));
    QCOMPARE(back("Label4_1"), QColor(255, 255, 0));
    QCOMPARE(back("Picture1"), QColor(0, 0, 255));
    // These colours follow roles of the application palette rather than fixed values. fraUscita,
    // for one, is filled with the window-text colour.
    QCOMPARE(back("lblRwy_6"), QGuiApplication::palette().color(QPalette::Base));
    QCOMPARE(back("Label3_1"), QGuiApplication::palette().color(QPalette::Button));
    QCOMPARE(back("fraUscita"), QGuiApplication::palette().color(QPalette::WindowText));
    QCOMPARE(back("Frame4"), QGuiApplication::palette().color(QPalette::Window));
    // The mail label's dark blue text colour is set apart from its yellow background.
    QCOMPARE(f.widget("Label4_1")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
}

void TestFrmMainLayout::accessibleNamesAndDescriptions() {
    MainWindowFixture f;
    QCOMPARE(f.widget("cmdElabora")->accessibleName(), QStringLiteral("Elaborates"));
    QCOMPARE(f.widget("cmdLink")->accessibleName(), QStringLiteral("Link to FS"));
    QCOMPARE(f.widget("Option1_4")->accessibleName(), QStringLiteral("VISUAL AND I.A.C."));
    QCOMPARE(f.widget("txtIcao")->accessibleName(), QStringLiteral("ICAO CODE"));
    QCOMPARE(f.widget("lblRwy_1")->accessibleDescription(), QStringLiteral("Airport name"));
    QCOMPARE(f.widget("lblRwy_2")->accessibleDescription(), QStringLiteral("Longitude"));
    QCOMPARE(f.widget("lblRwy_3")->accessibleDescription(), QStringLiteral("Latitude"));
    QCOMPARE(f.widget("lblRwy_4")->accessibleDescription(), QStringLiteral("Height"));
    // Descriptions tell the slots apart: 30 and 35 belong to runway 3, 164 to runway 14.
    QCOMPARE(f.widget("lblRwy_30")->accessibleDescription(), QStringLiteral("Runway 3 number"));
    QCOMPARE(f.widget("lblRwy_35")->accessibleDescription(), QStringLiteral("Runway 3 ILS course"));
    QCOMPARE(f.widget("lblRwy_164")->accessibleDescription(), QStringLiteral("Runway 14 length"));
    QCOMPARE(f.widget("lblRwy_174")->accessibleDescription(), QStringLiteral("Chart message"));
    // Slots are named by their text, so a slot needs a description instead, and every other
    // control needs a non-empty accessible name.
    for (const ControlSpec& row : FrmMainLayout::controls()) {
        if (row.kind != Kind::Slot) {
            QVERIFY2(!f.widget(row.objectName())->accessibleName().isEmpty(), qPrintable(row.objectName()));
        } else {
            QVERIFY2(!f.widget(row.objectName())->accessibleDescription().isEmpty(), qPrintable(row.objectName()));
        }
    }
}

void TestFrmMainLayout::mailLabelHasItsOwnCursor() {
    MainWindowFixture f;
    const QCursor cursor = f.widget("Label4_1")->cursor();
    // The cursor is a 32 x 32 bitmap with its hot spot at (12, 1) rather than a standard shape.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
}

void TestFrmMainLayout::viewerScrollsPastTheClippedPart() {
    // openPDF is 801 pixels high; 517 of them lie inside the window (653 - 136).
    QCOMPARE(FrmMainLayout::clippedViewerHeight(), 12015 - (9795 - 2040));
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    // The viewer keeps its full table height; it is not shrunk to the visible part.
    QCOMPARE(f.viewer()->height(), 801);
    // The viewer's scroll bar ends where the window does.
    const auto* scroll = f.viewer()->findChild<QScrollBar*>(QStringLiteral("verticalScrollBar"));
    // The scroll bar is shortened by the 284 clipped pixels. QRect::bottom is top + height - 1, so
    // it ends at row 516 of the viewer, which is row 652 of the window, its last.
    QCOMPARE(scroll->geometry().bottom(), 801 - 284 - 1);
}

// The line about the windowing system makes the window taller and moves nothing of the table's.
void TestFrmMainLayout::noticeIsALineUnderTheControls() {
    MainWindowFixture plain;
    QCOMPARE(plain.window().size(), QSize(868, 653));
    QVERIFY(!plain.window().findChild<QLabel*>(QStringLiteral("sessionNotice")));

    const QString text = QStringLiteral("Natively on Wayland the in-flight window cannot stay above other windows.");
    // The third argument is the notice text; without it, no notice label is made at all.
    MainWindowFixture noticed(0, QString(), text);
    noticed.window().show();
    auto* line = noticed.window().findChild<QLabel*>(QStringLiteral("sessionNotice"));
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), text);
    QCOMPARE(line->geometry().topLeft(), QPoint(0, 653));
    QCOMPARE(line->width(), 868);
    // The line is at least one text line high, and the window grows by exactly that height.
    QVERIFY(line->height() >= line->fontMetrics().height());
    QCOMPARE(noticed.window().size(), QSize(868, 653 + line->height()));
    // Widgets of the table keep the same geometry as in the window without the notice.
    for (const char* name : {"Frame1", "Frame5", "cmdExit", "txtIcao"}) {
        QCOMPARE(noticed.widget(QString::fromLatin1(name))->geometry(),
                 plain.widget(QString::fromLatin1(name))->geometry());
    }
}

QTEST_MAIN(TestFrmMainLayout)
#include "test_frmmain_layout.moc"
