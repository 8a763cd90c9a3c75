// AirportLookup::scan skips, unread, the lines that cannot hold the code. These tests hold it to the
// lookup that tests every item in turn (PlainLookup.h) on inputs made to trip a skipping search:
// quotes, commas, blanks, lone CR and LF, short and long codes, and lines across the reader's
// 64 KiB reads.
#include "tests/unit/PlainLookup.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

LookupTrace skipping(QByteArray bytes, const QString& code) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LookupTrace trace;
    TracingSink sink(trace);
    trace.outcome = AirportLookup::scan(buffer, code, sink);
    return trace;
}

LookupTrace plain(QByteArray bytes, const QString& code) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return plainLookup(buffer, code);
}

// Pieces that matter to the item rules, and codes that appear in them whole, cut or quoted.
const char* const Pieces[] = {"A|",   "ABCD", "AB",       "CD",           "BCD",   "|",           ",",
                              "\r\n", "\r",   "\n",       "\"",           " ",     "\t",          "X",
                              "XX",   "1|2",  "\r\n\r\n", "A|ABCD|N\r\n", "XXABC", "\"A|ABCD,Y\""};
const char* const Codes[] = {"ABCD", "ABC", "AB", "A", "BCD", "ABCDE", "B,CD", "\"AB", "AB\r", " AB", "|AB"};

QByteArray randomFile(QRandomGenerator& random, int pieces) {
    QByteArray bytes;
    for (int i = 0; i < pieces; ++i) {
        bytes += Pieces[random.bounded(static_cast<int>(std::size(Pieces)))];
    }
    return bytes;
}

TEST(LookupSkipping, AgreesWithTheItemByItemLookupOnRandomFiles) {
    QRandomGenerator random(1298);
    for (int round = 0; round < 4000; ++round) {
        const QByteArray bytes = randomFile(random, random.bounded(0, 40));
        const QString code = QString::fromLatin1(Codes[random.bounded(static_cast<int>(std::size(Codes)))]);
        ASSERT_EQ(skipping(bytes, code), plain(bytes, code))
            << "code " << code.toStdString() << " in " << bytes.toPercentEncoding().toStdString();
    }
}

TEST(LookupSkipping, AgreesAcrossTheReadsOfALargeFile) {
    // Records whose lines end, and whose code sits, at and around each 64 KiB read boundary.
    const QByteArray record = "A|ZZZZ|NAME|E1|N2|3 FT|C\r\n09|ASP|1 M|2 M|||N|E|3 FT|||\r\n\r\n";
    for (int shift = -8; shift <= 8; ++shift) {
        for (const char* end : {"\r\n", "\r", "\n"}) {
            QByteArray bytes;
            while (bytes.size() < 65536) {
                bytes += record;
            }
            // The header's code lies across the end of the first read for some shifts.
            bytes.truncate(65536 + shift - 4);
            bytes += QByteArray(end) + "A|ABCD|FOUND|E\r\nR|1\r\n" + QByteArray(70000, 'y') + end + "A|ABCD|LATER\r\n";
            for (const QString code : {"ABCD", "FOUND", "ZZZZ", "QQQQ"}) {
                ASSERT_EQ(skipping(bytes, code), plain(bytes, code))
                    << "shift " << shift << " code " << code.toStdString();
            }
        }
    }
}

TEST(LookupSkipping, FindsTheLastRecordOfALargeFile) {
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += "A|Q" + QByteArray::number(100 + i % 900) + "|NAME|E|N|1 FT|C\r\n01|ASP||||||||||\r\n\r\n";
    }
    bytes += "A|LAST|FINAL|E|N|2 FT|C\r\n27|CONCRETE\r\n";
    const LookupTrace trace = skipping(bytes, "LAST");
    EXPECT_EQ(trace, plain(bytes, "LAST"));
    ASSERT_EQ(trace.outcome, LookupOutcome::Found);
    EXPECT_EQ(trace.writes.value(1), (std::pair<int, QString>(1, "FINAL")));
    EXPECT_EQ(trace.writes.last(), (std::pair<int, QString>(7, "CONCRETE")));
}

} // namespace
