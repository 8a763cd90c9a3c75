#pragma once

#include "app/DataFolder.h"
#include "sim/SimMode.h"

#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// The program's options. --help and --version each print the version, the data folder in use and
// the rule that chose it (--help also FlightGear's command for the program's protocol files), and
// the program then ends without opening a window; --sim chooses the position sources (an unknown
// value ends the program with a line on standard error). They are read before any application
// object exists, so they need no display.
namespace StartOptions {

// arguments: the whole command line, program name first; programFolder holds the program file
// (--help names FlightGear's protocol files from it); folder is asked only when an option is
// answered. The exit status when an option was answered on out (0), or a --sim value refused on
// err (2); nothing when the program is to start its windows (the toolkit's options, such as
// -platform, are left to the toolkit).
std::optional<int> answer(const QStringList& arguments, const QString& programFolder,
                          const std::function<DataFolder()>& folder, QTextStream& out, QTextStream& err);

// The folder FlightGear is given with --data to find the program's protocol files:
// PREFIX/share/skyfolio/flightgear for a program installed in PREFIX/lib/skyfolio.
QString flightGearFolder(const QString& programFolder);

// The position sources --sim chooses (auto when it is not given), for a command line answer()
// let through.
SimMode simMode(const QStringList& arguments);

// answer() for the process's own command line and environment, printing on stdout and stderr. The data folder
// is looked for only when an option asks for it.
std::optional<int> answer(int argc, char* argv[]);

} // namespace StartOptions
