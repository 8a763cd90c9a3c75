/*
 * Tests ItemReader, which reads items from a QIODevice: CR, LF or CR LF ends a line, a comma ends
 * an item, blanks and tabs are trimmed, and quotes keep commas and bars inside an item. readAll
 * wraps the bytes in a QBuffer and calls next until atEnd; the skip tests call skipToLineWith
 * first and then read the rest in the same way.
 */
#include "airport/ItemReader.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList readAll(const QByteArray& bytes) {
    // QBuffer takes a pointer to a non-const QByteArray, so the input is copied before it is
    // wrapped.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ItemReader reader(buffer);
    QStringList items;
    while (!reader.atEnd()) {
        items << QString::fromLatin1(reader.next());
    }
    return items;
}

struct ReaderCase {
    const char* name;
    QByteArray input;
    QStringList items;
};

class ItemReaderRules : public testing::TestWithParam<ReaderCase> {};

TEST_P(ItemReaderRules, SplitsItemsAsDecided) {
    EXPECT_EQ(readAll(GetParam().input), GetParam().items);
}

// A quote opens a quoted item only at the item's start: A"B keeps its quote as text, while text
// after a closing quote is dropped up to the next comma.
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
                    ReaderCase{"FinalLineEndGivesNoExtraItem", "A\r\n", {"A"}}),
    [](const testing::TestParamInfo<ReaderCase>& row) { return row.param.name; });

TEST(ItemReader, ItemsLongerThanTheBufferAndCrLfAcrossReads) {
    // 64 KiB reads: put a CR exactly at a read boundary and an item larger than several reads.
    QByteArray bytes(65535, 'x');
    // The first 64 KiB read holds 65536 bytes, so this CR is its last byte at index 65535 and the
    // LF starts the next read; the two must still count as one line end, giving three items and no
    // empty one.
    bytes += "\r\n";
    bytes += QByteArray(300000, 'y');
    bytes += "\r\nEND";
    const QStringList items = readAll(bytes);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].size(), 65535);
    EXPECT_EQ(items[1].size(), 300000);
    EXPECT_EQ(items[2], "END");
}

struct SkipCase {
    const char* name;
    QByteArray input;
    QByteArray text;
    bool found;
    // The items read after the skip, to the end of the file.
    QStringList rest;
};

class ItemReaderSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(ItemReaderSkip, StopsAtTheStartOfTheFirstLineWithTheText) {
    QByteArray data = GetParam().input;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ItemReader reader(buffer);
    EXPECT_EQ(reader.skipToLineWith(GetParam().text), GetParam().found);
    QStringList rest;
    while (!reader.atEnd()) {
        rest << QString::fromLatin1(reader.next());
    }
    EXPECT_EQ(rest, GetParam().rest);
}

// The reader is left at the start of the matched line, so that line's earlier items are read too;
// text containing a line end never matches, and empty text matches the current line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ItemReaderSkip,
    testing::Values(SkipCase{"TextInTheFirstLine", "X|KEY\r\nB", "KEY", true, {"X|KEY", "B"}},
                    SkipCase{"WholeLineFromItsFirstItem", "A\r\nB,C|KEY,D\r\nE", "KEY", true, {"B", "C|KEY", "D", "E"}},
                    SkipCase{"AfterLoneCrAndLoneLf", "A\rB\nC KEY\rD", "KEY", true, {"C KEY", "D"}},
                    SkipCase{"NoLineWithTheText", "A\r\nKE\r\nY", "KEY", false, {}},
                    SkipCase{"TextWithALineEndIsInNoLine", "A\r\nB", "A\r", false, {}},
                    SkipCase{"EmptyTextIsInTheCurrentLine", "A\r\nB", "", true, {"A", "B"}},
                    SkipCase{"CrLfAcrossReads", QByteArray(65535, 'x') + "\r\nKEY\r\n", "KEY", true, {"KEY"}}),
    [](const testing::TestParamInfo<SkipCase>& row) { return row.param.name; });

TEST(ItemReader, LinesAreNoLongerCountedOnceSkipped) {
    QByteArray data = "A\r\nKEY\r\nB";
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ItemReader reader(buffer);
    ASSERT_TRUE(reader.skipToLineWith("A"));
    reader.next();
    EXPECT_EQ(reader.line(), 1);
    ASSERT_TRUE(reader.skipToLineWith("B"));
    reader.next();
    // B is the file's third line, yet after skipping to it and reading it line() reads 0.
    EXPECT_EQ(reader.line(), 0);
}

} // namespace
