"""Link to FS and back: the in-flight window replaces the main window, stays on top, centred, with
one icon in the tray; its close command is refused and minimising sends it to the tray; the tray
icon and its menu lead back to it, to the main window for another chart or a new airport, and out
of the program."""

import re

from desktop import check, click_rect, ink_and_paper, pixels, run, screen_size, stays, tray_icons, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, choose_chart, look_up, tray_menu


def centred(rect):
    width, height = screen_size()
    return abs(rect[0] - (width - rect[2]) / 2) <= 1 and abs(rect[1] - (height - rect[3]) / 2) <= 1


def linked(s, p, title):
    """After Link to FS: the checks of the in-flight window that hold at every link."""
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    main = p.window(MAIN_TITLE)
    icons = wait_for("the icon in the tray", tray_icons)
    frame = flight.frame_rect()
    shot = s.step(title, f"in-flight window {frame}, states {sorted(flight.net_wm_state())}, main window mapped: "
                         f"{main.mapped()}, tray icons {icons}")
    check(not main.mapped() and main.wm_state() is None, "the main window is still mapped")
    check("_NET_WM_STATE_ABOVE" in flight.net_wm_state(), "the in-flight window does not stay on top")
    check(centred(frame), f"the in-flight window {frame} is not centred on the screen")
    check(len(icons) == 1, f"expected one icon in the tray, found {icons}")
    return flight, icons[0], shot


def in_tray_only(p):
    return (w := p.window(FLIGHT_TITLE)) is None or not w.mapped()


with Scenario("5-link-and-tray") as s:
    p = s.start()
    look_up(p, "lszh")
    choose_chart(p, "AERODROME CHART").press()
    flight, icon, shot = linked(s, p, "linked")
    client = flight.client_rect()
    paper, ink = ink_and_paper(pixels(shot, (client[0], client[1] + client[3] // 4, client[2], client[3] // 2)))
    check(paper > 0.3 and ink > 0.003, f"the in-flight window shows no chart ({paper:.0%} paper, {ink:.1%} ink)")

    click_rect(flight.title_buttons()[-1])
    stays("the in-flight window shown after its close button", lambda: flight.mapped() and p.alive())
    s.step("close-button-refused", "the close button left the window shown")

    wait_for("the in-flight window active", lambda: run("xdotool", "getactivewindow").strip() == str(flight.wid))
    run("xdotool", "key", "--clearmodifiers", "alt+F4")
    stays("the in-flight window shown after Alt+F4", lambda: flight.mapped() and p.alive())
    s.step("alt-f4-refused", "Alt+F4 left the window shown")

    click_rect(flight.title_buttons()[0])
    wait_for("the minimised window to leave the screen", lambda: not flight.mapped())
    check(tray_icons() == [icon], "the tray icon changed when the window was minimised")
    s.step("minimised", f"minimise unmapped the window (WM_STATE {flight.wm_state()}); the tray icon stays")

    click_rect(icon, 1)
    stays("the in-flight window hidden after a left click on the icon", lambda: not flight.mapped())
    s.step("left-click", "a left click on the icon did not show the window")

    tray_menu(p, icon, "Restore")
    wait_for("the restored window", flight.mapped)
    s.wait_painted(flight)
    check("_NET_WM_STATE_ABOVE" in flight.net_wm_state(), "the restored window does not stay on top")
    s.step("restored", "right click, Restore: the window is shown again, on top")

    tray_menu(p, icon, "Another Procedure")
    s.wait_painted(p.mapped_window(MAIN_TITLE))
    wait_for("the in-flight window unloaded", lambda: in_tray_only(p))
    check(tray_icons() == [], "the tray icon stayed after Another Procedure")
    name = p.find("label", description="Airport name").text
    code = p.find("text", description="Icao Code Airport").entry_text()
    check((code, name) == ("LSZH", "ZÜRICH"), f"the main window came back with {code!r} {name!r}")
    s.step("another-procedure", f"Another Procedure: the main window is back with {code} {name}, no tray icon")

    p.find("push button", "Link to FS").press()
    flight, icon, _ = linked(s, p, "linked-again")
    tray_menu(p, icon, "New Airport")
    s.wait_painted(p.mapped_window(MAIN_TITLE))
    wait_for("the in-flight window unloaded", lambda: in_tray_only(p))
    nodes = wait_for("the Return layout", lambda: (n := p.nodes()) and not any(x.name == "MANAGEMENT" for x in n) and n)
    panels = {n.name for n in nodes if n.role == "panel"}
    entry = p.find("text", description="Icao Code Airport", nodes=nodes)
    elaborate = p.find("push button", "Elaborates", nodes=nodes)
    check(panels == {"SELECT AIRPORT ", "Chart panel"}, f"the Return layout shows {panels}")
    check(entry.entry_text() == "" and entry.enabled and entry.focused and not elaborate.enabled,
          "the entry box is not empty, enabled and focused with Elaborates disabled")
    check(tray_icons() == [], "the tray icon stayed after New Airport")
    s.step("new-airport", f"New Airport: Return layout {sorted(panels)}, empty entry box with the focus, no tray icon")

    look_up(p, "lirf")
    choose_chart(p, "AERODROME CHART").press()
    flight, icon, _ = linked(s, p, "linked-third")
    tray_menu(p, icon, "Exit")
    title, texts, buttons = p.alert()
    check((title, texts) == ("EXIT", ["ARE YOU SURE ?"]), f"the question box: {title!r} {texts}")
    s.step("exit-question", f"{title!r}: {texts}")
    buttons["Yes"].press()
    status = p.ended()
    check(status == 0, f"the program ended with status {status}")
    wait_for("no icon left in the tray", lambda: tray_icons() == [])
    s.step("exited", "Exit, Yes: the process ended with status 0 and left no icon in the tray")
    check(not re.search(r"skyfolio", run("xwininfo", "-root", "-tree")), "windows of the program are left")
