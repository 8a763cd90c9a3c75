"""The test desktop as a user's scripts see it from outside: commands and waits, X windows, the
window manager and the tray, the pointer, and pictures of the screen."""

import re
import subprocess
import time


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=10.0, interval=0.1):
    """Polls probe() until it returns something true and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = probe()
        except (Failure, subprocess.CalledProcessError, RuntimeError) as error:
            last = error
        else:
            if last:
                return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what} (last seen: {last!r})")
        time.sleep(interval)


def stays(what, probe, duration=1.0, interval=0.1):
    """Fails as soon as probe() turns false within duration: for things that must not happen."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        check(probe(), f"{what}: no longer true")
        time.sleep(interval)


def run(*command, env=None, check_status=True):
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
    if check_status and result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


# --- X windows, the window manager and the tray -------------------------------------------------


class XWindow:
    def __init__(self, wid):
        self.wid = wid

    def _info(self):
        return run("xwininfo", "-id", str(self.wid))

    def mapped(self):
        return "Map State: IsViewable" in self._info()

    def wm_state(self):
        """Normal, Iconic, or None for a withdrawn (hidden) window."""
        match = re.search(r"window state: (\w+)", run("xprop", "-id", str(self.wid), "WM_STATE", check_status=False))
        return match.group(1) if match else None

    def net_wm_state(self):
        out = run("xprop", "-id", str(self.wid), "_NET_WM_STATE", check_status=False)
        return set(re.findall(r"_NET_WM_STATE_\w+", out))

    def client_rect(self):
        info = self._info()
        values = [int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                  for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        return tuple(values)

    def frame_rect(self):
        """The outer rectangle, the window manager's frame included."""
        x, y, w, h = self.client_rect()
        out = run("xprop", "-id", str(self.wid), "_NET_FRAME_EXTENTS", check_status=False)
        match = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", out)
        left, right, top, bottom = (int(v) for v in match.groups()) if match else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def title_buttons(self):
        """Screen rectangles of the frame's title-bar buttons, left to right (openbox: iconify,
        maximise, close)."""
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", run("xwininfo", "-children", "-id", str(self.wid)))
        check(parent, "the window has no frame")
        buttons = [w for w in tree_windows(run("xwininfo", "-tree", "-id", parent.group(1)))
                   if w["size"] == (12, 12) and w["relative"][0] > 0 and w["relative"][1] > 0]
        return sorted((w["absolute"] + w["size"] for w in buttons), key=lambda r: r[0])


TREE_LINE = re.compile(r"^(\s*)(0x[0-9a-f]+) (.*?): \((.*?)\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)")


def tree_windows(text):
    windows = []
    for line in text.splitlines():
        m = TREE_LINE.match(line)
        if m:
            windows.append({"depth": len(m.group(1)), "id": m.group(2), "name": m.group(3), "class": m.group(4),
                            "size": (int(m.group(5)), int(m.group(6))),
                            "relative": (int(m.group(7)), int(m.group(8))),
                            "absolute": (int(m.group(9)), int(m.group(10)))})
    return windows


def tray_icons():
    """The program's icon windows docked in trayer's panel, as screen rectangles."""
    windows = tree_windows(run("xwininfo", "-root", "-tree"))
    icons = []
    for i, panel in enumerate(windows):
        if panel["name"] == '"panel"' and '"trayer"' in panel["class"]:
            for inner in windows[i + 1:]:
                if inner["depth"] <= panel["depth"]:
                    break
                if '"skyfolio"' in inner["class"]:
                    icons.append(inner["absolute"] + inner["size"])
    return icons


def click_at(x, y, button=1):
    run("xdotool", "mousemove", str(x), str(y), "click", str(button))


def click_rect(rect, button=1):
    x, y, w, h = rect
    click_at(x + w // 2, y + h // 2, button)


# --- pictures ---------------------------------------------------------------------------------------


def pixels(png, rect=None, size=None, trim=False):
    """The RGB bytes of a picture file: of a rectangle of it, of its part that is not white
    (trim), scaled to a size."""
    command = ["convert", png]
    if rect:
        command += ["-crop", "{2}x{3}+{0}+{1}".format(*rect), "+repage"]
    if trim:
        command += ["-fuzz", "3%", "-trim", "+repage"]
    if size:
        command += ["-resize", "{0}x{1}!".format(*size)]
    data = subprocess.run(command + ["-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    if rect and not size:
        check(len(data) == rect[2] * rect[3] * 3, f"cannot read {rect} of {png}")
    return data


def trimmed_size(png):
    out = run("convert", png, "-fuzz", "3%", "-trim", "-format", "%w %h", "info:")
    return tuple(int(v) for v in out.split())


def fraction(data, test):
    count = len(data) // 3
    hits = sum(1 for i in range(0, len(data), 3) if test(data[i], data[i + 1], data[i + 2]))
    return hits / count


def ink_and_paper(data):
    """Fractions of near-white and of dark pixels: a shown page has plenty of both."""
    return (fraction(data, lambda r, g, b: r > 235 and g > 235 and b > 235),
            fraction(data, lambda r, g, b: r < 100 and g < 100 and b < 100))


def mean_difference(a, b):
    check(len(a) == len(b), "pictures of different sizes")
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


# --- the screen --------------------------------------------------------------------------------------


def screen_size():
    """The screen's (width, height) in pixels, as the X server reports its root window."""
    info = run("xwininfo", "-root")
    return tuple(int(re.search(rf"{key}:\s+(\d+)", info).group(1)) for key in ("Width", "Height"))




# --- the pointer ---------------------------------------------------------------------------------------


def drag(start, offset, steps=8):
    """Drags with the left button from a screen point by an offset, in steps as a hand would."""
    x, y = start
    run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
    for step in range(1, steps + 1):
        run("xdotool", "mousemove", str(x + offset[0] * step // steps), str(y + offset[1] * step // steps))
    run("xdotool", "mouseup", "1")
