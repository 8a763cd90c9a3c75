// RecordLookup::scan skips, unread, the lines that cannot hold the code. These tests hold it to the
// lookup that tests every item in turn (PlainLookup.h) on inputs made to trip a skipping search:
// quotes, commas, blanks, lone CR and LF, short and long codes, and lines across the reader's
// 64 KiB reads.
#include "tests/support/StringSource.h"
#include "tests/unit/lookup/PlainLookup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

LookupTrace skipping(const std::string& bytes, std::u16string_view code) {
    StringSource source(bytes);
    LookupTrace trace;
    TracingSink sink(trace);
    trace.outcome = RecordLookup::scan(source, code, sink);
    return trace;
}

LookupTrace plain(const std::string& bytes, std::u16string_view code) {
    StringSource source(bytes);
    return plainLookup(source, code);
}

// For failure messages.
std::string printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '%') {
            out += c;
        } else {
            out += '%';
            out += "0123456789ABCDEF"[b >> 4];
            out += "0123456789ABCDEF"[b & 0xF];
        }
    }
    return out;
}

std::string ascii(std::u16string_view code) {
    return {code.begin(), code.end()};
}

// Pieces that matter to the item rules, and codes that appear in them whole, cut or quoted.
const char* const Pieces[] = {"A|",   "ABCD", "AB",       "CD",           "BCD",   "|",           ",",
                              "\r\n", "\r",   "\n",       "\"",           " ",     "\t",          "X",
                              "XX",   "1|2",  "\r\n\r\n", "A|ABCD|N\r\n", "XXABC", "\"A|ABCD,Y\""};
const char16_t* const Codes[] = {u"ABCD", u"ABC",  u"AB",   u"A",   u"BCD", u"ABCDE",
                                 u"B,CD", u"\"AB", u"AB\r", u" AB", u"|AB"};

TEST(LookupSkipping, AgreesWithTheItemByItemLookupOnRandomFiles) {
    std::mt19937 random(1298);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 4000; ++round) {
        std::string bytes;
        for (std::size_t piece = pick(40); piece > 0; --piece) {
            bytes += Pieces[pick(std::size(Pieces))];
        }
        const std::u16string_view code = Codes[pick(std::size(Codes))];
        ASSERT_EQ(skipping(bytes, code), plain(bytes, code)) << "code " << ascii(code) << " in " << printable(bytes);
    }
}

TEST(LookupSkipping, AgreesAcrossTheReadsOfALargeFile) {
    // Records whose lines end, and whose code sits, at and around each 64 KiB read boundary.
    const std::string record = "A|ZZZZ|NAME|E1|N2|3 FT|C\r\n09|ASP|1 M|2 M|||N|E|3 FT|||\r\n\r\n";
    for (int shift = -8; shift <= 8; ++shift) {
        for (const char* end : {"\r\n", "\r", "\n"}) {
            std::string bytes;
            while (bytes.size() < 65536) {
                bytes += record;
            }
            // The header's code lies across the end of the first read for some shifts.
            bytes.resize(static_cast<std::size_t>(65536 + shift - 4));
            bytes +=
                std::string(end) + "A|ABCD|FOUND|E\r\nR|1\r\n" + std::string(70000, 'y') + end + "A|ABCD|LATER\r\n";
            for (const std::u16string_view code : {u"ABCD", u"FOUND", u"ZZZZ", u"QQQQ"}) {
                ASSERT_EQ(skipping(bytes, code), plain(bytes, code)) << "shift " << shift << " code " << ascii(code);
            }
        }
    }
}

TEST(LookupSkipping, FindsTheLastRecordOfALargeFile) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += "A|Q" + std::to_string(100 + i % 900) + "|NAME|E|N|1 FT|C\r\n01|ASP||||||||||\r\n\r\n";
    }
    bytes += "A|LAST|FINAL|E|N|2 FT|C\r\n27|CONCRETE\r\n";
    const LookupTrace trace = skipping(bytes, u"LAST");
    EXPECT_EQ(trace, plain(bytes, u"LAST"));
    ASSERT_EQ(trace.outcome, LookupOutcome::Found);
    ASSERT_GE(trace.writes.size(), 2u);
    EXPECT_EQ(trace.writes[1], (std::pair<int, std::string>(1, "FINAL")));
    EXPECT_EQ(trace.writes.back(), (std::pair<int, std::string>(7, "CONCRETE")));
}

} // namespace
