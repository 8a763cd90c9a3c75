"""Exit of the main window: answered No nothing changes, answered Yes the process ends."""

from desktop import check, wait_for
from skyfolio_e2e import MAIN_TITLE, Scenario, look_up


def screen_state(p):
    """Everything a user sees of the window's controls: kind, name, place, enabled, focus."""
    return [(n.role, n.name, n.rect, n.enabled, n.focused) for n in p.nodes()]


with Scenario("6-exit") as s:
    p = s.start()
    look_up(p, "kdfw")
    before = screen_state(p)
    main = p.mapped_window(MAIN_TITLE)
    s.step("looked-up", f"KDFW looked up, {len(before)} objects on the screen")

    p.find("push button", "Exit").click()
    title, texts, buttons = p.alert()
    s.step("question", f"{title!r}: {texts}, buttons {sorted(buttons)}")
    check((title, texts, sorted(buttons)) == ("EXIT", ["ARE YOU SURE ?"], ["No", "Yes"]),
          f"the question box: {title!r} {texts} {sorted(buttons)}")
    buttons["No"].press()
    wait_for("the question box to close", p.no_alert)
    after = screen_state(p)
    changed = [(a, b) for a, b in zip(before, after) if a != b]
    check(p.alive() and main.mapped(), "the program did not go on after No")
    check(after == before, f"No changed the window: {changed or (len(before), len(after))}")
    s.step("answered-no", "No: the process runs on, every control as it was")

    p.find("push button", "Exit").click()
    title, texts, buttons = p.alert()
    buttons["Yes"].press()
    status = p.ended()
    check(status == 0, f"the program ended with status {status}")
    s.step("answered-yes", "Yes: the process ended with status 0")
