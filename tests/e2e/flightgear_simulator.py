"""The aircraft item against a real FlightGear (Debian's fgfs), run by scripts/test --simulator only:
it takes minutes, a core and gigabytes. FlightGear starts headless, hovering in the UFO 6.6 NM east-
north-east of LSZH, with the fgfs command that the installed program's --help gives (so with the
protocol files where the package installs them) and the options that keep it light and off the
network; its own position is read from its property server on loopback. The program shows LSZH's
aerodrome chart, and its aircraft item gives the distance and true bearing from FlightGear's
position to LSZH to the tenth of a mile and the degree it shows, reading after reading.

Run on the test desktop (it needs an X server and a session bus), inside a network namespace with
loopback alone where the machine allows (scripts/test-simulator)."""

import math
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from desktop import Failure, check, run, wait_for
from skyfolio_e2e import SKIP, Scenario, choose_chart, look_up

FGFS = shutil.which("fgfs") or "/usr/games/fgfs"
# Over Kloten, 6.6 NM east-north-east of LSZH, hovering in the UFO (it keeps its place).
LATITUDE, LONGITUDE = 47.5, 8.7
# LSZH's reference point in the sample airports.txt: N47 27.5 E008 33.0.
LSZH = (47 + 27.5 / 60, 8 + 33.0 / 60)
# Headless, light and off the network: no scenery download, no weather fetch, no multiplayer (none
# unless asked), no voice ATC.
LIGHT = ["--disable-terrasync", "--disable-fgcom", "--disable-sound", "--disable-ai-traffic",
         "--disable-real-weather-fetch", "--fog-disable", "--disable-clouds", "--disable-hud",
         "--disable-splash-screen", "--max-fps=10", "--geometry=640x480", "--aircraft=ufo",
         f"--lat={LATITUDE}", f"--lon={LONGITUDE}", "--altitude=4000", "--heading=250", "--vc=0"]
READINGS = 5
EARTH_RADIUS_NM = 6371.0088 / 1.852
NUMBER = re.compile(r"(-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?)\s*$")
ITEM = re.compile(r"^Aircraft ([\d.]+) NM from LSZH, bearing (\d+) degrees$")


def help_command(installation):
    """The fgfs command of the installed program's --help, as its words."""
    text = run(os.path.join(installation.bin_dir, "skyfolio"), "--help",
               env=dict(os.environ, PATH=installation.bin_dir + os.pathsep + os.environ["PATH"]))
    lines = text.splitlines()
    start = [i for i, line in enumerate(lines) if line.strip().startswith("fgfs ")]
    check(len(start) == 1, f"--help gives no one fgfs command:\n{text}")
    command = []
    for line in lines[start[0]:]:
        command += line.strip().rstrip("\\").split()
        if not line.rstrip().endswith("\\"):
            return command
    raise Failure(f"the fgfs command of --help does not end:\n{text}")


def distance_and_bearing(frm, to):
    """Great-circle distance in nautical miles and initial true bearing in degrees, on a sphere."""
    lat1, lon1, lat2, lon2 = map(math.radians, (*frm, *to))
    a = math.sin((lat2 - lat1) / 2) ** 2 + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2
    distance = 2 * EARTH_RADIUS_NM * math.asin(math.sqrt(a))
    y = math.sin(lon2 - lon1) * math.cos(lat2)
    x = math.cos(lat1) * math.sin(lat2) - math.sin(lat1) * math.cos(lat2) * math.cos(lon2 - lon1)
    return distance, math.degrees(math.atan2(y, x)) % 360


class PropertyServer:
    """FlightGear's property server (--props=socket,bi,...,tcp) in its data mode: one value a line."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.buffer = b""
        self.sock.sendall(b"data\r\n")

    def get(self, path):
        """The value of a property; a prompt or an empty line before it is passed over."""
        self.sock.sendall(f"get {path}\r\n".encode())
        while True:
            while b"\n" not in self.buffer:
                chunk = self.sock.recv(4096)
                check(chunk, "FlightGear closed its property server")
                self.buffer += chunk
            line, self.buffer = self.buffer.split(b"\n", 1)
            value = NUMBER.search(line.decode(errors="replace"))
            if value:
                return float(value.group(1))

    def position(self):
        return self.get("/position/latitude-deg"), self.get("/position/longitude-deg")

    def close(self):
        self.sock.close()


def free_tcp_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def stop_group(process, log):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    log.close()


def item_reading(p):
    """The aircraft item's distance and bearing, and its tool tip; None while it shows neither."""
    for node in p.nodes():
        match = node.role == "push button" and ITEM.match(node.name)
        if match:
            return float(match.group(1)), int(match.group(2)), node.description
    return None


if not os.path.exists(FGFS):
    print("FlightGear is not installed: scripts/test --simulator installs it")
    raise SystemExit(SKIP)

with Scenario("flightgear") as s:
    installation = s.install()
    command = help_command(installation)
    data = [word.split("=", 1)[1] for word in command if word.startswith("--data=")]
    check(len(data) == 1 and os.path.isfile(os.path.join(data[0], "Protocol", "skyfolio-xgps.xml")),
          f"--help's command does not name the installed protocol files: {command}")
    s.step("command", " ".join(command))

    p = s.start(installation)
    look_up(p, "lszh")
    choose_chart(p, "AERODROME CHART")
    s.step("chart", "LSZH's aerodrome chart shown, no position yet")

    home = tempfile.mkdtemp(prefix="skyfolio-fghome-")
    s.cleanups.append(lambda: shutil.rmtree(home, ignore_errors=True))
    props = free_tcp_port()
    log = open(os.path.join(s.screens, "fgfs.log"), "w")
    fgfs = subprocess.Popen([FGFS] + command[1:] + LIGHT + [f"--props=socket,bi,10,127.0.0.1,{props},tcp"],
                            env=dict(os.environ, FG_HOME=home, LIBGL_ALWAYS_SOFTWARE="1"), stdout=log,
                            stderr=subprocess.STDOUT, start_new_session=True)
    s.cleanups.append(lambda: stop_group(fgfs, log))
    started = time.monotonic()

    def alive_and(probe):
        check(fgfs.poll() is None, f"fgfs ended with status {fgfs.returncode} (see fgfs.log)")
        return probe()

    first = wait_for("the aircraft item from FlightGear's lines", lambda: alive_and(lambda: item_reading(p)),
                     timeout=300, interval=1)
    s.step("first-position", f"after {time.monotonic() - started:.0f} s: {first}")
    check(first[2].startswith("FlightGear (XGPS from 127.0.0.1)"), f"the item's tool tip is {first[2]!r}")
    server = wait_for("FlightGear's property server", lambda: alive_and(lambda: PropertyServer(props)), timeout=60)
    s.cleanups.append(server.close)

    worst = (0.0, 0.0)
    for reading in range(READINGS):
        before = server.position()
        shown = item_reading(p)
        after = server.position()
        check(shown is not None, "the aircraft item went away")
        truths = [distance_and_bearing(where, LSZH) for where in (before, after)]
        off_distance = min(abs(shown[0] - d) for d, _ in truths)
        off_bearing = min(abs((shown[1] - b + 180) % 360 - 180) for _, b in truths)
        print(f"reading {reading + 1}: FlightGear at {before[0]:.6f} {before[1]:.6f}, the item says {shown[0]} NM "
              f"{shown[1]} degrees, truth {truths[0][0]:.3f} NM {truths[0][1]:.2f} degrees")
        # What the item shows is rounded to the tenth of a mile and the degree.
        check(off_distance <= 0.051 and off_bearing <= 0.51,
              f"the item says {shown[0]} NM {shown[1]} degrees; FlightGear's position gives {truths}")
        worst = (max(worst[0], off_distance), max(worst[1], off_bearing))
        time.sleep(1)
    s.step("agree", f"{READINGS} readings: the item within {worst[0]:.3f} NM and {worst[1]:.2f} degrees of "
                    "FlightGear's own position")

    with open(os.path.join(home, "fgfs.log"), errors="replace") as f:
        fg_log = f.read()
    check("Couldn't find protocol file" not in fg_log, "FlightGear could not find a protocol file")
    check("skyfolio-xgps.xml" in fg_log and "skyfolio-xatt.xml" in fg_log,
          "FlightGear's log does not name the program's protocol files")
