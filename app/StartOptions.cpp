/*
 * Answers the command-line options that end the program before any window opens. answer parses
 * help, version and --sim. It prints help or version text to out, or a --sim error to err, and
 * returns the exit code, or nothing when the program should go on. The data folder comes through a
 * callback, so its file test runs only when help or version print it. simMode parses the same
 * command line again for the position source, and both paths share parseOptions so they read it
 * alike.
 */
#include "app/StartOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// The usage text. The FlightGear lines and the version lines are printed after it.
const char* const Help = R"(Usage: skyfolio [--sim SOURCES] [--help | --version]

Airport charts at hand while you fly a simulator in a window.

  -h, --help      show this text and end
  -v, --version   show the version and the data folder in use, and end
  --sim SOURCES   where the aircraft's position comes from (default auto):
                    off                  nowhere
                    auto                 XGPS/XATT lines on UDP 49002, and X-Plane
                                         found by its beacon on the local network
                    xgps[:PORT]          XGPS/XATT lines alone, on UDP PORT (49002)
                    xplane               X-Plane alone, found by its beacon
                    xplane:HOST[:PORT]   the X-Plane at HOST alone, PORT its UDP
                                         port (49000); an IPv6 address in brackets

Skyfolio reads airports.txt and the chart library Airports from the first of:
  1. the folder named by the environment variable SKYFOLIO_DATA, when it is set;
  2. the user's data folder, $XDG_DATA_HOME/skyfolio (~/.local/share/skyfolio
     when XDG_DATA_HOME is unset), when it holds an airports.txt;
  3. the program folder.
"skyfolio-data import", "add", "list" and "check" make and show those data.

)";

// How FlightGear is told to send the aircraft's position, with the folder that holds the
// program's protocol files: the installed one, or the source tree's for a program that is not
// installed.
QString flightGearHelp(const QString& installedFolder, bool installed) {
    // arg replaces both %1 markers, the folder in the text and the one in --data.
    QString text = QStringLiteral("FlightGear sends the aircraft's position with the protocol files in %1/Protocol\n"
                                  "(for another computer, its address instead of 127.0.0.1):\n"
                                  "  fgfs --data=%1 \\\n"
                                  "       --generic=socket,out,5,127.0.0.1,49002,udp,skyfolio-xgps \\\n"
                                  "       --generic=socket,out,10,127.0.0.1,49002,udp,skyfolio-xatt\n")
                       .arg(installed ? installedFolder : QStringLiteral("SOURCE/packaging/flightgear"));
    if (!installed) {
        text += QStringLiteral("SOURCE is the source tree of this program, which is not installed.\n");
    }
    text += QStringLiteral("FlightGear says nothing on the console about a protocol file it cannot find:\n"
                           "look for \"Couldn't find protocol file\" in $FG_HOME/fgfs.log\n"
                           "(~/.fgfs/fgfs.log).\n\n");
    return text;
}

void printVersion(const DataFolder& folder, QTextStream& out) {
    out << "Skyfolio " << SKYFOLIO_VERSION << '\n'
        << "Data folder: " << folder.path << " (" << folder.reason() << ")\n";
}

// The option's default is "auto", so a command line without --sim yields auto.
const QCommandLineOption Sim(QStringLiteral("sim"), QString(), QStringLiteral("SOURCES"), QStringLiteral("auto"));

// True when --sim ends the command line, with no value after it: the parser then gives the default.
bool simWithoutValue(const QStringList& arguments) {
    // Only a --sim or -sim that is the very last argument is taken to have no value.
    const QString& last = arguments.constLast();
    return last == QLatin1String("--sim") || last == QLatin1String("-sim");
}

// The --sim value of a parsed command line; the last one counts when it is given twice.
std::optional<SimMode> parsedSimMode(const QCommandLineParser& parser, const QStringList& arguments) {
    // A valueless --sim is refused here rather than passing on the default "auto" the parser would
    // give.
    if (simWithoutValue(arguments)) {
        return std::nullopt;
    }
    return SimMode::parse(parser.value(Sim).toStdString());
}

void parseOptions(QCommandLineParser& parser, const QStringList& arguments) {
    // The toolkit's own options (-platform xcb) are not the parser's: it reports them as unknown
    // and still tells which of the program's options it saw.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse is used rather than process, so unknown options are tolerated: its errors are ignored
    // and never end the program here.
    parser.parse(arguments);
}

} // namespace

QString StartOptions::flightGearFolder(const QString& programFolder) {
    // A program in /usr/lib/skyfolio, for instance, gives /usr/share/skyfolio/flightgear.
    return QDir::cleanPath(programFolder + QStringLiteral("/../../share/skyfolio/flightgear"));
}

std::optional<int> StartOptions::answer(const QStringList& arguments, const QString& programFolder,
                                        const std::function<DataFolder()>& folder, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version, Sim});
    parseOptions(parser, arguments);
    // Help is checked before version, so when both are given only help prints, and it includes the
    // version lines.
    if (parser.isSet(help)) {
        out << Help;
        const QString flightGear = flightGearFolder(programFolder);
        // The program counts as installed when that folder holds skyfolio-xgps.xml. Otherwise the
        // help points at the source tree instead.
        out << flightGearHelp(flightGear,
                              QFileInfo::exists(flightGear + QStringLiteral("/Protocol/skyfolio-xgps.xml")));
        printVersion(folder(), out);
        return 0;
    }
    if (parser.isSet(version)) {
        printVersion(folder(), out);
        return 0;
    }
    // --sim is checked only after help and version, so a wrong --sim does not keep them from
    // printing.
    if (!parsedSimMode(parser, arguments)) {
        err << "skyfolio: --sim takes off, auto, xgps[:PORT] or xplane[:HOST[:PORT]]";
        if (!simWithoutValue(arguments)) {
            err << ", not \"" << parser.value(Sim) << '"';
        }
        err << '\n';
        // A wrong --sim ends the program with exit code 2.
        return 2;
    }
    return std::nullopt;
}

SimMode StartOptions::simMode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(Sim);
    parseOptions(parser, arguments);
    // A --sim value that cannot be parsed falls back to a default-constructed SimMode.
    return parsedSimMode(parser, arguments).value_or(SimMode());
}

std::optional<int> StartOptions::answer(int argc, char* argv[]) {
    // With no arguments there is nothing to answer, so neither the parsing nor the folder test
    // runs.
    if (argc < 2) {
        return std::nullopt;
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    // No application object yet: the program file is found as the toolkit finds it on Linux.
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // The callback captures programFolder by reference, which stays valid because the callback
    // runs only inside this call.
    return answer(
        arguments, programFolder, [&programFolder] { return DataFolder::inUse(programFolder); }, out, err);
}
