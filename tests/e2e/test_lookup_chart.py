"""Lookup and chart: a typed lower-case code is upper-cased, "&Elaborates" fills the boxes of the
data panel (checked by text and by place on the screen), a present chart shows its page in the
viewer, and a missing one gives the message under the options while the old chart stays. The
main window's close button then ends the program."""

from desktop import check, click_rect, ink_and_paper, mean_difference, pixels, run, wait_for
from skyfolio_e2e import MAIN_TITLE, Scenario, choose_chart, near, twips_rect

# The sample record of Zurich: header fields, then per runway end its number, length, ILS
# frequency and ILS course.
NAME, LONGITUDE, LATITUDE, HEIGHT = "ZÜRICH", "E008 33.0", "N47 27.5", "1416 FT"
RUNWAYS = [("10", "2500 M", "", ""), ("28", "2500 M", "109.50", "275"), ("14", "3300 M", "108.30", "137"),
           ("32", "3300 M", "", ""), ("16", "3700 M", "110.50", "154"), ("34", "3700 M", "110.10", "334")]

# Boxes in twips from the client area's corner: the frame's corner plus the box's own place.
FRAME1, FRAME4, FRAME6 = (0, 0), (-120, 2040), (5400, 0)
RUNWAY_COLUMNS = [(240, 855), (1320, 1095), (2640, 1335), (4080, 1215)]


def box(frame, left, top, width, height):
    return twips_rect(frame[0] + left, frame[1] + top, width, height)


def expected_boxes():
    """(what, text, rectangle in pixels from the client area) for every box of the data panel."""
    boxes = [("name", NAME, box(FRAME1, 240, 1560, 5055, 375)),
             ("height", HEIGHT, box(FRAME1, 2280, 600, 1575, 495)),
             ("longitude", LONGITUDE, box(FRAME4, 480, 480, 1935, 375)),
             ("latitude", LATITUDE, box(FRAME4, 3120, 480, 1935, 375))]
    for row in range(14):
        fields = RUNWAYS[row] if row < len(RUNWAYS) else ("", "", "", "")
        for (left, width), what, text in zip(RUNWAY_COLUMNS, ("number", "length", "ILS frequency", "ILS course"),
                                             fields):
            boxes.append((f"runway {row + 1} {what}", text, box(FRAME4, left, 1440 + 360 * row, width, 375)))
    return boxes


def offset(rect, origin):
    return (rect[0] - origin[0], rect[1] - origin[1], rect[2], rect[3])


with Scenario("2-lookup-and-chart") as s:
    p = s.start()
    main = p.mapped_window(MAIN_TITLE)
    origin = main.client_rect()[:2]
    entry = p.find("text", description="Icao Code Airport")

    run("xdotool", "type", "--delay", "60", "lszh")
    wait_for("the typed code upper-cased", lambda: entry.entry_text() == "LSZH")
    elaborate = wait_for("Elaborates enabled", lambda: (b := p.find("push button", "Elaborates")).enabled and b)
    s.step("code-typed", "typed 'lszh', the entry box shows 'LSZH', Elaborates enabled")

    elaborate.press()
    wait_for("the airport's name", lambda: p.find("label", description="Airport name").text == NAME)
    nodes = p.nodes()
    labels = {offset(n.rect, origin): n.text for n in nodes if n.role == "label"}
    for what, text, rect in expected_boxes():
        at = [shown for place, shown in labels.items() if near(place, rect)]
        check(at == [text], f"{what}: expected {text!r} in the box at {rect}, found {at}")
    s.step("looked-up", f"{NAME} {LONGITUDE} {LATITUDE} {HEIGHT} and {len(RUNWAYS)} runway ends in their boxes")

    chart_area = p.find("filler", "Chart area", nodes=nodes).rect
    client = main.client_rect()
    viewer = (chart_area[0], chart_area[1], min(chart_area[2], client[0] + client[2] - chart_area[0]),
              min(chart_area[3], client[1] + client[3] - chart_area[1]))
    paper, ink = ink_and_paper(pixels(s.step("options-shown", "the options and an empty viewer"), viewer))
    check(paper < 0.05, f"the viewer shows a page before any chart is chosen ({paper:.0%} white)")

    choose_chart(p, "AERODROME CHART")

    def page_shown():
        shot = s.probe()
        paper, ink = ink_and_paper(pixels(shot, viewer))
        return paper > 0.3 and ink > 0.003 and (shot, paper, ink)

    shot, paper, ink = wait_for("the chart's page in the viewer", page_shown)
    before = pixels(s.step("chart-shown", "AERODROME CHART"), viewer)
    nodes = p.nodes()
    buttons = {n.name: n.enabled for n in nodes if n.name in ("Print", "Link to FS")}
    check(buttons == {"Print": False, "Link to FS": True}, f"after a chart choice: {buttons}")
    print(f"AERODROME CHART: the viewer {viewer} shows a page ({paper:.0%} paper, {ink:.1%} ink); "
                          f"Print disabled, Link to FS enabled")

    p.find("radio button", "OBSTACLE CHART", nodes=nodes).click()
    message_box = box(FRAME6, 240, 1440, 7095, 495)
    message = wait_for("the message of the missing chart",
                       lambda: [n for n in p.nodes() if n.description == "Chart message" and n.text])[0]
    check(message.text == "NO OBSTACLE CHART AVAILABLE" and near(offset(message.rect, origin), message_box),
          f"expected 'NO OBSTACLE CHART AVAILABLE' at {message_box}, found {message.text!r} at {message.rect}")
    after = pixels(s.step("chart-missing", f"OBSTACLE CHART: {message.text!r} under the options"), viewer)
    difference = mean_difference(before, after)
    check(difference < 1.0, f"the viewer changed when the missing chart was chosen (mean difference {difference:.2f})")
    print(f"the viewer still shows the aerodrome chart (mean difference {difference:.2f})")

    # The main window's close button ends the program, without the question of Exit.
    click_rect(main.title_buttons()[-1])
    status = p.ended()
    check(status == 0, f"the close button ended the program with status {status}")
    s.step("closed", "the main window's close button ended the program, status 0")
