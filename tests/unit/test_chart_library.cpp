/*
 * Tests how chart files are named and found in a library folder. The category table and
 * ChartLibrary::chartPath are checked as plain functions against fixed rows. The Library fixture
 * then creates real files, folders, links and a named pipe in a temporary folder and asks
 * ChartLibrary::find for each category, expecting an empty string unless a plain file is reached
 * by the naming rule. Codes that could name a path outside Airports/ must fail isSafeCode and must
 * never find the files placed where such a path would lead.
 */
#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

#include <sys/stat.h>

namespace {

// The seven categories as the user sees them: caption, chart file of the code ABCD and the message
// for a missing chart, in the order of the options.
TEST(ChartCategories, CaptionsFileNamesAndMessages) {
    // One row per category index; the same index is passed to chartPath, so the rows must stay in
    // the order of ChartCategories.
    struct Row {
        const char* caption;
        const char* file;
        const char* message;
    };
    const Row rows[] = {
        {"AERODROME  DATA", "ADPCD1-1.PDF", "NO AERODROME DATA AVAILABLE"},
        {"AERODROME CHART", "ADPCD2-1.PDF", "NO AERODROME CHART AVAILABLE"},
        {"OBSTACLE CHART", "ADPCD3-1.PDF", "NO OBSTACLE CHART AVAILABLE"},
        {"STAR PROCEDURES", "ADPCD4-1.PDF", "NO STAR PROCEDURES AVAILABLE"},
        {"VISUAL AND I.A.C.", "ADPCD5-1.PDF", "NO VISUAL AND I.A.C. AVAILABLE"},
        {"SID PROCEDURES", "ADPCD6-1.PDF", "NO SID PROCEDURES AVAILABLE"},
        {"LOCAL RESTRICTIONS", "ADPCD8-1.PDF", "NO LOCAL RESTRICTIONS  AVAILABLE"},
    };
    // Asserting equal sizes first stops the test before the loop could index past the end of
    // ChartCategories.
    ASSERT_EQ(ChartCategories.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_STREQ(ChartCategories[i].caption, rows[i].caption) << i;
        EXPECT_STREQ(ChartCategories[i].missingMessage, rows[i].message) << i;
        // The digit in the file name is the index plus one, except index 6, which gives
        // ADPCD8-1.PDF rather than ADPCD7-1.PDF.
        EXPECT_EQ(ChartLibrary::chartPath("/prog", "ABCD", static_cast<int>(i)),
                  QStringLiteral("/prog/Airports/ABCD/") + rows[i].file)
            << i;
    }
}

// name becomes the generated test's name through the lambda given to INSTANTIATE_TEST_SUITE_P, so
// it must be a unique valid identifier.
struct PathCase {
    const char* name;
    QString icao;
    int category;
    QString path;
};

class ChartPathRule : public testing::TestWithParam<PathCase> {};

TEST_P(ChartPathRule, BuildsThePath) {
    EXPECT_EQ(ChartLibrary::chartPath("/prog", GetParam().icao, GetParam().category), GetParam().path);
}

// The name takes the code's third and fourth characters, as many as exist: ABC gives C, AB gives
// nothing and ABCDEF gives CD; LSZH with category 6 gives ZH and digit 8, so ADPZH8-1.PDF.
INSTANTIATE_TEST_SUITE_P(Codes, ChartPathRule,
                         testing::Values(PathCase{"FourCharacters", "ABCD", 1, "/prog/Airports/ABCD/ADPCD2-1.PDF"},
                                         PathCase{"ThreeCharacters", "ABC", 0, "/prog/Airports/ABC/ADPC1-1.PDF"},
                                         PathCase{"TwoCharacters", "AB", 5, "/prog/Airports/AB/ADP6-1.PDF"},
                                         PathCase{"LongerCode", "ABCDEF", 2, "/prog/Airports/ABCDEF/ADPCD3-1.PDF"},
                                         PathCase{"LocalRestrictionsUseEight", "LSZH", 6,
                                                  "/prog/Airports/LSZH/ADPZH8-1.PDF"}),
                         [](const testing::TestParamInfo<PathCase>& row) { return row.param.name; });

class Library : public testing::Test {
protected:
    // Creates an empty file after making its parent folders; a failed ASSERT here only returns
    // from this void helper and the calling test keeps running.
    void touch(const QString& relative) {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Each lookup builds a new ChartLibrary rooted at the temporary folder.
    QString find(const QString& icao, int category) const { return ChartLibrary(m_dir.path()).find(icao, category); }

    QTemporaryDir m_dir;
};

TEST_F(Library, FindsOnlyTheRegularFileOfTheRule) {
    touch("Airports/ABCD/ADPCD2-1.PDF");
    touch("Airports/ABCD/ADPCD7-1.PDF");
    touch("Airports/ABCD/ADPCD3-2.PDF");
    // Category 3 would look for ADPCD4-1.PDF; only this name with a leading dot exists.
    touch("Airports/ABCD/.ADPCD4-1.PDF");
    // A folder, not a file, carrying the exact name that category 0 looks for.
    QDir(m_dir.path()).mkpath("Airports/ABCD/ADPCD1-1.PDF");

    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("Airports/ABCD/ADPCD2-1.PDF"));
    EXPECT_EQ(find("ABCD", 2), "") << "only the -1 file counts";
    EXPECT_EQ(find("ABCD", 6), "") << "local restrictions use 8, never 7";
    EXPECT_EQ(find("ABCD", 0), "") << "a folder named like a chart";
    EXPECT_EQ(find("ABCD", 3), "") << "a hidden file";
    EXPECT_EQ(find("WXYZ", 1), "") << "no airport folder";
    // Indexes outside 0 to 6 find nothing although chart files exist in the folder.
    EXPECT_EQ(find("ABCD", 7), "");
    EXPECT_EQ(find("ABCD", -1), "");
}

TEST_F(Library, LinksCountByWhatTheyLeadTo) {
    touch("Airports/ABCD/chart.pdf");
    QDir(m_dir.path()).mkpath("Airports/ABCD/folder");
    const QString airport = m_dir.filePath("Airports/ABCD/");
    ASSERT_TRUE(QFile::link(airport + "chart.pdf", airport + "adpcd1-1.pdf"));
    ASSERT_TRUE(QFile::link(airport + "folder", airport + "adpcd2-1.pdf"));
    // Opening either would never end; the lower-case names go through the folder listing.
    ASSERT_TRUE(QFile::link("/dev/zero", airport + "adpcd3-1.pdf"));
    // A named pipe; the two links after it reach it by an exact-case name and by a lower-case
    // name.
    ASSERT_EQ(mkfifo(QFile::encodeName(airport + "pipe").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(airport + "pipe", airport + "ADPCD4-1.PDF"));
    ASSERT_TRUE(QFile::link(airport + "pipe", airport + "adpcd5-1.pdf"));
    // A relative link whose target is its own name, so it never resolves to anything.
    ASSERT_TRUE(QFile::link("ADPCD6-1.PDF", airport + "ADPCD6-1.PDF"));
    ASSERT_TRUE(QFile::link("nowhere.pdf", airport + "ADPCD8-1.PDF"));

    // For a link to a file, the path returned is the link's own path, not its target's.
    EXPECT_EQ(find("ABCD", 0), m_dir.filePath("Airports/ABCD/adpcd1-1.pdf")) << "a link to a file";
    EXPECT_EQ(find("ABCD", 1), "") << "a link to a folder";
    EXPECT_EQ(find("ABCD", 2), "") << "a link to a device";
    EXPECT_EQ(find("ABCD", 3), "") << "a link to a named pipe";
    EXPECT_EQ(find("ABCD", 4), "") << "a link to a named pipe, letter case ignored";
    EXPECT_EQ(find("ABCD", 5), "") << "a link to itself";
    EXPECT_EQ(find("ABCD", 6), "") << "a link to nothing";
}

// The library folder itself may be a link: to a library kept elsewhere it is that library; a loop
// of links, or a link to nothing, is a missing library.
TEST_F(Library, TheLibraryFolderMayBeALink) {
    touch("elsewhere/ABCD/ADPCD2-1.PDF");
    // Airports is a link to a real library; the expected result keeps the link's path rather than
    // going through elsewhere/.
    ASSERT_TRUE(QFile::link(m_dir.filePath("elsewhere"), m_dir.filePath("Airports")));
    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("Airports/ABCD/ADPCD2-1.PDF"));
    EXPECT_EQ(find("ABCD", 0), "");

    QTemporaryDir looping;
    // Airports and airports point at each other, so neither resolves to a folder.
    ASSERT_TRUE(QFile::link(looping.filePath("airports"), looping.filePath("Airports")));
    ASSERT_TRUE(QFile::link(looping.filePath("Airports"), looping.filePath("airports")));
    EXPECT_EQ(ChartLibrary(looping.path()).find("ABCD", 1), "") << "a loop of links";

    QTemporaryDir dangling;
    ASSERT_TRUE(QFile::link(dangling.filePath("gone"), dangling.filePath("Airports")));
    EXPECT_EQ(ChartLibrary(dangling.path()).find("ABCD", 1), "") << "a link to nothing";
}

TEST_F(Library, MissingLibraryFolderIsAMissingChart) {
    EXPECT_EQ(find("ABCD", 1), "");
}

TEST_F(Library, IgnoresLetterCaseAndReturnsThePathOnDisk) {
    touch("airports/abcd/adpcd2-1.pdf");
    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("airports/abcd/adpcd2-1.pdf"));
    EXPECT_EQ(find("abcd", 1), m_dir.filePath("airports/abcd/adpcd2-1.pdf"));
}

// With both spellings present, the exact-case name is the one returned.
TEST_F(Library, PrefersTheExactCase) {
    touch("Airports/ABCD/adpcd2-1.pdf");
    touch("Airports/ABCD/ADPCD2-1.PDF");
    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("Airports/ABCD/ADPCD2-1.PDF"));
}

TEST_F(Library, UnsafeCodesNeverLeaveTheLibrary) {
    // Each of these would name a chart outside Airports/ if it were used as a path.
    touch("ADP1-1.PDF");
    // With category 0 the name is ADP, the code's third and fourth characters, then 1-1.PDF: code
    // .. would reach ADP1-1.PDF in the parent, code . would reach Airports/ADP1-1.PDF, and ../x
    // puts /x into the name, reaching x/ADP/x1-1.PDF.
    touch("Airports/ADP1-1.PDF");
    touch("x/ADP/x1-1.PDF");
    // Besides . and .., the list holds both kinds of path separator, a NUL character, a line break
    // and DEL.
    const QStringList unsafe = {".", "..", "../x", "x/..", "/", "\\", QString("A") + QChar(0) + "B", "A\nB", "A\x7f"};
    for (const QString& code : unsafe) {
        EXPECT_FALSE(ChartLibrary::isSafeCode(code)) << code.toStdString();
        for (int category = 0; category < 7; ++category) {
            EXPECT_EQ(find(code, category), "") << code.toStdString();
        }
    }
    EXPECT_TRUE(ChartLibrary::isSafeCode("LSZH"));
    // Wildcard characters are expected to be accepted as part of a code.
    EXPECT_TRUE(ChartLibrary::isSafeCode("A*?B"));
}

} // namespace
