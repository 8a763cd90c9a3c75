/*
 * Tests RecordLookup, which searches an airport text file for the record of a code and writes its
 * fields into numbered SlotTexts slots. Each case writes raw bytes to airports.txt in a fresh
 * temporary folder, runs one lookup into the fixture's m_slots, and compares the outcome and the
 * slots that hold text. The expectations pin down the slot rule. Fields after the header's first
 * bar fill slots from 0, and runway lines continue in the next slots in order. A failed lookup
 * writes only its message into slot 1. Further tests cover the runway limit, slots a run leaves
 * alone, data file errors and trimming of the code.
 */
#include "airport/lookup/RecordLookup.h"
#include "airport/lookup/SlotTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using SlotMap = std::map<int, std::u16string>;

// Slots that hold text, by number.
SlotMap filled(const SlotTexts& slots) {
    // Empty texts are left out, so an expected map lists only the slots that hold text; a field
    // read as empty does not appear.
    SlotMap texts;
    for (int n = 0; n < Slots::Count; ++n) {
        if (!slots.text(n).empty()) {
            texts[n] = slots.text(n);
        }
    }
    return texts;
}

// Lookups through airports.txt in a folder of the test's own.
class Lookup : public testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place, so pattern holds the new folder's name afterwards;
    // each test gets a folder of its own.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "record-lookup.XXXXXX").string();
        // A failed ASSERT in SetUp ends the test before its body runs, with m_dir still empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        // Keeps remove_all away from an empty path when SetUp failed before m_dir was set.
        if (!m_dir.empty()) {
            std::filesystem::remove_all(m_dir);
        }
    }

    std::string path(const char* name) const { return (m_dir / name).string(); }
    LookupOutcome run(const std::string& bytes, std::u16string_view code) {
        // Binary mode keeps every \r and \n byte as written; the stream is a temporary, so it is
        // closed and flushed before RecordLookup opens the file.
        std::ofstream(path("airports.txt"), std::ios::binary) << bytes;
        // m_slots lives as long as the test, so a second run starts from whatever the first one
        // left in the slots.
        return RecordLookup(path("airports.txt")).run(code, m_slots);
    }

    std::filesystem::path m_dir;
    SlotTexts m_slots;
};

// Records are separated by a blank line, and the second record ends the file without one. In LSZH
// the header gives six fields (slots 0 to 5) and the first runway line twelve (6 to 17). The
// second runway therefore starts at 6 + 12 = 18, and ILS, the first runway's eleventh field, lands
// in slot 6 + 10 = 16.
const std::string TwoAirports = "A|LSZH|ZURICH|E008 33.0|N47 27.5|1416 FT|CH\r\n"
                                "16|ASP|3700 M|60|110.50|154|||||ILS|\r\n"
                                "34|ASP|3700 M|60|||||||\r\n"
                                "\r\n"
                                "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|IT\r\n"
                                "16R|ASP|3900 M|60|108.10|164||||||\r\n";

// One table row: name becomes the test's name, file is the bytes written, code is the code looked
// up, and expected lists the slots holding text afterwards.
struct LookupCase {
    const char* name;
    std::string file;
    std::u16string code;
    LookupOutcome outcome;
    SlotMap expected;
};

class LookupCases : public Lookup, public testing::WithParamInterface<LookupCase> {};

TEST_P(LookupCases, FillsSlotsByTheSlotRule) {
    const LookupCase& c = GetParam();
    // The outcome and the slots are both checked, since NotFound still writes its message into a
    // slot.
    EXPECT_EQ(run(c.file, c.code), c.outcome);
    EXPECT_EQ(filled(m_slots), c.expected);
}

// The rows show the matching rules. The code is compared case by case. A|ABC, five characters
// long, matches ABC while A|ABCD|LONG does not. A matching line without a bar stores nothing from
// itself. The first matching line in the file wins, even a runway line. A lone \n or \r ends a
// line. A comma splits a field unless the line is quoted. Bytes are read as Windows-1252, and a
// code with a character outside it is not found. The lambda names each instance after its row's
// name.
INSTANTIATE_TEST_SUITE_P(
    Records, LookupCases,
    testing::Values(
        LookupCase{"HeaderFieldsThenRunwaysTwelveApart",
                   TwoAirports,
                   u"LSZH",
                   LookupOutcome::Found,
                   {{0, u"LSZH"},
                    {1, u"ZURICH"},
                    {2, u"E008 33.0"},
                    {3, u"N47 27.5"},
                    {4, u"1416 FT"},
                    {5, u"CH"},
                    {6, u"16"},
                    {7, u"ASP"},
                    {8, u"3700 M"},
                    {9, u"60"},
                    {10, u"110.50"},
                    {11, u"154"},
                    {16, u"ILS"},
                    {18, u"34"},
                    {19, u"ASP"},
                    {20, u"3700 M"},
                    {21, u"60"}}},
        LookupCase{"LastRecordWithoutBlankLine",
                   TwoAirports,
                   u"LIRF",
                   LookupOutcome::Found,
                   {{0, u"LIRF"},
                    {1, u"ROMA FIUMICINO"},
                    {2, u"E012 14.3"},
                    {3, u"N41 48.0"},
                    {4, u"15 FT"},
                    {5, u"IT"},
                    {6, u"16R"},
                    {7, u"ASP"},
                    {8, u"3900 M"},
                    {9, u"60"},
                    {10, u"108.10"},
                    {11, u"164"}}},
        LookupCase{
            "LowerCaseDoesNotMatch", TwoAirports, u"lszh", LookupOutcome::NotFound, {{1, u"ICAO CODE NOT FOUND"}}},
        LookupCase{"ThreeCharacterCodeMatchesFiveCharacterItem",
                   "A|ABCD|LONG\r\n\r\nA|ABC\r\nX|Y\r\n",
                   u"ABC",
                   LookupOutcome::Found,
                   {{0, u"ABC"}, {1, u"X"}, {2, u"Y"}}},
        LookupCase{"HeaderWithoutBarStoresNothing",
                   "XXABCD\r\nR1|R2\r\n\r\n",
                   u"ABCD",
                   LookupOutcome::Found,
                   {{0, u"R1"}, {1, u"R2"}}},
        LookupCase{"TwoBarsSideBySideGiveEmptySlot",
                   "A|ABCD|N\r\nL||R\r\n",
                   u"ABCD",
                   LookupOutcome::Found,
                   {{0, u"ABCD"}, {1, u"N"}, {2, u"L"}, {4, u"R"}}},
        LookupCase{"CommaShiftsLaterFields",
                   "A|ABCD|SAN JOSE, CA|LON\r\n09|ASP\r\n\r\n",
                   u"ABCD",
                   LookupOutcome::Found,
                   {{0, u"ABCD"}, {1, u"SAN JOSE"}, {2, u"CA"}, {3, u"LON"}, {4, u"09"}, {5, u"ASP"}}},
        LookupCase{"FirstMatchInFileOrderWinsEvenARunwayLine",
                   "A|ZZZZ|OTHER\r\nRWABCD|1\r\n\r\nA|ABCD|REAL\r\n",
                   u"ABCD",
                   LookupOutcome::Found,
                   {{0, u"1"}}},
        LookupCase{"LoneLineFeedsAndCarriageReturns",
                   "A|ABCD|N\nR|1\rS|2\n\nA|EFGH|M\r",
                   u"ABCD",
                   LookupOutcome::Found,
                   {{0, u"ABCD"}, {1, u"N"}, {2, u"R"}, {3, u"1"}, {4, u"S"}, {5, u"2"}}},
        LookupCase{"Windows1252Letters",
                   "A|LZKZ|KO\x8aICE|Z\xdcRICH|\x80\x81\x9f\xa0\xff\r\n",
                   u"LZKZ",
                   LookupOutcome::Found,
                   {{0, u"LZKZ"}, {1, u"KOŠICE"}, {2, u"ZÜRICH"}, {3, u"€\u0081Ÿ\u00a0ÿ"}}},
        // The code is compared in the file's code page: Š is byte 8A there.
        LookupCase{"CodeWithALetterOfTheCodePage",
                   "A|L\x8aZH|SOMEWHERE\r\n",
                   u"LŠZH",
                   LookupOutcome::Found,
                   {{0, u"LŠZH"}, {1, u"SOMEWHERE"}}},
        LookupCase{"QuotedHeaderKeyTakenAfterTheQuotesGo",
                   "\"A|ABCD|X, Y\"\r\n",
                   u"ABCD",
                   LookupOutcome::Found,
                   {{0, u"ABCD"}, {1, u"X, Y"}}},
        LookupCase{"EmptyFileIsNotFound", "", u"ABCD", LookupOutcome::NotFound, {{1, u"ICAO CODE NOT FOUND"}}},
        // An empty code would otherwise match the first empty line and show the next airport.
        LookupCase{"EmptyCodeIsNotFound", TwoAirports, u"", LookupOutcome::NotFound, {{1, u"ICAO CODE NOT FOUND"}}},
        LookupCase{"CodeOutsideTheCodePageIsNotFound",
                   TwoAirports,
                   u"LŻZH",
                   LookupOutcome::NotFound,
                   {{1, u"ICAO CODE NOT FOUND"}}}),
    [](const testing::TestParamInfo<LookupCase>& row) { return row.param.name; });

// Runway 13's last field is expected both at runwaySlot(13, 11) and at slot 173: 6 header slots
// plus 14 runways of 12 fields end at slot 6 + 13 × 12 + 11 = 173, so the message slot stays
// empty.
TEST_F(Lookup, FullRecordFillsSlotsUpTo173AndLeavesTheMessageSlot) {
    std::string file = "A|ABCD|NAME|LON|LAT|H|X\r\n";
    for (int r = 0; r < Slots::MaxRunways; ++r) {
        // The runway number comes first, so runwaySlot(r, 0) holds r and the twelfth field holds
        // "11".
        file += std::to_string(r) + "|1|2|3|4|5|6|7|8|9|10|11\r\n";
    }
    // The trailing blank line ends the record right after the last runway.
    ASSERT_EQ(run(file + "\r\n", u"ABCD"), LookupOutcome::Found);
    EXPECT_EQ(m_slots.text(Slots::runwaySlot(13, 0)), u"13");
    EXPECT_EQ(m_slots.text(Slots::runwaySlot(13, 11)), u"11");
    EXPECT_EQ(m_slots.text(173), u"11");
    EXPECT_TRUE(m_slots.text(Slots::Message).empty());
}

// Fifteen runway lines give more fields than there are slots. Only R14, the fifteenth runway's
// first field, is stored, in the message slot (174 by this test's name). MORE|FIELDS is not
// stored, so slots 0 to 174 hold text, 175 in all.
TEST_F(Lookup, FifteenthRunwayPutsItsFirstFieldInSlot174AndReadingStops) {
    std::string file = "A|ABCD|NAME|LON|LAT|H|X\r\n";
    for (int r = 0; r < 15; ++r) {
        file += "R" + std::to_string(r) + "|1|2|3|4|5|6|7|8|9|10|11\r\n";
    }
    file += "MORE|FIELDS\r\n";
    ASSERT_EQ(run(file, u"ABCD"), LookupOutcome::Found);
    EXPECT_EQ(m_slots.text(Slots::Message), u"R14");
    EXPECT_EQ(filled(m_slots).size(), 175u);
}

// Every slot starts as "old", so a slot a run writes, even with an empty field, can be told apart
// from one it leaves alone.
TEST_F(Lookup, NotFoundKeepsEveryOtherSlotAndFoundOverwritesOnlyWhatItReaches) {
    for (int n = 0; n < Slots::Count; ++n) {
        m_slots.setField(n, "old");
    }
    // EGLL is not in the file, so only the name slot changes, to the message.
    EXPECT_EQ(run(TwoAirports, u"EGLL"), LookupOutcome::NotFound);
    EXPECT_EQ(m_slots.text(Slots::Name), u"ICAO CODE NOT FOUND");
    EXPECT_EQ(m_slots.text(0), u"old");
    EXPECT_EQ(m_slots.text(Slots::Message), u"old");

    // LIRF's runway line ends in six empty fields, so slot 17 is overwritten with empty text. Slot
    // 18 lies past the record and keeps "old".
    EXPECT_EQ(run(TwoAirports, u"LIRF"), LookupOutcome::Found);
    EXPECT_EQ(m_slots.text(Slots::Name), u"ROMA FIUMICINO");
    EXPECT_EQ(m_slots.text(17), u"");
    EXPECT_EQ(m_slots.text(18), u"old");
}

// The expected outcomes are as follows. A missing path, a folder and /dev/null give FileMissing. A
// file that opens but cannot be read gives FileUnreadable. Each writes its own message into the
// name slot instead of the not-found one.
TEST_F(Lookup, DataFileProblemsAreNotPassedOffAsUnknownCodes) {
    // Nothing has been written to this test's folder yet.
    EXPECT_EQ(RecordLookup(path("airports.txt")).run(u"LSZH", m_slots), LookupOutcome::FileMissing);
    EXPECT_EQ(m_slots.text(Slots::Name), u"AIRPORTS.TXT NOT FOUND");

    ASSERT_TRUE(std::filesystem::create_directory(path("folder.txt")));
    EXPECT_EQ(RecordLookup(path("folder.txt")).run(u"LSZH", m_slots), LookupOutcome::FileMissing);
    EXPECT_EQ(RecordLookup("/dev/null").run(u"LSZH", m_slots), LookupOutcome::FileMissing);

    // Opens, then every read fails.
    EXPECT_EQ(RecordLookup("/proc/self/mem").run(u"LSZH", m_slots), LookupOutcome::FileUnreadable);
    EXPECT_EQ(m_slots.text(Slots::Name), u"AIRPORTS.TXT CANNOT BE READ");
}

// Only spaces are trimmed, and only at the ends: a tab stays, inner blanks stay, letters keep
// their case, and all-blank input becomes empty.
TEST(LookupCode, TrimsBlanksOnlyAndKeepsCase) {
    EXPECT_EQ(RecordLookup::trimCode(u"  lszh "), u"lszh");
    EXPECT_EQ(RecordLookup::trimCode(u"\tAB "), u"\tAB");
    EXPECT_EQ(RecordLookup::trimCode(u"    "), u"");
    EXPECT_EQ(RecordLookup::trimCode(u""), u"");
    EXPECT_EQ(RecordLookup::trimCode(u"A B"), u"A B");
}

} // namespace
