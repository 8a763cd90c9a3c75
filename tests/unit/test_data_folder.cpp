/*
 * Tests the choice of the data folder and the answers given to command-line options.
 * DataFolder::choose takes three candidate places in order (variable, user folder, program folder)
 * and a function saying which folder holds airports.txt, and returns the chosen path with the rule
 * that picked it; DataFolder::places reads those candidates from the environment.
 * StartOptions::answer returns no value when the windows should start, or an exit status after
 * writing to the given streams, and asks a callback for the data folder only when it answers.
 * StartOptions::simMode turns the --sim option into a SimMode with its kind, ports and host.
 */
#include "app/DataFolder.h"
#include "app/StartOptions.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Rule = DataFolder::Rule;

// choose sees airports.txt only in the folders listed here, through the predicate the test passes
// it.
struct FolderCase {
    const char* name;
    QString variable;
    // The folders that hold an airports.txt.
    QSet<QString> withAirports;
    QString chosen;
    Rule rule;
};

// gtest calls PrintTo to show a parameter in failure messages; printing only the name keeps the
// QString members out of that text.
void PrintTo(const FolderCase& row, std::ostream* os) {
    *os << row.name;
}

class FolderRule : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderRule, ChoosesTheFirstThatApplies) {
    const FolderCase& row = GetParam();
    // The second and third places are the same strings as User and Program below, written out
    // again as literals.
    const DataFolder folder = DataFolder::choose({row.variable, "/home/ann/.local/share/skyfolio", "/usr/lib/skyfolio"},
                                                 [&row](const QString& dir) { return row.withAirports.contains(dir); });
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(folder.path.toStdString(), row.chosen.toStdString());
    EXPECT_EQ(folder.rule, row.rule);
    EXPECT_EQ(folder.userFolder.toStdString(), "/home/ann/.local/share/skyfolio");
}

const QString User = "/home/ann/.local/share/skyfolio";
const QString Program = "/usr/lib/skyfolio";

// Each row gives name, variable, folders holding airports.txt, expected path and expected rule: a
// nonempty variable wins whatever holds data; without one, the user folder wins only when it holds
// airports.txt, and otherwise the program folder is chosen even when it holds nothing.
INSTANTIATE_TEST_SUITE_P(
    Places, FolderRule,
    testing::Values(
        FolderCase{
            "VariableWinsOverAUserFolderWithData", "/data/charts", {User, Program}, "/data/charts", Rule::Variable},
        FolderCase{"VariableIsTakenEvenWithoutData", "/data/charts", {Program}, "/data/charts", Rule::Variable},
        FolderCase{"UserFolderWithAirportsTxt", {}, {User, Program}, User, Rule::UserFolder},
        FolderCase{"UserFolderWithoutAirportsTxtLeavesTheProgramFolder", {}, {Program}, Program, Rule::ProgramFolder},
        FolderCase{"NothingAnywhereIsStillTheProgramFolder", {}, {}, Program, Rule::ProgramFolder}),
    [](const testing::TestParamInfo<FolderCase>& row) { return row.param.name; });

// writeFolder gives the user folder only under Rule::ProgramFolder; under the other two rules it
// gives the chosen path, so a variable's folder is written into directly.
TEST(FolderRule, WriteFolderIsTheUsersInsteadOfTheProgramFolder) {
    EXPECT_EQ(DataFolder({Program, Rule::ProgramFolder, User}).writeFolder(), User);
    EXPECT_EQ(DataFolder({User, Rule::UserFolder, User}).writeFolder(), User);
    EXPECT_EQ(DataFolder({"/data/charts", Rule::Variable, User}).writeFolder(), "/data/charts");
}

TEST(FolderRule, PlacesComeFromTheEnvironment) {
    // Both variables are saved here and put back at the end, so later tests see the environment as
    // before.
    const QByteArray savedVariable = qgetenv("SKYFOLIO_DATA");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/xdg");
    // places is expected to drop the trailing slash and return /data/charts.
    qputenv("SKYFOLIO_DATA", "/data/charts/");
    DataFolder::Places places = DataFolder::places("/opt/skyfolio");
    EXPECT_EQ(places.variable, "/data/charts");
    // The user folder is the XDG data home joined with the program's folder name.
    EXPECT_EQ(places.userFolder, "/srv/xdg/skyfolio");
    EXPECT_EQ(places.programFolder, "/opt/skyfolio");
    // Set but empty counts as unset.
    qputenv("SKYFOLIO_DATA", "");
    places = DataFolder::places("/opt/skyfolio");
    EXPECT_TRUE(places.variable.isEmpty());
    qputenv("SKYFOLIO_DATA", savedVariable);
    qputenv("XDG_DATA_HOME", savedXdg);
}

struct OptionCase {
    const char* name;
    QStringList arguments;
    // -1: the program starts its windows.
    int status;
    // Only a prefix of the printed text; the version and data-folder lines are checked at the end
    // of every answer.
    QString output;
};

void PrintTo(const OptionCase& row, std::ostream* os) {
    *os << row.name;
}

class Options : public testing::TestWithParam<OptionCase> {};

TEST_P(Options, AnswerOrStart) {
    const OptionCase& row = GetParam();
    QString text;
    QString errors;
    QTextStream out(&text);
    QTextStream err(&errors);
    int asked = 0;
    // The callback counts its calls and hands back a DataFolder chosen by the user-folder rule;
    // answer also gets the program folder and the two streams it writes to.
    const std::optional<int> status = StartOptions::answer(
        row.arguments, Program,
        [&asked] {
            ++asked;
            return DataFolder{User, Rule::UserFolder, User};
        },
        out, err);
    // QTextStream buffers its text, so both streams are flushed before the strings are read.
    out.flush();
    err.flush();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    EXPECT_EQ(status.value_or(-1), row.status);
    if (row.status < 0) {
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    } else {
        EXPECT_TRUE(text.startsWith(row.output)) << text.toStdString();
        // Every answer, help or version alike, ends with the version line and the data folder with
        // the rule that chose it.
        EXPECT_TRUE(text.endsWith("Skyfolio 5.0.0\nData folder: " + User +
                                  " (the user's data folder, which holds airports.txt)\n"))
            << text.toStdString();
    }
    // The folder is looked for only to answer.
    EXPECT_EQ(asked, row.status < 0 ? 0 : 1);
}

// -platform and its value are passed over as a toolkit option, so -v after them still counts;
// --help wins over -v and over a --sim value that would be refused, and a valid --sim on its own
// still starts the windows.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    testing::Values(
        OptionCase{"NoOption", {"skyfolio"}, -1, ""},
        OptionCase{"ToolkitOptionOnly", {"skyfolio", "-platform", "xcb"}, -1, ""},
        OptionCase{"Version", {"skyfolio", "--version"}, 0, "Skyfolio 5.0.0\n"},
        OptionCase{
            "ShortVersionAfterAToolkitOption", {"skyfolio", "-platform", "offscreen", "-v"}, 0, "Skyfolio 5.0.0\n"},
        OptionCase{"Help", {"skyfolio", "--help"}, 0, "Usage: skyfolio [--sim SOURCES] [--help | --version]\n"},
        OptionCase{"HelpListsTheSources",
                   {"skyfolio", "--help"},
                   0,
                   "Usage: skyfolio [--sim SOURCES] [--help | --version]\n\n"
                   "Airport charts at hand while you fly a simulator in a window.\n\n"
                   "  -h, --help      show this text and end\n"
                   "  -v, --version   show the version and the data folder in use, and end\n"
                   "  --sim SOURCES   where the aircraft's position comes from (default auto):\n"
                   "                    off                  nowhere\n"},
        OptionCase{"SimGiven", {"skyfolio", "--sim", "xplane:10.0.0.2"}, -1, ""},
        OptionCase{"HelpWinsOverABadSim", {"skyfolio", "--sim=bogus", "--help"}, 0, "Usage: skyfolio"},
        OptionCase{"ShortHelpWinsOverVersion", {"skyfolio", "-v", "-h"}, 0, "Usage: skyfolio"}),
    [](const testing::TestParamInfo<OptionCase>& row) { return row.param.name; });

struct SimCase {
    const char* name;
    QStringList arguments;
    // -1: the program starts its windows; 2: the value is refused.
    int status;
    SimMode::Kind kind;
    quint16 xgpsPort;
    std::string host;
    // host and the two ports are the expected SimMode fields; refused rows set them to zero, and
    // the test returns before comparing them.
    quint16 xplanePort;
    // when refused: the line on standard error
    QString error = {};
};

void PrintTo(const SimCase& row, std::ostream* os) {
    *os << row.name;
}

class SimOption : public testing::TestWithParam<SimCase> {};

TEST_P(SimOption, ChosenOrRefused) {
    const SimCase& row = GetParam();
    QString text;
    QString errors;
    QTextStream out(&text);
    QTextStream err(&errors);
    const std::optional<int> status = StartOptions::answer(
        row.arguments, Program,
        [] {
            return DataFolder{User, Rule::UserFolder, User};
        },
        out, err);
    out.flush();
    err.flush();
    // A refused value gives status 2 and one line on standard error, and nothing on standard
    // output.
    EXPECT_EQ(status.value_or(-1), row.status);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    if (row.status == 2) {
        EXPECT_EQ(errors, row.error);
        return;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    // simMode parses the same arguments separately from answer, and is asked only for command
    // lines that were accepted.
    const SimMode mode = StartOptions::simMode(row.arguments);
    EXPECT_EQ(mode.kind, row.kind);
    EXPECT_EQ(mode.xgpsPort, row.xgpsPort);
    EXPECT_EQ(mode.xplaneHost, row.host);
    EXPECT_EQ(mode.xplanePort, row.xplanePort);
}

using Kind = SimMode::Kind;
// The refusal line adds , not "VALUE" when a value was given; with --sim and nothing after it, the
// line ends after the list of forms.
const QString Refused = "skyfolio: --sim takes off, auto, xgps[:PORT] or xplane[:HOST[:PORT]]";

// Unless changed, xgps uses port 49002 and xplane uses port 49000 with an empty host; xgps:49005
// changes only the xgps port, xplane:simpc:49010 sets both host and port, and the last --sim given
// wins, while port 0 and an empty value are refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SimOption,
    testing::Values(
        SimCase{"DefaultIsAuto", {"skyfolio"}, -1, Kind::Auto, 49002, "", 49000},
        SimCase{"Off", {"skyfolio", "--sim", "off"}, -1, Kind::Off, 49002, "", 49000},
        SimCase{"XgpsPortWithEquals", {"skyfolio", "--sim=xgps:49005"}, -1, Kind::Xgps, 49005, "", 49000},
        SimCase{"XPlaneHostAfterAToolkitOption",
                {"skyfolio", "-platform", "xcb", "--sim", "xplane:simpc:49010"},
                -1,
                Kind::XPlane,
                49002,
                "simpc",
                49010},
        SimCase{"LastOneCounts", {"skyfolio", "--sim", "off", "--sim", "xplane"}, -1, Kind::XPlane, 49002, "", 49000},
        SimCase{"UnknownWord", {"skyfolio", "--sim", "on"}, 2, Kind::Auto, 0, "", 0, Refused + ", not \"on\"\n"},
        SimCase{"PortZero", {"skyfolio", "--sim=xgps:0"}, 2, Kind::Auto, 0, "", 0, Refused + ", not \"xgps:0\"\n"},
        SimCase{"Empty", {"skyfolio", "--sim="}, 2, Kind::Auto, 0, "", 0, Refused + ", not \"\"\n"},
        SimCase{"NoValue", {"skyfolio", "--sim"}, 2, Kind::Auto, 0, "", 0, Refused + "\n"}),
    [](const testing::TestParamInfo<SimCase>& row) { return row.param.name; });

// --help gives FlightGear's command with the folder of the protocol files as installed beside the
// program, or with the source tree's when the program runs from its build folder.
TEST(FlightGearHelp, NamesTheInstalledProtocolFiles) {
    // Builds an installed layout in a temporary folder: the program folder under lib and the
    // protocol folder under share.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString prefix = root.filePath("usr");
    ASSERT_TRUE(QDir().mkpath(prefix + "/lib/skyfolio"));
    ASSERT_TRUE(QDir().mkpath(prefix + "/share/skyfolio/flightgear/Protocol"));
    const QString command = "FlightGear sends the aircraft's position with the protocol files in " + prefix +
                            "/share/skyfolio/flightgear/Protocol\n"
                            "(for another computer, its address instead of 127.0.0.1):\n"
                            "  fgfs --data=" +
                            prefix +
                            "/share/skyfolio/flightgear \\\n"
                            "       --generic=socket,out,5,127.0.0.1,49002,udp,skyfolio-xgps \\\n"
                            "       --generic=socket,out,10,127.0.0.1,49002,udp,skyfolio-xatt\n";
    const QString log = "FlightGear says nothing on the console about a protocol file it cannot find:\n"
                        "look for \"Couldn't find protocol file\" in $FG_HOME/fgfs.log\n"
                        "(~/.fgfs/fgfs.log).\n\n"
                        "Skyfolio 5.0.0\n";
    // Each call runs answer again with new streams, so the check after the protocol file is
    // created sees the new state; anything written to the error stream is ignored here.
    const auto help = [&prefix] {
        QString text;
        QString errors;
        QTextStream out(&text);
        QTextStream err(&errors);
        StartOptions::answer(
            {"skyfolio", "--help"}, prefix + "/lib/skyfolio",
            [] {
                return DataFolder{Program, Rule::ProgramFolder, User};
            },
            out, err);
        out.flush();
        return text;
    };

    // With the protocol folder present but empty, the help still names SOURCE and says the program
    // is not installed.
    EXPECT_TRUE(help().contains("protocol files in SOURCE/packaging/flightgear/Protocol\n"
                                "(for another computer, its address instead of 127.0.0.1):\n"
                                "  fgfs --data=SOURCE/packaging/flightgear \\\n"))
        << help().toStdString();
    EXPECT_TRUE(
        help().contains("skyfolio-xatt\nSOURCE is the source tree of this program, which is not installed.\n" + log))
        << help().toStdString();

    // Creating skyfolio-xgps.xml is what makes the help name the installed folder; the empty
    // folder alone was not enough.
    QFile protocol(prefix + "/share/skyfolio/flightgear/Protocol/skyfolio-xgps.xml");
    ASSERT_TRUE(protocol.open(QIODevice::WriteOnly));
    protocol.close();
    EXPECT_TRUE(help().contains(command + log)) << help().toStdString();
}

} // namespace
