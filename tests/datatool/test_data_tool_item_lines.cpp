/*
 * Checks how ItemReader splits bytes into items and line ends. readAll drives it over a QBuffer,
 * calling next until atEnd and recording each item with the reader's line() and lastEnd() as they
 * stand right after it.
 */
#include "airport/ItemReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using End = ItemReader::End;

struct Seen {
    QByteArray item;
    qint64 line;
    End end;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> readAll(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ItemReader reader(buffer);
    std::vector<Seen> seen;
    while (!reader.atEnd()) {
        const QByteArray item = reader.next().toByteArray();
        seen.push_back({item, reader.line(), reader.lastEnd()});
    }
    return seen;
}

// The line is the one the item sits on. A lone CR or a lone LF each ends a line, the quoted "F,G"
// is a single item with its comma kept, and the last item ends at end of file.
TEST(ItemReaderLines, CountsEveryLineEndAndTellsWhatEndedEachItem) {
    const std::vector<Seen> expected = {
        {"A", 1, End::Comma},  {"B", 1, End::CrLf},   {"", 2, End::CrLf},
        {"C", 3, End::LoneLf}, {"D", 4, End::LoneCr}, {"", 5, End::Comma},
        {"E", 5, End::LoneLf}, {"F,G", 6, End::CrLf}, {"H", 7, End::EndOfFile},
    };
    EXPECT_EQ(readAll("A,B\r\n\r\nC\nD\r,E\n\"F,G\"\r\nH"), expected);
}

TEST(ItemReaderLines, CrLfSplitAcrossReadsIsOneLineEnd) {
    // The reader fills 64 KiB at a time: the CR is the last byte of the first read.
    QByteArray bytes(65535, 'x');
    bytes += "\r\nY\r\n";
    const std::vector<Seen> seen = readAll(bytes);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].end, End::CrLf);
    EXPECT_EQ((Seen{seen[1]}), (Seen{"Y", 2, End::CrLf}));
}

} // namespace
