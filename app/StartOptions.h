#pragma once

#include "app/DataFolder.h"

#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// The program's two options, --help and --version: each prints the version, the data folder in use
// and the rule that chose it, and the program then ends without opening a window. They are read
// before any application object exists, so they need no display.
namespace StartOptions {

// arguments: the whole command line, program name first; folder is asked only when an option is
// answered. The exit status when an option was
// answered on out; nothing when the program is to start its windows (no option of its own given:
// the toolkit's options, such as -platform, are left to the toolkit).
std::optional<int> answer(const QStringList& arguments, const std::function<DataFolder()>& folder, QTextStream& out);

// answer() for the process's own command line and environment, printing on stdout. The data folder
// is looked for only when an option asks for it.
std::optional<int> answer(int argc, char* argv[]);

} // namespace StartOptions
