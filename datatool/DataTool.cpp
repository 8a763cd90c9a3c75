/*
 * Dispatches the arguments of skyfolio-data to one of five commands and turns each outcome into an
 * exit status. run picks the handler by the first argument. Each handler parses the rest with its
 * own QCommandLineParser, answers --help with its own help text, and reports misuse through
 * wrongCall, which also prints the main help. check, import, add and list hand the real work to
 * DataFileChecker with ChartLibraryChecker, AptImporter, ChartFiler, and ChartLibrary with
 * PdfJoin, then format their results; georef is defined in GeorefCommand.cpp. Reports go to m_out
 * and errors to m_err, and every handler returns Clean, Findings or Failed.
 */
#include "datatool/DataTool.h"

#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"
#include "charts/DataFolderNames.h"
#include "datatool/CategoryWord.h"
#include "datatool/ChartFiler.h"
#include "datatool/ChartLibraryChecker.h"
#include "datatool/DataFileChecker.h"
#include "datatool/PdfJoin.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>
#include <optional>

namespace {

// Prefix of the error lines written in this file, and the program name put in front of the
// arguments, because QCommandLineParser::parse takes the first element as the program and not as
// an argument.
const QString Program = QStringLiteral("skyfolio-data");

// Printed for --help and also after the message of every wrong call.
const char* const MainHelp = R"(Usage: skyfolio-data COMMAND [OPTIONS]

Tools for Skyfolio's airport data.

Commands:
  import --apt FILE [--nav FILE] [-o FILE]
                  build airports.txt from X-Plane/FlightGear apt.dat and nav.dat
  add CODE CATEGORY FILE... [--append | --replace]
                  file PDF files into the chart library as one chart
  list [CODE]     the charts of each airport folder and their pages
  georef CODE CATEGORY --page N X,Y=POSITION...
                  georeference a page of a chart by hand
  georef CODE CATEGORY --auto [--page N]
                  show how the chart's pages are placed by their own drawing
  check [DIR]     report what in DIR/airports.txt and the chart library DIR/Airports
                  would surprise a user (DIR: the data folder in use when omitted)

The data folder in use is the first of: the folder named by SKYFOLIO_DATA; the user's
data folder $XDG_DATA_HOME/skyfolio (~/.local/share/skyfolio) when it holds an
airports.txt; the program folder. import and add write into the user's data folder
when the one in use is the program folder, so that no root is needed.

"skyfolio-data COMMAND --help" tells more about a command.
)";

const char* const CheckHelp = R"(Usage: skyfolio-data check [DIR]

Reads DIR/airports.txt item by item as Skyfolio does, then compares the chart library
DIR/Airports with it. DIR is the data folder in use when omitted, where Skyfolio
itself finds its data.

One finding per line, "FILE:LINE: CODE: MESSAGE" (no LINE for a file or folder), e.g.
  airports.txt:12: LSZH: runway item has 11 fields, expected 12
  Airports/LSZH/ADPZH7-1.PDF: LSZH: never found: no category uses digit 7 ...
then a summary line.

airports.txt: commas that cut a line, headers not of 7 fields or whose field 0 is not
one character, runway items not of 12 fields, more than 14 runway items or a record
reaching slot 174 (the chart message slot), codes found twice or hidden by an earlier
item with the same characters 3-6, bytes that are not Windows-1252 text, lone CR or LF,
a missing blank line between records.
Chart library: airports without a folder, folders without an airport, PDF files the
chart rule never finds (wrong prefix, digit 7, a part other than -1), folders named
like charts.

Exit status: 0 no findings, 1 findings, 2 airports.txt or the library unreadable.
)";

const char* const ImportHelp = R"(Usage: skyfolio-data import --apt FILE [--nav FILE] [-o FILE]

Builds airports.txt from the X-Plane/FlightGear text formats, plain or gzip-compressed.

  --apt FILE          apt.dat, version 850 or later: airports, seaplane bases and
                      heliports (rows 1, 16, 17), runways, water runways and helipads
                      (rows 100, 101, 102)
  --nav FILE          nav.dat: ILS and localizers (rows 4 and 5) give each runway end
                      its ILS frequency and course
  -o, --output FILE   the airports.txt to write; replaced only when the import succeeds.
                      Without it: airports.txt of the data folder in use, or of the
                      user's data folder (made) when the one in use is the program folder

Each airport becomes one record, Windows-1252 text with CR LF line ends:
  A|CODE|NAME|LONGITUDE|LATITUDE|HEIGHT|COUNTRY
  A|XAAA|Alpha Field|E008 32.7|N47 27.2|1416 FT|XA
then one line of 12 fields per runway end:
  NUMBER|SURFACE|LENGTH|WIDTH|ILS FREQ|ILS COURSE|ILS IDENT|HEADING|LONGITUDE|LATITUDE|
  DISPLACED THRESHOLD|ILS KIND
  16|CONCRETE|4027 M|60 M|110.30|146T|IXA|146|E008 31.800|N47 28.200|0 M|ILS-cat-I
then an empty line. Lengths and widths are metres, HEADING the runway's true heading,
the position of an airport its reference point or else the middle of its runway ends,
in degrees and minutes to a tenth as the window shows it; a runway end's position is
written to a thousandth of a minute (about 2 m).
The ILS course is magnetic when nav.dat gives it (version 1150 and later) and the true
course marked T (e.g. 157T) otherwise. Names lose commas, bars and double quotes;
characters without a Windows-1252 byte become "?". Only codes of 4 capital letters or
digits are written, each once; of more than 14 runway ends the longest runways are
kept.

Exit status: 0 written, 2 an input unreadable or the output not written.
)";

// add's --help fills %1 with CategoryWord::wordList(). The %1 stands at the start of the --append
// line, so the category words come out between CATEGORY and the options.
const char* const AddHelp = R"(Usage: skyfolio-data add CODE CATEGORY FILE... [--append | --replace]

Files PDF files into the chart library of the data folder in use as the one chart of an
airport and category, named as Skyfolio looks for it (Airports/CODE/ADPxy4-1.PDF).
Several FILEs are joined in the order given, with one bookmark per file, named after it
and pointing at its first page (the files' own bookmarks are left out).

  CODE        4 letters or digits, as the window looks it up (lower case is raised);
              an airport folder that differs only in letter case is used
  CATEGORY    the digit or a word (letter case does not matter):
%1  --append    add the pages after those of the chart already there
  --replace   put the new chart in place of the one already there

Without --append or --replace an existing chart is left alone and add fails. The chart
is written under a temporary name and renamed into place: a file that is not a PDF,
needs a password or is damaged beyond repair leaves the library as it was.
When the data folder in use is the program folder, add writes into the user's data
folder and first copies airports.txt there, so that Skyfolio reads that folder.

Exit status: 0 filed, 2 nothing changed (the error tells why).
)";

const char* const ListHelp = R"(Usage: skyfolio-data list [CODE]

For each airport folder in the chart library of the data folder in use (or for CODE),
the seven chart categories with the number of pages of their chart, or "-" when there is
none, and the folder read. Below an airport, one line per chart tells how its pages are
placed on the ground, so that Skyfolio can draw the aircraft on them: "by hand"
(skyfolio-data georef), "PDF" (the PDF's own georeference) or "not placed", e.g.
  STAR placement: page 1 PDF, page 2 by hand, pages 3-4 not placed
and one line tells what georeference was left out and why.

Exit status: 0 listed, 1 a chart could not be read, 2 no chart library.
)";

// Column headings of list, in the order of the categories.
constexpr std::array<const char*, 7> ListHeadings = {"DATA", "CHART", "OBSTACLE", "STAR", "VISUAL", "SID", "LOCAL"};

// Count followed by its noun, with the singular only for exactly one: plural(1, "record",
// "records") gives "1 record", and plural(0, "record", "records") gives "0 records".
QString plural(int n, const char* one, const char* many) {
    return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

} // namespace

// Dispatches on the first argument only. The rest, possibly empty, goes to the command, which
// parses it and chooses its own exit status.
int DataTool::run(const QStringList& arguments) {
    // value(0) gives an empty string when no argument was given, which falls through to the "no
    // command given" wrong call below.
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == u"check") {
        return check(rest);
    }
    if (command == u"import") {
        return import(rest);
    }
    if (command == u"add") {
        return add(rest);
    }
    if (command == u"list") {
        return list(rest);
    }
    if (command == u"georef") {
        return georef(rest);
    }
    // Help is recognised here only as the first argument; "skyfolio-data check --help" reaches
    // check, which answers it with CheckHelp.
    if (command == u"--help" || command == u"-h" || command == u"help") {
        m_out << MainHelp;
        return Clean;
    }
    // Example: "skyfolio-data foo" writes "skyfolio-data: unknown command "foo"", a blank line and
    // the main help to err, and exits with 2.
    return wrongCall(command.isEmpty() ? QStringLiteral("no command given")
                                       : QStringLiteral("unknown command \"%1\"").arg(command));
}

// Writes the message, a blank line and the whole main help to err, and returns Failed so that
// callers can return its result directly.
int DataTool::wrongCall(const QString& message) {
    m_err << Program << ": " << message << "\n\n" << MainHelp;
    return Failed;
}

// Shared parser of check and list. The result holds an exit status when the call is already
// answered (help shown or misuse reported), and is empty when the caller should go on with
// argument.
std::optional<int> DataTool::oneArgument(const QStringList& arguments, const char* help, const char* tooMany,
                                         QString& argument) {
    QCommandLineParser parser;
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, {});
    parser.addOption(helpOption);
    // Program goes first because parse treats the first element as the program name; without it
    // the first real argument would be swallowed.
    if (!parser.parse(QStringList{Program} + arguments)) {
        return wrongCall(parser.errorText());
    }
    // Help is tested before the argument count, so "list A B --help" still prints the help instead
    // of a wrong call.
    if (parser.isSet(helpOption)) {
        m_out << help;
        return Clean;
    }
    // More than one positional argument is a wrong call carrying the caller's tooMany message,
    // e.g. "check takes one folder".
    if (parser.positionalArguments().size() > 1) {
        return wrongCall(QLatin1String(tooMany));
    }
    // value(0) leaves argument empty when no positional argument was given, which check and list
    // read as "use the default".
    argument = parser.positionalArguments().value(0);
    return std::nullopt;
}

// Checks airports.txt first, then the chart library against what that check gathered. It prints
// every finding and one summary line, and returns Findings when anything was found.
int DataTool::check(const QStringList& arguments) {
    QString dir;
    if (const std::optional<int> answered = oneArgument(arguments, CheckHelp, "check takes one folder", dir)) {
        return *answered;
    }
    // With no DIR, the data folder in use is checked, as Skyfolio itself would read it.
    if (dir.isEmpty()) {
        dir = m_folder.path;
    }

    // A file that cannot be opened ends with status 2 before any finding is made, matching the
    // exit status in CheckHelp.
    QFile data(QDir(dir).filePath(DataFolderNames::AirportsFile));
    if (!data.open(QIODevice::ReadOnly)) {
        m_err << Program << ": " << data.fileName() << ": cannot be read: " << data.errorString() << '\n';
        return Failed;
    }
    DataFileChecker dataChecker;
    // A false result is reported as a read error with the file's error string and ends with
    // Failed, so no data finding is printed.
    if (!dataChecker.check(data)) {
        m_err << Program << ": " << data.fileName() << ": read error: " << data.errorString() << '\n';
        return Failed;
    }
    // The library check is given the airports and codes the data check collected, so it has to run
    // after the data check.
    ChartLibraryChecker libraryChecker(dir);
    if (!libraryChecker.check(dataChecker.airports(), dataChecker.codes())) {
        m_err << Program << ": " << QDir(dir).filePath(DataFolderNames::ChartLibrary) << ": cannot be read\n";
        return Failed;
    }

    // Data findings come before library findings, each written as one line by Finding::toString.
    for (const auto* findings : {&dataChecker.findings(), &libraryChecker.findings()}) {
        for (const Finding& finding : *findings) {
            m_out << finding.toString() << '\n';
        }
    }
    // The two counts are kept apart so that the summary can split the total by source.
    const int inData = static_cast<int>(dataChecker.findings().size());
    const int inLibrary = static_cast<int>(libraryChecker.findings().size());
    // Example: 2 data findings and 1 library finding give "3 findings (2 in airports.txt, 1 in the
    // chart library)"; no findings give "no findings".
    m_out << "check: " << plural(dataChecker.recordCount(), "record", "records") << " in airports.txt, "
          << plural(libraryChecker.folderCount(), "chart folder", "chart folders") << ": "
          << (inData + inLibrary == 0 ? QStringLiteral("no findings")
                                      : QStringLiteral("%1 (%2 in airports.txt, %3 in the chart library)")
                                            .arg(plural(inData + inLibrary, "finding", "findings"))
                                            .arg(inData)
                                            .arg(inLibrary))
          << '\n';
    return inData + inLibrary == 0 ? Clean : Findings;
}

// Builds airports.txt through AptImporter from --apt and an optional --nav. It writes to -o, or
// else to airports.txt in writeFolder(), then prints the summary counts.
int DataTool::import(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption apt(QStringLiteral("apt"), {}, QStringLiteral("FILE"));
    const QCommandLineOption nav(QStringLiteral("nav"), {}, QStringLiteral("FILE"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("FILE"));
    parser.addOptions({help, apt, nav, output});
    if (!parser.parse(QStringList{Program} + arguments)) {
        return wrongCall(parser.errorText());
    }
    if (parser.isSet(help)) {
        m_out << ImportHelp;
        return Clean;
    }
    // --apt is required, --nav and -o are optional, and any positional argument makes the call
    // wrong.
    if (!parser.isSet(apt) || !parser.positionalArguments().isEmpty()) {
        return wrongCall(QStringLiteral("import needs --apt FILE (and takes --nav FILE and -o FILE)"));
    }
    // An empty -o value leads to the default path in writeFolder() below.
    QString outputPath = parser.value(output);
    const QString folder = m_folder.writeFolder();
    // Decided before mkpath, so that on failure only a folder this call created is removed again.
    // With -o given, the folder is neither made nor removed.
    const bool madeFolder = outputPath.isEmpty() && !QFileInfo::exists(folder);
    if (outputPath.isEmpty()) {
        outputPath = QDir(folder).filePath(DataFolderNames::AirportsFile);
        // mkpath also succeeds when the folder already exists, so an existing write folder passes
        // here.
        if (!QDir().mkpath(folder)) {
            m_err << Program << ": " << folder << ": the folder cannot be made\n";
            return Failed;
        }
    }

    // m_progress is the callback given to the constructor, empty by default.
    AptImporter importer(m_progress);
    if (!importer.run(parser.value(apt), parser.value(nav), outputPath)) {
        // rmdir removes only an empty folder, so anything already written into the new folder
        // stops its removal.
        if (madeFolder) {
            QDir().rmdir(folder);
        }
        m_err << Program << ": " << importer.error() << '\n';
        return Failed;
    }
    const ImportSummary& s = importer.summary();
    m_out << "import: wrote " << plural(s.airports, "airport", "airports") << ", "
          << plural(s.runwayEnds, "runway end", "runway ends") << " and " << s.ils << " ILS to " << outputPath << '\n';
    // The localizer count is shown only when nav.dat was given. Each "left out" or "skipped" line
    // below appears only when its count is above zero.
    if (parser.isSet(nav)) {
        m_out << "import: " << plural(s.localizers, "localizer", "localizers") << " read from nav.dat\n";
    }
    if (s.badCodes > 0) {
        m_out << "import: left out " << plural(s.badCodes, "airport", "airports")
              << " whose code is not 4 capital letters or digits\n";
    }
    if (s.repeatedCodes > 0) {
        m_out << "import: left out " << plural(s.repeatedCodes, "airport", "airports")
              << " whose code was already written\n";
    }
    if (s.trimmedAirports > 0) {
        m_out << "import: " << plural(s.trimmedAirports, "airport has", "airports have")
              << " more than 14 runway ends: left out " << plural(s.droppedEnds, "end", "ends")
              << " of the shortest runways\n";
    }
    if (s.malformedRows > 0) {
        m_out << "import: skipped " << plural(s.malformedRows, "row", "rows")
              << " with too few fields or unreadable numbers\n";
    }
    return Clean;
}

// Files the given PDFs as one chart of CODE and CATEGORY through ChartFiler, then prints the
// filer's report lines. --append or --replace decides what happens to a chart already there.
int DataTool::add(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption append(QStringLiteral("append"), {});
    const QCommandLineOption replace(QStringLiteral("replace"), {});
    parser.addOptions({help, append, replace});
    if (!parser.parse(QStringList{Program} + arguments)) {
        return wrongCall(parser.errorText());
    }
    if (parser.isSet(help)) {
        // fromLatin1 is used because AddHelp is plain ASCII; %1 takes the category words.
        m_out << QString::fromLatin1(AddHelp).arg(CategoryWord::wordList());
        return Clean;
    }
    const QStringList positional = parser.positionalArguments();
    // At least CODE, CATEGORY and one FILE are needed, and --append and --replace exclude each
    // other.
    if (positional.size() < 3 || (parser.isSet(append) && parser.isSet(replace))) {
        return wrongCall(QStringLiteral("add needs CODE CATEGORY FILE... and takes --append or --replace"));
    }
    QString error;
    // A negative category means the word or digit was not understood. error then holds the
    // message, which is written as it stands with nothing appended.
    const int category = CategoryWord::parse(positional.at(1), error);
    if (category < 0) {
        m_err << Program << ": " << error;
        return Failed;
    }
    ChartFiler filer(m_folder);
    // Neither option gives Refuse, so an existing chart is kept and add fails.
    const ChartFiler::Existing existing = parser.isSet(append)    ? ChartFiler::Existing::Append
                                          : parser.isSet(replace) ? ChartFiler::Existing::Replace
                                                                  : ChartFiler::Existing::Refuse;
    // The files from the third positional argument on are passed in the order given. On failure
    // the filer's error is followed by a note that nothing changed.
    if (!filer.add(positional.at(0), category, positional.mid(2), existing)) {
        m_err << Program << ": " << filer.error() << "\nadd: nothing changed\n";
        return Failed;
    }
    for (const QString& line : filer.report()) {
        m_out << line << '\n';
    }
    return Clean;
}

// Prints a table of page counts per category for each airport folder, or for one code, with the
// placement lines of each chart under its row. Any chart whose pages cannot be counted makes the
// status Findings.
int DataTool::list(const QStringList& arguments) {
    QString typedCode;
    if (const std::optional<int> answered = oneArgument(arguments, ListHelp, "list takes one CODE", typedCode)) {
        return *answered;
    }
    // libraryFolder() is empty when the data folder in use has no chart library; that case is
    // checked after the folder line is printed.
    const ChartLibrary library(m_folder.path);
    const QString libraryPath = library.libraryFolder();
    // Written before the library check, so even a failing list names the folder it looked in,
    // together with m_folder.reason().
    m_out << "list: " << QDir(m_folder.path).filePath(DataFolderNames::ChartLibrary) << " (" << m_folder.reason()
          << ")\n";
    if (libraryPath.isEmpty()) {
        m_err << Program << ": " << m_folder.path << ": no chart library Airports\n";
        return Failed;
    }
    QStringList codes;
    if (typedCode.isEmpty()) {
        // Every subfolder of the library counts as an airport folder, sorted by name without
        // regard to letter case.
        codes = QDir(libraryPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    } else {
        // lookupCode gives an empty string for a code that is not 4 letters or digits, which ends
        // list with status 2.
        const QString code = ChartFiler::lookupCode(typedCode);
        if (code.isEmpty()) {
            m_err << Program << ": \"" << typedCode << "\": the code must be 4 letters or digits\n";
            return Failed;
        }
        codes << code;
    }

    // Header row, each heading after two spaces: "CODE  DATA  CHART  OBSTACLE  STAR  VISUAL  SID
    // LOCAL".
    QString line = QStringLiteral("CODE");
    for (const char* heading : ListHeadings) {
        line += QStringLiteral("  ") + QLatin1String(heading);
    }
    m_out << line << '\n';
    // Counts charts whose page count could not be read; any such chart turns the exit status into
    // Findings.
    int unreadable = 0;
    // Runways are read per code from this file below, so a code missing from airports.txt only
    // affects placement, not the table.
    const QString airportsFile = DataFolderNames::airportsFileIn(m_folder.path);
    for (const QString& code : codes) {
        // Codes shorter than 4 characters are padded on the right so that the first column lines
        // up.
        line = code.leftJustified(4);
        // Read once per airport and shared by all its charts. It is empty when airports.txt holds
        // no record of the code, and placementSummary is then given no runways.
        const std::optional<AirportRunways> airport = AirportRunways::read(airportsFile, code);
        QStringList chartLines;
        // i is the category index, used both to find the chart and to pick its heading in
        // ListHeadings.
        for (int i = 0; i < static_cast<int>(ChartCategories.size()); ++i) {
            const QString chart = library.find(code, i);
            QString pages = QStringLiteral("-");
            if (!chart.isEmpty()) {
                QString problem;
                // Placement and left-out lines are collected here and printed only after the row,
                // so each table row comes before its notes.
                const QString summary = placementSummary(chart, airport, problem);
                if (!summary.isEmpty()) {
                    chartLines << QStringLiteral("  %1 placement: %2").arg(ListHeadings[i], summary);
                }
                if (!problem.isEmpty()) {
                    chartLines << QStringLiteral("  %1 georeference left out: %2").arg(ListHeadings[i], problem);
                }
                QString error;
                // A negative count marks a chart PdfJoin could not read: its cell shows "?", the
                // error goes to err, and the unreadable count rises.
                const int count = PdfJoin::pageCount(chart, error);
                pages = count < 0 ? QStringLiteral("?") : QString::number(count);
                if (count < 0) {
                    ++unreadable;
                    m_err << Program << ": " << chart << ": " << error << '\n';
                }
            }
            // Each cell is right-aligned to its heading's width; e.g. 3 pages under STAR becomes "
            // 3", and a missing chart shows "-".
            line += QStringLiteral("  ") + pages.rightJustified(static_cast<int>(qstrlen(ListHeadings[i])));
        }
        m_out << line << '\n';
        for (const QString& chartLine : chartLines) {
            m_out << chartLine << '\n';
        }
    }
    // An empty library still gets its header line before this note, and the exit status stays
    // Clean.
    if (codes.isEmpty()) {
        m_out << "list: no airport folders\n";
    }
    // Findings (1) only for a chart whose pages could not be counted; categories with no chart do
    // not count.
    return unreadable > 0 ? Findings : Clean;
}
