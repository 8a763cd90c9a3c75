// Input: a category byte, then a typed code (UTF-8). Whatever the code, a chart that is found lies
// inside the chart library.
#include "charts/ChartLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Library {
    Library() {
        // A library with charts, and chart-named files outside it that an escaping code could reach.
        QDir root(dir.path());
        root.mkpath("Airports/ABCD");
        root.mkpath("Airports/abc");
        root.mkpath("x/ADP");
        const char* files[] = {"Airports/ABCD/ADPCD2-1.PDF", "Airports/abc/adpc1-1.pdf", "Airports/ADP1-1.PDF",
                               "ADP1-1.PDF", "x/ADP/x1-1.PDF"};
        for (const char* f : files) {
            QFile file(root.filePath(f));
            file.open(QIODevice::WriteOnly);
        }
        library = QFileInfo(root.filePath("Airports")).canonicalFilePath() + u'/';
    }
    QTemporaryDir dir;
    QString library;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Library lib;
    if (size == 0) {
        return 0;
    }
    const int category = static_cast<int>(data[0] % 9) - 1;
    const QString code = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    ChartLibrary::chartPath(lib.dir.path(), code, std::clamp(category, 0, 6));
    const QString found = ChartLibrary(lib.dir.path()).find(code, category);
    if (!found.isEmpty() && !QFileInfo(found).canonicalFilePath().startsWith(lib.library)) {
        std::abort();
    }
    return 0;
}
