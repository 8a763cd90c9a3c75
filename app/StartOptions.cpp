#include "app/StartOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const Help = R"(Usage: skyfolio [--help | --version]

Airport charts at hand while you fly a simulator in a window.

  -h, --help      show this text and end
  -v, --version   show the version and the data folder in use, and end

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

} // namespace

std::optional<int> StartOptions::answer(const QStringList& arguments, const std::function<DataFolder()>& folder,
                                        QTextStream& out) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    // The toolkit's own options (-platform xcb) are not the parser's: it reports them as unknown
    // and still tells which of the program's options it saw.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.parse(arguments);
    if (parser.isSet(help)) {
        out << Help;
        printVersion(folder(), out);
        return 0;
    }
    if (parser.isSet(version)) {
        printVersion(folder(), out);
        return 0;
    }
    return std::nullopt;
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
    return answer(
        arguments,
        [] {
            // No application object yet: the program file is found as the toolkit finds it on Linux.
            return DataFolder::inUse(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
        },
        out);
}
