// The link against fake simulators, on loopback only: every datagram goes to 127.0.0.1, every port
// is one the system chose, and every wait ends by itself.
#include "FakeSimulators.h"

#include "sim/XPlaneDatarefs.h"
#include "sim/qt/SimLink.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using namespace std::chrono_literals;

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
        FakeXPlane xplane;
        auto link = std::make_unique<SimLink>(loopback("xplane"));
        QCOMPARE(link->xgpsPort(), quint16(0));
        QVERIFY(link->beaconPort() != 0);

        // An external visual's beacon is not the simulator that flies.
        xplane.sendBeacon(link->beaconPort(), 2);
        QTest::qWait(100);
        QVERIFY(xplane.requests().isEmpty());

        xplane.sendBeacon(link->beaconPort());
        QTRY_COMPARE(xplane.requests().size(), int(XPlaneDatarefs::Count));
        for (int i = 0; i < XPlaneDatarefs::Count; ++i) {
            QCOMPARE(xplane.requests()[i].frequency, 10);
            QCOMPARE(xplane.requests()[i].index, i);
            QCOMPARE(xplane.requests()[i].path, QByteArray(XPlaneDatarefs::Paths[i]));
        }
        QCOMPARE(QByteArray(XPlaneDatarefs::Paths[0]), QByteArray("sim/flightmodel/position/latitude"));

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

        // After a silence it subscribes again, and only then.
        QCOMPARE(xplane.requests().size(), int(XPlaneDatarefs::Count));
        QTRY_COMPARE(xplane.requests().size(), 2 * int(XPlaneDatarefs::Count));
        QCOMPARE(xplane.requests().last().frequency, 10);

        // At the end it ends every subscription.
        link.reset();
        QTRY_COMPARE(xplane.requests().size(), 3 * int(XPlaneDatarefs::Count));
        for (int i = 0; i < XPlaneDatarefs::Count; ++i) {
            const FakeXPlane::Request& request = xplane.requests()[2 * XPlaneDatarefs::Count + i];
            QCOMPARE(request.frequency, 0);
            QCOMPARE(request.index, i);
        }
    }

    void aSecondXPlaneIsTakenOnlyOnceTheFirstFallsSilent() {
        FakeXPlane first;
        FakeXPlane second;
        SimLinkSettings settings = loopback("xplane");
        settings.staleAfter = settings.silence;
        SimLink link(settings);
        first.sendBeacon(link.beaconPort());
        QTRY_COMPARE(first.requests().size(), int(XPlaneDatarefs::Count));
        first.reply({{0, 47.4583f}, {1, 8.5488f}});
        QTRY_VERIFY(link.state().has_value());
        second.sendBeacon(link.beaconPort());
        QTest::qWait(100);
        QVERIFY(second.requests().isEmpty());

        // The first stops answering; the second keeps announcing itself, once a poll.
        QTRY_VERIFY_WITH_TIMEOUT((second.sendBeacon(link.beaconPort()), !second.requests().isEmpty()), 3000);
        QTRY_COMPARE(second.requests().size(), int(XPlaneDatarefs::Count));
        QCOMPARE(second.requests().first().frequency, 10);
        // The first is told to stop.
        QTRY_COMPARE(first.requests().last().frequency, 0);
        second.reply({{0, 41.8003f}, {1, 12.2389f}});
        QTRY_VERIFY(qAbs(link.state()->latitude - 41.8003) < 1e-4);
    }

    void repliesFromAStrangerAreIgnored() {
        FakeXPlane xplane;
        SimLink link(loopback(qPrintable(QStringLiteral("xplane:127.0.0.1:%1").arg(xplane.port()))));
        QCOMPARE(link.beaconPort(), quint16(0));
        QTRY_COMPARE(xplane.requests().size(), int(XPlaneDatarefs::Count));

        // Another machine on the loopback network, sending to the port the subscriptions came from.
        QUdpSocket stranger;
        QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        stranger.writeDatagram(rrefReply({{0, -33.9f}, {1, 151.2f}}), QHostAddress::LocalHost, xplane.subscriberPort());
        QTest::qWait(200);
        QVERIFY(!link.state().has_value());

        xplane.reply({{0, 47.4583f}, {1, 8.5488f}});
        QTRY_VERIFY(link.state().has_value());
        QVERIFY(qAbs(link.state()->latitude - 47.4583) < 1e-5);
        QCOMPARE(link.state()->source, std::string("X-Plane at 127.0.0.1 (127.0.0.1)"));
        // A bad reply from the simulator itself is counted.
        xplane.reply({{0, 95.0f}, {1, 8.0f}});
        QTRY_COMPARE(link.tracker().ignored(AircraftTracker::Ignored::OutOfRange), quint64(1));
        QVERIFY(qAbs(link.state()->latitude - 47.4583) < 1e-5);
    }

    void aPortTakenLeavesThatSourceOut() {
        QUdpSocket blocker;
        QVERIFY(blocker.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
        SimLinkSettings settings = loopback("auto");
        settings.mode.xgpsPort = blocker.localPort();
        QStringList notes;
        settings.note = [&notes](const QString& text) { notes << text; };
        SimLink link(settings);
        QCOMPARE(link.xgpsPort(), quint16(0));
        QVERIFY(link.beaconPort() != 0);
        QCOMPARE(notes.size(), 1);
        QVERIFY2(
            notes[0].startsWith(QStringLiteral("skyfolio: UDP port %1 for XGPS is not free").arg(blocker.localPort())),
            qPrintable(notes[0]));
        QVERIFY(!notes[0].contains('\n'));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestSimLink)
#include "test_sim_link.moc"
