// The program's aircraft feed over a real link on loopback: it passes the link's state, staleness
// and ignored count on, and reads the airports once, at the first position.
#include "airport/AirportIndexLoader.h"
#include "main/LinkedAircraftFeed.h"
#include "sim/qt/SimLink.h"

#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

class TestLinkedAircraftFeed : public QObject {
    Q_OBJECT

private slots:
    void followsTheLinkAndReadsTheAirportsAtTheFirstPosition() {
        AirportIndexLoader loader;
        LinkedAircraftFeed feed(loader, QStringLiteral(NEARBY_DATA "/airports.txt"));
        QSignalSpy changes(&feed, &AircraftFeed::aircraftChanged);
        QSignalSpy airportsChanged(&feed, &AircraftFeed::airportsChanged);
        SimLinkSettings settings;
        settings.mode = *SimMode::parse("xgps");
        settings.mode.xgpsPort = 0;
        SimLink link(settings);
        feed.follow(link);
        QVERIFY(!feed.state());
        QVERIFY(feed.isStale());
        QVERIFY(!loader.isLoading());

        // Over Kloten, after a garbled line.
        QUdpSocket flightGear;
        flightGear.writeDatagram("XGPSFlightGear,garbled\n", QHostAddress::LocalHost, link.xgpsPort());
        flightGear.writeDatagram("XGPSFlightGear,8.700000,47.500000,600.000000,250.000000,61.733280\n",
                                 QHostAddress::LocalHost, link.xgpsPort());
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(feed.state()->latitude, 47.5);
        QCOMPARE(feed.state()->longitude, 8.7);
        QVERIFY(!feed.isStale());
        QCOMPARE(feed.ignoredCount(), quint64(1));
        QTRY_COMPARE(airportsChanged.size(), 1);
        QVERIFY(feed.airports());
        QCOMPARE(feed.airports()->places().size(), std::size_t(14));
        QCOMPARE(feed.airports()->places()[0].code, std::string("LSZH"));

        // A later position reads the airports no more.
        flightGear.writeDatagram("XGPSFlightGear,8.600000,47.500000,600.000000,250.000000,61.733280\n",
                                 QHostAddress::LocalHost, link.xgpsPort());
        QTRY_COMPARE(changes.size(), 2);
        QVERIFY(!loader.isLoading());
        QCOMPARE(airportsChanged.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLinkedAircraftFeed)
#include "test_linked_feed.moc"
