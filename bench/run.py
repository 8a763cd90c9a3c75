#!/usr/bin/env python3
"""Runs Skyfolio's benchmarks and prints one table: measure, Skyfolio, reference, ratio, target, result.

Usage: run.py BUILD_DIR [--runs N] [--idle-seconds S]
              [--only lookup,nearby,flood,startup,chart,memory,idle,view,item,aircraft,placement]

BUILD_DIR holds the bench programs (configured with -DSKYFOLIO_BENCH=ON) beside the bundled data.
The X desktop (DISPLAY, window manager, tray, audio) must already be up: scripts/bench starts it.
Every measure is taken N times (at least five) after one warm-up, Skyfolio and its reference taking
turns; the median is reported with the spread of Skyfolio's runs (lowest to highest), and a ratio is
Skyfolio's median over the reference's, both from this run. One slow run on a shared machine moves
the spread, not the result.
"""

import argparse
import os
import pathlib
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
AIRPORT_COUNT = 40000
BIG_PDF_PAGES = 50
# Category digit of a chart file name -> index of its option Option1 (no category uses 7).
OPTION_OF_DIGIT = {"1": 0, "2": 1, "3": 2, "4": 3, "5": 4, "6": 5, "8": 6}
PROCESS_TIMEOUT = 60
SOUND_SETTLE_SECONDS = 3
# How long the idle program's memory is sampled after the last step.
IDLE_MEMORY_SECONDS = 3


class BenchError(Exception):
    pass


class Above:
    """A row whose reference is set against Skyfolio by the difference of their medians, not their
    ratio (as for what a step adds to memory); its target, if limit is given: Skyfolio's median at
    most `limit` units above the reference's."""

    def __init__(self, limit=None):
        self.limit = limit


def log(text):
    print(text, file=sys.stderr, flush=True)


def run_for_cpu(command):
    """CPU time in ms (user and system) of a whole process, and its standard output. On a shared,
    busy machine this varies far less than the wall time, which adds the waits for a free core."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = process.stdout.read()
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return (usage.ru_utime + usage.ru_stime) * 1000, process.returncode, output


def timed_process(command, env=None):
    """Wall time in ms of a whole process, from spawn to exit, and its standard output."""
    start = time.monotonic_ns()
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=PROCESS_TIMEOUT, check=False)
    return (time.monotonic_ns() - start) / 1e6, done


class Probed:
    """A program with BenchProbe compiled in, driven by a SKYFOLIO_PROBE script."""

    def __init__(self, program, script, args=(), cwd=None, env=None):
        env = dict(os.environ if env is None else env, SKYFOLIO_PROBE=script)
        self.spawned = time.monotonic_ns()
        self.process = subprocess.Popen([str(program), *map(str, args)], env=env, cwd=cwd, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)

    def read(self, key):
        """Waits for the probe's line that starts with key and returns the rest of it."""
        deadline = time.monotonic() + PROCESS_TIMEOUT
        while time.monotonic() < deadline:
            line = self.process.stdout.readline()
            if not line:
                raise BenchError(f"the probe ended before '{key}' (exit {self.process.wait()})")
            word, _, rest = line.strip().partition(" ")
            if word == "error":
                raise BenchError(f"probe: {rest}")
            if word == key:
                return rest
        raise BenchError(f"no '{key}' from the probe in time")

    def finish(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdout.close()


def run_probed(program, script, key, args=(), cwd=None):
    probed = Probed(program, script, args, cwd)
    try:
        value = probed.read(key)
        return probed.spawned, value
    finally:
        probed.finish()


# At least this many runs of every measure: the median of fewer is one slow run away from flipping.
MIN_RUNS = 5


def sampled_pair(runs, ours, reference):
    """Calls ours() and reference() in turns, once each to warm up and then `runs` times: the two
    lists of samples."""
    ours()
    reference()
    mine, theirs = [], []
    for _ in range(runs):
        mine.append(ours())
        theirs.append(reference())
    return mine, theirs


# --- data -------------------------------------------------------------------------------------------------------


def prepare_big(build, work):
    """A program folder with the 40,000-airport airports.txt and a 50-page chart for the last airport."""
    big = work / "big"
    big.mkdir(parents=True, exist_ok=True)
    listing = subprocess.run([sys.executable, str(HERE / "make-airports.py"), str(big / "airports.txt"),
                              str(AIRPORT_COUNT)], stdout=subprocess.PIPE, text=True, check=True).stdout
    airports = {}
    for line in listing.splitlines():
        which, code, header = line.split(" ", 2)
        airports[which] = (code, header)
    last_code = airports["last"][0]
    chart = big / "Airports" / last_code / f"ADP{last_code[2:4]}1-1.PDF"
    if not chart.exists():
        chart.parent.mkdir(parents=True, exist_ok=True)
        make_big_pdf(sorted((build / "Airports").glob("*/*.PDF")), chart)
    # The program finds its data and its libraries beside itself: a copy of it, the libraries and
    # its sounds, in the folder.
    for name in ["skyfolio-probed", "libskyfolio-pdf.so", "libskyfolio-geo.so", "libskyfolio-print.so", "of1297.wav",
                 "of1298.wav", "of1300.wav"]:
        if (build / name).exists():
            shutil.copy2(build / name, big / name)
    return big, airports, chart


def pages_of(pdf):
    info = subprocess.run(["pdfinfo", str(pdf)], stdout=subprocess.PIPE, text=True, check=True).stdout
    return next(int(line.split()[1]) for line in info.splitlines() if line.startswith("Pages:"))


def make_big_pdf(charts, out):
    """Joins the bundled charts, again and again, into one document of exactly 50 pages."""
    counts = [(chart, pages_of(chart)) for chart in charts]
    chosen, total, index = [], 0, 0
    while total < BIG_PDF_PAGES:
        chart, pages = counts[index % len(counts)]
        index += 1
        if total + pages <= BIG_PDF_PAGES:
            chosen.append(chart)
            total += pages
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", f"-sOutputFile={out}",
                    *map(str, chosen)], check=True)
    if pages_of(out) != BIG_PDF_PAGES:
        raise BenchError(f"{out} does not have {BIG_PDF_PAGES} pages")


def bundled_charts(build):
    """(code, option index, path) of every chart of the bundled library."""
    charts = []
    for path in sorted((build / "Airports").glob("*/ADP*-1.PDF")):
        digit = path.name[5]
        charts.append((path.parent.name, OPTION_OF_DIGIT[digit], path))
    return charts


def read_all(path):
    with open(path, "rb") as f:
        while f.read(1 << 20):
            pass


# --- measures ---------------------------------------------------------------------------------------------------


def lookup_rows(build, big, airports, runs):
    """Whole processes, and the same less each program's own start: its run for the first airport.
    Both programs run on one core and read the file from the page cache, so CPU time is their time."""
    read_all(big / "airports.txt")

    def ours(code):
        ms, _, output = run_for_cpu([str(build / "bench" / "bench_lookup"), str(big), code])
        if not output.startswith(f"{code}|".encode()):
            raise BenchError(f"bench_lookup did not find {code}: {output!r}")
        return ms

    def grep(header):
        ms, status, _ = run_for_cpu(["grep", "-F", "-m1", header, str(big / "airports.txt")])
        if status != 0:
            raise BenchError(f"grep did not find {header}")
        return ms

    rows = []
    first_code, first_header = airports["first"]
    for which in ("middle", "last"):
        code, header = airports[which]
        measures = {"ours": [], "ours less first": [], "grep": [], "grep less first": []}
        for round_number in range(runs + 1):
            mine, mine_first, theirs, theirs_first = ours(code), ours(first_code), grep(header), grep(first_header)
            if round_number > 0:
                measures["ours"].append(mine)
                measures["ours less first"].append(mine - mine_first)
                measures["grep"].append(theirs)
                measures["grep less first"].append(theirs - theirs_first)
        target = 1.2 if which == "last" else None
        rows.append((f"lookup: {which} of {AIRPORT_COUNT} airports, CPU of the process", measures["ours"],
                     measures["grep"], "ms", target, "grep -F -m1 header"))
        rows.append((f"lookup: {which} of {AIRPORT_COUNT} airports, less the first airport's",
                     measures["ours less first"], measures["grep less first"], "ms", target, "the same for grep"))
    return rows


def nearby_rows(build, big, runs):
    """The 10 nearest of the 40,000 airports: the index against a plain scan, in one process a run."""
    index, scan, memory = [], [], []
    for _ in range(MIN_RUNS):
        done = subprocess.run([str(build / "bench" / "bench_nearby"), str(big), str(runs)], stdout=subprocess.PIPE,
                              text=True, timeout=PROCESS_TIMEOUT * 5, check=False)
        if done.returncode != 0:
            raise BenchError(f"bench_nearby failed (exit {done.returncode})")
        values = dict(line.split(" ", 1) for line in done.stdout.splitlines())
        count = int(values["airports"])
        index.append(float(values["index_us"]))
        scan.append(float(values["scan_us"]))
        memory.append(float(values["memory_kb"]) / 1024)
    return [(f"nearest: the 10 nearest of {count} airports, per search", index, scan, "us", 0.5,
             "a plain scan of all of them"),
            ("nearest: the position index's memory", memory, None, "MB", None, "-")]


def flood_rows(build, seconds):
    """The position link alone under 10,000 XGPS lines a second: how long its thread waits."""
    stalls, reports = [], []
    for _ in range(MIN_RUNS):
        done = subprocess.run([str(build / "bench" / "bench_sim_flood"), str(seconds)], stdout=subprocess.PIPE,
                              text=True, timeout=PROCESS_TIMEOUT + seconds, check=False)
        if done.returncode != 0:
            raise BenchError(f"bench_sim_flood failed (exit {done.returncode})")
        values = dict(line.split(" ", 1) for line in done.stdout.splitlines())
        stalls.append(float(values["stall_ms"]))
        reports.append(float(values["reports_per_s"]))
    return [(f"flood: longest stall of the link's thread, 10,000 XGPS lines/s for {seconds:g} s", stalls, None, "ms",
             16, "none (absolute)"),
            ("flood: aircraft reports per second, same run", reports, None, "/s", None, "none (shown)")]


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class FakeSimulator:
    """Sends XGPS lines to 127.0.0.1:port from a thread, `rate` a second, each `step` degrees of
    latitude farther north of LSZH than the last, until stopped. Each line's CLOCK_MONOTONIC send
    time is kept."""

    # 1.2 NM a line: the aircraft item's text changes with each.
    JUMPS = 0.02

    def __init__(self, port, rate, step=JUMPS):
        self.port, self.rate, self.step = port, rate, step
        self.sent = []
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._send, daemon=True)
        self.thread.start()

    def _send(self):
        interval = 1 / self.rate
        due = time.monotonic()
        n = 0
        while not self.stopping.is_set():
            line = f"XGPSBench,8.700000,{47.46 + self.step * (n % 500):.6f},600.0,0.0,60.0\n".encode()
            # Flooding: send the lines due by now at once.
            while due <= time.monotonic():
                self.sent.append(time.monotonic_ns())
                self.sock.sendto(line, ("127.0.0.1", self.port))
                due += interval
                n += 1
            self.stopping.wait(max(0.0, min(0.01, due - time.monotonic())))

    def stop(self):
        self.stopping.set()
        self.thread.join(5)
        self.sock.close()


def follow_aircraft(build, rate, seconds):
    """The program linked (frmFS9 on LSZH's aerodrome chart) with a feed of `rate` lines a second:
    the aircraft item's paints (ns, text), the longest and 95th-percentile UI stalls (ms) while it
    follows for `seconds`, and the send times of the lines."""
    port = free_udp_port()
    simulator = FakeSimulator(port, rate)
    probed = Probed(build / "skyfolio-probed", f"shown lookup=LSZH chart=1 link item={seconds} exit",
                    ("--sim", f"xgps:{port}"))
    try:
        paints = []
        deadline = time.monotonic() + PROCESS_TIMEOUT + seconds
        while time.monotonic() < deadline:
            line = probed.process.stdout.readline()
            if not line:
                raise BenchError(f"the probe ended before 'item' (exit {probed.process.wait()})")
            word, _, rest = line.rstrip("\n").partition(" ")
            if word == "error":
                raise BenchError(f"probe: {rest}")
            if word == "painted":
                at, _, text = rest.partition(" ")
                paints.append((int(at), text))
            if word == "item":
                longest, p95 = (int(v) / 1e6 for v in rest.split())
                return paints, longest, p95, list(simulator.sent)
        raise BenchError("no 'item' from the probe in time")
    finally:
        simulator.stop()
        probed.finish()


def aircraft_latencies(paints, sent):
    """For each paint with a new text, the time since the last line sent before it (ms); the first
    two are left out (the page bar and the airports appear with them)."""
    latencies = []
    for at, _ in paints[2:]:
        before = [s for s in sent if s <= at]
        if before:
            latencies.append((at - before[-1]) / 1e6)
    return latencies


def aircraft_cpu_ms(build, rate, seconds):
    port = free_udp_port()
    probed = Probed(build / "skyfolio-probed", "shown lookup=LSZH chart=1 link settle", ("--sim", f"xgps:{port}"))
    simulator = None
    try:
        probed.read("settled")
        # An airliner at 250 kt: 0.0035 NM (6 m) a line at 20 Hz.
        simulator = FakeSimulator(port, rate, 250 / 3600 / rate / 60)
        # The first lines show the page bar's item and read the airports; the start-up sound ends.
        return quiet_cpu_ms(probed, seconds, "followed the aircraft")
    finally:
        if simulator:
            simulator.stop()
        probed.finish()


def item_p95_ms(build):
    """One run of 10 s at 5 Hz: the 95th percentile of position line sent -> item repainted (ms)."""
    paints, _, _, sent = follow_aircraft(build, 5, 10)
    latencies = sorted(aircraft_latencies(paints, sent))
    if len(latencies) < 20:
        raise BenchError(f"the aircraft item changed only {len(paints)} times in 10 s at 5 Hz")
    return latencies[int((len(latencies) - 1) * 0.95)]


def item_rows(build, runs):
    """The whole program following a fake simulator on loopback, each row over `runs` runs."""
    p95 = [item_p95_ms(build) for _ in range(runs)]
    cpu = [aircraft_cpu_ms(build, 20, 20) / 20000 * 100 for _ in range(runs)]
    longest = [follow_aircraft(build, 10000, 5)[1] for _ in range(runs)]
    return [("aircraft item: position line sent -> item repainted, 95th percentile at 5 Hz", p95, None, "ms", 16,
             "none (absolute)"),
            ("aircraft item: CPU of the program linked, 20 Hz feed at 250 kt for 20 s", cpu, None, "% core", 1.0,
             "none (absolute)"),
            ("aircraft item: longest UI stall, 10,000 lines/s for 5 s", longest, None, "ms", 16, "none (absolute)")]


def startup_rows(build, runs):
    """The program against the minimal window with 200 labels of text, as a window of text must draw
    them (text alone costs a bare window about 1.4x), and against the bare window with no target,
    the three taking turns."""
    def shown_after(program):
        spawned, shown = run_probed(program, "shown exit", "shown")
        return (int(shown) - spawned) / 1e6

    programs = (build / "skyfolio-probed", build / "bench" / "minimal_window", build / "bench" / "labels_window")
    for program in programs:
        shown_after(program)
    samples = [[], [], []]
    for _ in range(runs):
        for program, taken in zip(programs, samples):
            taken.append(shown_after(program))
    mine, plain, labelled = samples
    return [("start-up: exec to window shown and idle", mine, labelled, "ms", 1.3, "minimal window, 200 labels"),
            ("start-up: the same, against a bare window", mine, plain, "ms", None, "minimal Qt window")]


def chart_ms(program, code, option):
    _, elapsed = run_probed(program, f"shown lookup={code} chart={option} exit", "chart")
    return int(elapsed) / 1e6


def pdftoppm_ms(chart, out):
    ms, done = timed_process(["pdftoppm", "-r", "96", "-f", "1", "-l", "1", str(chart), str(out / "page")])
    if done.returncode != 0:
        raise BenchError(f"pdftoppm failed on {chart}")
    return ms


def chart_rows(build, big, airports, big_chart, runs, out):
    charts = bundled_charts(build)
    mine, theirs = [], []
    for round_number in range(runs + 1):
        for code, option, path in charts:
            ours = chart_ms(build / "skyfolio-probed", code, option)
            reference = pdftoppm_ms(path, out)
            if round_number > 0:
                mine.append(ours)
                theirs.append(reference)
    bundled = (f"chart: click to page 1 painted, {len(charts)} bundled charts", mine, theirs, "ms", 0.5,
               "pdftoppm -r 96 page 1")
    last_code = airports["last"][0]
    mine, theirs = sampled_pair(runs, lambda: chart_ms(big / "skyfolio-probed", last_code, 0),
                               lambda: pdftoppm_ms(big_chart, out))
    fifty = (f"chart: click to page 1 painted, {BIG_PDF_PAGES}-page PDF", mine, theirs, "ms", 0.5,
             "pdftoppm -r 96 page 1")
    return [bundled, fifty]


def placement_rows(build, runs, out):
    """A4 pages placed by their runways (request to result, inside the process, as the plugin does
    it on its reading thread once it has placed a chart before) against pdftoppm rendering the same
    page in grey at the same 150 dpi as a whole process; the first placement of a process (Qt PDF
    and OpenCV not yet in use); then the second open, from the cache."""
    program = build / "bench" / "bench_placement"
    made = subprocess.run([str(program), "make", str(out)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          timeout=PROCESS_TIMEOUT, check=False)
    if made.returncode != 0:
        raise BenchError("bench_placement could not make its charts")
    rows = []
    cold = []
    cached = []

    def ours(pdf):
        _, done = timed_process([str(program), "place", str(pdf)])
        if done.returncode != 0:
            raise BenchError(f"bench_placement did not place {pdf}")
        first, placing, again = (float(value) for value in done.stdout.split())
        cold.append(first)
        cached.append(again)
        return placing

    def pdftoppm(pdf):
        ms, done = timed_process(["pdftoppm", "-r", "150", "-gray", "-f", "1", "-l", "1", str(pdf),
                                  str(out / "placed")])
        if done.returncode != 0:
            raise BenchError(f"pdftoppm failed on {pdf}")
        return ms

    for kind in ("vector", "scan"):
        pdf = out / f"{kind}.pdf"
        mine, theirs = sampled_pair(runs, lambda: ours(pdf), lambda: pdftoppm(pdf))
        rows.append((f"placement: A4 {'vector' if kind == 'vector' else 'scanned'} page by its runways, "
                     "request to result", mine, theirs, "ms", 1.5, "pdftoppm -r 150 -gray page 1"))
    rows.append(("placement: the first of a process, vector and scanned A4", cold, None, "ms", None,
                 "none (absolute)"))
    rows.append(("placement: second open of a placed A4 page (the cache)", cached, None, "ms", 5.0,
                 "none (absolute)"))
    return rows + program_placement_rows(build, runs, out)


# XPLA's reference point, which its A4 chart draws at 297.5, 430 points.
PLACED_AIRPORT = ("XPLA", 46.5, 7.5)
# The smallest picture a placement of an A4 page works on, in MB: the page rendered at 150 dpi
# (1240 x 1754 pixels) in grey, a byte a pixel (the page's colour picture before it takes four, and
# the images made from it are as large). What a placement holds beyond it would hold a picture.
A4_GREY_MB = 1240 * 1754 / 2**20


def prepare_placed(out, by_hand):
    """A data folder of the program with XPLA's record as the data tool imports it, its scanned A4
    page filed as its aerodrome data (option 0) and the vector one as its aerodrome chart (option 1),
    each with no georeference of its own. by_hand: each chart placed on the map by hand beside it
    (a .georef), so that reading its georeference places nothing."""
    data = out / ("data-by-hand" if by_hand else "data-to-place")
    folder = data / "Airports" / "XPLA"
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy2(out / "airports.txt", data / "airports.txt")
    for option, kind in ((0, "scan"), (1, "vector")):
        chart = folder / f"ADPLA{option + 1}-1.PDF"
        shutil.copy2(out / f"{kind}.pdf", chart)
        if by_hand:
            # 1:20,000 on A4: 5.94 km from top to bottom, 4.2 km across, XPLA at 297.5, 430.
            chart.with_name(chart.name + ".georef").write_text("1 0,0 = 46.5273 7.4726\n1 595,842 = 46.4739 7.5274\n")
    return data


def in_program(build, data, script, keys):
    """Runs the program on the data folder with a cache folder of its own, empty, and returns the
    probe's lines for keys (a key given twice is read twice) and the files the placement left in the
    cache."""
    with tempfile.TemporaryDirectory() as cache:
        env = dict(os.environ, SKYFOLIO_DATA=str(data), XDG_CACHE_HOME=cache)
        probed = Probed(build / "skyfolio-probed", script, env=env)
        try:
            values = [probed.read(key) for key in keys]
        finally:
            probed.finish()
        return values, list((pathlib.Path(cache) / "skyfolio" / "placement").glob("*"))


def program_placement_rows(build, runs, out):
    """The program placing XPLA's A4 pages as a user meets it, a new process and an empty cache each
    time: the longest UI stall from the click on a chart, an aircraft given before, to the page
    placed and the view settled; and, the chart open before any aircraft, from the first position to
    the same, with the memory before and after."""
    code, latitude, longitude = PLACED_AIRPORT
    placed, by_hand = prepare_placed(out, False), prepare_placed(out, True)
    rows = []
    for option, kind in ((1, "vector"), (0, "scanned")):
        def placing(script, keys, data=placed):
            values, kept = in_program(build, data, script, keys)
            # An empty cache before, the page's placement in it after: the page was placed, here.
            if len(kept) != (1 if data == placed else 0):
                raise BenchError(f"{len(kept)} placements kept after the {kind} chart was read from {data}")
            return values

        def clicked():
            stall = placing(f"shown lookup={code} open={option}:{latitude}:{longitude} exit", ["stall"])[0]
            return int(stall.split()[0]) / 1e6

        clicked()
        stalls = [clicked() for _ in range(runs)]
        rows.append((f"placement: longest UI stall, click to A4 {kind} page placed", stalls, None, "ms", 16.0,
                     "none (absolute)"))

        script = f"shown lookup={code} chart={option} rest memory place={latitude}:{longitude} rest memory exit"
        arrivals, resident = [], {"ours": [], "reference": []}

        def memory_added(data):
            before, stall, after = placing(script, ["memory", "stall", "memory"], data)
            (own_before, rss_before), (own_after, rss_after) = (map(int, m.split()) for m in (before, after))
            if data == placed:
                arrivals.append(int(stall.split()[0]) / 1e6)
            resident["ours" if data == placed else "reference"].append((rss_after - rss_before) / 1024)
            return (own_after - own_before) / 1024

        mine, theirs = sampled_pair(runs, lambda: memory_added(placed), lambda: memory_added(by_hand))
        rows.append((f"placement: longest UI stall, first position to A4 {kind} page placed", arrivals[1:], None,
                     "ms", 16.0, "none (absolute)"))
        rows.append((f"placement: Pss_Anon+Pss_Shmem after placing less before, A4 {kind}", mine, theirs, "MB",
                     Above(A4_GREY_MB), "the same, placed by hand"))
        rows.append((f"placement: RSS after placing less before, A4 {kind}", resident["ours"][1:],
                     resident["reference"][1:], "MB", Above(), "the same, placed by hand"))
    return rows


def smaps_memory_kb(pid):
    """Pss_Anon + Pss_Shmem and Rss of a process, in kB, from /proc/PID/smaps_rollup."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":"):
                fields[parts[0][:-1]] = int(parts[1])
    return fields["Pss_Anon"] + fields["Pss_Shmem"], fields["Rss"]


def memory_peaks(program, script, args=()):
    """Runs a probe script whose steps report "memory OWN RSS" and ends with "settle", then samples
    the idle process from outside for IDLE_MEMORY_SECONDS. The peaks in MB: Pss_Anon + Pss_Shmem
    (what the process itself costs the machine: shared library pages are counted once per machine
    and cost a desktop next to nothing) and, beside it, the resident size as a whole."""
    probed = Probed(program, script, args)
    try:
        samples = []
        for _ in range(script.split().count("memory")):
            own, resident = probed.read("memory").split()
            samples.append((int(own), int(resident)))
        probed.read("settled")
        deadline = time.monotonic() + IDLE_MEMORY_SECONDS
        while time.monotonic() < deadline:
            samples.append(smaps_memory_kb(probed.process.pid))
            time.sleep(0.25)
        if probed.process.poll() is not None:
            raise BenchError("the program ended while it sat idle")
        return max(s[0] for s in samples) / 1024, max(s[1] for s in samples) / 1024
    finally:
        probed.finish()


def memory_rows(build, runs):
    code, option, chart = "LIRF", 1, build / "Airports" / "LIRF" / "ADPRF2-1.PDF"
    rss = {"ours": [], "reference": []}

    def ours():
        script = f"memory shown memory lookup={code} memory chart={option} memory link memory settle"
        own, resident = memory_peaks(build / "skyfolio-probed", script)
        rss["ours"].append(resident)
        return own

    def reference():
        own, resident = memory_peaks(build / "bench" / "minimal_pdf_view", "memory page memory settle", args=[chart])
        rss["reference"].append(resident)
        return own

    mine, theirs = sampled_pair(runs, ours, reference)
    # The warm-up runs are not counted.
    rss_mine, rss_theirs = (values[1:] for values in (rss["ours"], rss["reference"]))
    # The main window's 175 data slots and their frames are widgets a bare viewer does not have (200
    # labels cost about 1.1 MB in a bare Qt window): hence 1.5x, not the viewer's own 1.3x.
    return [("memory: peak Pss_Anon+Pss_Shmem, start to idle", mine, theirs, "MB", 1.5,
             "QPdfView showing the chart"),
            ("memory: peak RSS at the same samples", rss_mine, rss_theirs, "MB", None,
             "QPdfView showing the chart")]


def cpu_clock_ms(pid):
    # The process-wide CPU clock of another process: every thread's time, ended threads included.
    clock = ((~pid) << 3) | 2
    return time.clock_gettime_ns(clock) / 1e6


def quiet_cpu_ms(probed, seconds, doing):
    """The CPU time (ms) of the probed program over `seconds`, from the end of the start-up sound."""
    time.sleep(SOUND_SETTLE_SECONDS)
    before = cpu_clock_ms(probed.process.pid)
    time.sleep(seconds)
    after = cpu_clock_ms(probed.process.pid)
    if probed.process.poll() is not None:
        raise BenchError(f"the program ended while it {doing}")
    return after - before


def idle_ms(build, seconds):
    probed = Probed(build / "skyfolio-probed", "shown lookup=LIRF chart=1 link settle")
    try:
        probed.read("settled")
        # The probe links within a second of the start, while the start-up sound (1.2 s at most) may
        # still play; a user takes longer. The quiet time starts once it has ended.
        return quiet_cpu_ms(probed, seconds, "sat idle")
    finally:
        probed.finish()


def idle_row(build, runs, seconds):
    idle_ms(build, 2)
    values = [idle_ms(build, seconds) for _ in range(runs)]
    return (f"idle: CPU of frmFS9 shown on top for {seconds:g} s", values, None, "ms", 10.0,
            "none (absolute)")


def prepare_heavy(build, work):
    """A program folder whose LIRF charts are the two heavy charts of tools/make-charts: the A3 vector
    chart as its aerodrome data (option 0), the scanned A4 page as its aerodrome chart (option 1)."""
    heavy = work / "heavy"
    lirf = heavy / "Airports" / "LIRF"
    lirf.mkdir(parents=True, exist_ok=True)
    made = work / "heavy-charts"
    if not (made / "heavy-scan.pdf").exists():
        subprocess.run([str(build / "tools" / "make-charts" / "make-charts"), "--heavy", str(made)],
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), check=True)
    charts = {0: made / "heavy-vector.pdf", 1: made / "heavy-scan.pdf"}
    for option, chart in charts.items():
        shutil.copy2(chart, lirf / f"ADPRF{option + 1}-1.PDF")
    for name in ["airports.txt", "skyfolio-probed", "libskyfolio-pdf.so", "libskyfolio-geo.so", "libskyfolio-print.so",
                 "of1297.wav", "of1298.wav", "of1300.wav"]:
        if (build / name).exists():
            shutil.copy2(build / name, heavy / name)
    return heavy, charts


def page_points(pdf):
    info = subprocess.run(["pdfinfo", str(pdf)], stdout=subprocess.PIPE, text=True, check=True).stdout
    size = next(line for line in info.splitlines() if line.startswith("Page size:")).split()
    return float(size[2]), float(size[4])


# The main window's viewer: 505 x 517 pixels in sight at 96 dpi, less its scroll bar and margins.
VIEW_WIDTH, VIEW_HEIGHT, VIEW_MARGIN = 490, 517, 6


def deep_zoom_region(chart, zoom):
    """The region of page 1 in sight once the view, fitted to the width at its top, is zoomed around
    its middle: pdftoppm's -r, -x, -y, -W, -H."""
    width, _ = page_points(chart)
    fitted = (VIEW_WIDTH - 2 * VIEW_MARGIN) / width
    middle = ((VIEW_WIDTH / 2 - VIEW_MARGIN) / fitted, (VIEW_HEIGHT / 2 - VIEW_MARGIN) / fitted)
    scale = zoom * 96 / 72
    dpi = 96 * zoom
    return dpi, int(middle[0] * scale - VIEW_WIDTH / 2), int(middle[1] * scale - VIEW_HEIGHT / 2)


def view_rows(build, work, runs, out):
    heavy, charts = prepare_heavy(build, work)
    rows = []
    for option, chart in charts.items():
        name = "A3, 20,000 paths" if option == 0 else "A4, 300 dpi scan"

        def ours():
            _, elapsed = run_probed(heavy / "skyfolio-probed", f"shown lookup=LIRF chart={option} zoom=800 exit",
                                    "zoom")
            return int(elapsed) / 1e6

        def reference():
            dpi, x, y = deep_zoom_region(chart, 8)
            read_all(chart)
            ms, done = timed_process(["pdftoppm", "-r", str(dpi), "-f", "1", "-l", "1", "-x", str(x), "-y", str(y),
                                      "-W", str(VIEW_WIDTH), "-H", str(VIEW_HEIGHT), str(chart), str(out / "zoomed")])
            if done.returncode != 0:
                raise BenchError(f"pdftoppm failed on {chart}")
            return ms

        mine, theirs = sampled_pair(runs, ours, reference)
        rows.append((f"deep zoom: fit width to 800 % sharp, {name}", mine, theirs, "ms", 0.7,
                     "pdftoppm of the region in sight"))

        def pss():
            script = f"shown lookup=LIRF chart={option} rest pss zoom=800 rest pss zoom=1600 rest pss exit"
            probed = Probed(heavy / "skyfolio-probed", script)
            try:
                return [int(probed.read("pss")) / 1024 for _ in range(3)]
            finally:
                probed.finish()

        taken = [pss() for _ in range(runs)]
        fitted = [t[0] for t in taken]
        for index, zoom in ((1, 800), (2, 1600)):
            at_zoom = [t[index] for t in taken]
            rows.append((f"memory at {zoom} %: Pss_Anon + Pss_Shmem, {name}", at_zoom, fitted, "MB", 1.3,
                         "the same at fit width"))

    def stalls():
        _, text = run_probed(heavy / "skyfolio-probed", "shown lookup=LIRF chart=0 stress exit", "stall")
        longest, p95 = (int(v) / 1e6 for v in text.split())
        return longest, p95

    stalls()
    taken = [stalls() for _ in range(runs)]
    rows.append(("responsiveness: longest UI stall, 20 zooms + 40 drag moves, A3", [t[0] for t in taken], None,
                 "ms", 16.0, "none (absolute)"))
    rows.append(("responsiveness: 95th percentile of UI work, same run", [t[1] for t in taken], None, "ms", None,
                 "none (shown)"))
    return rows


def prepare_georeferenced(heavy, work):
    """The heavy A3 chart (LIRF option 0) placed on the map by hand, its corners 42 N 12 E and 41 N 13 E,
    and a 50-page geospatial PDF that GDAL makes, filed as LIRF's option 2."""
    width, height = page_points(heavy / "Airports" / "LIRF" / "ADPRF1-1.PDF")
    (heavy / "Airports" / "LIRF" / "ADPRF1-1.PDF.georef").write_text(
        f"1 0,0 = 42.0 12.0\n1 {width:g},{height:g} = 41.0 13.0\n")
    fifty = work / "georeferenced-50.pdf"
    if not fifty.exists():
        picture = work / "georeferenced.pgm"
        picture.write_bytes(b"P5\n595 842\n255\n" + bytes((i * 7) % 251 for i in range(595 * 842)))
        tif, page = work / "georeferenced.tif", work / "georeferenced-1.pdf"
        subprocess.run(["gdal_translate", "-q", "-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "12", "42", "13",
                        "41", str(picture), str(tif)], check=True)
        subprocess.run(["gdal_translate", "-q", "-of", "PDF", "-co", "GEO_ENCODING=ISO32000", str(tif), str(page)],
                       check=True)
        subprocess.run(["qpdf", "--empty", "--pages", *[str(page), "1"] * 50, "--", str(fifty)], check=True)
    shutil.copy2(fifty, heavy / "Airports" / "LIRF" / "ADPRF3-1.PDF")


def aircraft_rows(build, work, runs):
    heavy, _ = prepare_heavy(build, work)
    prepare_georeferenced(heavy, work)
    seconds = 20

    def feed():
        _, text = run_probed(heavy / "skyfolio-probed",
                             f"shown lookup=LIRF chart=0 zoom=800 aircraft={seconds}:41.5:12.5 exit", "aircraft")
        p95, before, after, cpu, wall = (int(v) for v in text.split())
        return p95 / 1e6, after - before, 100.0 * cpu / wall

    feed()
    taken = [feed() for _ in range(runs)]
    rows = [("aircraft: position to symbol redrawn, 95th percentile, 5 Hz feed, A3 at 800 %", [t[0] for t in taken],
             None, "ms", 16.0, "none (absolute)"),
            (f"aircraft: tiles rendered during {seconds} s of that feed", [t[1] for t in taken], None, "tiles", 0.0,
             "none (absolute)"),
            (f"aircraft: CPU during {seconds} s of that feed, % of one core", [t[2] for t in taken], None, "%", 1.0,
             "none (absolute)")]

    def stall():
        _, text = run_probed(heavy / "skyfolio-probed", "shown lookup=LIRF open=2 exit", "stall")
        return int(text.split()[0]) / 1e6

    stall()
    rows.append(("georeference: longest UI stall opening a 50-page geospatial PDF", [stall() for _ in range(runs)],
                 None, "ms", 16.0, "none (absolute)"))
    return rows


# --- table ------------------------------------------------------------------------------------------------------


def format_row(row):
    """A row's samples (Skyfolio's, and the reference's or None) as table cells: medians, the spread
    of Skyfolio's samples, the ratio (or the difference) of the medians and whether the target is met."""
    name, samples, reference_samples, unit, target, reference_name = row
    mine = statistics.median(samples)
    theirs = None if reference_samples is None else statistics.median(reference_samples)
    spread = f"{min(samples):.1f}-{max(samples):.1f}"
    if theirs is None:
        passed = target is None or mine <= target
        ratio, target_text = "-", "-" if target is None else f"<= {target:g} {unit}"
        theirs_text = "-"
    elif isinstance(target, Above):
        ratio = f"{mine - theirs:+.1f}"
        passed = target.limit is None or mine - theirs <= target.limit
        target_text = "-" if target.limit is None else f"<= +{target.limit:.2f} {unit}"
        theirs_text = f"{theirs:.1f} {unit}"
    else:
        value = mine / theirs
        ratio = f"{value:.2f}x"
        passed = target is None or value <= target
        target_text = f"<= {target:g}x" if target is not None else "-"
        theirs_text = f"{theirs:.1f} {unit}"
    judged = target is not None and not (isinstance(target, Above) and target.limit is None)
    result = "pass" if judged and passed else "FAIL" if judged else "-"
    return [name, f"{mine:.1f} {unit}", spread, theirs_text, ratio, target_text, result, reference_name], passed


def print_table(rows):
    header = ["measure", "Skyfolio", "spread", "reference", "ratio", "target", "result", "reference is"]
    cells = [header]
    all_passed = True
    for row in rows:
        formatted, passed = format_row(row)
        cells.append(formatted)
        all_passed = all_passed and passed
    widths = [max(len(line[i]) for line in cells) for i in range(len(header))]
    lines = ["| " + " | ".join(cell.ljust(width) for cell, width in zip(line, widths)) + " |" for line in cells]
    lines.insert(1, "|" + "|".join("-" * (width + 2) for width in widths) + "|")
    print("\n".join(lines))
    return all_passed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=MIN_RUNS, help=f"at least {MIN_RUNS}")
    parser.add_argument("--idle-seconds", type=float, default=20.0)
    parser.add_argument("--only",
                        default="lookup,nearby,flood,startup,chart,memory,idle,view,item,aircraft,placement")
    args = parser.parse_args()
    if args.runs < MIN_RUNS:
        parser.error(f"--runs must be at least {MIN_RUNS}")
    build = args.build.resolve()
    only = set(args.only.split(","))

    work = build / "bench-data"
    log("bench: preparing data")
    big, airports, big_chart = prepare_big(build, work)
    rows = []
    with tempfile.TemporaryDirectory() as out:
        out = pathlib.Path(out)
        if "lookup" in only:
            log("bench: lookup")
            rows.extend(lookup_rows(build, big, airports, max(args.runs, 40)))
        if "nearby" in only:
            log("bench: nearest airports")
            rows.extend(nearby_rows(build, big, max(args.runs, 9)))
        if "flood" in only:
            log("bench: position link under a flood")
            rows.extend(flood_rows(build, 5))
        if "item" in only:
            log("bench: the program following a fake simulator")
            rows.extend(item_rows(build, args.runs))
        if "startup" in only:
            log("bench: start-up")
            # Cheap, and noisier than the rest on a shared machine: more runs.
            rows.extend(startup_rows(build, max(args.runs, 15)))
        if "chart" in only:
            log("bench: chart")
            rows.extend(chart_rows(build, big, airports, big_chart, args.runs, out))
        if "memory" in only:
            log("bench: memory")
            rows.extend(memory_rows(build, args.runs))
        if "view" in only:
            log("bench: chart view (deep zoom, memory at zoom, responsiveness)")
            rows.extend(view_rows(build, work, args.runs, out))
        if "aircraft" in only:
            log("bench: the aircraft on the chart (5 Hz feed, 50-page georeference)")
            rows.extend(aircraft_rows(build, work, args.runs))
        if "placement" in only:
            log("bench: pages placed by their drawing (vector and scanned A4)")
            rows.extend(placement_rows(build, args.runs, out))
        if "idle" in only:
            log(f"bench: idle ({args.runs} x {args.idle_seconds:g} s)")
            rows.append(idle_row(build, args.runs, args.idle_seconds))
    return 0 if print_table(rows) else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (BenchError, subprocess.SubprocessError) as error:
        log(f"bench: {error}")
        sys.exit(2)
