// skyfolio-data add and list over PDF files made with Ghostscript at test time; the charts written
// are read back with libqpdf (outline) and pdftotext (the text of each page).
#include "datatool/CategoryWord.h"
#include "tests/datatool/QtPrinters.h"
#include "tests/datatool/RunDataTool.h"
#include "tests/support/FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Fails the current test when the program does not finish within 60 seconds or exits with a
// nonzero code, and shows its standard error. ASSERT returns only from this function, so the
// caller goes on after a failure. When output is given, it receives the standard output.
void runTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    if (output) {
        *output = process.readAllStandardOutput();
    }
}

// A PDF whose pages show the given texts, with an outline entry of its own when asked.
void makePdf(const QString& path, const QStringList& pages, bool ownOutline) {
    QString program;
    for (const QString& page : pages) {
        // One PostScript page for each text: the text at 72,600 in 40-point Helvetica, then
        // showpage. Each text goes between parentheses as it is, so the texts used here are only
        // letters and digits.
        program +=
            QStringLiteral("/Helvetica findfont 40 scalefont setfont 72 600 moveto (%1) show showpage\n").arg(page);
    }
    if (ownOutline) {
        program += QStringLiteral("[/Title (Own entry) /Page 1 /OUT pdfmark\n");
    }
    // -c hands the PostScript text to Ghostscript as commands, and pdfwrite turns the pages into
    // the PDF at path.
    runTool("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-o", path, "-c", program});
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Makes the parent folders first, so a file deep inside a data folder that does not exist yet
    // can be written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Uses EXPECT because the function returns a value. A file that cannot be opened records a failure
// and gives empty bytes.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every entry under a folder, and every file's bytes.
QStringList contents(const QString& root) {
    QStringList lines;
    // Hidden entries are included, . and .. are left out, and the walk goes into subfolders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // A file's line carries its bytes in Base64, so any changed byte changes the list. A
        // folder appears by its path alone.
        lines << entry.filePath() +
                     (entry.isFile() ? u' ' + QString::fromLatin1(readFile(entry.filePath()).toBase64()) : QString());
    }
    // Sorting makes the list independent of the order of the walk.
    lines.sort();
    return lines;
}

// The contents, and every entry's size, permissions and time.
QStringList everything(const QString& root) {
    return folderSnapshot(root) + contents(root);
}

// A chart as read back: the text of each page, and per top-level outline entry its title and the
// number of the page it points at ("+kids" when it has entries below it).
struct Chart {
    QStringList pages;
    QStringList outline;
};

Chart readChart(const QString& path) {
    Chart chart;
    QByteArray text;
    runTool("pdftotext", {path, "-"}, &text);
    // pdftotext separates pages with form feeds. Blank pieces, such as the one after the last form
    // feed, are dropped.
    for (const QByteArray& page : text.split('\f')) {
        if (!page.trimmed().isEmpty()) {
            chart.pages << QString::fromUtf8(page.trimmed());
        }
    }
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    QPDFOutlineDocumentHelper outline(pdf);
    for (QPDFOutlineObjectHelper& entry : outline.getTopLevelOutlines()) {
        QPDFObjectHandle page = entry.getDestPage();
        // Matches the destination against the page list by object number and generation, giving a
        // 1-based page number, or 0 when the entry points at no page of the file.
        const auto at = std::find_if(pages.begin(), pages.end(),
                                     [&page](QPDFObjectHandle p) { return p.getObjGen() == page.getObjGen(); });
        chart.outline << QStringLiteral("%1@%2%3")
                             .arg(QString::fromStdString(entry.getTitle()))
                             .arg(at == pages.end() ? 0 : at - pages.begin() + 1)
                             .arg(entry.getKids().empty() ? "" : "+kids");
    }
    return chart;
}

// Each test gets a fresh m_dir holding the data folder and user/skyfolio. The input PDFs live in
// one folder that the suite and its subclasses share.
class Add : public testing::Test {
protected:
    // The source files, made once: a.pdf (A1, A2), b.pdf (B1), c.pdf (C1 to C3), each with an
    // outline of its own; plain.pdf (P1, P2) without one.
    static void SetUpTestSuite() {
        // Made once for each suite. TearDownTestSuite drops the folder, and QTemporaryDir removes
        // it along with the files.
        s_inputs = std::make_unique<QTemporaryDir>();
        makePdf(input("a.pdf"), {"A1", "A2"}, true);
        makePdf(input("b.pdf"), {"B1"}, true);
        makePdf(input("c.pdf"), {"C1", "C2", "C3"}, true);
        makePdf(input("plain.pdf"), {"P1", "P2"}, false);
    }
    static void TearDownTestSuite() { s_inputs.reset(); }
    static QString input(const QString& name) { return s_inputs->filePath(name); }

    QString data(const QString& relative = {}) const {
        return relative.isEmpty() ? m_dir.filePath("data") : m_dir.filePath("data/" + relative);
    }
    // XAAA's STAR chart: ADP, characters 3-4 of the code, the category digit 4, then -1.PDF.
    QString star() const { return data("Airports/XAAA/ADPAA4-1.PDF"); }

    // runDataTool clears m_out and m_err first, so they hold only this run's output.
    int run(const QStringList& arguments) { return runDataTool(m_folder, arguments, m_out, m_err); }

    static std::unique_ptr<QTemporaryDir> s_inputs;
    QTemporaryDir m_dir;
    // The data folder in use, as if named by SKYFOLIO_DATA; it does not exist yet.
    DataFolder m_folder{m_dir.filePath("data"), DataFolder::Rule::Variable, m_dir.filePath("user/skyfolio")};
    QString m_out;
    QString m_err;
};

std::unique_ptr<QTemporaryDir> Add::s_inputs;

TEST_F(Add, OneFileBecomesTheChartWithOneEntry) {
    ASSERT_EQ(run({"add", "xaaa", "star", input("a.pdf")}), DataTool::Clean) << m_err.toStdString();
    EXPECT_EQ(m_out, "add: XAAA STAR PROCEDURES: 2 pages from 1 file (a new chart) to " + star() + "\n");
    const Chart chart = readChart(star());
    EXPECT_EQ(chart.pages, QStringList({"A1", "A2"}));
    EXPECT_EQ(chart.outline, QStringList({"a@1"}));
}

// Each entry points at its file's first page: b has 1 page and a has 2, so a starts at 2 and c at
// 4.
TEST_F(Add, SeveralFilesAreJoinedInTheOrderGivenWithOneEntryEach) {
    ASSERT_EQ(run({"add", "XAAA", "4", input("b.pdf"), input("a.pdf"), input("c.pdf")}), DataTool::Clean)
        << m_err.toStdString();
    const Chart chart = readChart(star());
    EXPECT_EQ(chart.pages, QStringList({"B1", "A1", "A2", "C1", "C2", "C3"}));
    // The files' own entries ("Own entry") are left out.
    EXPECT_EQ(chart.outline, QStringList({"b@1", "a@2", "c@4"}));
}

// The second run reports 6 pages, which is the chart's total after appending, not the 3 pages
// added.
TEST_F(Add, AppendAddsAfterThePagesThereAndKeepsTheirEntries) {
    ASSERT_EQ(run({"add", "XAAA", "star", input("a.pdf"), input("b.pdf")}), DataTool::Clean) << m_err.toStdString();
    ASSERT_EQ(run({"add", "XAAA", "star", "--append", input("c.pdf")}), DataTool::Clean) << m_err.toStdString();
    EXPECT_EQ(m_out,
              "add: XAAA STAR PROCEDURES: 6 pages from 1 file (after the pages already there) to " + star() + "\n");
    const Chart chart = readChart(star());
    EXPECT_EQ(chart.pages, QStringList({"A1", "A2", "B1", "C1", "C2", "C3"}));
    EXPECT_EQ(chart.outline, QStringList({"a@1", "b@3", "c@4"}));
}

// The pages already there get an entry named after the existing file. The lower-case file is
// extended in place, so no upper-case ADPAA4-1.PDF appears beside it.
TEST_F(Add, AppendToAChartWithoutOutlineNamesItsPagesAfterIt) {
    // A chart put in by hand, in lower case.
    writeFile(data("Airports/XAAA/adpaa4-1.pdf"), readFile(input("plain.pdf")));
    ASSERT_EQ(run({"add", "XAAA", "STAR", input("b.pdf"), "--append"}), DataTool::Clean) << m_err.toStdString();
    const Chart chart = readChart(data("Airports/XAAA/adpaa4-1.pdf"));
    EXPECT_EQ(chart.pages, QStringList({"P1", "P2", "B1"}));
    EXPECT_EQ(chart.outline, QStringList({"adpaa4-1@1", "b@3"}));
    EXPECT_FALSE(QFile::exists(star()));
}

// Nothing of a.pdf remains. The new chart has c's 3 pages and c's single entry.
TEST_F(Add, ReplacePutsTheNewChartInPlaceOfTheOldOne) {
    ASSERT_EQ(run({"add", "XAAA", "star", input("a.pdf")}), DataTool::Clean) << m_err.toStdString();
    ASSERT_EQ(run({"add", "XAAA", "star", input("c.pdf"), "--replace"}), DataTool::Clean) << m_err.toStdString();
    EXPECT_EQ(m_out,
              "add: XAAA STAR PROCEDURES: 3 pages from 1 file (in place of the chart there) to " + star() + "\n");
    const Chart chart = readChart(star());
    EXPECT_EQ(chart.pages, QStringList({"C1", "C2", "C3"}));
    EXPECT_EQ(chart.outline, QStringList({"c@1"}));
}

// The existing airports/xaaa takes the chart, and no Airports or XAAA folder is made beside it.
// "local" names category 8, so the chart is ADPAA8-1.PDF.
TEST_F(Add, AnAirportFolderThatDiffersOnlyInCaseIsUsed) {
    ASSERT_TRUE(QDir().mkpath(data("airports/xaaa")));
    ASSERT_EQ(run({"add", "xaaa", "local", input("b.pdf")}), DataTool::Clean) << m_err.toStdString();
    EXPECT_EQ(readChart(data("airports/xaaa/ADPAA8-1.PDF")).pages, QStringList({"B1"}));
    EXPECT_EQ(QDir(data()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"airports"}));
    EXPECT_EQ(QDir(data("airports")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"xaaa"}));
}

// name becomes the test's name. error is a piece of text that the tool's standard error must
// contain.
struct FailureCase {
    const char* name;
    // The arguments after "add"; "@name" is an input file.
    QStringList arguments;
    const char* error;
};

// A failing row is printed by its name instead of its bytes.
void PrintTo(const FailureCase& row, std::ostream* os) {
    *os << row.name;
}

class AddFailures : public Add, public testing::WithParamInterface<FailureCase> {
protected:
    // Calls Add's setup first, so the shared inputs exist before the bad files are written among
    // them.
    static void SetUpTestSuite() {
        Add::SetUpTestSuite();
        writeFile(input("notes.pdf"), "These are notes, not a PDF file.\n");
        // A PDF header, then nothing qpdf can rebuild a file from.
        writeFile(input("damaged.pdf"), readFile(input("a.pdf")).first(9) + QByteArray(4000, 'x'));
        // qpdf's --encrypt takes a user password, an owner password and a key length, so
        // locked.pdf cannot be opened without the user password.
        runTool("qpdf", {"--encrypt", "secret", "owner", "256", "--", input("a.pdf"), input("locked.pdf")});
    }
};

// Each row starts from airports.txt and XAAA's STAR chart made from a.pdf, then runs its add. That
// run must fail, print nothing to standard output, and leave every entry, size, time and byte
// under m_dir as before, the user folder included.
TEST_P(AddFailures, LeaveTheDataFolderByteForByteAsItWas) {
    const FailureCase& row = GetParam();
    writeFile(data("airports.txt"), "A|XAAA|Alpha|E008 33.0|N47 27.5|1416 FT|XA\r\n\r\n");
    ASSERT_EQ(run({"add", "XAAA", "star", input("a.pdf")}), DataTool::Clean) << m_err.toStdString();
    const QStringList before = everything(m_dir.path());

    QStringList arguments{"add"};
    for (const QString& argument : row.arguments) {
        // @b.pdf becomes the path of b.pdf in the inputs folder. Other arguments pass unchanged,
        // so @nowhere.pdf names a file that does not exist.
        arguments << (argument.startsWith(u'@') ? input(argument.mid(1)) : argument);
    }
    EXPECT_EQ(run(arguments), DataTool::Failed);
    EXPECT_TRUE(m_err.contains(QString::fromUtf8(row.error))) << m_err.toStdString();
    EXPECT_TRUE(m_out.isEmpty()) << m_out.toStdString();
    EXPECT_EQ(everything(m_dir.path()), before);
}

// The rows cover bad codes, category words and options as well as bad input files. These include a
// bad file after good ones, a bad file for a new airport, and bad files given with --append or
// --replace over the existing chart.
INSTANTIATE_TEST_SUITE_P(
    Calls, AddFailures,
    testing::Values(
        FailureCase{"ExistingChartWithoutAppendOrReplace",
                    {"XAAA", "star", "@b.pdf"},
                    "ADPAA4-1.PDF: the chart is already there"},
        FailureCase{"ExistingChartInOtherCase", {"xaaa", "STAR", "@b.pdf"}, "the chart is already there"},
        FailureCase{"DamagedPdf", {"XAAA", "star", "--replace", "@damaged.pdf"}, "damaged.pdf: damaged beyond repair"},
        FailureCase{"TextFileNamedPdf", {"XAAA", "star", "--append", "@notes.pdf"}, "notes.pdf: not a PDF file"},
        FailureCase{"PasswordProtected", {"XBBB", "star", "@locked.pdf"}, "locked.pdf: needs a password to open"},
        FailureCase{"MissingFile", {"XBBB", "sid", "@nowhere.pdf"}, "nowhere.pdf: no such file"},
        FailureCase{"GoodFilesThenABadOne",
                    {"XAAA", "star", "--replace", "@b.pdf", "@c.pdf", "@notes.pdf"},
                    "notes.pdf: not a PDF file"},
        FailureCase{"NewAirportWithABadFile", {"XBBB", "1", "@b.pdf", "@damaged.pdf"}, "damaged.pdf: damaged"},
        FailureCase{"CodeWithASlash", {"XA/A", "star", "@b.pdf"}, "\"XA/A\": the code must be 4 letters or digits"},
        FailureCase{"CodeOfThreeLetters", {"XAA", "star", "@b.pdf"}, "\"XAA\": the code must be 4 letters or digits"},
        FailureCase{"WordOfTwoCaptions",
                    {"XBBB", "chart", "@b.pdf"},
                    "\"chart\" is a word of 2 captions (AERODROME CHART, OBSTACLE CHART)"},
        FailureCase{"DigitSeven", {"XBBB", "7", "@b.pdf"}, "\"7\" names no chart category"},
        FailureCase{"AppendAndReplaceTogether",
                    {"XAAA", "star", "--append", "--replace", "@b.pdf"},
                    "add needs CODE CATEGORY FILE... and takes --append or --replace"},
        FailureCase{"NoFile", {"XAAA", "star"}, "add needs CODE CATEGORY FILE..."}),
    [](const testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

// category is the index that CategoryWord::parse returns: digits 1 to 6 give 0 to 5, and 8 gives
// 6.
struct WordCase {
    const char* word;
    // -1: refused.
    int category;
};

class CategoryWords : public testing::TestWithParam<WordCase> {};

// For a refused word the error holds the category list, and its VISUAL AND I.A.C. line is checked
// as a sample. For an accepted word the error stays empty.
TEST_P(CategoryWords, NameOneCategoryOrAreRefusedWithTheList) {
    QString error;
    EXPECT_EQ(CategoryWord::parse(QString::fromUtf8(GetParam().word), error), GetParam().category);
    if (GetParam().category < 0) {
        EXPECT_TRUE(error.contains("  VISUAL AND I.A.C.     5, visual, iac, approach, visual-and-iac\n"))
            << error.toStdString();
    } else {
        EXPECT_TRUE(error.isEmpty());
    }
}

// Words match a digit, a whole caption with dashes for spaces, or a single caption word, in any
// letter case. A word shared by two captions, text with a space and the empty word are refused.
// Rows are named by index because words such as "" or "i.a.c." cannot be test names.
INSTANTIATE_TEST_SUITE_P(
    Words, CategoryWords,
    testing::Values(WordCase{"1", 0}, WordCase{"2", 1}, WordCase{"3", 2}, WordCase{"4", 3}, WordCase{"5", 4},
                    WordCase{"6", 5}, WordCase{"8", 6}, WordCase{"7", -1}, WordCase{"0", -1}, WordCase{"data", 0},
                    WordCase{"OBSTACLE", 2}, WordCase{"Star", 3}, WordCase{"visual", 4}, WordCase{"IAC", 4},
                    WordCase{"i.a.c.", 4}, WordCase{"approach", 4}, WordCase{"sid", 5}, WordCase{"local", 6},
                    WordCase{"restrictions", 6}, WordCase{"aerodrome-data", 0}, WordCase{"Aerodrome-Chart", 1},
                    WordCase{"obstacle-chart", 2}, WordCase{"star-procedures", 3}, WordCase{"visual-and-i.a.c.", 4},
                    WordCase{"sid-procedures", 5}, WordCase{"local-restrictions", 6}, WordCase{"aerodrome", -1},
                    WordCase{"chart", -1}, WordCase{"procedures", -1}, WordCase{"and", -1},
                    WordCase{"aerodrome chart", -1}, WordCase{"", -1}),
    [](const testing::TestParamInfo<WordCase>& row) { return "row" + std::to_string(row.index); });

// One error string is reused, so each parse must overwrite it; every check looks only at its
// start.
TEST(CategoryWordsRefused, SayWhyWordOfTwoCaptionsOrUnknown) {
    QString error;
    CategoryWord::parse("Procedures", error);
    EXPECT_TRUE(error.startsWith("\"Procedures\" is a word of 2 captions (STAR PROCEDURES, SID PROCEDURES)"))
        << error.toStdString();
    CategoryWord::parse("aerodrome", error);
    EXPECT_TRUE(error.startsWith("\"aerodrome\" is a word of 2 captions (AERODROME DATA, AERODROME CHART)"))
        << error.toStdString();
    CategoryWord::parse("and", error);
    EXPECT_TRUE(error.startsWith("\"and\" names no chart category")) << error.toStdString();
}

// The data folder in use is the program folder, which holds airports.txt and XAAA's DATA chart
// made from plain.pdf. Writes are expected to go to user/skyfolio instead.
class AddFromTheProgramFolder : public Add {
protected:
    void SetUp() override {
        writeFile(program("airports.txt"), "A|XAAA|Alpha|E008 33.0|N47 27.5|1416 FT|XA\r\n\r\n");
        writeFile(program("Airports/XAAA/ADPAA2-1.PDF"), readFile(input("plain.pdf")));
        m_folder = {program(), DataFolder::Rule::ProgramFolder, user()};
    }
    QString program(const QString& relative = {}) const {
        return m_dir.filePath(relative.isEmpty() ? "program" : "program/" + relative);
    }
    QString user(const QString& relative = {}) const {
        return m_dir.filePath(relative.isEmpty() ? "user/skyfolio" : "user/skyfolio/" + relative);
    }
};

// The chart goes to the user's folder, and airports.txt is copied there byte for byte while the
// program folder stays unchanged. The rest calls DataFolder::inUse with SKYFOLIO_DATA unset and
// XDG_DATA_HOME at m_dir/user. It must pick user/skyfolio under the UserFolder rule.
TEST_F(AddFromTheProgramFolder, WritesTheUsersFolderAfterCopyingAirportsTxt) {
    const QStringList programBefore = everything(program());
    ASSERT_EQ(run({"add", "XAAA", "star", input("a.pdf")}), DataTool::Clean) << m_err.toStdString();
    EXPECT_EQ(m_out, "add: XAAA STAR PROCEDURES: 2 pages from 1 file (a new chart) to " +
                         user("Airports/XAAA/ADPAA4-1.PDF") + "\nadd: copied " + program("airports.txt") + " to " +
                         user() + ": Skyfolio now reads its data from " + user() + "\n");
    EXPECT_EQ(readChart(user("Airports/XAAA/ADPAA4-1.PDF")).pages, QStringList({"A1", "A2"}));
    EXPECT_EQ(readFile(user("airports.txt")), "A|XAAA|Alpha|E008 33.0|N47 27.5|1416 FT|XA\r\n\r\n");
    EXPECT_EQ(everything(program()), programBefore);

    // The user's folder is now the one in use.
    const QByteArray savedVariable = qgetenv("SKYFOLIO_DATA");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("SKYFOLIO_DATA");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("user")));
    // The environment is set back from the saved values right after this call, before any check.
    const DataFolder inUse = DataFolder::inUse(program());
    qputenv("SKYFOLIO_DATA", savedVariable);
    qputenv("XDG_DATA_HOME", savedXdg);
    EXPECT_EQ(inUse.path, user());
    EXPECT_EQ(inUse.rule, DataFolder::Rule::UserFolder);
}

// The last argument is the program folder's airports.txt, which is not a PDF. The failed add must
// make no user folder at all.
TEST_F(AddFromTheProgramFolder, AFailureMakesNoUsersFolder) {
    const QStringList before = everything(m_dir.path());
    EXPECT_EQ(run({"add", "XAAA", "star", input("a.pdf"), m_dir.filePath("program/airports.txt")}), DataTool::Failed);
    EXPECT_TRUE(m_err.contains("airports.txt: not a PDF file")) << m_err.toStdString();
    EXPECT_EQ(everything(m_dir.path()), before);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("user")));
}

// A folder takes the chart's path, so the write fails after airports.txt has been copied. The user
// folder's entries and bytes must then match what they were before.
TEST_F(AddFromTheProgramFolder, AChartThatCannotBeWrittenTakesTheCopyOfAirportsTxtBack) {
    // A folder named like the chart, in a user's folder that holds no airports.txt yet.
    ASSERT_TRUE(QDir().mkpath(user("Airports/XAAA/ADPAA4-1.PDF")));
    const QStringList programBefore = everything(program());
    const QStringList userBefore = contents(user());
    EXPECT_EQ(run({"add", "XAAA", "star", input("a.pdf")}), DataTool::Failed);
    EXPECT_TRUE(m_err.contains(user("Airports/XAAA/ADPAA4-1.PDF") + ": cannot be written")) << m_err.toStdString();
    EXPECT_EQ(everything(program()), programBefore);
    // The copy of airports.txt is removed again (which leaves the time of its folder changed).
    EXPECT_EQ(contents(user()), userBefore);
    EXPECT_FALSE(QFile::exists(user("airports.txt")));
}

// Each column is a category. A number is the chart's page count, a dash means no chart, and ?
// marks a file that cannot be read. The unreadable XBBB chart makes list return Findings and is
// reported on standard error. Listing xaaa alone prints the placement lines but no unreadable
// chart, so it returns Clean. XCCC has no folder and gets a row of dashes.
TEST_F(Add, ListShowsThePagesOfEachCategoryOrADash) {
    ASSERT_EQ(run({"add", "XAAA", "star", input("a.pdf")}), DataTool::Clean) << m_err.toStdString();
    ASSERT_EQ(run({"add", "XAAA", "8", input("c.pdf")}), DataTool::Clean) << m_err.toStdString();
    ASSERT_EQ(run({"add", "xbbb", "data", input("b.pdf")}), DataTool::Clean) << m_err.toStdString();
    writeFile(data("Airports/XBBB/ADPBB2-1.PDF"), "not a chart");
    const QString header = "list: " + data("Airports") +
                           " (named by SKYFOLIO_DATA)\n"
                           "CODE  DATA  CHART  OBSTACLE  STAR  VISUAL  SID  LOCAL\n";

    EXPECT_EQ(run({"list"}), DataTool::Findings);
    EXPECT_EQ(m_out, header + "XAAA     -      -         -     2       -    -      3\n"
                              "  STAR placement: pages 1-2 not placed\n"
                              "  LOCAL placement: pages 1-3 not placed\n"
                              "XBBB     1      ?         -     -       -    -      -\n"
                              "  DATA placement: page 1 not placed\n");
    EXPECT_EQ(m_err, "skyfolio-data: " + data("Airports/XBBB/ADPBB2-1.PDF") + ": not a PDF file\n");

    EXPECT_EQ(run({"list", "xaaa"}), DataTool::Clean);
    EXPECT_EQ(m_out, header + "XAAA     -      -         -     2       -    -      3\n"
                              "  STAR placement: pages 1-2 not placed\n"
                              "  LOCAL placement: pages 1-3 not placed\n");
    EXPECT_EQ(run({"list", "XCCC"}), DataTool::Clean);
    EXPECT_EQ(m_out, header + "XCCC     -      -         -     -       -    -      -\n");
}

// With no Airports folder in the data folder, list fails and names the folder.
TEST_F(Add, ListWithoutALibraryFails) {
    EXPECT_EQ(run({"list"}), DataTool::Failed);
    EXPECT_EQ(m_err, "skyfolio-data: " + data() + ": no chart library Airports\n");
}

} // namespace
