"""Print, before any chart is chosen: a PDF comes out of the cups-pdf queue and shows the window.
With no printer at all: the message box, and the program goes on."""

import os
import subprocess

from desktop import check, mean_difference, pixels, run, trimmed_size, wait_for
from skyfolio_e2e import MAIN_TITLE, PRINTER, Scenario, look_up, printed, queue_empty

# A CUPS server that is not there: no printer at all.
NO_CUPS = {"CUPS_SERVER": "/nonexistent"}


with Scenario("3-print") as s:
    check(PRINTER and run("lpstat", "-d").strip().endswith(PRINTER), f"{PRINTER!r} is not the default printer")
    installation = s.install()
    earlier = s.collect_printouts()

    p = s.start(installation)
    look_up(p, "lirf")
    client = p.mapped_window(MAIN_TITLE).client_rect()
    screen = s.step("before-print", "LIRF looked up, no chart chosen")

    p.find("push button", "Print").press()
    pdf = wait_for("a PDF from the cups-pdf queue", lambda: printed() - earlier, timeout=30).pop()
    wait_for("the print queue to empty", queue_empty, timeout=30)
    page = os.path.join(s.screens, "printed")
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", pdf, page], check=True)
    page += ".png"
    width, height = trimmed_size(page)
    size = (client[2] // 8, client[3] // 8)
    difference = mean_difference(pixels(page, size=size, trim=True), pixels(screen, client, size))
    s.step("printed", f"{os.path.basename(pdf)}: a {width}x{height} picture on the page at 72 dpi, "
                      f"mean difference {difference:.1f} from the window on the screen")
    check(abs(width / height - client[2] / client[3]) < 0.03,
          f"the printed picture ({width}x{height}) is not shaped like the window's client area {client[2:]}")
    check(difference < 20, f"the printed page does not show the window (mean difference {difference:.1f})")

    p.stop()
    check("no system default" in run("lpstat", "-d", env=dict(os.environ, **NO_CUPS), check_status=False) + "",
          "lpstat still finds a default printer without the CUPS server")
    p = s.start(installation, extra_env=NO_CUPS, log_name="program-without-printer")
    s.step("no-printer", "started again with no CUPS server")
    p.find("push button", "Print").click()
    title, texts, buttons = p.alert()
    s.step("no-printer-message", f"message box {title!r}: {texts}, buttons {sorted(buttons)}")
    check(texts == ["NO PRINTER AVAILABLE"], f"the message box says {texts}")
    buttons["OK"].press()
    wait_for("the message box to close", p.no_alert)
    p.find("push button", "Info").press()
    wait_for("the information panel", lambda: p.find("panel", "Information"))
    check(p.alive() and printed() == {pdf} | earlier and queue_empty(), "something was printed without a printer")
    s.step("goes-on", "message closed; the program goes on: Info opens its panel")
