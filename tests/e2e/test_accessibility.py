"""Over the accessibility bus, as a screen reader uses the window: an empty data slot has an empty
name, not its frame's caption, and choosing a chart option through its accessible action (Toggle)
shows its chart or its message, as a click does."""

import pyatspi

from desktop import check, wait_for
from skyfolio_e2e import Scenario, look_up


def checked(node):
    return node.acc.getState().contains(pyatspi.STATE_CHECKED)


with Scenario("9-accessibility") as s:
    p = s.start()
    look_up(p, "lszh")
    nodes = p.nodes()
    runways = [n for n in nodes if n.role == "label" and n.description.startswith("Runway ")]
    names = sorted({n.name for n in runways})
    s.step("looked-up", f"{len(runways)} runway slots shown, their names {names}")
    check(runways and "" in names, f"no empty runway slot is shown: {names}")
    check(not {"DATA AIRPORT", "INVISIBLE"} & set(names), f"an empty slot is named after its frame: {names}")
    check(p.find("label", description="Airport name", nodes=nodes).name == "ZÜRICH",
          "the airport name slot is not named by its text")

    option = p.find("radio button", "AERODROME CHART", nodes=nodes)
    actions = option.acc.queryAction()
    check(actions.getName(0) == "Toggle", f"the option's first action is {actions.getName(0)!r}")
    option.press()
    link = wait_for("Link to FS enabled", lambda: (b := p.find("push button", "Link to FS")).enabled and b)
    wait_for("the chart shown", lambda: [n for n in p.nodes() if n.name == "Chart area"])
    check(checked(p.find("radio button", "AERODROME CHART")), "the option is not checked")
    check(not p.find("push button", "Print").enabled, "Print is still enabled after the chart choice")
    s.step("toggled-present", "Toggle on AERODROME CHART: the chart is shown, Link to FS enabled, Print disabled")

    p.find("radio button", "OBSTACLE CHART").press()
    message = wait_for("the missing-chart message", lambda: p.find("label", description="Chart message").name)
    check(message == "NO OBSTACLE CHART AVAILABLE", f"the message reads {message!r}")
    check(not checked(p.find("radio button", "AERODROME CHART")), "AERODROME CHART is still checked")
    s.step("toggled-missing", f"Toggle on OBSTACLE CHART: {message!r}")
