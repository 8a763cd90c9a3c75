"""Following the aircraft: with a fake FlightGear sending the lines of the project's protocol files
to a free loopback port, the in-flight window's aircraft item names the chart's airport with the
right distance and bearing, its nearest list opens a chart of another airport, and a flood of
packets leaves the program answering. With the port held by another program there is no feed: one
line on standard error, and the windows are exactly as before."""

import socket
import threading
import time

from desktop import check, run, stays, wait_for
from skyfolio_e2e import FLIGHT_TITLE, Scenario, choose_chart, look_up

# Over Kloten, 6.6 NM east-north-east of LSZH's reference point (N47 27.5 E008 33.0), as the
# protocol files print it: longitude first, altitude in metres, ground speed in metres a second.
XGPS = b"XGPSFlightGear,8.700000,47.500000,600.000000,250.000000,61.733280\n"
XATT = b"XATTFlightGear,250.000000,2.000000,0.000000\n"
AT_LSZH = "Aircraft 6.6 NM from LSZH, bearing 248 degrees"
AT_LIRF = "Aircraft 374 NM from LIRF, bearing 155 degrees"


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class FakeFlightGear:
    """Sends the XGPS line 5 times and the XATT line 10 times a second to 127.0.0.1:port until
    stopped, as FlightGear does with the two protocol files."""

    def __init__(self, port):
        self.port = port
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._send, daemon=True)
        self.thread.start()

    def _send(self):
        tick = 0
        while not self.stopping.wait(0.1):
            if tick % 2 == 0:
                self.sock.sendto(XGPS, ("127.0.0.1", self.port))
            self.sock.sendto(XATT, ("127.0.0.1", self.port))
            tick += 1

    def flood(self, count, seconds):
        """count datagrams over about seconds, every tenth a garbled line."""
        batch = max(1, count // (seconds * 100))
        sent = 0
        while sent < count:
            for _ in range(batch):
                self.sock.sendto(b"XGPSFlightGear,garbled" if sent % 10 == 0 else XGPS, ("127.0.0.1", self.port))
                sent += 1
            time.sleep(0.01)

    def stop(self):
        self.stopping.set()
        self.thread.join(5)
        self.sock.close()


def link_to_lszh(s, p, title):
    look_up(p, "lszh")
    choose_chart(p, "AERODROME CHART").press()
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    return flight


def aircraft_items(p):
    return [n for n in p.nodes() if n.role == "push button" and n.name.startswith("Aircraft")]


with Scenario("15-sim-link") as s:
    installation = s.install()

    # The port held without sharing by another program: no feed.
    held = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    held.bind(("0.0.0.0", free_udp_port()))
    s.cleanups.append(held.close)
    port = held.getsockname()[1]
    p = s.start(installation, args=("--sim", f"xgps:{port}"), log_name="port-taken")
    link_to_lszh(s, p, "no-feed")
    stays("no aircraft item without a feed", lambda: not aircraft_items(p), duration=2)
    s.step("no-feed", "port held by another program: the in-flight window shows no aircraft item")
    p.stop()
    with open(p.log.name, encoding="utf-8") as log:
        notes = [line for line in log.read().splitlines() if str(port) in line]
    check(len(notes) == 1, f"expected one line about port {port}, got {notes}")

    # A feed near LSZH.
    port = free_udp_port()
    flightgear = FakeFlightGear(port)
    s.cleanups.append(flightgear.stop)
    p = s.start(installation, args=("--sim", f"xgps:{port}"), log_name="linked")
    link_to_lszh(s, p, "linked")
    item = wait_for(f"the aircraft item saying {AT_LSZH!r}",
                    lambda: [n for n in aircraft_items(p) if n.name == AT_LSZH])[0]
    check(item.description.startswith("FlightGear (XGPS from 127.0.0.1)"), f"tool tip {item.description!r}")
    s.step("aircraft-item", f"{item.name!r}, tool tip {item.description!r}")

    # The list is a pop-up menu, which Qt keeps out of the accessibility tree: it is driven with the
    # keys, as a user would, and what it did is read from the item. The sample's airports from
    # Kloten, nearest first: LSZH, LSZF, EDDF, LFPG, EHAM, LIRF; LIRF's categories start with its
    # aerodrome data, then its aerodrome chart.
    item.click()
    time.sleep(1)
    s.step("nearest-list", "the nearest airports, LSZH first")
    run("xdotool", "key", "--delay", "100", *["Down"] * 6, "Right", "Down", "Return")
    wait_for(f"the aircraft item saying {AT_LIRF!r}", lambda: [n for n in aircraft_items(p) if n.name == AT_LIRF])
    s.step("lirf-chart", "the nearest list showed LIRF's aerodrome chart in the in-flight window")

    # A flood of 10,000 datagrams in a second: the program goes on answering, and counts the garbled.
    started = time.monotonic()
    flightgear.flood(10000, 1)
    flooded = time.monotonic() - started
    answered = time.monotonic()
    item = wait_for("the aircraft item after the flood",
                    lambda: [n for n in aircraft_items(p) if "packets ignored" in n.description
                             and not n.description.split("\n")[1].startswith("0 ")], timeout=5)[0]
    s.step("flood", f"10,000 datagrams in {flooded:.1f} s; answered in {time.monotonic() - answered:.2f} s; "
                    f"tool tip {item.description!r}")
    check(p.alive(), "the program ended under the flood")
