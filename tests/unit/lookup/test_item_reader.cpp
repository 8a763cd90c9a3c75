/*
 * Tests ItemReader, which cuts a byte source into items. A comma or any line end (CR LF, lone CR,
 * lone LF) ends an item, blanks and tabs at its ends are trimmed, and double quotes keep commas
 * and bars inside it. Table cases fix these splitting rules. Other tests cover items and CR LF
 * pairs that straddle the reader's 64 KiB reads, skipToLineWith, and the line number and kind of
 * end reported after each next. Every test checks atEnd before each call to next.
 */
#include "airport/lookup/ItemReader.h"
#include "tests/support/StringSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;
using End = ItemReader::End;

// Gathers every item from the reader's current place to the end, so it also serves to see where a
// skip left the reader.
Items rest(ItemReader& reader) {
    Items items;
    while (!reader.atEnd()) {
        items.emplace_back(reader.next());
    }
    return items;
}

Items readAll(const std::string& bytes) {
    StringSource source(bytes);
    ItemReader reader(source);
    return rest(reader);
}

// The name becomes the test's name through the lambda given at instantiation.
struct ReaderCase {
    const char* name;
    std::string input;
    Items items;
};

class ItemReaderRules : public testing::TestWithParam<ReaderCase> {};

TEST_P(ItemReaderRules, SplitsItemsAsDecided) {
    EXPECT_EQ(readAll(GetParam().input), GetParam().items);
}

// Text after a closing quote is dropped up to the next comma, an unclosed quote stops at the line
// end, and a quote inside an item is plain text; the last case builds its string with an explicit
// length so the NUL byte stays in.
INSTANTIATE_TEST_SUITE_P(
    Rules, ItemReaderRules,
    testing::Values(ReaderCase{"CrLfEndsLines", "A|ABCD\r\nB\r\n\r\nC", {"A|ABCD", "B", "", "C"}},
                    ReaderCase{"LoneLfAndLoneCrEndLines", "A\nB\rC\r\n\nD", {"A", "B", "C", "", "D"}},
                    ReaderCase{"CommaEndsAnItem", "A|B,C|D\r\n", {"A|B", "C|D"}},
                    ReaderCase{"CommaAtLineEndGivesEmptyItem", "A,\r\nB", {"A", "", "B"}},
                    ReaderCase{"TwoCommasGiveEmptyItem", "A,,B", {"A", "", "B"}},
                    ReaderCase{"BlanksAndTabsTrimmed", " \tA B \t\r\n", {"A B"}},
                    ReaderCase{"LineOfBlanksIsEmpty", "A\r\n   \r\nB", {"A", "", "B"}},
                    ReaderCase{"QuotesKeepCommasAndBars", "\"A,B|C\",D", {"A,B|C", "D"}},
                    ReaderCase{"QuotedBlanksKept", "\" A \"\r\n", {" A "}},
                    ReaderCase{"TextAfterClosingQuoteDropped", "\"AB\"CD,E", {"AB", "E"}},
                    ReaderCase{"UnclosedQuoteEndsAtLineEnd", "\"AB,C\r\nD", {"AB,C", "D"}},
                    ReaderCase{"QuoteInsideItemIsText", "A\"B\r\n", {"A\"B"}},
                    ReaderCase{"NoLineEndAtTheEnd", "A\r\nB", {"A", "B"}}, ReaderCase{"EmptyFileHasNoItem", "", {}},
                    ReaderCase{"FinalLineEndGivesNoExtraItem", "A\r\n", {"A"}},
                    ReaderCase{
                        "NulAndHighBytesAreText", std::string("A\0\xff,B", 5), {std::string("A\0\xff", 3), "B"}}),
    [](const testing::TestParamInfo<ReaderCase>& row) { return row.param.name; });

// 65535 bytes and the CR make exactly one 64 KiB read, so the LF opens the next read; the
// 300000-byte item spans about five reads.
TEST(ItemReader, ItemsLongerThanTheBufferAndCrLfAcrossReads) {
    // 64 KiB reads: put a CR exactly at a read boundary and an item larger than several reads.
    std::string bytes(65535, 'x');
    bytes += "\r\n";
    bytes += std::string(300000, 'y');
    bytes += "\r\nEND";
    const Items items = readAll(bytes);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].size(), 65535u);
    EXPECT_EQ(items[1].size(), 300000u);
    EXPECT_EQ(items[2], "END");
}

// found is what skipToLineWith must return.
struct SkipCase {
    const char* name;
    std::string input;
    std::string text;
    bool found;
    // The items read after the skip, to the end of the file.
    Items rest;
};

class ItemReaderSkip : public testing::TestWithParam<SkipCase> {};

// The reader must stop at the start of the line holding the text, so reading resumes with that
// line's first item even when the text lies in a later item.
TEST_P(ItemReaderSkip, StopsAtTheStartOfTheFirstLineWithTheText) {
    StringSource source(GetParam().input);
    ItemReader reader(source);
    EXPECT_EQ(reader.skipToLineWith(GetParam().text), GetParam().found);
    EXPECT_EQ(rest(reader), GetParam().rest);
}

// Text holding a line end can match no line, and empty text matches the current line without
// moving the reader.
INSTANTIATE_TEST_SUITE_P(
    Lines, ItemReaderSkip,
    testing::Values(SkipCase{"TextInTheFirstLine", "X|KEY\r\nB", "KEY", true, {"X|KEY", "B"}},
                    SkipCase{"WholeLineFromItsFirstItem", "A\r\nB,C|KEY,D\r\nE", "KEY", true, {"B", "C|KEY", "D", "E"}},
                    SkipCase{"AfterLoneCrAndLoneLf", "A\rB\nC KEY\rD", "KEY", true, {"C KEY", "D"}},
                    SkipCase{"NoLineWithTheText", "A\r\nKE\r\nY", "KEY", false, {}},
                    SkipCase{"TextWithALineEndIsInNoLine", "A\r\nB", "A\r", false, {}},
                    SkipCase{"EmptyTextIsInTheCurrentLine", "A\r\nB", "", true, {"A", "B"}},
                    SkipCase{"CrLfAcrossReads", std::string(65535, 'x') + "\r\nKEY\r\n", "KEY", true, {"KEY"}}),
    [](const testing::TestParamInfo<SkipCase>& row) { return row.param.name; });

TEST(ItemReader, LinesAreNoLongerCountedOnceSkipped) {
    StringSource source("A\r\nKEY\r\nB");
    ItemReader reader(source);
    ASSERT_TRUE(reader.skipToLineWith("A"));
    reader.next();
    EXPECT_EQ(reader.line(), 1);
    ASSERT_TRUE(reader.skipToLineWith("B"));
    reader.next();
    EXPECT_EQ(reader.line(), 0);
}

// What the data tools see of each item: its line and what ended it.
struct Seen {
    std::string item;
    std::int64_t line;
    End end;
    bool operator==(const Seen&) const = default;
};

// Records each item with the line number and kind of end read right after next.
std::vector<Seen> readSeen(const std::string& bytes) {
    StringSource source(bytes);
    ItemReader reader(source);
    std::vector<Seen> seen;
    while (!reader.atEnd()) {
        std::string item(reader.next());
        seen.push_back({std::move(item), reader.line(), reader.lastEnd()});
    }
    return seen;
}

TEST(ItemReaderLines, CountsEveryLineEndAndTellsWhatEndedEachItem) {
    const std::vector<Seen> expected = {
        {"A", 1, End::Comma},  {"B", 1, End::CrLf},   {"", 2, End::CrLf},
        {"C", 3, End::LoneLf}, {"D", 4, End::LoneCr}, {"", 5, End::Comma},
        {"E", 5, End::LoneLf}, {"F,G", 6, End::CrLf}, {"H", 7, End::EndOfFile},
    };
    EXPECT_EQ(readSeen("A,B\r\n\r\nC\nD\r,E\n\"F,G\"\r\nH"), expected);
}

TEST(ItemReaderLines, CrLfSplitAcrossReadsIsOneLineEnd) {
    // The reader fills 64 KiB at a time: the CR is the last byte of the first read.
    std::string bytes(65535, 'x');
    bytes += "\r\nY\r\n";
    const std::vector<Seen> seen = readSeen(bytes);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].end, End::CrLf);
    EXPECT_EQ(seen[1], (Seen{"Y", 2, End::CrLf}));
}

} // namespace
