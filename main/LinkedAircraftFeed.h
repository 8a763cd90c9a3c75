#pragma once

#include "ui/aircraft/AircraftFeed.h"

#include <QString>

#include <memory>

class AirportIndexLoader;
class SimLink;

// The program's feed: the position link main() opens, and the airports of the data file, which
// the loader reads (off the UI thread) at the first position.
class LinkedAircraftFeed : public AircraftFeed {
    Q_OBJECT

public:
    // airportsFile: airports.txt of the data folder in use. The loader outlives the feed.
    LinkedAircraftFeed(AirportIndexLoader& airports, QString airportsFile, QObject* parent = nullptr);

    // Follows link from now on; once only. The link outlives the feed.
    void follow(const SimLink& link);

    std::optional<AircraftState> state() const override;
    bool isStale() const override;
    std::uint64_t ignoredCount() const override;
    std::shared_ptr<const AirportIndex> airports() const override { return m_airports; }

private:
    AirportIndexLoader& m_loader;
    const QString m_airportsFile;
    const SimLink* m_link = nullptr;
    bool m_loading = false;
    std::shared_ptr<const AirportIndex> m_airports;
};
