#include "app/DataFolder.h"
#include "app/StartOptions.h"

#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Rule = DataFolder::Rule;

struct FolderCase {
    const char* name;
    QString variable;
    // The folders that hold an airports.txt.
    QSet<QString> withAirports;
    QString chosen;
    Rule rule;
};

void PrintTo(const FolderCase& row, std::ostream* os) {
    *os << row.name;
}

class FolderRule : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderRule, ChoosesTheFirstThatApplies) {
    const FolderCase& row = GetParam();
    const DataFolder folder = DataFolder::choose({row.variable, "/home/ann/.local/share/skyfolio", "/usr/lib/skyfolio"},
                                                 [&row](const QString& dir) { return row.withAirports.contains(dir); });
    EXPECT_EQ(folder.path.toStdString(), row.chosen.toStdString());
    EXPECT_EQ(folder.rule, row.rule);
    EXPECT_EQ(folder.userFolder.toStdString(), "/home/ann/.local/share/skyfolio");
}

const QString User = "/home/ann/.local/share/skyfolio";
const QString Program = "/usr/lib/skyfolio";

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

TEST(FolderRule, WriteFolderIsTheUsersInsteadOfTheProgramFolder) {
    EXPECT_EQ(DataFolder({Program, Rule::ProgramFolder, User}).writeFolder(), User);
    EXPECT_EQ(DataFolder({User, Rule::UserFolder, User}).writeFolder(), User);
    EXPECT_EQ(DataFolder({"/data/charts", Rule::Variable, User}).writeFolder(), "/data/charts");
}

TEST(FolderRule, PlacesComeFromTheEnvironment) {
    const QByteArray savedVariable = qgetenv("SKYFOLIO_DATA");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/xdg");
    qputenv("SKYFOLIO_DATA", "/data/charts/");
    DataFolder::Places places = DataFolder::places("/opt/skyfolio");
    EXPECT_EQ(places.variable, "/data/charts");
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
    QString output;
};

void PrintTo(const OptionCase& row, std::ostream* os) {
    *os << row.name;
}

class Options : public testing::TestWithParam<OptionCase> {};

TEST_P(Options, AnswerOrStart) {
    const OptionCase& row = GetParam();
    QString text;
    QTextStream out(&text);
    int asked = 0;
    const std::optional<int> status = StartOptions::answer(
        row.arguments,
        [&asked] {
            ++asked;
            return DataFolder{User, Rule::UserFolder, User};
        },
        out);
    out.flush();
    EXPECT_EQ(status.value_or(-1), row.status);
    if (row.status < 0) {
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    } else {
        EXPECT_TRUE(text.startsWith(row.output)) << text.toStdString();
        EXPECT_TRUE(text.endsWith("Skyfolio 5.0.0\nData folder: " + User +
                                  " (the user's data folder, which holds airports.txt)\n"))
            << text.toStdString();
    }
    // The folder is looked for only to answer.
    EXPECT_EQ(asked, row.status < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    testing::Values(OptionCase{"NoOption", {"skyfolio"}, -1, ""},
                    OptionCase{"ToolkitOptionOnly", {"skyfolio", "-platform", "xcb"}, -1, ""},
                    OptionCase{"Version", {"skyfolio", "--version"}, 0, "Skyfolio 5.0.0\n"},
                    OptionCase{"ShortVersionAfterAToolkitOption",
                               {"skyfolio", "-platform", "offscreen", "-v"},
                               0,
                               "Skyfolio 5.0.0\n"},
                    OptionCase{"Help", {"skyfolio", "--help"}, 0, "Usage: skyfolio [--help | --version]\n"},
                    OptionCase{"ShortHelpWinsOverVersion", {"skyfolio", "-v", "-h"}, 0, "Usage: skyfolio"}),
    [](const testing::TestParamInfo<OptionCase>& row) { return row.param.name; });

} // namespace
