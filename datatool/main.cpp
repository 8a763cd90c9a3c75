/*
 * Starts the data tool on the data folder in use: it sets up streams on stdout and stderr, adds a
 * progress callback only when stderr is a terminal, and runs the tool on the arguments after the
 * program name.
 */
#include "datatool/DataTool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Progress only on a terminal, and only for a file that takes more than one read.
    AptImporter::Progress progress;
    if (isatty(STDERR_FILENO) != 0) {
        // Reporting starts at the first percentage below 100, so a file reported only at 100
        // prints nothing. Each "\r" rewrites the same line, and at 100 the line ends and shown
        // resets for the next file.
        progress = [&err, shown = false](const QString& file, int percent) mutable {
            shown = shown || percent < 100;
            if (shown) {
                err << "\rreading " << file << ": " << percent << '%' << (percent == 100 ? "\n" : "");
                err.flush();
            }
            if (percent == 100) {
                shown = false;
            }
        };
    }
    DataTool tool(DataFolder::inUse(QCoreApplication::applicationDirPath()), out, err, std::move(progress));
    return tool.run(app.arguments().mid(1));
}
