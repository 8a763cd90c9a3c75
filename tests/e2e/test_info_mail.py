"""Info and mail: the information panel opens over the other panels, and a click on its e-mail
label hands the desktop's mail handler a mailto: URL with the subject and body of the link.
Closing the main window with Alt+F4 then ends the program."""

import os
from urllib.parse import parse_qs, urlsplit

from desktop import check, fraction, pixels, run, wait_for
from skyfolio_e2e import MAIN_TITLE, Scenario, look_up

SUBJECT, BODY = "PUT HERE YOUR QUESTION", "PUT HERE YOUR MESSAGE"


def yellow(r, g, b):
    return r > 230 and g > 230 and b < 40


def mails(desktop):
    try:
        with open(os.path.join(desktop, "mailto.log")) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


with Scenario("4-info-and-mail") as s:
    p = s.start()
    main = p.mapped_window(MAIN_TITLE)
    look_up(p, "egll")
    nodes = wait_for("the data panel and the options", lambda: (n := p.nodes()) and any(
        x.name == "SELECT PROCEDURES" for x in n) and n)
    data_panel = p.find("panel", "DATA AIRPORT", nodes=nodes).rect
    chart_panel = p.find("panel", "Chart panel", nodes=nodes).rect
    s.step("looked-up", "EGLL: data panel, options and chart panel shown")

    p.find("push button", "Info", nodes=nodes).press()
    panel = wait_for("the information panel", lambda: p.find("panel", "Information"))
    nodes = p.nodes()
    about = [n for n in nodes if n.role == "label" and n.name.startswith("Skyfolio VERSION 5.0")]
    check(len(about) == 1, "the about text is not shown")
    shot = s.step("info-open", f"information panel at {panel.rect}")
    # Where the panel overlaps the data panel and the chart panel, its yellow about text is drawn.
    for name, other in (("data panel", data_panel), ("chart panel", chart_panel)):
        x0, y0 = max(about[0].rect[0], other[0]), max(about[0].rect[1], other[1])
        x1 = min(about[0].rect[0] + about[0].rect[2], other[0] + other[2])
        y1 = min(about[0].rect[1] + about[0].rect[3], other[1] + other[3])
        check(x1 - x0 > 20 and y1 - y0 > 20, f"the information panel does not overlap the {name}")
        share = fraction(pixels(shot, (x0, y0, x1 - x0, y1 - y0)), yellow)
        print(f"over the {name}: {share:.0%} of the overlap shows the panel's yellow text background")
        check(share > 0.6, f"the {name} is drawn over the information panel")

    address = [n for n in nodes if n.role == "label" and "@" in n.name and n.rect != about[0].rect]
    check(len(address) == 1, f"the e-mail label is not shown: {address}")
    before = mails(s.desktop)
    address[0].click()
    url = wait_for("the mail handler to receive a link", lambda: mails(s.desktop)[len(before):])[-1]
    parts = urlsplit(url)
    query = parse_qs(parts.query)
    s.step("mail-link", f"clicked {address[0].name!r}; the handler got {url}")
    check(parts.scheme == "mailto" and "@" in parts.path, f"not a mailto: link to an address: {url}")
    check(query == {"subject": [SUBJECT], "body": [BODY]}, f"subject and body decoded: {query}")

    p.find("push button", "Exit", within=panel.rect, nodes=nodes).press()
    wait_for("the information panel to close", lambda: not [n for n in p.nodes() if n.name == "Information"])
    check(p.alive(), "the panel's Exit ended the program")
    s.step("info-closed", "the panel's Exit closed the panel; the program goes on")

    # Alt+F4 closes the main window, which ends the program without the question of Exit.
    wait_for("the main window active", lambda: run("xdotool", "getactivewindow").strip() == str(main.wid))
    run("xdotool", "key", "--clearmodifiers", "alt+F4")
    status = p.ended()
    check(status == 0, f"Alt+F4 ended the program with status {status}")
    s.step("alt-f4", "Alt+F4 on the main window ended the program, status 0")
