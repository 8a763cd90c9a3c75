"""The aircraft on a georeferenced chart: with a fake FlightGear sending XGPS lines to a free loopback
port, the in-flight window draws the magenta aircraft where the feed puts it on a page that GDAL
georeferenced, moves it when the feed moves, and draws nothing on the chart's plain second page."""

import os
import socket
import threading

from desktop import check, click_at, pixels, run, stays, wait_for
from skyfolio_e2e import FLIGHT_TITLE, Scenario, choose_chart, look_up

# Both pages: a picture of 400 x 300 pixels in one pale blue, which GDAL makes a landscape page of
# 400 x 300 points. Page 1 spans 8.0 to 8.8 degrees east and 47.6 down to 47.3 degrees north.
PAPER = (200, 230, 255)
CORNERS = ("8.0", "47.6", "8.8", "47.3")  # west, north, east, south, as gdal_translate -a_ullr takes them
# Where the feed puts the aircraft, and where that is on page 1 as fractions of its width and height:
# 8.4 E is half way across, 47.5 N a third of the way down; then 8.6 E three quarters across, 47.4 N
# two thirds down.
FIRST = ((8.4, 47.5), (1 / 2, 1 / 3))
SECOND = ((8.6, 47.4), (3 / 4, 2 / 3))
# The symbol's fill, and how far in pixels the middle of its fill may be from the expected point:
# nose up, the fill reaches 14 pixels to either side and from 15 above to 14 below its point.
TOLERANCE = 3


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class FakeFlightGear:
    """Sends an XGPS line for the position it is given 5 times a second to 127.0.0.1:port, heading
    north, until stopped."""

    def __init__(self, port, position):
        self.port = port
        self.position = position
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._send, daemon=True)
        self.thread.start()

    def _send(self):
        while not self.stopping.wait(0.2):
            lon, lat = self.position
            line = f"XGPSFlightGear,{lon:.6f},{lat:.6f},600.000000,0.000000,61.733280\n"
            self.sock.sendto(line.encode(), ("127.0.0.1", self.port))
            self.sock.sendto(b"XATTFlightGear,0.000000,2.000000,0.000000\n", ("127.0.0.1", self.port))

    def stop(self):
        self.stopping.set()
        self.thread.join(5)
        self.sock.close()


def make_chart(folder, out):
    """A two-page chart at out: page 1 georeferenced by GDAL (ISO 32000), page 2 the same page
    without a georeference."""
    picture = os.path.join(folder, "paper.ppm")
    with open(picture, "wb") as f:
        f.write(b"P6\n400 300\n255\n" + bytes(PAPER) * (400 * 300))
    tif = os.path.join(folder, "paper.tif")
    run("gdal_translate", "-q", "-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", *CORNERS, picture, tif)
    geo, plain = os.path.join(folder, "geo.pdf"), os.path.join(folder, "plain.pdf")
    run("gdal_translate", "-q", "-of", "PDF", "-co", "GEO_ENCODING=ISO32000", tif, geo)
    run("gdal_translate", "-q", "-of", "PDF", "-co", "GEO_ENCODING=NONE", tif, plain)
    run("qpdf", "--empty", "--pages", geo, plain, "--", out)


def is_paper(r, g, b):
    return abs(r - PAPER[0]) < 16 and abs(g - PAPER[1]) < 16 and abs(b - PAPER[2]) < 16


def is_magenta(r, g, b):
    return r > 180 and g < 90 and 110 < b < 220


class Picture:
    """The RGB pixels of a rectangle of a screenshot, addressed in screen coordinates."""

    def __init__(self, png, rect):
        self.x, self.y, self.w, self.h = rect
        self.data = pixels(png, rect)

    def at(self, x, y):
        i = ((y - self.y) * self.w + (x - self.x)) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def runs(self, cells, test):
        """(first, last) of each run of at least 40 cells passing test."""
        found, start = [], None
        for i, cell in enumerate(list(cells) + [None]):
            if cell is not None and test(*self.at(*cell)):
                start = i if start is None else start
            elif start is not None:
                if i - start >= 40:
                    found.append((start, i - 1))
                start = None
        return found

    def pages(self):
        """The screen rectangles of the pages in sight, found by their paper down a column a quarter
        of the way across, where the aircraft never is, and across a row near each one's top edge."""
        column = self.x + self.w // 4
        rects = []
        for top, bottom in self.runs(((column, y) for y in range(self.y, self.y + self.h)), is_paper):
            row = self.y + top + 3
            across = self.runs(((x, row) for x in range(self.x, self.x + self.w)), is_paper)
            left, right = across[0][0], across[-1][1]
            rects.append((self.x + left, self.y + top, right - left + 1, bottom - top + 1))
        return rects

    def magenta(self, rect):
        """The middle of the bounding box of the magenta pixels in rect, or None."""
        x0, y0, w, h = rect
        hits = []
        for y in range(y0, y0 + h):
            start = ((y - self.y) * self.w + (x0 - self.x)) * 3
            row = self.data[start:start + w * 3]
            hits += [(x0 + i // 3, y) for i in range(0, len(row), 3) if is_magenta(row[i], row[i + 1], row[i + 2])]
        if len(hits) < 50:
            return None
        xs, ys = [x for x, _ in hits], [y for _, y in hits]
        return ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)


def expected(page, where):
    x, y, w, h = page
    return (x + where[0] * w, y + where[1] * h)


def symbol_at(s, flight, where):
    """Waits for the symbol on the first page in sight near where (fractions of the page); the
    picture and the pages."""
    def seen():
        picture = Picture(s.probe(), flight.client_rect())
        pages = picture.pages()
        if not pages:
            return None
        point = expected(pages[0], where)
        middle = picture.magenta(pages[0])
        if middle and abs(middle[0] - point[0]) <= TOLERANCE and abs(middle[1] - point[1]) <= TOLERANCE:
            return picture, pages
        return None

    return wait_for(f"the aircraft at {where} of page 1", seen, timeout=15)


with Scenario("16-aircraft-on-chart") as s:
    installation = s.install()
    make_chart(installation.root, os.path.join(installation.program_dir, "Airports", "LSZH", "ADPZH2-1.PDF"))

    port = free_udp_port()
    flightgear = FakeFlightGear(port, FIRST[0])
    s.cleanups.append(flightgear.stop)
    p = s.start(installation, args=("--sim", f"xgps:{port}"))
    look_up(p, "lszh")
    choose_chart(p, "AERODROME CHART").press()
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    wait_for("Page 1 of 2 in the page bar", lambda: p.find("label", "Page 1 of 2"))

    picture, pages = symbol_at(s, flight, FIRST[1])
    page = pages[0]
    # A 400 x 300 point page at fit width keeps its shape: 4 wide for 3 high.
    check(abs(page[2] * 3 - page[3] * 4) <= 8, f"page 1 is not a 4:3 page at {page}")
    for other in pages[1:]:
        check(picture.magenta(other) is None, f"the aircraft drawn on the plain page at {other}")
    s.step("aircraft", f"the aircraft at {expected(page, FIRST[1])} on page 1 at {page}")

    flightgear.position = SECOND[0]
    picture, pages = symbol_at(s, flight, SECOND[1])
    s.step("moved", f"the aircraft followed the feed to {expected(pages[0], SECOND[1])}")

    # The end of the chart: page 2 in sight, where the same position has no symbol.
    # A click on the paper, away from the aircraft, gives the view the keys.
    x, y, w, h = pages[0]
    click_at(x + w // 4, y + h // 4)
    run("xdotool", "key", "End")
    wait_for("Page 2 of 2 in the page bar", lambda: p.find("label", "Page 2 of 2"))

    def plain_page_in_sight():
        picture = Picture(s.probe(), flight.client_rect())
        pages = picture.pages()
        return len(pages) == 2 and pages[-1][3] > 200 and (picture, pages)

    # The lower part of page 1 stays in sight above page 2, with the aircraft still on it: the feed
    # is live while page 2 shows none.
    picture, (lower, plain) = wait_for("page 2 in sight below the end of page 1", plain_page_in_sight)
    check(picture.magenta(lower), f"no aircraft left on the part of page 1 at {lower}")
    stays("no aircraft on the plain page",
          lambda: Picture(s.probe(), flight.client_rect()).magenta(plain) is None, duration=2)
    s.step("plain-page", f"page 2 at {plain} shows no aircraft")
