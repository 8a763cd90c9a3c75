/*
 * Tests AirportLookup, which finds a record in an airports file by its code and writes the
 * record's pieces into the slots of a SlotPanel. The Lookup fixture writes the bytes as
 * airports.txt in a temporary folder and runs a fresh AirportLookup each time against one panel
 * that lives for the whole test, so a test can see what a second run overwrites. Parameterised
 * cases compare only the non-empty slots through filled(), while the fixed tests cover the slot
 * limits, what a miss leaves behind, file errors and code trimming.
 */
#include "airport/AirportLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using SlotTexts = std::map<int, QString>;

// Slots that hold text, by number.
SlotTexts filled(const SlotPanel& panel) {
    // A map keeps only slots with text, so a case lists just those and a slot set to the empty
    // string counts as unfilled.
    SlotTexts texts;
    for (int n = 0; n < Slots::Count; ++n) {
        if (!panel.text(n).isEmpty()) {
            texts[n] = panel.text(n);
        }
    }
    return texts;
}

class Lookup : public testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        const QString path = m_dir.filePath("airports.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Each call rewrites airports.txt, so one test may run several files in turn against the same
    // panel.
    LookupOutcome run(const QByteArray& bytes, const QString& code) {
        return AirportLookup(write(bytes)).run(code, m_panel);
    }

    QTemporaryDir m_dir;
    SlotPanel m_panel;
};

// LIRF is the last record and has no blank line after it, so reaching the end of the file must
// also end a record.
const QByteArray TwoAirports = "A|LSZH|ZURICH|E008 33.0|N47 27.5|1416 FT|CH\r\n"
                               "16|ASP|3700 M|60|110.50|154|||||ILS|\r\n"
                               "34|ASP|3700 M|60|||||||\r\n"
                               "\r\n"
                               "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|IT\r\n"
                               "16R|ASP|3900 M|60|108.10|164||||||\r\n";

struct LookupCase {
    const char* name;
    QByteArray file;
    QString code;
    LookupOutcome outcome;
    SlotTexts expected;
};

class LookupCases : public Lookup, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupCases, FillsSlotsByTheSlotRule) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(run(c.file, c.code), c.outcome);
    EXPECT_EQ(filled(m_panel), c.expected);
}

// On the matching line the key runs from the third character to the next bar and must match case
// and all; every piece after the first bar, then every bar-separated piece of each following line,
// fills the next slot in turn until a blank line or the end of the file. So runways of twelve
// pieces land twelve apart, an empty piece leaves its slot empty, a comma outside quotes starts a
// new piece, CR, LF and CRLF all end a line, and the first matching line in the file wins.
INSTANTIATE_TEST_SUITE_P(
    Records, LookupCases,
    testing::Values(
        LookupCase{"HeaderFieldsThenRunwaysTwelveApart",
                   TwoAirports,
                   "LSZH",
                   LookupOutcome::Found,
                   {{0, "LSZH"},
                    {1, "ZURICH"},
                    {2, "E008 33.0"},
                    {3, "N47 27.5"},
                    {4, "1416 FT"},
                    {5, "CH"},
                    {6, "16"},
                    {7, "ASP"},
                    {8, "3700 M"},
                    {9, "60"},
                    {10, "110.50"},
                    {11, "154"},
                    {16, "ILS"},
                    {18, "34"},
                    {19, "ASP"},
                    {20, "3700 M"},
                    {21, "60"}}},
        LookupCase{"LastRecordWithoutBlankLine",
                   TwoAirports,
                   "LIRF",
                   LookupOutcome::Found,
                   {{0, "LIRF"},
                    {1, "ROMA FIUMICINO"},
                    {2, "E012 14.3"},
                    {3, "N41 48.0"},
                    {4, "15 FT"},
                    {5, "IT"},
                    {6, "16R"},
                    {7, "ASP"},
                    {8, "3900 M"},
                    {9, "60"},
                    {10, "108.10"},
                    {11, "164"}}},
        LookupCase{"LowerCaseDoesNotMatch", TwoAirports, "lszh", LookupOutcome::NotFound, {{1, "ICAO CODE NOT FOUND"}}},
        LookupCase{"ThreeCharacterCodeMatchesFiveCharacterItem",
                   "A|ABCD|LONG\r\n\r\nA|ABC\r\nX|Y\r\n",
                   "ABC",
                   LookupOutcome::Found,
                   {{0, "ABC"}, {1, "X"}, {2, "Y"}}},
        LookupCase{"HeaderWithoutBarStoresNothing",
                   "XXABCD\r\nR1|R2\r\n\r\n",
                   "ABCD",
                   LookupOutcome::Found,
                   {{0, "R1"}, {1, "R2"}}},
        LookupCase{"TwoBarsSideBySideGiveEmptySlot",
                   "A|ABCD|N\r\nL||R\r\n",
                   "ABCD",
                   LookupOutcome::Found,
                   {{0, "ABCD"}, {1, "N"}, {2, "L"}, {4, "R"}}},
        LookupCase{"CommaShiftsLaterFields",
                   "A|ABCD|SAN JOSE, CA|LON\r\n09|ASP\r\n\r\n",
                   "ABCD",
                   LookupOutcome::Found,
                   {{0, "ABCD"}, {1, "SAN JOSE"}, {2, "CA"}, {3, "LON"}, {4, "09"}, {5, "ASP"}}},
        LookupCase{"FirstMatchInFileOrderWinsEvenARunwayLine",
                   "A|ZZZZ|OTHER\r\nRWABCD|1\r\n\r\nA|ABCD|REAL\r\n",
                   "ABCD",
                   LookupOutcome::Found,
                   {{0, "1"}}},
        LookupCase{"LoneLineFeedsAndCarriageReturns",
                   "A|ABCD|N\nR|1\rS|2\n\nA|EFGH|M\r",
                   "ABCD",
                   LookupOutcome::Found,
                   {{0, "ABCD"}, {1, "N"}, {2, "R"}, {3, "1"}, {4, "S"}, {5, "2"}}},
        LookupCase{"Windows1252Letters",
                   "A|LZKZ|KO\x8aICE|Z\xdcRICH\r\n",
                   "LZKZ",
                   LookupOutcome::Found,
                   {{0, "LZKZ"}, {1, QString::fromUtf8("KOŠICE")}, {2, QString::fromUtf8("ZÜRICH")}}},
        LookupCase{"QuotedHeaderKeyTakenAfterTheQuotesGo",
                   "\"A|ABCD|X, Y\"\r\n",
                   "ABCD",
                   LookupOutcome::Found,
                   {{0, "ABCD"}, {1, "X, Y"}}},
        LookupCase{"EmptyFileIsNotFound", "", "ABCD", LookupOutcome::NotFound, {{1, "ICAO CODE NOT FOUND"}}},
        // An empty code would otherwise match the first empty line and show the next airport.
        LookupCase{"EmptyCodeIsNotFound", TwoAirports, "", LookupOutcome::NotFound, {{1, "ICAO CODE NOT FOUND"}}},
        LookupCase{"CodeOutsideTheCodePageIsNotFound",
                   TwoAirports,
                   QString::fromUtf8("LŻZH"),
                   LookupOutcome::NotFound,
                   {{1, "ICAO CODE NOT FOUND"}}}),
    [](const testing::TestParamInfo<LookupCase>& row) { return row.param.name; });

// Slots fill in order, so runway 13's field 11 sits at 6 + 13 × 12 + 11 = 173, and the Message
// slot after it stays empty.
TEST_F(Lookup, FullRecordFillsSlotsUpTo173AndLeavesTheMessageSlot) {
    QByteArray file = "A|ABCD|NAME|LON|LAT|H|X\r\n";
    for (int r = 0; r < Slots::MaxRunways; ++r) {
        file += QByteArray::number(r) + "|1|2|3|4|5|6|7|8|9|10|11\r\n";
    }
    ASSERT_EQ(run(file + "\r\n", "ABCD"), LookupOutcome::Found);
    EXPECT_EQ(m_panel.text(Slots::runwaySlot(13, 0)), "13");
    EXPECT_EQ(m_panel.text(Slots::runwaySlot(13, 11)), "11");
    EXPECT_EQ(m_panel.text(173), "11");
    EXPECT_TRUE(m_panel.text(Slots::Message).isEmpty());
}

// Six header pieces plus 14 runways of 12 reach slot 173, so R14 takes the Message slot 174; its
// other pieces and the MORE|FIELDS line are dropped, and all 175 slots hold text.
TEST_F(Lookup, FifteenthRunwayPutsItsFirstFieldInSlot174AndReadingStops) {
    QByteArray file = "A|ABCD|NAME|LON|LAT|H|X\r\n";
    for (int r = 0; r < 15; ++r) {
        file += "R" + QByteArray::number(r) + "|1|2|3|4|5|6|7|8|9|10|11\r\n";
    }
    file += "MORE|FIELDS\r\n";
    ASSERT_EQ(run(file, "ABCD"), LookupOutcome::Found);
    EXPECT_EQ(m_panel.text(Slots::Message), "R14");
    EXPECT_EQ(filled(m_panel).size(), 175u);
}

// A miss writes only the Name slot. A hit writes slots in order as far as its record reaches:
// LIRF's runway line has twelve pieces ending in an empty one, so slot 17 is cleared while slot 18
// keeps old.
TEST_F(Lookup, NotFoundKeepsEveryOtherSlotAndFoundOverwritesOnlyWhatItReaches) {
    for (int n = 0; n < Slots::Count; ++n) {
        m_panel.setSlotText(n, "old");
    }
    EXPECT_EQ(run(TwoAirports, "EGLL"), LookupOutcome::NotFound);
    EXPECT_EQ(m_panel.text(Slots::Name), "ICAO CODE NOT FOUND");
    EXPECT_EQ(m_panel.text(0), "old");
    EXPECT_EQ(m_panel.text(Slots::Message), "old");

    EXPECT_EQ(run(TwoAirports, "LIRF"), LookupOutcome::Found);
    EXPECT_EQ(m_panel.text(Slots::Name), "ROMA FIUMICINO");
    EXPECT_EQ(m_panel.text(17), "");
    EXPECT_EQ(m_panel.text(18), "old");
}

// A missing file and a folder in its place both give FileMissing rather than NotFound, and the
// Name slot then names the file problem instead of an unknown code.
TEST_F(Lookup, DataFileProblemsAreNotPassedOffAsUnknownCodes) {
    EXPECT_EQ(AirportLookup(m_dir.filePath("airports.txt")).run("LSZH", m_panel), LookupOutcome::FileMissing);
    EXPECT_EQ(m_panel.text(Slots::Name), "AIRPORTS.TXT NOT FOUND");

    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.txt"));
    EXPECT_EQ(AirportLookup(m_dir.filePath("folder.txt")).run("LSZH", m_panel), LookupOutcome::FileMissing);

    // Opens, then every read fails.
    EXPECT_EQ(AirportLookup("/proc/self/mem").run("LSZH", m_panel), LookupOutcome::FileUnreadable);
    EXPECT_EQ(m_panel.text(Slots::Name), "AIRPORTS.TXT CANNOT BE READ");
}

// Only spaces are trimmed; a tab and the letter case are kept, and an all-blank code becomes
// empty.
TEST(LookupCode, TrimsBlanksOnlyAndKeepsCase) {
    EXPECT_EQ(AirportLookup::trimCode("  lszh "), "lszh");
    EXPECT_EQ(AirportLookup::trimCode("\tAB "), "\tAB");
    EXPECT_EQ(AirportLookup::trimCode("    "), "");
}

} // namespace
