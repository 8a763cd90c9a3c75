// Linked into every widget test program: the program's plugins are looked for in the build's
// program folder, where the build puts them beside the program, and the chart viewer's engine is
// loaded as soon as the application object exists.
#include "charts/qt/PdfViewerPlugin.h"
#include "platform/qt/ProgramPlugin.h"

#include <QCoreApplication>

namespace {

void loadPluginsOfTheBuild() {
    ProgramPlugin::setFolder(QStringLiteral(SKYFOLIO_PROGRAM_DIR));
    QString error;
    if (!ProgramPlugin::factory<PdfViewerFactory>(PdfViewerPlugin::FileName, &error)) {
        qFatal("%s: %s", PdfViewerPlugin::FileName, qPrintable(error));
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadPluginsOfTheBuild)
