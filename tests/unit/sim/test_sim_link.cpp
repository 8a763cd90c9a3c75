// The link against fake simulators, on loopback only: every datagram goes to 127.0.0.1, every port
// is one the system chose, and every wait ends by itself.
#include "FakeSimulators.h"

#include "sim/qt/SimLink.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using namespace std::chrono_literals;
using Ignored = AircraftTracker::Ignored;

// The datarefs' paths as X-Plane names them, by subscription index.
const QList<QByteArray> RrefPaths = {
    "sim/flightmodel/position/latitude",    "sim/flightmodel/position/longitude",
    "sim/flightmodel/position/elevation",   "sim/flightmodel/position/true_psi",
    "sim/flightmodel/position/groundspeed", "sim/flightmodel/failures/onground_any",
    "sim/flightmodel/position/hpath",
};

// What a stranger to the link sends in the trust table: an RREF answer to the link, or a beacon
// of a machine with that role.
enum class Intruder { Answer, VisualBeacon, InstructorBeacon, MasterBeacon };

// A clock the test moves by hand.
struct TestClock {
    AircraftTracker::Clock::time_point time = AircraftTracker::Clock::now();
    AircraftTracker::Now now() {
        return [this] { return time; };
    }
};

// FlightGear's properties for an aircraft 15 ft above the sea off Fiumicino, on a track of 163
// degrees at 140 kt, heading 160.5.
const QHash<QString, double> OffFiumicino = {
    {"/position/longitude-deg", 12.238889}, {"/position/latitude-deg", 41.800278}, {"/position/altitude-ft", 15.0},
    {"/orientation/track-deg", 163.0},      {"/velocities/groundspeed-kt", 140.0}, {"/orientation/heading-deg", 160.5},
    {"/orientation/pitch-deg", 2.0},        {"/orientation/roll-deg", -1.0},
};

// The lines the project's protocol files make FlightGear write for those properties.
const QByteArray FlightGearGps = "XGPSFlightGear,12.238889,41.800278,4.572000,163.000000,72.022160\n";
const QByteArray FlightGearAttitude = "XATTFlightGear,160.500000,2.000000,-1.000000\n";

SimLinkSettings loopback(const char* mode) {
    SimLinkSettings settings;
    settings.mode = *SimMode::parse(mode);
    settings.beaconGroup = QHostAddress();
    settings.beaconPort = 0;
    settings.silence = 400ms;
    return settings;
}

// A UDP port nothing holds at the moment.
quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

void sendTo(quint16 port, const QByteArray& bytes) {
    QUdpSocket socket;
    socket.writeDatagram(bytes, QHostAddress::LocalHost, port);
}

class TestSimLink : public QObject {
    Q_OBJECT

private slots:
    void theProtocolFilesWriteTheseLines() {
        QCOMPARE(flightGearLine(FLIGHTGEAR_PROTOCOL_DIR "/skyfolio-xgps.xml", OffFiumicino), FlightGearGps);
        QCOMPARE(flightGearLine(FLIGHTGEAR_PROTOCOL_DIR "/skyfolio-xatt.xml", OffFiumicino), FlightGearAttitude);
    }

    void followsFlightGear() {
        SimLinkSettings settings = loopback("xgps");
        settings.mode.xgpsPort = 0;
        SimLink link(settings);
        QSignalSpy changes(&link, &SimLink::aircraftChanged);
        QVERIFY(link.xgpsPort() != 0);
        QCOMPARE(link.beaconPort(), quint16(0));

        QUdpSocket flightGear;
        flightGear.writeDatagram(FlightGearGps, QHostAddress::LocalHost, link.xgpsPort());
        QTRY_VERIFY(link.state().has_value());
        flightGear.writeDatagram(FlightGearAttitude, QHostAddress::LocalHost, link.xgpsPort());
        QTRY_VERIFY(link.state()->headingDeg.has_value());
        const AircraftState& state = *link.state();
        QCOMPARE(state.latitude, 41.800278);
        QCOMPARE(state.longitude, 12.238889);
        QVERIFY(qAbs(state.altitudeFt - 15.0) < 1e-6);
        QCOMPARE(*state.trackDeg, 163.0);
        // 0.514444 in the file against 1852/3600 here: 0.0002 kt off.
        QVERIFY(qAbs(state.groundSpeedKt - 140.0) < 1e-3);
        QCOMPARE(*state.headingDeg, 160.5);
        QCOMPARE(state.source, std::string("FlightGear (XGPS from 127.0.0.1)"));
        QVERIFY(!link.isStale());
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().at(1).toBool(), false);

        // A garbled line is counted and moves nothing.
        flightGear.writeDatagram("XGPSFlightGear,12.5,41.9,abc,0,0\n", QHostAddress::LocalHost, link.xgpsPort());
        QTRY_COMPARE(link.tracker().ignored(AircraftTracker::Ignored::Garbled), quint64(1));
        QCOMPARE(link.state()->latitude, 41.800278);
    }

    void aDesktopsProxyIsPassedBy() {
        // A SOCKS proxy for the whole program, where nothing listens: the link goes past it.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 9));
        SimLinkSettings settings = loopback("xgps");
        settings.mode.xgpsPort = 0;
        SimLink link(settings);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QVERIFY(link.xgpsPort() != 0);
        sendTo(link.xgpsPort(), FlightGearGps);
        QTRY_VERIFY(link.state().has_value());
        QCOMPARE(link.state()->latitude, 41.800278);
    }

    void turnsStaleWhenTheFeedStops() {
        SimLinkSettings settings = loopback("xgps");
        settings.mode.xgpsPort = 0;
        settings.staleAfter = 300ms;
        SimLink link(settings);
        QSignalSpy changes(&link, &SimLink::aircraftChanged);
        sendTo(link.xgpsPort(), FlightGearGps);
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(1).toBool(), false);
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(1).toBool(), true);
        QVERIFY(link.isStale());
    }

    // However many datagrams wait, one report per turn of the event loop, with the newest state.
    void aFloodIsReportedOncePerTurn() {
        SimLinkSettings settings = loopback("xgps");
        settings.mode.xgpsPort = 0;
        SimLink link(settings);
        QSignalSpy changes(&link, &SimLink::aircraftChanged);
        QUdpSocket flightGear;
        // As many as the socket's default receive buffer holds at once.
        constexpr int Lines = 200;
        for (int i = 1; i <= Lines; ++i) {
            flightGear.writeDatagram(
                QStringLiteral("XGPSFlightGear,10.0,%1,0,0,0\n").arg(i * 0.001, 0, 'f', 3).toLatin1(),
                QHostAddress::LocalHost, link.xgpsPort());
        }
        QTRY_VERIFY(link.state().has_value() && link.state()->latitude == 0.2);
        QTRY_VERIFY(!changes.isEmpty() && changes.last().at(0).value<AircraftState>().latitude == 0.2);
        QVERIFY2(changes.size() < 20, QByteArray::number(changes.size()).constData());
    }

    void followsXPlaneFoundByItsBeacon() {
        TestClock clock;
        FakeXPlane xplane;
        SimLinkSettings settings = loopback("xplane");
        settings.now = clock.now();
        auto link = std::make_unique<SimLink>(settings);
        QCOMPARE(link->xgpsPort(), quint16(0));
        QVERIFY(link->beaconPort() != 0);

        xplane.sendBeacon(link->beaconPort());
        QTRY_COMPARE(xplane.requests().size(), RrefPaths.size());
        for (int i = 0; i < RrefPaths.size(); ++i) {
            QCOMPARE(xplane.requests()[i].frequency, 10);
            QCOMPARE(xplane.requests()[i].index, i);
            QCOMPARE(xplane.requests()[i].path, RrefPaths[i]);
        }

        // Zurich, 1420 ft, on the ground, heading 136.9, 10 kt.
        xplane.reply({{0, 47.4583f}, {1, 8.5488f}, {2, 432.816f}, {3, 136.9f}, {4, 5.14444f}, {5, 1.0f}, {6, 137.0f}});
        QTRY_VERIFY(link->state().has_value());
        const AircraftState state = *link->state();
        QVERIFY(qAbs(state.latitude - 47.4583) < 1e-5);
        QVERIFY(qAbs(state.longitude - 8.5488) < 1e-5);
        QVERIFY(qAbs(state.altitudeFt - 1420.0) < 1e-3);
        QVERIFY(qAbs(*state.headingDeg - 136.9) < 1e-4);
        QVERIFY(qAbs(*state.trackDeg - 137.0) < 1e-4);
        QVERIFY(qAbs(state.groundSpeedKt - 10.0) < 1e-4);
        QCOMPARE(state.onGround, std::optional<bool>(true));
        QCOMPARE(state.source, std::string("X-Plane on simpc (127.0.0.1)"));

        // Silent for the silence since its answer: it is asked again.
        clock.time += settings.silence;
        QTRY_COMPARE(xplane.requests().size(), 2 * RrefPaths.size());
        QCOMPARE(xplane.requests().last().frequency, 10);

        // At the end it ends every subscription.
        link.reset();
        QTRY_COMPARE(xplane.requests().size(), 3 * RrefPaths.size());
        for (int i = 0; i < RrefPaths.size(); ++i) {
            const FakeXPlane::Request& request = xplane.requests()[2 * RrefPaths.size() + i];
            QCOMPARE(request.frequency, 0);
            QCOMPARE(request.index, i);
            QCOMPARE(request.path, RrefPaths[i]);
        }
    }

    // Whatever else is heard, the link follows the X-Plane it subscribed to. Each row's intruder
    // acts around the simulator's first answer; the link counts what it ignored, subscribes to no
    // one else, and the simulator's next answer still moves the aircraft.
    void trustsItsSimulatorAlone_data() {
        QTest::addColumn<int>("intruderRow");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("intruderAddress");
        QTest::addColumn<int>("ignoredAs");
        const int nothingHeard = -1;
        QTest::newRow("answer from X-Plane's address, another port")
            << int(Intruder::Answer) << false << QStringLiteral("127.0.0.1") << int(Ignored::Stranger);
        QTest::newRow("answer from another address, X-Plane named")
            << int(Intruder::Answer) << true << QStringLiteral("127.0.0.2") << int(Ignored::Stranger);
        QTest::newRow("beacon of an external visual first")
            << int(Intruder::VisualBeacon) << false << QStringLiteral("127.0.0.1") << int(Ignored::NotMaster);
        QTest::newRow("beacon of an instructor station first")
            << int(Intruder::InstructorBeacon) << false << QStringLiteral("127.0.0.2") << int(Ignored::NotMaster);
        QTest::newRow("second X-Plane while the first talks")
            << int(Intruder::MasterBeacon) << false << QStringLiteral("127.0.0.2") << int(Ignored::OtherSource);
        QTest::newRow("beacon from elsewhere, X-Plane named")
            << int(Intruder::MasterBeacon) << true << QStringLiteral("127.0.0.2") << nothingHeard;
    }

    void trustsItsSimulatorAlone() {
        QFETCH(int, intruderRow);
        const auto intruder = Intruder(intruderRow);
        QFETCH(bool, named);
        QFETCH(QString, intruderAddress);
        QFETCH(int, ignoredAs);
        FakeXPlane xplane;
        FakeXPlane other{QHostAddress(intruderAddress)};
        SimLinkSettings settings =
            loopback(named ? qPrintable(QStringLiteral("xplane:127.0.0.1:%1").arg(xplane.port())) : "xplane");
        // Where a beacon would be heard, were the link listening.
        settings.beaconPort = named ? freeUdpPort() : 0;
        // However slow the machine, the simulator never falls silent here.
        TestClock clock;
        settings.now = clock.now();
        SimLink link(settings);
        const quint16 beaconPort = named ? settings.beaconPort : link.beaconPort();
        QCOMPARE(link.beaconPort() == 0, named);

        if (intruder == Intruder::VisualBeacon || intruder == Intruder::InstructorBeacon) {
            other.sendBeacon(beaconPort, intruder == Intruder::VisualBeacon ? 2 : 3);
        }
        if (!named) {
            xplane.sendBeacon(beaconPort);
        }
        QTRY_COMPARE(xplane.requests().size(), RrefPaths.size());
        xplane.reply({{0, 47.4583f}, {1, 8.5488f}});
        QTRY_VERIFY(link.state().has_value());
        if (intruder == Intruder::Answer) {
            other.reply({{0, -33.9461f}, {1, 151.1772f}}, xplane.subscriberPort());
        } else if (intruder == Intruder::MasterBeacon) {
            other.sendBeacon(beaconPort);
        }

        if (ignoredAs != -1) {
            QTRY_COMPARE(link.tracker().ignored(Ignored(ignoredAs)), quint64(1));
        }
        QCOMPARE(link.tracker().ignoredTotal(), quint64(ignoredAs != -1 ? 1 : 0));
        QVERIFY(other.requests().isEmpty());
        // The simulator's altitude joins its own position, not the intruder's.
        xplane.reply({{2, 432.816f}});
        QTRY_VERIFY(qAbs(link.state()->altitudeFt - 1420.0) < 1e-3);
        QVERIFY(qAbs(link.state()->latitude - 47.4583) < 1e-5);
        QVERIFY(qAbs(link.state()->longitude - 8.5488) < 1e-5);
        QVERIFY(other.requests().isEmpty());
    }

    void aSecondXPlaneIsTakenOnceTheFirstFallsSilent() {
        TestClock clock;
        FakeXPlane first;
        FakeXPlane second{QHostAddress(QStringLiteral("127.0.0.2"))};
        SimLinkSettings settings = loopback("xplane");
        settings.staleAfter = settings.silence;
        settings.now = clock.now();
        SimLink link(settings);
        first.sendBeacon(link.beaconPort());
        QTRY_COMPARE(first.requests().size(), RrefPaths.size());
        first.reply({{0, 47.4583f}, {1, 8.5488f}});
        QTRY_VERIFY(link.state().has_value());
        second.sendBeacon(link.beaconPort());
        QTRY_COMPARE(link.tracker().ignored(Ignored::OtherSource), quint64(1));
        QVERIFY(second.requests().isEmpty());

        // The first has not answered for longer than the silence: the second's next beacon is taken.
        clock.time += settings.silence + 1ms;
        second.sendBeacon(link.beaconPort());
        QTRY_COMPARE(second.requests().size(), RrefPaths.size());
        QCOMPARE(second.requests().first().frequency, 10);
        // The first is told to stop.
        QTRY_COMPARE(first.requests().last().frequency, 0);
        second.reply({{0, 41.8003f}, {1, 12.2389f}});
        QTRY_VERIFY(qAbs(link.state()->latitude - 41.8003) < 1e-4);
        QCOMPARE(link.state()->source, std::string("X-Plane on simpc (127.0.0.2)"));
    }

    void aBadAnswerFromTheSimulatorIsCounted() {
        FakeXPlane xplane;
        SimLink link(loopback(qPrintable(QStringLiteral("xplane:127.0.0.1:%1").arg(xplane.port()))));
        QTRY_COMPARE(xplane.requests().size(), RrefPaths.size());
        xplane.reply({{0, 47.4583f}, {1, 8.5488f}});
        QTRY_VERIFY(link.state().has_value());
        QCOMPARE(link.state()->source, std::string("X-Plane at 127.0.0.1 (127.0.0.1)"));
        xplane.reply({{0, 95.0f}, {1, 8.0f}});
        QTRY_COMPARE(link.tracker().ignored(Ignored::OutOfRange), quint64(1));
        QVERIFY(qAbs(link.state()->latitude - 47.4583) < 1e-5);
    }

    // A port another program holds is named in the note, and the other source runs.
    void aPortHeldByAnotherProgramIsNamed_data() {
        QTest::addColumn<bool>("beacon");
        QTest::addColumn<QString>("note");
        QTest::newRow("XGPS") << false
                              << QStringLiteral("skyfolio: no XGPS feed: UDP port %1 is held by another program");
        QTest::newRow("beacon") << true
                                << QStringLiteral("skyfolio: X-Plane's beacon cannot be heard: UDP port %1 is held by "
                                                  "another program; name X-Plane with --sim xplane:HOST");
    }

    void aPortHeldByAnotherProgramIsNamed() {
        QFETCH(bool, beacon);
        QFETCH(QString, note);
        QUdpSocket blocker;
        QVERIFY(blocker.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
        SimLinkSettings settings = loopback("auto");
        settings.mode.xgpsPort = beacon ? 0 : blocker.localPort();
        settings.beaconPort = beacon ? blocker.localPort() : 0;
        QStringList notes;
        settings.note = [&notes](const QString& text) { notes << text; };
        SimLink link(settings);
        QCOMPARE(notes, QStringList{note.arg(blocker.localPort())});
        QCOMPARE(link.xgpsPort() != 0, beacon);
        QCOMPARE(link.beaconPort() != 0, !beacon);
    }

    // A datagram sent to one address reaches a single one of the sockets sharing a port: the XGPS
    // port is the link's alone, so that no other program takes its lines unnoticed.
    void theXgpsPortIsNotShared() {
        SimLinkSettings settings = loopback("xgps");
        settings.mode.xgpsPort = 0;
        SimLink link(settings);
        QVERIFY(link.xgpsPort() != 0);
        QUdpSocket other;
        QVERIFY(!other.bind(QHostAddress::AnyIPv4, link.xgpsPort(),
                            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QCOMPARE(other.error(), QAbstractSocket::AddressInUseError);
    }

    // Run by test_sim_link_without_network in a network namespace of its own, where no interface
    // is up: joining X-Plane's group fails for want of a route.
    void aBeaconWithoutANetworkSaysWhy() {
        if (qEnvironmentVariableIsEmpty("SKYFOLIO_ALONE_IN_NETWORK_NAMESPACE")) {
            QSKIP("needs a network namespace with no interface up (ctest -R test_sim_link_without_network)");
        }
        SimLinkSettings settings;
        settings.mode = *SimMode::parse("auto");
        settings.mode.xgpsPort = 0;
        settings.beaconPort = 0;
        // A group of the test's own: the link only tries to join it, and nothing is sent anywhere.
        settings.beaconGroup = QHostAddress(QStringLiteral("239.255.77.7"));
        QStringList notes;
        settings.note = [&notes](const QString& text) { notes << text; };
        SimLink link(settings);
        QCOMPARE(notes, QStringList{QStringLiteral(
                            "skyfolio: X-Plane's beacon cannot be heard: no network route leads to the multicast group "
                            "239.255.77.7 (is this computer on a network?); name X-Plane with --sim xplane:HOST")});
        QCOMPARE(link.beaconPort(), quint16(0));
        QVERIFY(link.xgpsPort() != 0);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestSimLink)
#include "test_sim_link.moc"
