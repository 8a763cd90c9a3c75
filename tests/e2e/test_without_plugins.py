"""The installed program without its plugins beside it (the chart viewer's libskyfolio-pdf.so, the
georeference reader's libskyfolio-geo.so and the printer's libskyfolio-print.so): Print gives the box
it gives without a printer, a chart choice shows the viewer's note in place of the chart, and the
program goes on."""

import os

from desktop import check, wait_for
from skyfolio_e2e import Scenario, choose_chart, look_up, printed

PLUGINS = ("libskyfolio-pdf.so", "libskyfolio-geo.so", "libskyfolio-print.so")
NOTE = "The chart viewer could not be loaded (libskyfolio-pdf.so: missing from {})."


with Scenario("8-without-plugins") as s:
    installation = s.install()
    for plugin in PLUGINS:
        os.remove(os.path.join(installation.program_dir, plugin))
    earlier = s.collect_printouts()

    p = s.start(installation)
    look_up(p, "lszh")
    s.step("looked-up", f"LSZH looked up with no {' or '.join(PLUGINS)} beside the program")

    # A click, not the accessible action: the box is modal, and the action would wait for it to close.
    p.find("push button", "Print").click()
    title, texts, buttons = p.alert()
    s.step("print-message", f"message box {title!r}: {texts}, buttons {sorted(buttons)}")
    check(texts == ["NO PRINTER AVAILABLE"], f"the message box says {texts}")
    buttons["OK"].press()
    wait_for("the message box to close", p.no_alert)
    check(printed() == earlier, "something was printed without the printer's plugin")

    choose_chart(p, "AERODROME CHART")
    note = NOTE.format(installation.program_dir)
    wait_for("the viewer's note", lambda: [n for n in p.nodes() if n.role == "label" and n.name == note])
    s.step("chart-note", note)

    p.find("push button", "Info").press()
    wait_for("the information panel", lambda: p.find("panel", "Information"))
    check(p.alive(), "the program ended")
    s.step("goes-on", "the program goes on: Info opens its panel")
