/*
 * Runs AirportIndex::readFile on a QtConcurrent pool thread and reports the result through the
 * loaded signal, which is emitted from the watcher's finished handler on the loader's thread. A
 * canceled future is not reported.
 */
#include "airport/AirportIndexLoader.h"

#include "airport/Cp1252.h"

#include <QtConcurrent/QtConcurrentRun>

AirportIndexLoader::AirportIndexLoader(QObject* parent) : QObject(parent), m_watcher(this) {
    connect(&m_watcher, &QFutureWatcher<Index>::finished, this, [this] {
        if (!m_watcher.isCanceled()) {
            emit loaded(m_watcher.result());
        }
    });
}

AirportIndexLoader::~AirportIndexLoader() {
    m_watcher.waitForFinished();
}

void AirportIndexLoader::load(const QString& dataFile) {
    const std::string path = dataFile.toStdString();
    m_watcher.setFuture(QtConcurrent::run([path]() -> Index {
        std::optional<AirportIndex> index = AirportIndex::readFile(path);
        // A failed read becomes a null Index, and loaded still emits that null.
        return index ? std::make_shared<const AirportIndex>(std::move(*index)) : nullptr;
    }));
}

QString AirportIndexLoader::name(const AirportPlace& place) {
    return Cp1252::decode(QByteArrayView(place.name.data(), static_cast<qsizetype>(place.name.size())));
}
