#pragma once

#include "ui/aircraft/AircraftFeed.h"

#include <QString>

#include <memory>

class AirportIndexLoader;
class SimLink;
struct SimLinkSettings;

// The program's feed: the position link that --sim chooses, and the airports of the data file read
// (off the UI thread) at the first position. Nothing is opened until start().
class LinkedAircraftFeed : public AircraftFeed {
    Q_OBJECT

public:
    // airportsFile: airports.txt of the data folder in use.
    LinkedAircraftFeed(QString airportsFile, QObject* parent = nullptr);
    ~LinkedAircraftFeed() override;

    // Opens the link's sockets; once only.
    void start(const SimLinkSettings& settings);

    std::optional<AircraftState> state() const override;
    bool isStale() const override;
    std::uint64_t ignoredCount() const override;
    std::shared_ptr<const AirportIndex> airports() const override { return m_airports; }

private:
    QString m_airportsFile;
    std::unique_ptr<SimLink> m_link;
    AirportIndexLoader* m_loader = nullptr;
    std::shared_ptr<const AirportIndex> m_airports;
};
