// airports.txt as users really leave it: every kind of bad file gives a defined outcome and a
// message in slot 1 (or the record as the rules read it), and the program folder is left as it was.
#include "airport/AirportLookup.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ReadAccessDenied.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>

namespace {

const QByteArray Lirf = "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY\r\n"
                        "07|ASPHALT|3300 M|60 M|||N41 48.96|E012 12.99|15 FT|PAPI||\r\n"
                        "25|ASPHALT|3300 M|60 M|109.70|254|N41 49.56|E012 15.24|15 FT|PAPI|IRO|\r\n"
                        "\r\n";
const QByteArray Lszh = "A|LSZH|ZURICH|E008 33.0|N47 27.5|1416 FT|SWITZERLAND\r\n"
                        "14|CONCRETE|3300 M|60 M|108.30|137|N47 28.34|E012 12.99|1416 FT|PAPI|IKL|\r\n"
                        "\r\n";
const QString NotFound = QStringLiteral("ICAO CODE NOT FOUND");

// Every slot that Lszh fills.
const std::map<int, QString> LszhSlots = {
    {0, "LSZH"},       {1, "ZURICH"},      {2, "E008 33.0"}, {3, "N47 27.5"}, {4, "1416 FT"}, {5, "SWITZERLAND"},
    {6, "14"},         {7, "CONCRETE"},    {8, "3300 M"},    {9, "60 M"},     {10, "108.30"}, {11, "137"},
    {12, "N47 28.34"}, {13, "E012 12.99"}, {14, "1416 FT"},  {15, "PAPI"},    {16, "IKL"}};
// Every slot that Lirf fills.
const std::map<int, QString> LirfSlots = {
    {0, "LIRF"},    {1, "ROMA FIUMICINO"}, {2, "E012 14.3"},  {3, "N41 48.0"},    {4, "15 FT"},      {5, "ITALY"},
    {6, "07"},      {7, "ASPHALT"},        {8, "3300 M"},     {9, "60 M"},        {12, "N41 48.96"}, {13, "E012 12.99"},
    {14, "15 FT"},  {15, "PAPI"},          {18, "25"},        {19, "ASPHALT"},    {20, "3300 M"},    {21, "60 M"},
    {22, "109.70"}, {23, "254"},           {24, "N41 49.56"}, {25, "E012 15.24"}, {26, "15 FT"},     {27, "PAPI"},
    {28, "IRO"}};

QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    return bytes.replace(from, to);
}

QByteArray utf16(const QByteArray& text, bool bigEndian, bool byteOrderMark) {
    QByteArray out = byteOrderMark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2) : QByteArray();
    for (const char c : text) {
        out += bigEndian ? QByteArray(1, '\0') + c : QByteArray(1, c) + '\0';
    }
    return out;
}

// Seeded, so every run reads the same bytes.
QByteArray garbage(qsizetype size) {
    QRandomGenerator random(1297);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) {
        c = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

// 100 000 small records with codes A000..Z999 in turn, LIRF last.
QByteArray manyAirports() {
    QByteArray bytes;
    bytes.reserve(100000 * 40);
    for (int i = 0; i < 99999; ++i) {
        const QByteArray code = char('A' + i % 26) + QByteArray::number(i / 26 % 1000).rightJustified(3, '0');
        bytes += "A|" + code + "|FIELD " + QByteArray::number(i) + "|E|N|0|X\r\n09|1|2|3|4|5|6|7|8|9|10|11\r\n\r\n";
    }
    return bytes + Lirf;
}

QByteArray fortyRunways() {
    QByteArray bytes = "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY\r\n";
    for (int r = 0; r < 40; ++r) {
        bytes += "R" + QByteArray::number(r) + "|1|2|3|4|5|6|7|8|9|10|11\r\n";
    }
    return bytes + "\r\n" + Lszh;
}

struct BadFileCase {
    const char* name;
    // Makes airports.txt (or whatever stands in its place) in the program folder.
    std::function<void(const QString& airportsTxt)> make;
    QString code;
    LookupOutcome outcome;
    // Slots that must hold these texts afterwards; every slot not named stays empty.
    std::map<int, QString> texts;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::function<void(const QString&)> contents(QByteArray bytes) {
    return [bytes](const QString& path) { writeFile(path, bytes); };
}

class BadAirportsFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadAirportsFile, GivesItsOutcomeAndWritesNothing) {
    const BadFileCase& c = GetParam();
    QTemporaryDir program;
    const QString airportsTxt = program.filePath("airports.txt");
    c.make(airportsTxt);
    const QStringList before = folderSnapshot(program.path());

    SlotPanel panel;
    QElapsedTimer clock;
    clock.start();
    const LookupOutcome outcome = AirportLookup(airportsTxt).run(c.code, panel);
    // A single pass: even the 50 MB and 100 000-airport files take well under this.
    EXPECT_LT(clock.elapsed(), 20000);

    EXPECT_EQ(outcome, c.outcome);
    for (int n = 0; n < Slots::Count; ++n) {
        const auto expected = c.texts.find(n);
        EXPECT_EQ(panel.text(n), expected == c.texts.end() ? QString() : expected->second) << "slot " << n;
    }
    EXPECT_EQ(folderSnapshot(program.path()), before);
}

std::map<int, QString> fortyRunwaySlots() {
    std::map<int, QString> texts = {{0, "LIRF"},     {1, "ROMA FIUMICINO"}, {2, "E012 14.3"},
                                    {3, "N41 48.0"}, {4, "15 FT"},          {5, "ITALY"}};
    for (int r = 0; r < Slots::MaxRunways; ++r) {
        texts[Slots::runwaySlot(r, 0)] = QStringLiteral("R%1").arg(r);
        for (int f = 1; f < Slots::RunwayFields; ++f) {
            texts[Slots::runwaySlot(r, f)] = QString::number(f);
        }
    }
    // The fifteenth runway's first field takes the last slot; the rest of the record is dropped.
    texts[Slots::Message] = QStringLiteral("R14");
    return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadAirportsFile,
    testing::Values(
        BadFileCase{"Empty", contents(""), "LIRF", LookupOutcome::NotFound, {{1, NotFound}}},
        BadFileCase{"OnlyBlankLines",
                    contents("\r\n\r\n   \r\n\t\t\r\n\n\r"),
                    "LIRF",
                    LookupOutcome::NotFound,
                    {{1, NotFound}}},
        // The mark is read as the first bytes of the first item, which then has no key LIRF...
        BadFileCase{"Utf8ByteOrderMarkHidesTheFirstRecord",
                    contents("\xEF\xBB\xBF" + Lirf + Lszh),
                    "LIRF",
                    LookupOutcome::NotFound,
                    {{1, NotFound}}},
        // ...and every later record is found as usual.
        BadFileCase{"Utf8ByteOrderMarkLeavesLaterRecords", contents("\xEF\xBB\xBF" + Lirf + Lszh), "LSZH",
                    LookupOutcome::Found, LszhSlots},
        // UTF-8 letters are shown byte by byte as Windows-1252: Š (C5 A0) becomes Å and a no-break space.
        BadFileCase{
            "Utf8TextShownAsWindows1252",
            contents("A|LZKZ|KO\xC5\xA0ICE|Z\xC3\x9CRICH\r\n"),
            "LZKZ",
            LookupOutcome::Found,
            {{0, "LZKZ"}, {1, QString::fromUtf8("KO\u00C5\u00A0ICE")}, {2, QString::fromUtf8("Z\u00C3\u0153RICH")}}},
        BadFileCase{"Utf16LittleEndianWithMark",
                    contents(utf16(Lirf, false, true)),
                    "LIRF",
                    LookupOutcome::NotFound,
                    {{1, NotFound}}},
        BadFileCase{"Utf16BigEndianWithoutMark",
                    contents(utf16(Lirf, true, false)),
                    "LIRF",
                    LookupOutcome::NotFound,
                    {{1, NotFound}}},
        BadFileCase{"BinaryGarbage", contents(garbage(1 << 20)), "LIRF", LookupOutcome::NotFound, {{1, NotFound}}},
        BadFileCase{"BinaryGarbageThenARecord", contents(garbage(1 << 20) + "\r\n\r\n" + Lirf), "LIRF",
                    LookupOutcome::Found, LirfSlots},
        BadFileCase{"OneFiftyMegabyteLine",
                    contents(QByteArray(50 << 20, 'x')),
                    "LIRF",
                    LookupOutcome::NotFound,
                    {{1, NotFound}}},
        BadFileCase{"RecordAfterAFiftyMegabyteLine", contents(QByteArray(50 << 20, 'x') + "\r\n\r\n" + Lirf), "LIRF",
                    LookupOutcome::Found, LirfSlots},
        BadFileCase{
            "NoLineEndAtAll",
            contents("A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY"),
            "LIRF",
            LookupOutcome::Found,
            {{0, "LIRF"}, {1, "ROMA FIUMICINO"}, {2, "E012 14.3"}, {3, "N41 48.0"}, {4, "15 FT"}, {5, "ITALY"}}},
        BadFileCase{"LoneCarriageReturns", contents(replaced(Lirf, "\r\n", "\r")), "LIRF", LookupOutcome::Found,
                    LirfSlots},
        BadFileCase{"MixedLineEnds",
                    contents(Lszh + "A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY\n"
                                    "07|ASPHALT|3300 M|60 M|||N41 48.96|E012 12.99|15 FT|PAPI||\r"
                                    "25|ASPHALT|3300 M|60 M|109.70|254|N41 49.56|E012 15.24|15 FT|PAPI|IRO|\r\n"
                                    "\n"),
                    "LIRF", LookupOutcome::Found, LirfSlots},
        BadFileCase{"HundredThousandAirportsLastOneFound", contents(manyAirports()), "LIRF", LookupOutcome::Found,
                    LirfSlots},
        BadFileCase{"HundredThousandAirportsUnknownCode",
                    contents(manyAirports()),
                    "EGLL",
                    LookupOutcome::NotFound,
                    {{1, NotFound}}},
        BadFileCase{"SameCodeTwiceFirstWins",
                    contents("A|LIRF|FIRST\r\n01|A\r\n\r\nA|LIRF|SECOND\r\n02|B|C\r\n\r\n"),
                    "LIRF",
                    LookupOutcome::Found,
                    {{0, "LIRF"}, {1, "FIRST"}, {2, "01"}, {3, "A"}}},
        BadFileCase{"FortyRunwayItems", contents(fortyRunways()), "LIRF", LookupOutcome::Found, fortyRunwaySlots()},
        // A comma ends the item: the rest of the name becomes the next item and every later field
        // moves one slot on.
        BadFileCase{"CommaInAField",
                    contents("A|LIRF|ROMA, FIUMICINO|E012|N41\r\n07|ASP\r\n\r\n"),
                    "LIRF",
                    LookupOutcome::Found,
                    {{0, "LIRF"}, {1, "ROMA"}, {2, "FIUMICINO"}, {3, "E012"}, {4, "N41"}, {5, "07"}, {6, "ASP"}}},
        BadFileCase{"QuotedItemKeepsCommaAndBars",
                    contents("\"A|LIRF|ROMA, FIUMICINO|E012\"\r\n\"07|ASP\"junk\r\n\r\n"),
                    "LIRF",
                    LookupOutcome::Found,
                    {{0, "LIRF"}, {1, "ROMA, FIUMICINO"}, {2, "E012"}, {3, "07"}, {4, "ASP"}}},
        BadFileCase{"QuoteInsideAField",
                    contents("A|LIRF|THE \"OLD\" FIELD\r\n07|ASP\r\n"),
                    "LIRF",
                    LookupOutcome::Found,
                    {{0, "LIRF"}, {1, "THE \"OLD\" FIELD"}, {2, "07"}, {3, "ASP"}}},
        BadFileCase{"TabsAtTheEndsDroppedInsideKept",
                    contents("\tA|LIRF|ROMA\tFIUMICINO\t\r\n\t07|\tASP \t\r\n"),
                    "LIRF",
                    LookupOutcome::Found,
                    {{0, "LIRF"}, {1, "ROMA\tFIUMICINO"}, {2, "07"}, {3, "\tASP"}}},
        BadFileCase{"FolderNamedAirportsTxt",
                    [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                    "LIRF",
                    LookupOutcome::FileMissing,
                    {{1, "AIRPORTS.TXT NOT FOUND"}}},
        // Opening a named pipe for reading would wait for a writer for ever.
        BadFileCase{"NamedPipeNamedAirportsTxt",
                    [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
                    "LIRF",
                    LookupOutcome::FileMissing,
                    {{1, "AIRPORTS.TXT NOT FOUND"}}},
        BadFileCase{
            "MissingFile", [](const QString&) {}, "LIRF", LookupOutcome::FileMissing, {{1, "AIRPORTS.TXT NOT FOUND"}}}),
    [](const testing::TestParamInfo<BadFileCase>& row) { return row.param.name; });

// Root reads a mode-000 file all the same; the test takes that power away from its own thread for
// the lookup, so the case runs the same way for root and for an ordinary user.
TEST(BadAirportsFilePermission, UnreadableFileSaysSoInSlotOne) {
    QTemporaryDir program;
    const QString airportsTxt = program.filePath("airports.txt");
    writeFile(airportsTxt, Lirf);
    ASSERT_TRUE(QFile::setPermissions(airportsTxt, {}));
    const QStringList before = folderSnapshot(program.path());

    SlotPanel panel;
    LookupOutcome outcome;
    {
        const ReadAccessDenied denied;
        QFile probe(airportsTxt);
        if (probe.open(QIODevice::ReadOnly)) {
            GTEST_SKIP() << "this process reads a mode-000 file whatever its capabilities";
        }
        outcome = AirportLookup(airportsTxt).run("LIRF", panel);
    }
    EXPECT_EQ(outcome, LookupOutcome::FileUnreadable);
    EXPECT_EQ(panel.text(Slots::Name), "AIRPORTS.TXT CANNOT BE READ");
    EXPECT_EQ(panel.text(0), QString());
    EXPECT_EQ(folderSnapshot(program.path()), before);
}

} // namespace
