#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ChartCategories, DigitsSuffixesAndMessages) {
    const char* digits = "1234568";
    for (size_t i = 0; i < ChartCategories.size(); ++i) {
        EXPECT_EQ(ChartCategories[i].digit, digits[i]);
        EXPECT_EQ(QString(ChartCategories[i].suffix), QString(ChartCategories[i].digit) + "-1.PDF");
    }
    EXPECT_STREQ(ChartCategories[0].caption, "AERODROME  DATA");
    EXPECT_STREQ(ChartCategories[0].missingMessage, "NO AERODROME DATA AVAILABLE");
    EXPECT_STREQ(ChartCategories[6].missingMessage, "NO LOCAL RESTRICTIONS  AVAILABLE");
}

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
    void touch(const QString& relative) {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString find(const QString& icao, int category) const { return ChartLibrary(m_dir.path()).find(icao, category); }

    QTemporaryDir m_dir;
};

TEST_F(Library, FindsOnlyTheRegularFileOfTheRule) {
    touch("Airports/ABCD/ADPCD2-1.PDF");
    touch("Airports/ABCD/ADPCD7-1.PDF");
    touch("Airports/ABCD/ADPCD3-2.PDF");
    touch("Airports/ABCD/.ADPCD4-1.PDF");
    QDir(m_dir.path()).mkpath("Airports/ABCD/ADPCD1-1.PDF");

    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("Airports/ABCD/ADPCD2-1.PDF"));
    EXPECT_EQ(find("ABCD", 2), "") << "only the -1 file counts";
    EXPECT_EQ(find("ABCD", 6), "") << "local restrictions use 8, never 7";
    EXPECT_EQ(find("ABCD", 0), "") << "a folder named like a chart";
    EXPECT_EQ(find("ABCD", 3), "") << "a hidden file";
    EXPECT_EQ(find("WXYZ", 1), "") << "no airport folder";
    EXPECT_EQ(find("ABCD", 7), "");
    EXPECT_EQ(find("ABCD", -1), "");
}

TEST_F(Library, LinksCountByWhatTheyLeadTo) {
    touch("Airports/ABCD/chart.pdf");
    QDir(m_dir.path()).mkpath("Airports/ABCD/folder");
    QFile::link(m_dir.filePath("Airports/ABCD/chart.pdf"), m_dir.filePath("Airports/ABCD/adpcd1-1.pdf"));
    QFile::link(m_dir.filePath("Airports/ABCD/folder"), m_dir.filePath("Airports/ABCD/adpcd2-1.pdf"));
    // Opening either would never end; the lower-case names go through the folder listing.
    QFile::link("/dev/zero", m_dir.filePath("Airports/ABCD/adpcd3-1.pdf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(m_dir.filePath("Airports/ABCD/pipe")).constData(), 0644), 0);
    QFile::link(m_dir.filePath("Airports/ABCD/pipe"), m_dir.filePath("Airports/ABCD/ADPCD4-1.PDF"));
    QFile::link(m_dir.filePath("Airports/ABCD/pipe"), m_dir.filePath("Airports/ABCD/adpcd5-1.pdf"));
    QFile::link("ADPCD6-1.PDF", m_dir.filePath("Airports/ABCD/ADPCD6-1.PDF"));

    EXPECT_EQ(find("ABCD", 0), m_dir.filePath("Airports/ABCD/adpcd1-1.pdf")) << "a link to a file";
    EXPECT_EQ(find("ABCD", 1), "") << "a link to a folder";
    EXPECT_EQ(find("ABCD", 2), "") << "a link to a device";
    EXPECT_EQ(find("ABCD", 3), "") << "a link to a named pipe";
    EXPECT_EQ(find("ABCD", 4), "") << "a link to a named pipe, letter case ignored";
    EXPECT_EQ(find("ABCD", 5), "") << "a link to itself";
}

TEST_F(Library, MissingLibraryFolderIsAMissingChart) {
    EXPECT_EQ(find("ABCD", 1), "");
}

TEST_F(Library, IgnoresLetterCaseAndReturnsThePathOnDisk) {
    touch("airports/abcd/adpcd2-1.pdf");
    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("airports/abcd/adpcd2-1.pdf"));
    EXPECT_EQ(find("abcd", 1), m_dir.filePath("airports/abcd/adpcd2-1.pdf"));
}

TEST_F(Library, PrefersTheExactCase) {
    touch("Airports/ABCD/adpcd2-1.pdf");
    touch("Airports/ABCD/ADPCD2-1.PDF");
    EXPECT_EQ(find("ABCD", 1), m_dir.filePath("Airports/ABCD/ADPCD2-1.PDF"));
}

TEST_F(Library, UnsafeCodesNeverLeaveTheLibrary) {
    // Each of these would name a chart outside Airports/ if it were used as a path.
    touch("ADP1-1.PDF");
    touch("Airports/ADP1-1.PDF");
    touch("x/ADP/x1-1.PDF");
    const QStringList unsafe = {".", "..", "../x", "x/..", "/", "\\", QString("A") + QChar(0) + "B", "A\nB", "A\x7f"};
    for (const QString& code : unsafe) {
        EXPECT_FALSE(ChartLibrary::isSafeCode(code)) << code.toStdString();
        for (int category = 0; category < 7; ++category) {
            EXPECT_EQ(find(code, category), "") << code.toStdString();
        }
    }
    EXPECT_TRUE(ChartLibrary::isSafeCode("LSZH"));
    EXPECT_TRUE(ChartLibrary::isSafeCode("A*?B"));
}

} // namespace
