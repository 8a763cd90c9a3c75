"""Access keys: every underlined letter of both windows and of the information panel, pressed with
Alt, does what a click does. Where two shown, enabled buttons share the letter (E of "&Elaborates"
and "&Exit", and the information panel's "&Exit" beside the main "&Exit"), each press moves the
focus from one to the other and clicks neither: Alt+E meant for Elaborates never asks to end the
program. The in-flight window's menu "&Change or Exit" opens with Alt+C and its items answer their
letters."""

from desktop import check, run, stays, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, choose_chart, printed


def key(combination):
    run("xdotool", "key", "--clearmodifiers", combination)


def active(window):
    return wait_for(f"window {window.wid} active", lambda: run("xdotool", "getactivewindow").strip() == str(window.wid))


def focused(p):
    """The focused push button: (name, rectangle), or None."""
    found = [(n.name, n.rect) for n in p.nodes() if n.role == "push button" and n.focused]
    return found[0] if found else None


def airport_name(p):
    return p.find("label", description="Airport name").text


def showing(p, role, name):
    return any(n.role == role and n.name == name for n in p.nodes())


def ambiguous_press(s, p, letter, buttons, nothing_happened):
    """Presses Alt+letter twice: the focus lands on one of the buttons, then on the other, and
    nothing_happened() still holds after each press."""
    seen = []
    for press in (1, 2):
        before = focused(p)
        key(f"alt+{letter}")
        now = wait_for(f"the focus moved by Alt+{letter.upper()} ({press})",
                       lambda: (f := focused(p)) and f != before and f[0] in buttons and f)
        # Proves that the press clicked nothing: the program would react within this second.
        stays(f"nothing done by Alt+{letter.upper()}", nothing_happened)
        seen.append(now)
    check(seen[0] != seen[1], f"Alt+{letter.upper()} pressed twice left the focus on {seen[0]}")
    s.step(f"alt-{letter}-ambiguous", f"Alt+{letter.upper()} moved the focus to {seen[0][0]} at {seen[0][1]}, then "
                                      f"to {seen[1][0]} at {seen[1][1]}, and clicked neither")


def shown(p, title):
    """Whether the program's window of that title exists and is mapped."""
    window = p.window(title)
    return window is not None and window.mapped()


def no_question(p):
    return p.no_alert()


def answer(s, p, button, title):
    box_title, texts, buttons = p.alert()
    check(box_title == "EXIT" and texts == ["ARE YOU SURE ?"], f"unexpected box {box_title!r} {texts}")
    s.step(title, f"{box_title}: {texts}")
    buttons[button].click()
    wait_for("the question box closed", lambda: p.no_alert())


with Scenario("access-keys") as s:
    p = s.start()
    main = p.mapped_window(MAIN_TITLE)
    active(main)

    # Start: MANAGEMENT shown, Print enabled. Alt+P prints the window as a click does.
    earlier = s.collect_printouts()
    key("alt+p")
    pages = wait_for("the window printed", lambda: printed() - earlier, timeout=60)
    s.step("alt-p", f"Alt+P printed {sorted(pages)}")

    # A code typed: Elaborates and Exit both shown and enabled share E.
    run("xdotool", "type", "--delay", "60", "lszh")
    wait_for("Elaborates enabled", lambda: p.find("push button", "Elaborates").enabled)
    ambiguous_press(s, p, "e", {"Elaborates", "Exit"}, lambda: airport_name(p) == "" and no_question(p))

    # Alt+C cleans: the entry box is emptied and MANAGEMENT goes.
    key("alt+c")
    wait_for("Clean done", lambda: not showing(p, "push button", "Print")
             and p.find("text", description="Icao Code Airport").entry_text() == "")
    s.step("alt-c", "Alt+C cleaned the window: MANAGEMENT hidden, the entry box empty")

    # Exit hidden: Alt+E is Elaborates alone and looks the code up.
    run("xdotool", "type", "--delay", "60", "lszh")
    wait_for("Elaborates enabled", lambda: p.find("push button", "Elaborates").enabled)
    key("alt+e")
    wait_for("the airport looked up by Alt+E", lambda: airport_name(p) == "ZÜRICH")
    s.step("alt-e-elaborates", "Alt+E looked LSZH up")

    # Elaborates disabled: Alt+E is Exit alone and asks; No leaves everything.
    key("alt+e")
    answer(s, p, "No", "alt-e-exit")
    check(p.alive() and airport_name(p) == "ZÜRICH", "Exit answered No changed the window")

    # Alt+I opens the information panel; its Exit and the main Exit then share E.
    key("alt+i")
    wait_for("the information panel", lambda: showing(p, "panel", "Information"))
    s.step("alt-i", "Alt+I opened the information panel")
    ambiguous_press(s, p, "e", {"Exit"}, lambda: showing(p, "panel", "Information") and no_question(p))
    # With the focus on the panel's Exit, the space bar clicks it as the mouse would.
    panel = p.find("panel", "Information").rect
    if not (f := focused(p)) or not (panel[0] <= f[1][0] < panel[0] + panel[2] and panel[1] <= f[1][1] < panel[1] +
                                     panel[3]):
        key("alt+e")
    key("space")
    wait_for("the information panel closed", lambda: not showing(p, "panel", "Information"))

    # A chart, then Alt+L links to the in-flight window.
    choose_chart(p, "AERODROME CHART")
    active(main)
    key("alt+l")
    flight = p.mapped_window(FLIGHT_TITLE)
    active(flight)
    s.step("alt-l", "Alt+L showed the in-flight window")

    # The in-flight window's menu: Alt+C opens it, E asks to exit, R restores, A goes back.
    key("alt+c")
    wait_for("the menu open", lambda: p.menu_item("Exit"))
    key("e")
    answer(s, p, "No", "menu-exit")
    check(flight.mapped() and p.alive(), "Exit answered No changed the in-flight window")
    active(flight)
    key("alt+c")
    wait_for("the menu open", lambda: p.menu_item("Restore"))
    key("r")
    stays("the in-flight window shown after Restore", lambda: flight.mapped() and not main.mapped())
    key("alt+c")
    wait_for("the menu open", lambda: p.menu_item("Another Procedure"))
    key("a")
    wait_for("the main window back", lambda: main.mapped() and not shown(p, FLIGHT_TITLE))
    check(airport_name(p) == "ZÜRICH", "Another Procedure did not show the airport as it was left")
    s.step("menu-another-procedure", "Alt+C, A: back to the main window with ZÜRICH")

    # New Airport: the main window is loaded anew, in its return layout.
    active(main)
    key("alt+l")
    flight = p.mapped_window(FLIGHT_TITLE)
    active(flight)
    key("alt+c")
    wait_for("the menu open", lambda: p.menu_item("New Airport"))
    key("n")
    main = p.mapped_window(MAIN_TITLE)
    wait_for("the return layout", lambda: airport_name(p) == "" and not showing(p, "push button", "Print"))
    s.step("menu-new-airport", "Alt+C, N: the main window in its return layout")
