/*
 * Tests two checkers of the data folder. DataFileChecker reads airports.txt bytes from a QIODevice
 * and reports, with file and line, where the lookup would misread a record. It also lists the
 * airports the lookup reaches and every code in the file. ChartLibraryChecker takes those two
 * lists and walks the Airports folder on disk, reporting chart files and folders that are never
 * shown. Findings are compared as text lists in the order the checkers give them.
 */
#include "datatool/ChartLibraryChecker.h"
#include "datatool/DataFileChecker.h"
#include "tests/datatool/QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A header of 7 fields and a runway item of 12, the shapes the checker expects.
const QByteArray Header = "A|XAAA|Alpha Field|E008 33.0|N47 27.5|1416 FT|XA";
const QByteArray HeaderB = "A|XBBB|Bravo Field|E009 00.0|N47 00.0|1000 FT|XA";
const QByteArray Runway = "16|CONCRETE|3700 M|60 M|110.50|156|IXA|156|E008 32.0|N47 28.0|0 M|ILS";

// Ends each item with CR LF. An empty item gives a blank line, which closes a record.
QByteArray lines(const QList<QByteArray>& items) {
    QByteArray bytes;
    for (const QByteArray& item : items) {
        bytes += item + "\r\n";
    }
    return bytes;
}

QStringList findingsOf(const std::vector<Finding>& findings) {
    QStringList text;
    for (const Finding& finding : findings) {
        text << finding.toString();
    }
    return text;
}

// check is expected to return true even when it reports findings.
QStringList check(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DataFileChecker checker;
    EXPECT_TRUE(checker.check(buffer));
    return findingsOf(checker.findings());
}

QList<QByteArray> runways(int count, const QByteArray& runway = Runway) {
    return QList<QByteArray>(count, runway);
}

// name becomes the test's name. findings are the expected texts, in order.
struct DataCase {
    const char* name;
    QByteArray input;
    QStringList findings;
};

void PrintTo(const DataCase& row, std::ostream* os) {
    *os << row.name;
}

class DataFileChecks : public testing::TestWithParam<DataCase> {};

TEST_P(DataFileChecks, ReportsWhatTheLookupWouldDoWrong) {
    EXPECT_EQ(check(GetParam().input), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DataFileChecks,
    testing::Values(
        DataCase{"RecordsOfTheExpectedShape", lines({Header, Runway, Runway, "", HeaderB, Runway, ""}), {}},
        DataCase{"LastRecordWithoutBlankLine", lines({Header, Runway}), {}},
        DataCase{"BlankLinesBetweenRecords", lines({Header, Runway, "", "", HeaderB, ""}), {}},
        DataCase{
            "QuotedItemKeepsItsComma", lines({"\"A|XAAA|Alpha, Main|E008 33.0|N47 27.5|1416 FT|XA\"", Runway, ""}), {}},
        DataCase{
            "FourteenRunwaysFillSlot173", lines(QList<QByteArray>{Header} + runways(14) + QList<QByteArray>{""}), {}},
        DataCase{"CommaInTheNameShiftsFields",
                 lines({"A|XAAA|Alpha, Main|E008 33.0|N47 27.5|1416 FT|XA", Runway, ""}),
                 {"airports.txt:1: XAAA: 1 comma cuts this line into 2 items: every later field of the record moves "
                  "1 slot on"}},
        DataCase{"CommaAtTheEndGivesAnEmptyItemThatEndsTheRecord",
                 lines({Header, Runway + ",", Runway, ""}),
                 {"airports.txt:2: XAAA: 1 comma cuts this line into 2 items: an empty one ends the record there",
                  "airports.txt:3: XAAA: runway item outside any record: an empty item before it ended the record, "
                  "and the lookup never shows this runway"}},
        DataCase{"BlankLineInsideARecord",
                 lines({Header, Runway, "", Runway, Runway, "", HeaderB, ""}),
                 {"airports.txt:4: XAAA: runway item outside any record: an empty item before it ended the record, "
                  "and the lookup never shows this runway"}},
        DataCase{"HeaderOfSixFields",
                 lines({"A|XAAA|Alpha Field|E008 33.0|N47 27.5|1416 FT", Runway, ""}),
                 {"airports.txt:1: XAAA: header has 6 fields, expected 7"}},
        DataCase{"FieldZeroOfTwoCharacters",
                 lines({"AB|XAAA|Alpha Field|E008 33.0|N47 27.5|1416 FT|XA", ""}),
                 {"airports.txt:1: XAAA: field 0 of the header is \"AB\", expected one character: the lookup finds "
                  "this record by characters 3-6, \"|XAA\""}},
        DataCase{"CodeOfThreeCharacters",
                 lines({"A|XAA|Alpha Field|E008 33.0|N47 27.5|1416 FT|XA", ""}),
                 {"airports.txt:1: XAA: code \"XAA\" is not 4 characters long: the lookup finds this record by "
                  "characters 3-6, \"XAA|\""}},
        DataCase{"RunwayItemOfElevenFields",
                 lines({Header, "16|CONCRETE|3700 M|60 M|110.50|156|IXA|156|E008 32.0|N47 28.0|0 M", ""}),
                 {"airports.txt:2: XAAA: runway item has 11 fields, expected 12"}},
        DataCase{"FifteenRunways",
                 lines(QList<QByteArray>{Header} + runways(15) + QList<QByteArray>{""}),
                 {"airports.txt:16: XAAA: 15 runway items, at most 14 fit: from this one on they reach slot 174, "
                  "the chart message slot, or are dropped"}},
        DataCase{"WideRunwayItemsReachTheMessageSlot",
                 lines(QList<QByteArray>{Header} + runways(13) + QList<QByteArray>{Runway + "|X|Y", ""}),
                 {"airports.txt:15: XAAA: runway item has 14 fields, expected 12",
                  "airports.txt:15: XAAA: the record reaches slot 174, the chart message slot; 1 field beyond it "
                  "is dropped"}},
        DataCase{"CodeTwice",
                 lines({Header, Runway, "", HeaderB, "", Header, ""}),
                 {"airports.txt:6: XAAA: code also at line 1, whose record the lookup finds first: this one is "
                  "never shown"}},
        DataCase{"ItemHidesALaterAirport",
                 lines({Header, "09XBBB|GRASS|500 M|20 M||||090|E008 32.0|N47 28.0|0 M|", "", HeaderB, ""}),
                 {"airports.txt:2: XBBB: characters 3-6 of this item are \"XBBB\": the lookup stops here and never "
                  "reaches the airport at line 4"}},
        DataCase{"NoBlankLineBetweenRecords",
                 lines({Header, Runway, HeaderB, Runway, ""}),
                 {"airports.txt:3: XAAA: no blank line before the record of XBBB on this line: the lookup reads it "
                  "as more runways of XAAA"}},
        DataCase{"Windows1252TextIsFine", lines({"A|XAAA|Z\xFCrich \x80|E008 33.0|N47 27.5|1416 FT|XA", ""}), {}},
        DataCase{"Utf8Text",
                 lines({"A|XAAA|Z\xC3\xBCrich|E008 33.0|N47 27.5|1416 FT|XA", ""}),
                 {"airports.txt:1: XAAA: bytes C3 BC look like UTF-8 for \"\xC3\xBC\": the file should be "
                  "Windows-1252 text"}},
        DataCase{"ByteWithoutCharacter",
                 lines({Header, "16|CONCRETE\x81|3700 M|60 M|||||||0 M|", ""}),
                 {"airports.txt:2: XAAA: byte 81 is no character in Windows-1252"}},
        DataCase{"ControlByte",
                 lines({Header, "16|CONCRETE\x07|3700 M|60 M|||||||0 M|", ""}),
                 {"airports.txt:2: XAAA: control byte 07 is not text"}},
        DataCase{"ByteOrderMark",
                 "\xEF\xBB\xBF" + lines({Header, ""}),
                 {"airports.txt:1: XAAA: field 0 of the header is \"\xC3\xAF\xC2\xBB\xC2\xBF"
                  "A\", expected one "
                  "character: the lookup finds this record by characters 3-6, \"\xC2\xBF"
                  "A|X\"",
                  "airports.txt:1: XAAA: the file starts with a UTF-8 byte-order mark, which becomes part of the "
                  "first item"}},
        DataCase{"LoneLineFeeds",
                 Header + "\n" + Runway + "\n\r\n" + HeaderB + "\n",
                 {"airports.txt:1: XAAA: this line ends with a lone LF, not CR LF (3 such lines in the file)"}},
        DataCase{"LoneCarriageReturn",
                 Header + "\r\n" + Runway + "\r\r\n",
                 {"airports.txt:2: XAAA: this line ends with a lone CR, not CR LF (1 such line in the file)"}}),
    [](const testing::TestParamInfo<DataCase>& row) { return row.param.name; });

TEST(DataFileChecker, ListsTheAirportsTheLookupReachesAndEveryCode) {
    QByteArray bytes = lines({Header, "09XBBB|GRASS", "", HeaderB, "", "A|XAA|Short|||1 FT|", "", Header, ""});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DataFileChecker checker;
    ASSERT_TRUE(checker.check(buffer));
    EXPECT_EQ(checker.recordCount(), 4);
    ASSERT_EQ(checker.airports().size(), 1);
    EXPECT_EQ(checker.airports()[0].code, "XAAA");
    EXPECT_EQ(checker.airports()[0].line, 1);
    EXPECT_EQ(checker.codes(), (QSet<QString>{"XAAA", "XBBB", "XAA|"}));
}

class ChartLibraryChecks : public testing::Test {
protected:
    // Makes an empty file, or a folder when asked, along with any missing parents.
    void make(const QString& relative, bool folder = false) {
        const QString path = m_dir.filePath(relative);
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(path));
            return;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Runs over m_dir as the data folder. check is expected to return true even when it has
    // findings.
    QStringList check(const QList<ListedAirport>& airports, const QSet<QString>& codes) {
        ChartLibraryChecker checker(m_dir.path());
        EXPECT_TRUE(checker.check(airports, codes));
        return findingsOf(checker.findings());
    }

    QTemporaryDir m_dir;
};

TEST_F(ChartLibraryChecks, FindsWhatTheChartRuleNeverShows) {
    make("Airports/XAAA/ADPAA1-1.PDF");
    make("Airports/XAAA/adpaa4-1.pdf");
    make("Airports/XAAA/notes.txt");
    make("Airports/XAAA/ADPAA7-1.PDF");
    make("Airports/XAAA/ADPAA2-2.PDF");
    make("Airports/XAAA/ADPXX2-1.PDF");
    make("Airports/XAAA/ADPAA51.PDF");
    make("Airports/XAAA/ADPAA3-1.PDF", true);
    make("Airports/xaaa/ADPAA6-1.PDF");
    make("Airports/XCCC", true);
    make("Airports/XZZZ", true);
    make("Airports/ADPAA5-1.PDF", true);
    make("Airports/stray.pdf");

    // The airports the lookup reaches, with their lines. codes also holds XCCC, which is in the
    // file but never reached.
    const QList<ListedAirport> airports = {{"XAAA", 1}, {"XBBB", 9}};
    EXPECT_EQ(check(airports, {"XAAA", "XBBB", "XCCC"}),
              (QStringList{
                  "airports.txt:9: XBBB: no chart folder Airports/XBBB",
                  "Airports/ADPAA5-1.PDF: -: a folder named like a chart file: charts are files in an airport folder",
                  "Airports/XAAA/ADPAA2-2.PDF: XAAA: never found: only the \"-1\" file of a category is shown",
                  "Airports/XAAA/ADPAA3-1.PDF: XAAA: a folder named like a chart file: only a file is shown",
                  "Airports/XAAA/ADPAA51.PDF: XAAA: never found: chart names are ADPAA, a category digit and "
                  "\"-1.PDF\"",
                  "Airports/XAAA/ADPAA7-1.PDF: XAAA: never found: no category uses digit 7 (the digits are 1 to 6, "
                  "and 8 for local restrictions)",
                  "Airports/XAAA/ADPXX2-1.PDF: XAAA: never found: chart names start with ADPAA, \"ADP\" and "
                  "characters 3-4 of the code",
                  "Airports/XCCC: XCCC: never read: the lookup never reaches airport XCCC",
                  "Airports/XZZZ: XZZZ: no airport XZZZ in airports.txt",
                  "Airports/xaaa: XAAA: never read: Airports/XAAA differs only in letter case and is used instead",
                  "Airports/stray.pdf: -: never found: a chart file outside any airport folder",
              }));
}

// With no exactly named folders, lower-case airports and xaaa folders and a lower-case chart name
// still serve XAAA.
TEST_F(ChartLibraryChecks, FolderInOtherLetterCaseServesItsAirport) {
    make("airports/xaaa/adpaa2-1.pdf");
    EXPECT_EQ(check({{"XAAA", 1}}, {"XAAA"}), QStringList{});
}

// With no Airports folder, this single finding stands in for every per-airport one.
TEST_F(ChartLibraryChecks, MissingLibraryIsOneFinding) {
    EXPECT_EQ(check({{"XAAA", 1}, {"XBBB", 5}}, {"XAAA", "XBBB"}),
              QStringList{"Airports: -: no chart library folder: no chart can be shown"});
}

// Links the window follows to no chart: each is reported as the missing chart the window shows.
TEST_F(ChartLibraryChecks, LinksThatLeadToNoChartAreMissingCharts) {
    // The links lead to a missing file, to themselves, to /dev/null and to a regular file
    // elsewhere, and XBBB's folder link leads to nothing. The link to a real file draws no
    // finding. The dangling folder link counts as no chart folder for XBBB.
    make("Airports/XAAA", true);
    make("elsewhere/chart.pdf");
    const QString airport = m_dir.filePath("Airports/XAAA/");
    ASSERT_TRUE(QFile::link(m_dir.filePath("gone.pdf"), airport + "ADPAA1-1.PDF"));
    ASSERT_TRUE(QFile::link("ADPAA2-1.PDF", airport + "ADPAA2-1.PDF"));
    ASSERT_TRUE(QFile::link("/dev/null", airport + "ADPAA3-1.PDF"));
    ASSERT_TRUE(QFile::link(m_dir.filePath("elsewhere/chart.pdf"), airport + "ADPAA4-1.PDF"));
    ASSERT_TRUE(QFile::link(m_dir.filePath("nowhere"), m_dir.filePath("Airports/XBBB")));

    EXPECT_EQ(check({{"XAAA", 1}, {"XBBB", 9}}, {"XAAA", "XBBB"}),
              (QStringList{
                  "airports.txt:9: XBBB: no chart folder Airports/XBBB",
                  "Airports/XAAA/ADPAA1-1.PDF: XAAA: never found: a link to nothing, shown as a missing chart",
                  "Airports/XAAA/ADPAA2-1.PDF: XAAA: never found: a loop of links, shown as a missing chart",
                  "Airports/XAAA/ADPAA3-1.PDF: XAAA: never found: not a regular file (a device, a pipe or a socket), "
                  "shown as a missing chart",
              }));
}

} // namespace
