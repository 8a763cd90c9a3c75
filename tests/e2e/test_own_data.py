"""A user's own data, without root: the program is installed into a prefix that the user (nobody)
cannot write; the user imports a small apt.dat into a fresh XDG_DATA_HOME and files two PDF files
as the STAR chart of one airport, and "skyfolio --version" names the user's data folder. The
program, run as that user, finds the airport, shows the chart in the main window and both of its
pages in the in-flight window."""

import os
import shutil
import sys

from desktop import check, ink_and_paper, mean_difference, pixels, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, SKIP, OtherUser, Scenario, choose_chart, look_up, make_pdf

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "datatool")
NAME = "Alpha Field Main Intl"


def main_viewer(p, window):
    """The part of the main window's chart viewer inside its client area, in screen pixels."""
    area = p.find("filler", "Chart area").rect
    client = window.client_rect()
    return (area[0], area[1], min(area[2], client[0] + client[2] - area[0]),
            min(area[3], client[1] + client[3] - area[1]))


def flight_viewer(p, window):
    """The in-flight window's pages, below the page bar, in screen pixels."""
    client = window.client_rect()
    bar = p.find("label", "Page 1 of 2").rect
    top = bar[1] + bar[3] + 4
    return (client[0], top, client[2], client[1] + client[3] - top)


if os.geteuid() != 0:
    print("needs root, to run the user's steps as another user (nobody)")
    sys.exit(SKIP)

with Scenario("8-own-data") as s:
    installation = s.install()
    os.chmod(installation.root, 0o755)
    user = OtherUser(s)
    for folder in (installation.program_dir, installation.bin_dir):
        check(not user.can_write(folder), f"{user.name} can write {folder}")
    data = os.path.join(user.env["XDG_DATA_HOME"], "skyfolio")
    inputs = os.path.join(user.root, "inputs")
    os.mkdir(inputs, 0o755)
    apt = shutil.copy(os.path.join(FIXTURES, "apt_1000.dat"), os.path.join(inputs, "apt.dat"))
    first, second = os.path.join(inputs, "STAR RNAV 16.pdf"), os.path.join(inputs, "STAR 34.pdf")
    make_pdf(first, [("STAR 16", 640)])
    make_pdf(second, [("STAR 34", 260)])
    tool = os.path.join(installation.bin_dir, "skyfolio-data")

    out = user.run(tool, "import", "--apt", apt)
    check(out.startswith(f"import: wrote 8 airports, ") and f" to {data}/airports.txt\n" in out, out)
    s.step("imported", out.splitlines()[0])
    out = user.run(tool, "add", "xaaa", "star", first, second)
    chart = f"{data}/Airports/XAAA/ADPAA4-1.PDF"
    check(out == f"add: XAAA STAR PROCEDURES: 2 pages from 2 files (a new chart) to {chart}\n", out)
    s.step("added", out.strip())
    out = user.run(tool, "list", "XAAA")
    check(out.splitlines()[-2:] == ["XAAA     -      -         -     2       -    -      -",
                                    "  STAR placement: pages 1-2 not placed"], out)
    out = user.run(os.path.join(installation.bin_dir, "skyfolio"), "--version", extra_env={"DISPLAY": ""})
    check(f"Data folder: {data} (the user's data folder, which holds airports.txt)\n" in out, out)
    s.step("version", out.strip().replace("\n", "; "))

    user.start_session_bus()
    p = s.start(installation, extra_env=user.env, wrapper=user.wrapper)
    check(os.stat(f"/proc/{p.pid}").st_uid == user.uid, f"the program does not run as {user.name}")
    main = p.mapped_window(MAIN_TITLE)
    name = look_up(p, "xaaa")
    check(name == NAME, f"the window shows {name!r} for XAAA")
    link = choose_chart(p, "STAR PROCEDURES")
    viewer = main_viewer(p, main)

    def page_in(rect):
        paper, ink = ink_and_paper(pixels(s.probe(), rect))
        return paper > 0.3 and ink > 0.003 and (paper, ink)

    paper, ink = wait_for("the STAR chart in the main window", lambda: page_in(viewer))
    s.step("main-window", f"{NAME}, STAR PROCEDURES: a page in the viewer ({paper:.0%} paper, {ink:.1%} ink)")

    link.press()
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    p.wait_find("label", "Page 1 of 2")
    viewer = flight_viewer(p, flight)
    wait_for("the first page in the in-flight window", lambda: page_in(viewer))
    first_page = pixels(s.step("first-page", "in-flight window: Page 1 of 2"), viewer)
    p.find("push button", "Next page").press()
    p.wait_find("label", "Page 2 of 2")

    def second_page():
        shown = pixels(s.probe(), viewer)
        return mean_difference(first_page, shown) > 2.0 and shown

    wait_for("the second page in the in-flight window", second_page)
    second_page_shown = pixels(s.step("second-page", "in-flight window: Page 2 of 2"), viewer)
    difference = mean_difference(first_page, second_page_shown)
    check(ink_and_paper(second_page_shown)[1] > 0.003, "the second page shows no ink")
    print(f"the two pages of the chart differ on the screen (mean difference {difference:.1f})")
