/*
 * Tests the airport data import end to end. Each Import test runs an AptImporter on an apt.dat and
 * an optional nav.dat, plain or gzip-compressed, writing airports.txt into a fresh temporary
 * folder. It then compares the written bytes with a fixture or looks for expected rows, and checks
 * the counts in the importer's summary. ImportErrors feeds bad inputs through the same fixture and
 * checks the error text and the untouched output. RecordFormat and the last tests call
 * AirportRecord's formatting, encoding and runway-trimming functions directly. The file helpers
 * use GoogleTest assertions, so a file that cannot be opened marks the running test as failed.
 */
#include "datatool/AirportRecord.h"
#include "datatool/AptImporter.h"
#include "datatool/ChartLibraryChecker.h"
#include "datatool/DataFileChecker.h"
#include "tests/datatool/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The folder of the fixture files, taken from the DATATOOL_FIXTURES macro; fixture() joins a name
// onto it with a slash.
const QString Fixtures = QStringLiteral(DATATOOL_FIXTURES);

// On a failed open the test is marked failed but still goes on, and readAll then gives an empty
// array, so the comparison that follows fails too instead of crashing.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// ASSERT_TRUE inside a void helper only returns from the helper; the calling test continues,
// marked as failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Compresses the whole source in a single gzwrite, whose result is the number of uncompressed
// bytes taken, hence the comparison with the size; the target is a complete gzip file only after
// gzclose has flushed it.
void gzipFile(const QString& source, const QString& target) {
    const QByteArray bytes = readFile(source);
    // encodeName turns the path into the local 8-bit file-system encoding that gzopen takes as a C
    // string.
    gzFile out = gzopen(QFile::encodeName(target).constData(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(gzwrite(out, bytes.constData(), static_cast<unsigned>(bytes.size())), bytes.size());
    gzclose(out);
}

// Each test gets its own QTemporaryDir, which is removed with the fixture, so the inputs and
// outputs of one test never meet another's.
class Import : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString fixture(const QString& name) const { return Fixtures + u'/' + name; }
    QString output() const { return path(QStringLiteral("airports.txt")); }

    // Runs an import into the temporary folder; the importer stays for its summary and error.
    bool import(const QString& apt, const QString& nav) {
        // emplace builds a new importer for every run, so summary() and error() report only the
        // latest run.
        m_importer.emplace();
        return m_importer->run(apt, nav, output());
    }

    QTemporaryDir m_dir;
    std::optional<AptImporter> m_importer;
};

// Compares the whole output byte for byte with the fixture made for these two inputs, then each
// summary count; the expected numbers follow from the content of those fixture files.
TEST_F(Import, WritesOneRecordPerAirportAsTheWindowExpectsIt) {
    ASSERT_TRUE(import(fixture("apt_1000.dat"), fixture("nav_810.dat"))) << m_importer->error().toStdString();
    EXPECT_EQ(readFile(output()), readFile(fixture("airports_1000_810.txt")));

    const ImportSummary& s = m_importer->summary();
    EXPECT_EQ(s.airports, 8);
    EXPECT_EQ(s.runwayEnds, 28);
    // XAAA 16 and 34, XLOW 36; the ILS of XBIG 03 goes with that runway, the shortest of 8.
    EXPECT_EQ(s.ils, 3);
    EXPECT_EQ(s.localizers, 4);
    EXPECT_EQ(s.badCodes, 1);
    EXPECT_EQ(s.repeatedCodes, 1);
    EXPECT_EQ(s.trimmedAirports, 1);
    EXPECT_EQ(s.droppedEnds, 2);
    // A runway row of apt.dat and a localizer row of nav.dat with too few fields.
    EXPECT_EQ(s.malformedRows, 2);
}

// Gzipped copies of the same two fixtures must give output identical to the plain run.
TEST_F(Import, ReadsGzipCompressedInputLikePlainText) {
    gzipFile(fixture("apt_1000.dat"), path("apt.dat.gz"));
    gzipFile(fixture("nav_810.dat"), path("nav.dat.gz"));
    ASSERT_TRUE(import(path("apt.dat.gz"), path("nav.dat.gz"))) << m_importer->error().toStdString();
    EXPECT_EQ(readFile(output()), readFile(fixture("airports_1000_810.txt")));
}

// An empty nav path means no navigation data, so the ILS fields stay empty. The expected text
// shows that rows end in CR LF, each airport ends with an empty line, lengths are in metres and
// the elevation is in feet.
TEST_F(Import, ReadsVersion850WithCrLfLinesAndNoNavData) {
    ASSERT_TRUE(import(fixture("apt_850.dat"), {})) << m_importer->error().toStdString();
    EXPECT_EQ(readFile(output()), QByteArray("A|XOLD|Old Format Field|E007 06.6|N46 06.3|2100 FT|\r\n"
                                             "05|GRASS|1901 M|23 M||||054|E007 06.000|N46 06.000|30 M|\r\n"
                                             "23|GRASS|1901 M|23 M||||234|E007 07.200|N46 06.600|0 M|\r\n"
                                             "\r\n"));
}

TEST_F(Import, ReadsFilesThatBeginWithTheirVersionLine) {
    // As FlightGear ships nav.dat.gz: an empty line, then the version line, with no "I" or "A".
    for (const char* name : {"apt_1000.dat", "nav_810.dat"}) {
        const QByteArray bytes = readFile(fixture(name));
        // Drops the first line (the "I" or "A") and puts an empty line in its place, so the
        // version line moves to the second line.
        writeFile(path(name), "\n" + bytes.sliced(bytes.indexOf('\n') + 1));
        gzipFile(path(name), path(name) + ".gz");
    }
    ASSERT_TRUE(import(path("apt_1000.dat.gz"), path("nav_810.dat.gz"))) << m_importer->error().toStdString();
    EXPECT_EQ(readFile(output()), readFile(fixture("airports_1000_810.txt")));
}

// Runway 16's ILS row carries a plain course number without the trailing T that formatCourse gives
// a true course, so the magnetic course was used; runway 34 has no localizer and keeps four empty
// ILS fields.
TEST_F(Import, TakesTheMagneticCourseWhenNavDataGivesIt) {
    ASSERT_TRUE(import(fixture("apt_1000.dat"), fixture("nav_1150.dat"))) << m_importer->error().toStdString();
    const QByteArray written = readFile(output());
    EXPECT_TRUE(
        written.contains("\r\n16|CONCRETE|4027 M|60 M|110.30|144|IXA|146|E008 31.800|N47 28.200|0 M|ILS-cat-I\r\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("\r\n34|CONCRETE|4027 M|60 M||||326|")) << written.toStdString();
}

TEST_F(Import, ACourseBeyondAnyMagneticTimes360IsAMalformedRow) {
    // No magnetic course is over 360: 360 * 361 and more, or a number too large for any course, is
    // no course at all.
    writeFile(path("nav.dat"), "I\n1150 Version - courses out of range\n"
                               "4  47.43000000 008.57000000 1416 11030  18  129960.000 IXA  XAAA XA 16  ILS-cat-I\n"
                               "4  47.43000000 008.57000000 1416 11030  18  1.2e40 IXB  XAAA XA 34  ILS-cat-I\n99\n");
    // Both localizer rows are rejected, so XAAA's runways 16 and 34 are written with empty ILS
    // fields rather than with either course.
    ASSERT_TRUE(import(fixture("apt_1000.dat"), path("nav.dat"))) << m_importer->error().toStdString();
    const QByteArray written = readFile(output());
    EXPECT_TRUE(written.contains("\r\n16|CONCRETE|4027 M|60 M||||")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\n34|CONCRETE|4027 M|60 M||||")) << written.toStdString();
    // Those two, and the runway row of apt.dat with too few fields.
    EXPECT_EQ(m_importer->summary().malformedRows, 3);
}

// Worked numbers: 47.47123 has 0.47123 * 60 = 28.2738 minutes, written 28.274 on the runway end
// and 28.3 on the airport; 8.53679 gives 32.2074, so 32.207 and 32.2. Negative values give S and
// W: -33.94612 gives 56.767 and -70.78567 gives 47.140. Heading 90 is written as 090, and helipads
// leave the last field empty.
TEST_F(Import, WritesRunwayEndsToAThousandthOfAMinuteAndTheAirportToATenth) {
    writeFile(path("apt.dat"), "I\n1100 Version - written by hand for the Skyfolio tests\n\n"
                               "17 1416 0 0 XPRE Precise Pad\n"
                               "102 H1 47.47123000 008.53679000 90.00 20.00 20.00 1 0 0 0.25 0\n\n"
                               "17 12 0 0 XSOU Southwest Pad\n"
                               "102 H2 -33.94612000 -070.78567000 270.00 20.00 20.00 1 0 0 0.25 0\n"
                               "99\n");
    ASSERT_TRUE(import(path("apt.dat"), {})) << m_importer->error().toStdString();
    EXPECT_EQ(readFile(output()), QByteArray("A|XPRE|Precise Pad|E008 32.2|N47 28.3|1416 FT|\r\n"
                                             "H1|ASPHALT|20 M|20 M||||090|E008 32.207|N47 28.274||\r\n"
                                             "\r\n"
                                             "A|XSOU|Southwest Pad|W070 47.1|S33 56.8|12 FT|\r\n"
                                             "H2|ASPHALT|20 M|20 M||||270|W070 47.140|S33 56.767||\r\n"
                                             "\r\n"));
}

// XMET's iso_country XM fills the last field instead of its country text, and datum_lat -12.25 and
// datum_lon 45.5 become S12 15.0 and E045 30.0 rather than a point between the runway ends at
// 45.00 and 45.01. XCTY has no iso_country and no runway: its cleaned country text is used and
// both position fields stay empty.
TEST_F(Import, MetadataGivesCountryAndReferencePoint) {
    writeFile(path("apt.dat"), "I\n1100 Version - written by hand for the Skyfolio tests\n\n"
                               "1 800 0 0 XMET Meta Field\n"
                               "1302 country Somewhere Far\n"
                               "1302 iso_country XM\n"
                               "1302 datum_lat -12.250000\n"
                               "1302 datum_lon 045.500000\n"
                               "100 30.00 1 0 0.25 0 0 0 09 -12.00000000 045.00000000 0.00 0.00 1 0 0 0 "
                               "27 -12.00000000 045.01000000 0.00 0.00 1 0 0 0\n"
                               "1 10 0 0 XCTY City Field\n"
                               "1302 country Far, Far|Away\n"
                               "99\n");
    ASSERT_TRUE(import(path("apt.dat"), {})) << m_importer->error().toStdString();
    const QByteArray written = readFile(output());
    EXPECT_TRUE(written.startsWith("A|XMET|Meta Field|E045 30.0|S12 15.0|800 FT|XM\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nA|XCTY|City Field|||10 FT|Far Far Away\r\n\r\n")) << written.toStdString();
}

// Runs the written file through both checkers; the chart library check is given an Airports/<code>
// folder for each listed airport, made in the temporary folder.
TEST_F(Import, OutputPassesTheCheck) {
    ASSERT_TRUE(import(fixture("apt_1000.dat"), fixture("nav_810.dat")));
    QFile written(output());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    DataFileChecker data;
    ASSERT_TRUE(data.check(written));
    // GoogleTest builds the streamed message only when the check fails, so front() is called only
    // when the findings are not empty.
    EXPECT_EQ(data.findings().size(), 0u) << data.findings().front().toString().toStdString();
    EXPECT_EQ(data.recordCount(), 8);
    ASSERT_EQ(data.airports().size(), 8);

    for (const ListedAirport& airport : data.airports()) {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Airports/") + airport.code));
    }
    ChartLibraryChecker library(m_dir.path());
    ASSERT_TRUE(library.check(data.airports(), data.codes()));
    EXPECT_EQ(library.findings().size(), 0u);
}

// Airport i gets the code "X" plus i in base 36, upper case and padded to three characters: i = 35
// gives X00Z and i = 19999 gives XFFJ, so all 20000 codes differ.
TEST_F(Import, ReportsProgressOfALargeInput) {
    QByteArray apt = "I\n1000 Version - generated by the Skyfolio tests\n\n";
    for (int i = 0; i < 20000; ++i) {
        const QByteArray code = QByteArray::number(i, 36).toUpper().rightJustified(3, '0');
        apt += "1 " + QByteArray::number(i) + " 0 0 X" + code + " Generated Field\n";
        apt += "100 30.00 1 0 0.25 0 0 0 09 10.00000000 020.00000000 0.00 0.00 1 0 0 0 "
               "27 10.00000000 020.01000000 0.00 0.00 1 0 0 0\n";
    }
    writeFile(path("apt.dat"), apt);
    QList<int> percents;
    // The callback is given the file name without its folder, and the percents it receives must
    // rise or stay the same and end at 100.
    AptImporter importer([&percents](const QString& file, int percent) {
        EXPECT_EQ(file, "apt.dat");
        percents << percent;
    });
    ASSERT_TRUE(importer.run(path("apt.dat"), {}, output())) << importer.error().toStdString();
    EXPECT_EQ(importer.summary().airports, 20000);
    ASSERT_GT(percents.size(), 2);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
}

struct ErrorCase {
    const char* name;
    // Placed in the temporary folder, or empty for no such file.
    QByteArray apt;
    QByteArray nav;
    // A piece of text that the importer's error message must contain.
    const char* error;
};

// GoogleTest uses this to print a parameter, so a failing case is shown by its name instead of its
// raw bytes.
void PrintTo(const ErrorCase& row, std::ostream* os) {
    *os << row.name;
}

class ImportErrors : public Import, public testing::WithParamInterface<ErrorCase> {};

// The apt path is always passed even when no file was written, which is how MissingApt fails; the
// nav path is passed only when the case has nav bytes.
TEST_P(ImportErrors, FailWithoutTouchingTheOutput) {
    const ErrorCase& row = GetParam();
    writeFile(output(), "kept");
    if (!row.apt.isEmpty()) {
        writeFile(path("apt.dat"), row.apt);
    }
    if (!row.nav.isEmpty()) {
        writeFile(path("nav.dat"), row.nav);
    }
    EXPECT_FALSE(import(path("apt.dat"), row.nav.isEmpty() ? QString() : path("nav.dat")));
    EXPECT_TRUE(m_importer->error().contains(QLatin1String(row.error))) << m_importer->error().toStdString();
    EXPECT_EQ(readFile(output()), "kept");
}

// A minimal apt file that the import accepts, so the nav cases fail on nav.dat alone.
const QByteArray GoodApt = "I\n1000 Version\n1 10 0 0 XAAA Alpha\n99\n";

// The error texts are matched as substrings, so each case pins only the part of the message it
// names.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ImportErrors,
    testing::Values(ErrorCase{"MissingApt", {}, {}, "apt.dat: no such file"},
                    ErrorCase{"AptOfVersion810", "I\n810 Version\n", {}, "version 810 is not read; version 850"},
                    ErrorCase{"AptWithoutHeader", "1 10 0 0 XAAA Alpha\n", {}, "not an X-Plane data file"},
                    ErrorCase{"EmptyApt", "\n", {}, "not an X-Plane data file"},
                    ErrorCase{"AptOpeningWithARow", "\n1 10 0 0 XAAA Alpha\n99\n", {}, "not an X-Plane data file"},
                    ErrorCase{"NavWithoutVersion", GoodApt, "I\nVersion 810\n", "nav.dat: not an X-Plane data file"},
                    ErrorCase{"NavOfVersion740", GoodApt, "A\n740 Version\n", "version 740 is not read; version 810"}),
    [](const testing::TestParamInfo<ErrorCase>& row) { return row.param.name; });

// Keeping only half of the compressed bytes cuts the gzip stream. The failed read must leave no
// airports.txt behind, since none existed before.
TEST_F(Import, TruncatedGzipIsAReadError) {
    gzipFile(fixture("apt_1000.dat"), path("full.gz"));
    const QByteArray full = readFile(path("full.gz"));
    writeFile(path("apt.dat.gz"), full.first(full.size() / 2));
    EXPECT_FALSE(import(path("apt.dat.gz"), {}));
    EXPECT_TRUE(m_importer->error().contains(QLatin1String("read error"))) << m_importer->error().toStdString();
    EXPECT_FALSE(QFile::exists(output()));
}

// The folder "missing" does not exist, so the output cannot be opened; a local importer is used
// because the fixture's m_importer plays no part here.
TEST_F(Import, OutputThatCannotBeWritten) {
    AptImporter importer;
    EXPECT_FALSE(importer.run(fixture("apt_850.dat"), {}, path("missing/airports.txt")));
    EXPECT_TRUE(importer.error().contains(QLatin1String("cannot be written"))) << importer.error().toStdString();
}

// text holds the formatter's result, computed when the cases are built, and the test only compares
// it with expected.
struct FormatCase {
    const char* name;
    QString text;
    QString expected;
};

void PrintTo(const FormatCase& row, std::ostream* os) {
    *os << row.name;
}

class RecordFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(RecordFormat, WritesFieldsAsDecided) {
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// The cases pass -1 as the magnetic course to get the true course, rounded and marked with T.
Localizer localizer(double trueCourse, int magneticCourse) {
    Localizer loc;
    loc.trueCourse = trueCourse;
    loc.magneticCourse = magneticCourse;
    return loc;
}

// Worked numbers: 8.55 gives 0.55 * 60 = 33.0 minutes. 47.99999 gives 59.9994, which rounds to
// 60.0 and carries into N48 00.0; 7.9999999 carries the same way at three places. 47.0000333 gives
// 0.001998, so 00.002. -0.00001 rounds to zero and is written as north. 359.7 rounds to 360T, not
// 000T. 11030 becomes 110.30. A designator is padded to two characters, cut to five, or written as
// "--" when empty.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordFormat,
    testing::Values(
        FormatCase{"LongitudeEast", AirportRecord::formatLongitude(8.55, 1), "E008 33.0"},
        FormatCase{"LongitudeWest", AirportRecord::formatLongitude(-122.30917, 1), "W122 18.6"},
        FormatCase{"LatitudeNorth", AirportRecord::formatLatitude(47.4583, 1), "N47 27.5"},
        FormatCase{"LatitudeSouth", AirportRecord::formatLatitude(-33.9461, 1), "S33 56.8"},
        FormatCase{"MinutesRoundUpToTheNextDegree", AirportRecord::formatLatitude(47.99999, 1), "N48 00.0"},
        FormatCase{"TinyNegativeIsZeroNorth", AirportRecord::formatLatitude(-0.00001, 1), "N00 00.0"},
        FormatCase{"LongitudeWestToAThousandth", AirportRecord::formatLongitude(-122.30917, 3), "W122 18.550"},
        FormatCase{"LatitudeNorthToAThousandth", AirportRecord::formatLatitude(47.4583, 3), "N47 27.498"},
        FormatCase{"ThousandthsWithLeadingZeros", AirportRecord::formatLatitude(47.0000333, 3), "N47 00.002"},
        FormatCase{"ThousandthsRoundUpToTheNextDegree", AirportRecord::formatLongitude(7.9999999, 3), "E008 00.000"},
        FormatCase{"FrequencyInTensOfKilohertz", AirportRecord::formatFrequency(11030), "110.30"},
        FormatCase{"FrequencyWithFiveTens", AirportRecord::formatFrequency(10815), "108.15"},
        FormatCase{"MagneticCourse", AirportRecord::formatCourse(localizer(180.343, 164)), "164"},
        FormatCase{"TrueCourseMarked", AirportRecord::formatCourse(localizer(7.6, -1)), "008T"},
        FormatCase{"TrueNorthIs360", AirportRecord::formatCourse(localizer(359.7, -1)), "360T"},
        FormatCase{"NameLosesCommasBarsAndQuotes", AirportRecord::cleanText(" Alpha,Beta | \"Gamma\"\t"),
                   "Alpha Beta Gamma"},
        FormatCase{"NameLosesControlCharacters", AirportRecord::cleanText(QStringLiteral("A\u0081B\u0007C")), "ABC"},
        FormatCase{"CombiningAccentJoinsItsLetter", AirportRecord::cleanText(QStringLiteral("Zu\u0308rich")),
                   QStringLiteral("Z\u00FCrich")},
        FormatCase{"RunwayNumber", AirportRecord::designator("16L"), "16L"},
        FormatCase{"OneCharacterRunwayGetsABlank", AirportRecord::designator("N"), "N "},
        FormatCase{"LongDesignatorCut", AirportRecord::designator("HOSPITAL"), "HOSPI"},
        FormatCase{"EmptyDesignator", AirportRecord::designator(""), "--"}),
    [](const testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

// Windows-1252 characters become their single byte (ü becomes FC, € becomes 80); the rest become
// one question mark each, and that includes the character outside the BMP, whose surrogate pair
// still gives a single "?".
TEST(RecordEncoding, Windows1252WithQuestionMarksForTheRest) {
    EXPECT_EQ(AirportRecord::encode(QStringLiteral("Z\u00FCrich \u20AC \u2603 \U0001D11E")), "Z\xFCrich \x80 ? ?");
}

TEST(RecordRunways, KeepsWholeRunwaysTheLongestFirstInTheirPlaces) {
    AirportRecord record;
    // Appends the given number of ends for one runway, all sharing its index and length.
    const auto add = [&record](int runway, double length, int ends) {
        for (int i = 0; i < ends; ++i) {
            RunwayEnd end;
            end.runway = runway;
            end.length = length;
            // The end number is runway * 10 + i, so runway 0 gives "0" and "1", runway 1 gives
            // "10" and "11", and runway 3 gives "30" and "31".
            end.number = QByteArray::number(runway * 10 + i);
            record.ends.append(end);
        }
    };
    add(0, 1000, 2);
    add(1, 3000, 2);
    add(2, 20, 1);
    add(3, 2000, 2);
    add(4, 500, 2);
    // 3000, 2000 and 1000 m fit in 6 ends; the 500 m runway would not, and nothing shorter is kept
    // in its stead.
    EXPECT_EQ(record.keepLongestRunways(7), 3);
    QByteArrayList kept;
    for (const RunwayEnd& end : record.ends) {
        kept << end.number;
    }
    // Taking runways longest first: 3000 m (2 ends), 2000 m (4), 1000 m (6). The 500 m runway
    // would make 8 ends, so the 20 m runway, which would fit, is dropped too. The kept ends stay
    // in their original order, not in order of length.
    EXPECT_EQ(kept, (QByteArrayList{"0", "1", "10", "11", "30", "31"}));
}

} // namespace
