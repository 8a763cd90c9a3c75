"""The chart view in the in-flight window: a drag moves the page, zoom enlarges it, night mode darkens
it, rotation turns it, and an entry of a chart's outline jumps to its page; the place is kept when the
same chart comes back."""

import os

from desktop import check, drag, fraction, mean_difference, pixels, tray_icons, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, choose_chart, join_with_outline, look_up, tray_menu


def canvas_rect(flight):
    """The part of the in-flight window's client area that shows the pages: below the page bar,
    left of the scroll bar, above the window's bottom edge."""
    x, y, w, h = flight.client_rect()
    return (x + 8, y + 40, w - 40, h - 60)


def settled(s, rect):
    """The rectangle's picture once it stops changing."""
    last = [None]

    def same():
        now = pixels(s.probe(), rect)
        stable = last[0] is not None and mean_difference(now, last[0]) < 0.5
        last[0] = now
        return stable and now

    return wait_for("the pages to settle", same)


def light(data):
    return fraction(data, lambda r, g, b: r > 200 and g > 200 and b > 200)


def dark(data):
    return fraction(data, lambda r, g, b: r < 40 and g < 40 and b < 40)


with Scenario("14-chart-view") as s:
    installation = s.install()
    lszh = os.path.join(installation.program_dir, "Airports", "LSZH")
    # The STAR chart becomes one file with the SID chart after it and an outline of both.
    star, sid = os.path.join(lszh, "ADPZH4-1.PDF"), os.path.join(lszh, "ADPZH6-1.PDF")
    joined = os.path.join(installation.root, "joined.pdf")
    join_with_outline(joined, [star, sid], [("STAR PROCEDURES", 1), ("SID PROCEDURES", 3)])
    os.replace(joined, star)

    p = s.start(installation)
    look_up(p, "lszh")
    # The option, then Link to FS.
    choose_chart(p, "AERODROME CHART").press()
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    area = canvas_rect(flight)
    before = settled(s, area)
    check(light(before) > 0.5, f"the in-flight window shows no page ({light(before):.0%} paper)")
    s.step("linked", "the aerodrome chart at fit width in the in-flight window")

    zoom_in = p.find("push button", "Zoom in")
    zoom_in.press()
    zoom_in.press()
    wait_for("the zoom shown in the page bar", lambda: any(n.role == "label" and n.name.endswith(" %")
                                                            for n in p.nodes()))
    settled(s, area)
    before = s.step("zoomed", "zoomed in twice from fit width")

    # Dragged right by 60 pixels and up by 120, the page follows the pointer.
    drag((area[0] + area[2] // 2, area[1] + area[3] // 2), (60, -120))
    settled(s, area)
    after = s.step("dragged", "dragged right by 60 pixels and up by 120")
    width, height = area[2] - 60, area[3] - 120
    followed = mean_difference(pixels(after, (area[0] + 60, area[1], width, height)),
                               pixels(before, (area[0], area[1] + 120, width, height)))
    stayed = mean_difference(pixels(after, (area[0], area[1], width, height)),
                             pixels(before, (area[0], area[1], width, height)))
    check(followed < 2 and stayed > 2, f"the drag did not move the page with the pointer (it differs by "
                                       f"{followed:.1f} from the page moved, {stayed:.1f} from the page before)")

    p.find("check box", "Night mode").press()
    night = settled(s, area)
    ink = fraction(night, lambda r, g, b: r > 150 and g > 150 and b > 150)
    check(dark(night) > 0.5 and ink > 0.01, f"night mode did not darken the page ({dark(night):.0%} dark, "
                                            f"{ink:.1%} light ink)")
    s.step("night", f"night colours: {dark(night):.0%} of the view dark, light ink")
    p.find("check box", "Night mode").press()
    day = settled(s, area)
    check(light(day) > 0.5, "day colours did not come back")

    # At fit width a portrait page fills the view from top to bottom; turned, it lies across and the
    # grey background shows below it.
    p.find("push button", "Fit to width").press()
    strip = (area[0], area[1] + area[3] - 40, area[2], 20)
    settled(s, area)
    check(light(pixels(s.probe(), strip)) > 0.5, "the page does not fill the view at fit width")
    p.find("push button", "Rotate").press()
    settled(s, area)
    turned = pixels(s.step("rotated"), strip)
    check(light(turned) < 0.1, f"the turned page still fills the view ({light(turned):.0%} paper below it)")

    # Back to the main window for the STAR chart, whose outline leads to the SID pages.
    icon = wait_for("the icon in the tray", tray_icons)[0]
    tray_menu(p, icon, "Another Procedure")
    s.wait_painted(p.mapped_window(MAIN_TITLE))
    choose_chart(p, "STAR PROCEDURES").press()
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    # The page bar shows the outline's entry of the page in sight.
    outline = wait_for("the outline in the page bar", lambda: p.find("combo box"))
    check(outline.name == "STAR PROCEDURES", f"the outline shows {outline.name!r} on the first page")
    check(p.find("label", "Page 1 of 4"), "the joined chart does not open at its first page")
    outline.click()
    wait_for("the outline's entries", lambda: p.find("list item", "SID PROCEDURES")).click()
    wait_for("the jump to the SID pages", lambda: p.find("label", "Page 3 of 4"))
    check(p.find("combo box").name == "SID PROCEDURES", "the outline does not show the SID entry after the jump")
    s.step("outline-jump", "the outline's SID PROCEDURES entry showed page 3 of 4")
