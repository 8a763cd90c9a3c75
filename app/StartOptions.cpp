#include "app/StartOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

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

void printVersion(const DataFolder& folder, QTextStream& out) {
    out << "Skyfolio " << SKYFOLIO_VERSION << '\n'
        << "Data folder: " << folder.path << " (" << folder.reason() << ")\n";
}

const QCommandLineOption Sim(QStringLiteral("sim"), QString(), QStringLiteral("SOURCES"), QStringLiteral("auto"));

// True when --sim ends the command line, with no value after it: the parser then gives the default.
bool simWithoutValue(const QStringList& arguments) {
    const QString& last = arguments.constLast();
    return last == QLatin1String("--sim") || last == QLatin1String("-sim");
}

// The --sim value of a parsed command line; the last one counts when it is given twice.
std::optional<SimMode> parsedSimMode(const QCommandLineParser& parser, const QStringList& arguments) {
    if (simWithoutValue(arguments)) {
        return std::nullopt;
    }
    return SimMode::parse(parser.value(Sim).toStdString());
}

void parseOptions(QCommandLineParser& parser, const QStringList& arguments) {
    // The toolkit's own options (-platform xcb) are not the parser's: it reports them as unknown
    // and still tells which of the program's options it saw.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.parse(arguments);
}

} // namespace

std::optional<int> StartOptions::answer(const QStringList& arguments, const std::function<DataFolder()>& folder,
                                        QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version, Sim});
    parseOptions(parser, arguments);
    if (parser.isSet(help)) {
        out << Help;
        printVersion(folder(), out);
        return 0;
    }
    if (parser.isSet(version)) {
        printVersion(folder(), out);
        return 0;
    }
    if (!parsedSimMode(parser, arguments)) {
        err << "skyfolio: --sim takes off, auto, xgps[:PORT] or xplane[:HOST[:PORT]]";
        if (!simWithoutValue(arguments)) {
            err << ", not \"" << parser.value(Sim) << '"';
        }
        err << '\n';
        return 2;
    }
    return std::nullopt;
}

SimMode StartOptions::simMode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(Sim);
    parseOptions(parser, arguments);
    return parsedSimMode(parser, arguments).value_or(SimMode());
}

std::optional<int> StartOptions::answer(int argc, char* argv[]) {
    if (argc < 2) {
        return std::nullopt;
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return answer(
        arguments,
        [] {
            // No application object yet: the program file is found as the toolkit finds it on Linux.
            return DataFolder::inUse(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
        },
        out, err);
}
