#pragma once

#include "airport/nearby/AirportIndex.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>

// Reads the position index of a data file on a pool thread and hands it to the thread that
// asked, so that reading 40,000 airports never holds the UI up.
class AirportIndexLoader : public QObject {
    Q_OBJECT

public:
    using Index = std::shared_ptr<const AirportIndex>;

    explicit AirportIndexLoader(QObject* parent = nullptr);
    // Waits for a read under way, whose result is then dropped.
    ~AirportIndexLoader() override;

    // Starts reading dataFile (airports.txt); a read already under way is left to finish unheard.
    void load(const QString& dataFile);
    bool isLoading() const { return m_watcher.isRunning(); }

    // The airport's name as the file writes it, decoded from Windows-1252.
    static QString name(const AirportPlace& place);

signals:
    // The index of the last file asked for, on the loader's thread; null when the file is missing
    // or cannot be read.
    void loaded(AirportIndexLoader::Index index);

private:
    QFutureWatcher<Index> m_watcher;
};
