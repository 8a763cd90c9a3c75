// make-charts: draws sample charts of the Skyfolio chart library.
//
//   make-charts AIRPORTS_TXT DATA_DIR CODE=DIGITS...
//
// For each CODE it looks the airport up in AIRPORTS_TXT as the program does, and writes one
// PDF for each category digit (1-6, 8) to DATA_DIR/Airports/CODE/, named by the program's own
// chart rule. Run it with QT_QPA_PLATFORM=offscreen.
//
//   make-charts --heavy DIR
//
// writes the two heavy charts of the benchmarks (HeavyCharts.h) to DIR: heavy-vector.pdf and
// heavy-scan.pdf.
#include "AirportFacts.h"
#include "ChartWriter.h"
#include "HeavyCharts.h"

#include "airport/AirportLookup.h"
#include "airport/SlotPanel.h"
#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

int categoryOf(QChar digit) {
    for (size_t i = 0; i < ChartCategories.size(); ++i) {
        if (digit == QLatin1Char(ChartCategories[i].digit)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int fail(const QString& message) {
    std::fprintf(stderr, "make-charts: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--heavy") {
        QDir().mkpath(args[2]);
        if (!HeavyCharts::writeVector(args[2] + QStringLiteral("/heavy-vector.pdf")) ||
            !HeavyCharts::writeScan(args[2] + QStringLiteral("/heavy-scan.pdf"))) {
            return fail(QStringLiteral("cannot write the heavy charts in %1").arg(args[2]));
        }
        return 0;
    }
    if (args.size() < 4) {
        return fail(QStringLiteral("usage: make-charts AIRPORTS_TXT DATA_DIR CODE=DIGITS..."));
    }
    const AirportLookup lookup(args[1]);
    const QString dataDir = args[2];
    for (qsizetype a = 3; a < args.size(); ++a) {
        const QString code = args[a].section(u'=', 0, 0);
        const QString digits = args[a].section(u'=', 1);
        SlotPanel panel;
        if (lookup.run(code, panel) != LookupOutcome::Found) {
            return fail(QStringLiteral("%1 is not in %2").arg(code, args[1]));
        }
        const AirportFacts facts = AirportFacts::fromSlots(panel);
        for (const QChar digit : digits) {
            const int category = categoryOf(digit);
            if (category < 0) {
                return fail(QStringLiteral("%1: no chart category has the digit %2").arg(code, digit));
            }
            const QString path = ChartLibrary::chartPath(dataDir, code, category);
            QDir().mkpath(QFileInfo(path).path());
            if (!ChartWriter::write(facts, category, path)) {
                return fail(QStringLiteral("cannot write %1").arg(path));
            }
            std::printf("%s\n", qPrintable(path));
        }
    }
    return 0;
}
