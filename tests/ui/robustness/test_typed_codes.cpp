// Codes that are not airport codes, typed into txtIcao (which capitalises a..z and takes at most
// four characters) or put there whole, as a paste does: the lookup treats them as plain keys, and
// a chart choice after a found one gives the category's message. Where a path built from such a
// code would lead out of an airport folder, a real chart waits as a trap: it must never be shown.
#include "../main/MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "tests/support/FolderSnapshot.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// AERODROME CHART: file "ADP" + characters 3-4 of the code + "2-1.PDF".
constexpr int Category = 1;

enum class Entry { Typed, Pasted };
enum class Outcome {
    // Found in airports.txt; the chart choice then says the chart is missing.
    FoundChartMissing,
    NotFound,
    // Nothing reached the box, so "&Elaborates" stayed disabled.
    NothingTyped,
};

// Records keyed by each odd code (a header item as short as the code needs: its characters 3 to 6
// are the key), as Windows-1252 bytes.
const QByteArray OddRecords = "A|..\r\n09|ASP\r\n\r\n"
                              "A|../A|UP ONE\r\n09|ASP\r\n\r\n"
                              "A|../a|UP ONE\r\n09|ASP\r\n\r\n"
                              "A|/\r\n09|ASP\r\n\r\n"
                              "A|\\\r\n09|ASP\r\n\r\n"
                              "A|*\r\n09|ASP\r\n\r\n"
                              "A|?\r\n09|ASP\r\n\r\n"
                              "A|\x01\x02\r\n09|ASP\r\n\r\n"
                              "A|\xE4\xF6\r\n09|ASP\r\n\r\n"
                              "A|\xC4\xD6\xDC\r\n09|ASP\r\n\r\n";

// Where the chart path of an unguarded code would lead, each relative to the program folder.
const QStringList Traps = {
    // ".." : Airports/.. is the program folder, and the file name takes no letters.
    QStringLiteral("ADP2-1.PDF"),
    // "../A" and "../a": the folder A (a) beside Airports, file name "ADP/A2-1.PDF".
    QStringLiteral("A/ADP/A2-1.PDF"),
    QStringLiteral("a/ADP/a2-1.PDF"),
    // "/": the library folder itself.
    QStringLiteral("Airports/ADP2-1.PDF"),
    // "\": a separator on Windows, a folder name here.
    QStringLiteral("Airports/\\/ADP2-1.PDF"),
    // "*" and "?" read as wildcards would match this folder.
    QStringLiteral("Airports/Q/ADP2-1.PDF"),
    // Control characters in a folder name.
    QStringLiteral("Airports/\x01\x02/ADP2-1.PDF"),
};

// Types text as a keyboard would: each character comes with its own key (Ctrl+letter, Escape and
// Delete for control characters) and the character as the event's text.
void type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code >= 0x01 && code <= 0x1A) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(Qt::Key_A + code - 1), QString(c), Qt::ControlModifier);
        } else if (code == 0x1B) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Escape, QString(c), Qt::NoModifier);
        } else if (code == 0x7F) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(c), Qt::NoModifier);
        } else if (code < 0x80) {
            QTest::keyClicks(box, QString(c));
        } else {
            // A letter beyond ASCII: its key code is its capital's code point.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
}

} // namespace

class TestTypedCodes : public QObject {
    Q_OBJECT

private slots:
    void oddCodes_data();
    void oddCodes();
};

void TestTypedCodes::oddCodes_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Entry>("entry");
    // What the box holds once the input went in.
    QTest::addColumn<QString>("inBox");
    QTest::addColumn<Outcome>("outcome");
    // What CurrentIcao holds after the lookup: the box's text without leading and trailing blanks.
    QTest::addColumn<QString>("code");

    const QString ctrl = QStringLiteral("\x01\x02");
    const QString nonAscii = QString::fromUtf8("\u00E4\u00F6");
    const QString nonAsciiCapitals = QString::fromUtf8("\u00C4\u00D6\u00DC");
    const QString cyrillic = QString::fromUtf8("\u0416\u0416");
    // clang-format off
    QTest::newRow("typed ..")         << ".."      << Entry::Typed  << ".."     << Outcome::FoundChartMissing << "..";
    QTest::newRow("pasted ..")        << ".."      << Entry::Pasted << ".."     << Outcome::FoundChartMissing << "..";
    QTest::newRow("typed ../a")       << "../a"    << Entry::Typed  << "../A"   << Outcome::FoundChartMissing << "../A";
    QTest::newRow("pasted ../a")      << "../a"    << Entry::Pasted << "../a"   << Outcome::FoundChartMissing << "../a";
    QTest::newRow("typed /")          << "/"       << Entry::Typed  << "/"      << Outcome::FoundChartMissing << "/";
    QTest::newRow("pasted /")         << "/"       << Entry::Pasted << "/"      << Outcome::FoundChartMissing << "/";
    QTest::newRow("typed \\")         << "\\"      << Entry::Typed  << "\\"     << Outcome::FoundChartMissing << "\\";
    QTest::newRow("pasted \\")        << "\\"      << Entry::Pasted << "\\"     << Outcome::FoundChartMissing << "\\";
    QTest::newRow("typed *")          << "*"       << Entry::Typed  << "*"      << Outcome::FoundChartMissing << "*";
    QTest::newRow("pasted *")         << "*"       << Entry::Pasted << "*"      << Outcome::FoundChartMissing << "*";
    QTest::newRow("typed ?")          << "?"       << Entry::Typed  << "?"      << Outcome::FoundChartMissing << "?";
    QTest::newRow("pasted ?")         << "?"       << Entry::Pasted << "?"      << Outcome::FoundChartMissing << "?";
    // The box takes no control character from the keyboard (Ctrl+A, Ctrl+B, Escape and Delete do their own jobs).
    QTest::newRow("typed controls")   << ctrl + "\x1b\x7f" << Entry::Typed << "" << Outcome::NothingTyped << QString();
    QTest::newRow("pasted controls")  << ctrl      << Entry::Pasted << ctrl     << Outcome::FoundChartMissing << ctrl;
    // Only a..z are capitalised.
    QTest::newRow("typed non-ASCII")  << nonAscii  << Entry::Typed  << nonAscii << Outcome::FoundChartMissing << nonAscii;
    QTest::newRow("pasted non-ASCII") << nonAsciiCapitals << Entry::Pasted << nonAsciiCapitals << Outcome::FoundChartMissing << nonAsciiCapitals;
    // Letters with no Windows-1252 byte can be in no record.
    QTest::newRow("pasted Cyrillic")  << cyrillic  << Entry::Pasted << cyrillic << Outcome::NotFound << cyrillic;
    // Trimmed to nothing; the empty code finds nothing.
    QTest::newRow("typed 4 blanks")   << "    "    << Entry::Typed  << "    "   << Outcome::NotFound << QString();
    QTest::newRow("pasted 4 blanks")  << "    "    << Entry::Pasted << "    "   << Outcome::NotFound << QString();
    QTest::newRow("pasted 5 blanks cut to 4") << "     " << Entry::Pasted << "    " << Outcome::NotFound << QString();
    // clang-format on
}

void TestTypedCodes::oddCodes() {
    QFETCH(QString, input);
    QFETCH(Entry, entry);
    QFETCH(QString, inBox);
    QFETCH(Outcome, outcome);
    QFETCH(QString, code);

    MainWindowFixture f;
    const QDir program(f.program.path());
    {
        QFile airports(program.filePath(QStringLiteral("airports.txt")));
        QVERIFY(airports.open(QIODevice::WriteOnly | QIODevice::Truncate));
        airports.write(OddRecords);
    }
    for (const QString& trap : Traps) {
        QVERIFY(program.mkpath(QFileInfo(program.filePath(trap)).path()));
        ProgramDir::writePdf(program.filePath(trap), QStringLiteral("TRAP"), 1);
        QVERIFY(QFileInfo(program.filePath(trap)).isFile());
    }
    const QStringList before = folderSnapshot(f.program.path());
    f.showAndActivate();

    if (entry == Entry::Typed) {
        type(f.txtIcao(), input);
    } else {
        f.txtIcao()->setText(input);
    }
    QCOMPARE(f.txtIcao()->text(), inBox);
    QTest::mouseClick(f.button(QStringLiteral("cmdElabora")), Qt::LeftButton);

    switch (outcome) {
    case Outcome::FoundChartMissing:
        QCOMPARE(f.commands.values.CurrentIcao, code);
        QCOMPARE(f.slot(0)->text(), code);
        QVERIFY(f.widget(QStringLiteral("Frame6"))->isVisible());
        f.choose(Category);
        QVERIFY(f.slot(Slots::Message)->isVisible());
        QCOMPARE(f.slot(Slots::Message)->text(), QStringLiteral("NO AERODROME CHART AVAILABLE"));
        break;
    case Outcome::NotFound:
        QCOMPARE(f.commands.values.CurrentIcao, code);
        QCOMPARE(f.slot(Slots::Name)->text(), QStringLiteral("ICAO CODE NOT FOUND"));
        QVERIFY(f.widget(QStringLiteral("Frame6"))->isHidden());
        break;
    case Outcome::NothingTyped:
        QVERIFY(!f.button(QStringLiteral("cmdElabora"))->isEnabled());
        QVERIFY(f.txtIcao()->isEnabled());
        QCOMPARE(f.slot(Slots::Name)->text(), QString());
        QVERIFY(f.widget(QStringLiteral("Frame4"))->isHidden());
        break;
    }
    // No chart was ever shown, the trap included.
    QCOMPARE(f.viewer()->documentPath(), QString());
    QCOMPARE(f.commands.values.CurrentChartPath, QString());
    QCOMPARE(folderSnapshot(f.program.path()), before);
}

QTEST_MAIN(TestTypedCodes)
#include "test_typed_codes.moc"
