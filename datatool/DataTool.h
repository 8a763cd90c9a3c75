#pragma once

#include "app/DataFolder.h"
#include "charts/geo/AirportRunways.h"
#include "datatool/AptImporter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// The command line of skyfolio-data: "check [DIR]", "import --apt FILE [--nav FILE] [-o FILE]",
// "add CODE CATEGORY FILE... [--append|--replace]", "list [CODE]" and
// "georef CODE CATEGORY --page N X,Y=POSITION..." (or --auto [--page N]), each with --help. Findings
// and reports go to out, errors to err.
class DataTool {
public:
    enum ExitStatus { Clean = 0, Findings = 1, Failed = 2 };

    // folder: the data folder in use, which check and list read and import and add write.
    DataTool(DataFolder folder, QTextStream& out, QTextStream& err, AptImporter::Progress progress = {})
        : m_folder(std::move(folder)), m_out(out), m_err(err), m_progress(std::move(progress)) {}

    // arguments: without the program name. Returns the exit status: Clean, Findings (check found
    // something) or Failed (an input could not be read, the output not written, or a wrong call).
    int run(const QStringList& arguments);

private:
    int check(const QStringList& arguments);
    int import(const QStringList& arguments);
    int add(const QStringList& arguments);
    int list(const QStringList& arguments);
    // georef and the georeference lines of list (GeorefCommand.cpp).
    int georef(const QStringList& arguments);
    // How the pages of a chart are placed ("page 1 by hand, pages 2-3 PDF, page 4 from runways"),
    // empty when it has no pages; pages with no georeference of their own are placed by their
    // drawing for `airport`, if given, through the program's cache. problem: what georeference was
    // left out and why, else empty.
    static QString placementSummary(const QString& chart, const std::optional<AirportRunways>& airport,
                                    QString& problem);
    // The chart that georef's CODE and CATEGORY name, and its airport's code; none when there is
    // none, the reason written (through `failed` but for a category that reads as none).
    struct NamedChart {
        QString code;
        QString path;
    };
    std::optional<NamedChart> namedChart(const QStringList& positional,
                                         const std::function<int(const QString&)>& failed);
    // georef --auto: how each page (or the page numbered pageText) is placed by its drawing.
    int georefAuto(const QStringList& positional, const QString& pageText);
    int wrongCall(const QString& message);
    // Reads the arguments of a command that takes one argument at most besides --help: the exit
    // status when the call is answered with the help or is wrong, else nothing, with argument set
    // (empty when none was given).
    std::optional<int> oneArgument(const QStringList& arguments, const char* help, const char* tooMany,
                                   QString& argument);

    DataFolder m_folder;
    QTextStream& m_out;
    QTextStream& m_err;
    AptImporter::Progress m_progress;
};
