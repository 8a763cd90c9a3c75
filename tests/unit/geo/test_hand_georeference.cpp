/*
 * Tests the hand georeference sidecar, a text file beside a chart that lists control points one a
 * line as PAGE X,Y = LATITUDE LONGITUDE. The tests write points and compare the exact bytes, then
 * read them back. They parse text with comments, blank lines, CRLF endings and hemisphere-letter
 * positions, and check that each parse error names the line it found. They also check that a
 * failed write leaves the folder as it was, and that writing no points deletes the file. In
 * Points, pages are keyed by an index from 0, while the text counts pages from 1.
 */
#include "charts/geo/HandGeoreference.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ReadAccessDenied.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The test compares the written file byte for byte, so the header that write puts first must match
// this text exactly.
const QByteArray Header = "# Georeference of ADPZH2-1.PDF by hand: one point a line, PAGE X,Y = LATITUDE LONGITUDE.\n"
                          "# PAGE counts from 1; X,Y are points (1/72 inch) from the top-left corner of the page as "
                          "shown, y down;\n"
                          "# the position is in degrees, north and east positive.\n";

// Keys are page indices from 0: key 2 is written as page "3". The second page uses negative
// latitudes and longitudes to check signs, and 300.001 checks that three decimals of a page point
// survive.
const HandGeoreference::Points TwoPages = {
    {0, {{{120.5, 340.25}, {47.4583333, 8.55}}, {{400, 80.125}, {47.47, 8.57}}}},
    {2, {{{10, 20}, {-33.9466667, -70.7883333}}, {{300.001, 500}, {-33.9, -70.7}}}},
};

// Page numbers are the index plus one, and positions carry seven decimals (8.55 becomes
// "8.5500000"). X,Y carry only the digits they need, so 400 stays "400" and 80.125 stays "80.125".
const QByteArray TwoPagesText = Header + "1 120.5,340.25 = 47.4583333 8.5500000\n"
                                         "1 400,80.125 = 47.4700000 8.5700000\n"
                                         "3 10,20 = -33.9466667 -70.7883333\n"
                                         "3 300.001,500 = -33.9000000 -70.7000000\n";

// Sizes and the set of pages must match exactly, and page points must be equal as doubles.
// Positions may differ by 1e-9 degrees, which absorbs the gap between a parsed decimal or minutes
// value and the ten-decimal literal it is compared to.
void expectSame(const HandGeoreference::Points& read, const HandGeoreference::Points& expected) {
    ASSERT_EQ(read.size(), expected.size());
    for (const auto& [page, points] : expected) {
        // This ASSERT ends the check before read.at(page) could throw std::out_of_range for a
        // missing page.
        ASSERT_EQ(read.count(page), 1u) << page;
        const std::vector<ControlPoint>& got = read.at(page);
        ASSERT_EQ(got.size(), points.size()) << page;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].page.x(), points[i].page.x());
            EXPECT_DOUBLE_EQ(got[i].page.y(), points[i].page.y());
            EXPECT_NEAR(got[i].position.latitude, points[i].position.latitude, 1e-9);
            EXPECT_NEAR(got[i].position.longitude, points[i].position.longitude, 1e-9);
        }
    }
}

// sidecarPath appends ".georef" to the whole chart name, so ".PDF" stays in it.
TEST(HandGeoreference, WritesOnePointALineAndReadsItBack) {
    QTemporaryDir dir;
    const QString sidecar = HandGeoreference::sidecarPath(dir.filePath("ADPZH2-1.PDF"));
    EXPECT_EQ(sidecar, dir.filePath("ADPZH2-1.PDF.georef"));
    QString error;
    ASSERT_TRUE(HandGeoreference::write(sidecar, TwoPages, &error)) << error.toStdString();
    QFile file(sidecar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TwoPagesText);
    const std::optional<HandGeoreference::Points> read = HandGeoreference::read(sidecar, &error);
    ASSERT_TRUE(read) << error.toStdString();
    expectSame(*read, TwoPages);
}

// N47 27.5 means 47 + 27.5/60 = 47.458333…, and E008 33.0 means 8 + 33/60 = 8.55. S and W make a
// value negative: S33 56.8 gives -(33 + 56.8/60) = -33.946666…. Leading blanks, a tab after the
// page, blanks after the comma, no blanks around "=" and a CRLF ending are all accepted.
TEST(HandGeoreference, ReadsPositionsInEveryFormAndSkipsCommentsAndBlankLines) {
    const std::optional<HandGeoreference::Points> read =
        HandGeoreference::parse("# mine\n"
                                "\n"
                                "  1\t120.5, 340.25=N47 27.5 E008 33.0\r\n"
                                "3 10,20 =S33 56.8 W070 47.3\n");
    ASSERT_TRUE(read);
    expectSame(*read,
               {{0, {{{120.5, 340.25}, {47.4583333333, 8.55}}}}, {2, {{{10, 20}, {-33.9466666667, -70.7883333333}}}}});
}

TEST(HandGeoreference, NamesTheWrongLine) {
    const struct {
        const char* text;
        const char* error;
    } rows[] = {
        {"1 10,20 = 47 8\n0 10,20 = 47 8\n", "line 2: expected PAGE X,Y = POSITION"},
        {"1 10,20 = 47 8\n\nx 10,20 = 47 8\n", "line 3: expected PAGE X,Y = POSITION"},
        {"1 10;20 = 47 8\n", "line 1: \"10;20\" is not a page point X,Y in points"},
        {"1 10,20 47 8\n", "line 1: \"10,20 47 8\" is not X,Y=POSITION"},
        {"1 10,20 = N95 00.0 E008 00.0\n", "line 1: \"N95 00.0 E008 00.0\": the latitude must lie within 90\u00b0"},
        {"1 10,nan = 47 8\n", "line 1: \"10,nan\" is not a page point X,Y in points"},
    };
    for (const auto& row : rows) {
        QString error;
        EXPECT_FALSE(HandGeoreference::parse(row.text, &error)) << row.text;
        EXPECT_EQ(error, QString::fromUtf8(row.error)) << row.text;
    }
}

// The folder is made readable and enterable but not writable, so write cannot create any file in
// it. The snapshot taken before must equal the one taken after, so no temporary file may be left
// behind.
TEST(HandGeoreference, AFailedWriteLeavesTheFolderAsItWas) {
    QTemporaryDir dir;
    const QString sidecar = dir.filePath("ADPZH2-1.PDF.georef");
    // Once with no file there, once with one to keep.
    for (const bool existing : {false, true}) {
        if (existing) {
            ASSERT_TRUE(HandGeoreference::write(sidecar, TwoPages));
        }
        // The snapshot is taken after the first pass has written TwoPages, so the second pass
        // checks that the existing file is kept.
        const QStringList before = folderSnapshot(dir.path());
        const QFileDevice::Permissions permissions = QFile::permissions(dir.path());
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        bool written = true;
        QString error;
        {
            const ReadAccessDenied denied;
            // Root ignores folder permissions. Unless denied.active() reports true, the write
            // would succeed, so the permissions are put back before skipping.
            if (geteuid() == 0 && !denied.active()) {
                QFile::setPermissions(dir.path(), permissions);
                GTEST_SKIP() << "root here cannot give up its right to write every folder";
            }
            // These points differ from TwoPages, so a successful write would change the existing
            // file.
            written = HandGeoreference::write(sidecar, {{1, {{{1, 2}, {47, 8}}, {{100, 2}, {47, 8.1}}}}}, &error);
        }
        // Permissions are restored before any check, so the temporary folder can still be removed
        // at the end whatever the checks find.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), permissions));
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.startsWith(sidecar + QStringLiteral(": cannot be written"))) << error.toStdString();
        EXPECT_EQ(folderSnapshot(dir.path()), before);
    }
}

// Empty Points deletes the sidecar rather than writing a header-only file. Reading a sidecar that
// does not exist succeeds with no points and is not an error.
TEST(HandGeoreference, NoPointsRemoveTheFile) {
    QTemporaryDir dir;
    const QString sidecar = dir.filePath("ADPZH2-1.PDF.georef");
    ASSERT_TRUE(HandGeoreference::write(sidecar, TwoPages));
    ASSERT_TRUE(HandGeoreference::write(sidecar, {}));
    EXPECT_FALSE(QFile::exists(sidecar));
    const std::optional<HandGeoreference::Points> none = HandGeoreference::read(sidecar);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

} // namespace
