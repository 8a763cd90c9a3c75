/*
 * Runs the skyfolio-data tool in-process through runDataTool against a data folder made fresh for
 * each test, then checks the exit status and the exact text written to the output and error
 * streams. The fixture owns a QTemporaryDir that is removed with it. write() puts files into that
 * folder, and run() hands m_folder to the tool and collects both streams in m_out and m_err. The
 * tests cover help and usage text, check's findings and summary line, import from the fixture apt
 * and nav files, and where import writes airports.txt under each DataFolder::Rule. They also cover
 * failure when the chart library folder cannot be listed.
 */
#include "tests/datatool/QtPrinters.h"
#include "tests/datatool/RunDataTool.h"
#include "tests/support/ReadAccessDenied.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString Fixtures = QStringLiteral(DATATOOL_FIXTURES);

class Command : public testing::Test {
protected:
    // The loops below expect m_out and m_err to hold only the text of the latest call, so several
    // calls can share one fixture without output from an earlier call leaking into a later check.
    int run(const QStringList& arguments) { return runDataTool(m_folder, arguments, m_out, m_err); }
    // The parent folders are created first because QFile::open does not create missing
    // directories. Being ASSERTs in a void helper, a failure returns only from write(), not from
    // the calling test, which then goes on and fails on the tool's output instead.
    void write(const QString& relative, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_dir.filePath(relative)).path()));
        QFile file(m_dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Declared before m_folder so that it is constructed first; m_folder's initializer reads
    // m_dir.path().
    QTemporaryDir m_dir;
    // The data folder in use: m_dir, as if named by SKYFOLIO_DATA.
    DataFolder m_folder{m_dir.path(), DataFolder::Rule::Variable, m_dir.filePath("user/skyfolio")};
    QString m_out;
    QString m_err;
};

// Both -h and --help are accepted, for the program and for each command. Help is a clean exit with
// the usage on standard output and nothing on standard error.
TEST_F(Command, HelpForTheProgramAndForEachCommand) {
    const QList<std::pair<QStringList, QString>> calls = {
        {{"--help"}, "Usage: skyfolio-data COMMAND"},
        {{"check", "--help"}, "Usage: skyfolio-data check [DIR]"},
        {{"import", "-h"}, "Usage: skyfolio-data import --apt FILE [--nav FILE] [-o FILE]"},
        {{"add", "--help"}, "Usage: skyfolio-data add CODE CATEGORY FILE... [--append | --replace]"},
        {{"list", "-h"}, "Usage: skyfolio-data list [CODE]"},
    };
    // The joined arguments are streamed into each failure message so a failing row can be told
    // from the others.
    for (const auto& [arguments, usage] : calls) {
        EXPECT_EQ(run(arguments), DataTool::Clean) << arguments.join(' ').toStdString();
        EXPECT_TRUE(m_out.startsWith(usage)) << m_out.toStdString();
        EXPECT_TRUE(m_err.isEmpty());
    }
}

// Each bad call is refused with the general usage, even when a command was named: an empty call,
// an unknown command, too many or unknown check arguments, import without --apt, --apt with no
// value, and an extra positional argument after the options.
TEST_F(Command, WrongCallsFailWithTheUsage) {
    const QList<QStringList> calls = {
        {},
        {"frobnicate"},
        {"check", "one", "two"},
        {"check", "--bogus"},
        {"import", "-o", "out.txt"},
        {"import", "--apt"},
        {"import", "--apt", "a", "-o", "b", "extra"},
    };
    for (const QStringList& arguments : calls) {
        EXPECT_EQ(run(arguments), DataTool::Failed) << arguments.join(' ').toStdString();
        EXPECT_TRUE(m_err.startsWith("skyfolio-data: ")) << m_err.toStdString();
        EXPECT_TRUE(m_err.contains("Usage: skyfolio-data COMMAND")) << m_err.toStdString();
        EXPECT_TRUE(m_out.isEmpty());
    }
}

// With no folder argument, check reads the folder in m_folder, which here is m_dir itself. The
// runway line has 12 fields, ending in ILS, and each record is closed by an empty CRLF line, as in
// every record in these files.
TEST_F(Command, CheckReadsTheDataFolderInUseWhenNoFolderIsGiven) {
    write("airports.txt", "A|XAAA|Alpha|E008 33.0|N47 27.5|1416 FT|XA\r\n"
                          "16|CONCRETE|3700 M|60 M|110.50|156|IXA|156|E008 32.0|N47 28.0|0 M|ILS\r\n\r\n");
    // One chart folder, Airports/XAAA with a single PDF, is what the summary counts as "1 chart
    // folder".
    write("Airports/XAAA/ADPAA2-1.PDF", "%PDF");
    EXPECT_EQ(run({"check"}), DataTool::Clean);
    EXPECT_EQ(m_out, "check: 1 record in airports.txt, 1 chart folder: no findings\n");
}

// Three faults are planted. The comma in "Alpha, Main" splits the airport line. The runway line
// lacks its last field, giving 11 of 12. There is no Airports folder beside data/airports.txt.
// Findings give their own status, distinct from both Clean and Failed, and the summary splits the
// total of 3 into 2 for the file and 1 for the chart library.
TEST_F(Command, CheckReportsFindingsOnePerLine) {
    write("data/airports.txt", "A|XAAA|Alpha, Main|E008 33.0|N47 27.5|1416 FT|XA\r\n"
                               "16|CONCRETE|3700 M|60 M|110.50|156|IXA|156|E008 32.0|N47 28.0|0 M\r\n\r\n");
    // An explicit folder argument takes the place of the data folder in use.
    EXPECT_EQ(run({"check", m_dir.filePath("data")}), DataTool::Findings);
    EXPECT_EQ(m_out, "airports.txt:1: XAAA: 1 comma cuts this line into 2 items: every later field of the record "
                     "moves 1 slot on\n"
                     "airports.txt:2: XAAA: runway item has 11 fields, expected 12\n"
                     "Airports: -: no chart library folder: no chart can be shown\n"
                     "check: 1 record in airports.txt, 0 chart folders: 3 findings (2 in airports.txt, 1 in the "
                     "chart library)\n");
}

// A folder without airports.txt is an error rather than a finding: the message names the file
// inside the given folder and the status is Failed.
TEST_F(Command, CheckWithoutAirportsTxtCannotRead) {
    EXPECT_EQ(run({"check", m_dir.filePath("nowhere")}), DataTool::Failed);
    EXPECT_TRUE(m_err.contains("nowhere/airports.txt: cannot be read")) << m_err.toStdString();
}

// Import from both fixtures with -o, then a check of what it wrote. The counts tie together: 8
// airports are written, and one airport each is left out for a bad code and for a repeated code.
TEST_F(Command, ImportedFileChecksClean) {
    const QString output = m_dir.filePath("airports.txt");
    EXPECT_EQ(run({"import", "--apt", Fixtures + "/apt_1000.dat", "--nav", Fixtures + "/nav_810.dat", "-o", output}),
              DataTool::Clean)
        << m_err.toStdString();
    EXPECT_EQ(m_out, "import: wrote 8 airports, 28 runway ends and 3 ILS to " + output +
                         "\n"
                         "import: 4 localizers read from nav.dat\n"
                         "import: left out 1 airport whose code is not 4 capital letters or digits\n"
                         "import: left out 1 airport whose code was already written\n"
                         "import: 1 airport has more than 14 runway ends: left out 2 ends of the shortest runways\n"
                         "import: skipped 2 rows with too few fields or unreadable numbers\n");

    // An empty folder per written code under Airports/ gives check 8 chart folders, matching the 8
    // records, so the check is clean.
    for (const char* code : {"XAAA", "XSEA", "WATE", "XHEL", "XVPT", "XLOW", "XDAT", "XBIG"}) {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Airports/") + QLatin1String(code)));
    }
    EXPECT_EQ(run({"check", m_dir.path()}), DataTool::Clean) << m_out.toStdString();
    EXPECT_EQ(m_out, "check: 8 records in airports.txt, 8 chart folders: no findings\n");
}

// Without -o, import writes to the folder in use, except under the ProgramFolder rule, where it
// writes to the user folder instead. In every row, a planted program/airports.txt must come
// through byte for byte.
TEST_F(Command, ImportWithoutOutputWritesTheFolderInUseOrTheUsers) {
    struct Row {
        DataFolder::Rule rule;
        // The folder in use, and where airports.txt is written, under the temporary folder.
        const char* inUse;
        const char* written;
    };
    // Read once through an immediately invoked lambda. An unreadable fixture yields an empty
    // array, which the ASSERT below turns into a stop before any row runs.
    const QByteArray expected = [] {
        QFile file(Fixtures + "/airports_1000_810.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(expected.isEmpty());
    for (const Row& row : {Row{DataFolder::Rule::ProgramFolder, "program", "user/skyfolio/airports.txt"},
                           Row{DataFolder::Rule::UserFolder, "user/skyfolio", "user/skyfolio/airports.txt"},
                           Row{DataFolder::Rule::Variable, "named/data", "named/data/airports.txt"}}) {
        // A fresh temporary folder per row, so the file written by one row cannot satisfy the
        // checks of the next.
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.filePath("program")));
        QFile kept(dir.filePath("program/airports.txt"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept\r\n");
        kept.close();
        // Reassigning m_folder is what points run() at this row's folder and rule. The user folder
        // is always dir/user/skyfolio.
        m_folder = {dir.filePath(row.inUse), row.rule, dir.filePath("user/skyfolio")};
        const QString output = dir.filePath(row.written);
        EXPECT_EQ(run({"import", "--apt", Fixtures + "/apt_1000.dat", "--nav", Fixtures + "/nav_810.dat"}),
                  DataTool::Clean)
            << m_err.toStdString();
        EXPECT_TRUE(m_out.startsWith("import: wrote 8 airports, 28 runway ends and 3 ILS to " + output + "\n"))
            << m_out.toStdString();
        QFile written(output);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << output.toStdString();
        EXPECT_EQ(written.readAll(), expected);
        QFile program(dir.filePath("program/airports.txt"));
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        EXPECT_EQ(program.readAll(), "kept\r\n");
    }
}

// Under the ProgramFolder rule, a failed import must not create the user folder it would have
// written to. "user" is made beforehand so that only the creation of user/skyfolio itself could
// show up.
TEST_F(Command, FailedImportWithoutOutputLeavesNoFolder) {
    m_folder = {m_dir.filePath("program"), DataFolder::Rule::ProgramFolder, m_dir.filePath("user/skyfolio")};
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("user")));
    EXPECT_EQ(run({"import", "--apt", m_dir.filePath("apt.dat")}), DataTool::Failed);
    EXPECT_TRUE(m_err.contains("apt.dat: no such file")) << m_err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("user/skyfolio")));
}

// Options are also accepted in the --name=value form. When the input is missing, no output file is
// created.
TEST_F(Command, ImportOfAMissingFileCannotRead) {
    EXPECT_EQ(run({"import", "--apt=" + m_dir.filePath("apt.dat"), "--output=" + m_dir.filePath("out.txt")}),
              DataTool::Failed);
    EXPECT_TRUE(m_err.contains("apt.dat: no such file")) << m_err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("out.txt")));
}

// Each of three permission sets on the library folder must make check fail with one "cannot be
// read" line naming that folder, and nothing on standard output.
TEST_F(Command, CheckOfALibraryThatCannotBeListedFails) {
    write("airports.txt", "A|XAAA|Alpha|E008 33.0|N47 27.5|1416 FT|XA\r\n"
                          "16|CONCRETE|3700 M|60 M|110.50|156|IXA|156|E008 32.0|N47 28.0|0 M|ILS\r\n\r\n");
    write("Airports/XAAA/ADPAA2-1.PDF", "%PDF");
    const QString library = m_dir.filePath("Airports");
    struct Case {
        const char* name;
        QFileDevice::Permissions permissions;
    };
    // Not readable: no listing; not searchable: the listing's entries cannot be looked at.
    const Case cases[] = {{"no permissions", {}},
                          {"not readable", QFileDevice::WriteOwner | QFileDevice::ExeOwner},
                          {"not searchable", QFileDevice::ReadOwner | QFileDevice::WriteOwner}};
    // As an ordinary user, root or not.
    const ReadAccessDenied denied;
    // Root normally reads any folder regardless of permissions, so the test only runs as a
    // non-root user or when denied.active() reports that the override took hold.
    if (geteuid() == 0 && !denied.active()) {
        GTEST_SKIP() << "root here cannot give up its right to read every folder";
    }
    for (const Case& row : cases) {
        // The row name is streamed into every message because all rows use the same folder and
        // command.
        ASSERT_TRUE(QFile::setPermissions(library, row.permissions)) << row.name;
        const int status = run({"check"});
        // Permissions are restored straight after the run and before any EXPECT, so neither a
        // failing check nor the next row leaves a folder that QTemporaryDir cannot remove.
        ASSERT_TRUE(
            QFile::setPermissions(library, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        EXPECT_EQ(status, DataTool::Failed) << row.name;
        EXPECT_EQ(m_err, QStringLiteral("skyfolio-data: %1: cannot be read\n").arg(library)) << row.name;
        EXPECT_EQ(m_out, "") << row.name;
    }
    // Once permissions are restored, the same folder checks clean, which ties each failure above
    // to the permissions alone.
    EXPECT_EQ(run({"check"}), DataTool::Clean);
}

} // namespace
