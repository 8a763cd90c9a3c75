"""An odd program folder: the program installed under a path with spaces and letters beyond ASCII,
its chart library Airports a link to a folder elsewhere (also named with such letters). Lookup,
chart and Link to FS work there as anywhere; when Airports becomes a loop of links, a chart is
missing and says so, and the in-flight window's chart stays readable. The data tool's check reads
the same folder and reports the loop as a missing library."""

import os
import shutil
import subprocess
import tempfile

from desktop import check, ink_and_paper, pixels, tray_icons, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, choose_chart, look_up, tray_menu


def move_installation(installation, new_root):
    """Moves an installation's whole folder to new_root and points the installation there."""
    os.rmdir(new_root)
    shutil.move(installation.root, new_root)
    old = installation.root
    installation.root = new_root
    for name in ("prefix", "program_dir", "bin_dir"):
        setattr(installation, name, new_root + getattr(installation, name)[len(old):])


def page_in(s, window, rect_of):
    """Waits until the window shows a chart's page in the rectangle rect_of(window) gives."""
    def shown():
        paper, ink = ink_and_paper(pixels(s.probe(), rect_of(window)))
        return paper > 0.3 and ink > 0.003 and (paper, ink)

    return wait_for("a chart's page", shown)


def lower_half(window):
    x, y, w, h = window.client_rect()
    return (x, y + h // 4, w, h // 2)


def viewer_on_screen(main, p):
    """The part of the main window's chart area that the window shows."""
    area = p.find("filler", "Chart area").rect
    client = main.client_rect()
    return (area[0], area[1], min(area[2], client[0] + client[2] - area[0]),
            min(area[3], client[1] + client[3] - area[1]))


with Scenario("odd-program-folder") as s:
    installation = s.install()
    odd_root = tempfile.mkdtemp(prefix="Sky folio Zürich ñ ")
    move_installation(installation, odd_root)
    program_dir = installation.program_dir
    check(" " in program_dir and "ü" in program_dir, f"the program folder {program_dir!r} is not odd")

    # Airports: a link to the library in a folder elsewhere.
    elsewhere = os.path.join(odd_root, "charts élsewhere", "Bibliothèque")
    os.makedirs(os.path.dirname(elsewhere))
    library = os.path.join(program_dir, "Airports")
    shutil.move(library, elsewhere)
    os.symlink(elsewhere, library)

    p = s.start(installation)
    main = p.mapped_window(MAIN_TITLE)
    name = look_up(p, "lszh")
    check(name == "ZÜRICH", f"LSZH looked up from {program_dir!r} shows {name!r}")
    choose_chart(p, "AERODROME CHART")
    paper, ink = page_in(s, main, lambda window: viewer_on_screen(window, p))
    s.step("chart-through-link", f"Airports -> {elsewhere!r}: the aerodrome chart shown "
                                 f"({paper:.0%} paper, {ink:.1%} ink)")

    # Link to FS opens the same chart, whose path holds the odd folder, in the in-flight window.
    p.find("push button", "Link to FS").press()
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    paper, ink = page_in(s, flight, lower_half)
    s.step("linked", f"the in-flight window shows the chart ({paper:.0%} paper, {ink:.1%} ink)")
    icon = wait_for("the icon in the tray", tray_icons)[0]
    tray_menu(p, icon, "Another Procedure")
    wait_for("the main window back", lambda: main.mapped() and p.window(FLIGHT_TITLE) is None)

    # Airports a loop of links: every chart is missing, with its message.
    os.remove(library)
    os.symlink("Airports", library)
    p.find("radio button", "STAR PROCEDURES").click()
    message = wait_for("the missing chart's message",
                       lambda: [n for n in p.nodes() if n.description == "Chart message" and n.text])[0]
    check(message.text == "NO STAR PROCEDURES AVAILABLE", f"with Airports a loop: {message.text!r}")
    s.step("library-loop", f"Airports -> Airports: {message.text!r}")
    check(p.alive(), "the program ended")

    # The data tool, run from the odd folder, reports the looping library as a missing one.
    tool = subprocess.run([os.path.join(installation.bin_dir, "skyfolio-data"), "check"], capture_output=True,
                          text=True, timeout=60)
    print(f"skyfolio-data check: status {tool.returncode}\n{tool.stdout}{tool.stderr}")
    check(tool.returncode == 1 and "Airports: -: no chart library folder: no chart can be shown" in tool.stdout,
          "the data tool did not report the looping library as missing")
