// Input: the bytes of an apt.dat, then optionally a NUL byte and the bytes of a nav.dat (either may
// be gzip-compressed). The importer must not crash, and what it writes when it succeeds must be an
// airports.txt in which the checker finds nothing: every record of the shape the window expects.
// Only the checker's guess at UTF-8 is let pass: a name read as Windows-1252 is written back as it
// was, and its bytes may look like UTF-8 by chance.
#include "datatool/AptImporter.h"
#include "datatool/DataFileChecker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// In memory where there is a memory file system: the importer syncs what it writes.
QTemporaryDir& folder() {
    static QTemporaryDir dir(
        (QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/skyfolio-fuzz-XXXXXX"));
    return dir;
}

void writeFile(const QString& path, const char* data, size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto* nul = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t aptSize = nul ? static_cast<size_t>(nul - bytes) : size;
    const QString apt = folder().filePath(QStringLiteral("apt.dat"));
    const QString nav = folder().filePath(QStringLiteral("nav.dat"));
    const QString output = folder().filePath(QStringLiteral("airports.txt"));
    writeFile(apt, bytes, aptSize);
    if (nul) {
        writeFile(nav, nul + 1, size - aptSize - 1);
    }
    QFile::remove(output);

    AptImporter importer;
    if (!importer.run(apt, nul ? nav : QString(), output)) {
        return 0;
    }
    QFile written(output);
    if (!written.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    DataFileChecker checker;
    if (!checker.check(written) || checker.recordCount() != importer.summary().airports) {
        std::abort();
    }
    bool wrong = false;
    for (const Finding& finding : checker.findings()) {
        if (!finding.message.contains(QLatin1String("look like UTF-8"))) {
            std::fprintf(stderr, "%s\n", qPrintable(finding.toString()));
            wrong = true;
        }
    }
    if (wrong) {
        std::abort();
    }
    return 0;
}
