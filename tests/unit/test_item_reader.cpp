#include "airport/ItemReader.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList readAll(const QByteArray& bytes) {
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
    bytes += "\r\n";
    bytes += QByteArray(300000, 'y');
    bytes += "\r\nEND";
    const QStringList items = readAll(bytes);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].size(), 65535);
    EXPECT_EQ(items[1].size(), 300000);
    EXPECT_EQ(items[2], "END");
}

} // namespace
