"""Driving the installed Skyfolio on the test desktop, from outside, as a user would.

The test desktop (scripts/test-desktop) gives an X server with openbox and trayer, the session and
accessibility buses, a PulseAudio null sink, a cups-pdf default printer and a recording mailto:
handler; its variables must be in the environment. Each scenario installs the program into a
temporary folder with DESTDIR, starts it through the launcher named by the installed desktop entry,
presses buttons and options through the accessibility bus or with the mouse, types and uses the
window manager with xdotool, reads window state with xprop and xwininfo, and saves a screenshot of
every step under <build>/e2e-screens/<scenario>/.

Run with /usr/bin/python3, the interpreter that has pyatspi.
"""

import argparse
import glob
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi

from desktop import Failure, XWindow, check, click_rect, fraction, pixels, run, wait_for

SKIP = 77  # CTest's SKIP_RETURN_CODE for the e2e tests

MAIN_TITLE = "SKYFOLIO VERS. 5.0 - THE AERONAUTICAL CHARTS ALWAYS WITH YOU"
FLIGHT_TITLE = MAIN_TITLE + " "
TWIPS_PER_PIXEL = 15
PRINTER = os.environ.get("SKYFOLIO_TEST_PRINTER", "")
# cups-pdf writes into ~/PDF of the user's passwd home, whatever HOME says.
PDF_DIR = os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF")


def twips_rect(left, top, width, height):
    return tuple(round(v / TWIPS_PER_PIXEL) for v in (left, top, width, height))


def near(rect, expected, tolerance=1):
    return all(abs(a - b) <= tolerance for a, b in zip(rect, expected))


# --- the accessibility tree -------------------------------------------------------------------------


class Node:
    """One showing accessible object, read once."""

    def __init__(self, acc, parent_name):
        self.acc = acc
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.description = acc.description or ""
        states = acc.getState()
        self.enabled = states.contains(pyatspi.STATE_ENABLED)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.rect = (e.x, e.y, e.width, e.height)
        # The data slots name themselves by their text; Qt names any other empty label inside a
        # frame after the frame's caption.
        self.text = "" if self.role == "label" and self.name == parent_name else self.name

    def __repr__(self):
        return f"<{self.role} {self.name!r} {self.rect}{'' if self.enabled else ' disabled'}>"

    def press(self):
        """The object's first action (press, toggle, show menu). Qt runs the click of a tool button
        inside this call: a button that opens a question or message box must be clicked with the
        mouse instead, or the call waits until the box is closed."""
        check(self.enabled, f"{self} is disabled")
        self.acc.queryAction().doAction(0)

    def click(self, button=1):
        """A real mouse click in the middle of the object."""
        click_rect(self.rect, button)

    def entry_text(self):
        return self.acc.queryText().getText(0, -1)


def showing_nodes(acc, parent_name="", out=None):
    out = [] if out is None else out
    if acc is None or not acc.getState().contains(pyatspi.STATE_SHOWING):
        return out
    node = Node(acc, parent_name)
    out.append(node)
    for child in acc:
        showing_nodes(child, node.name, out)
    return out


# --- the installed program ---------------------------------------------------------------------------


class Installation:
    """cmake --install into a temporary DESTDIR, with /usr as the prefix like the package."""

    def __init__(self, build_dir):
        self.root = tempfile.mkdtemp(prefix="skyfolio-e2e-")
        env = dict(os.environ, DESTDIR=self.root)
        run("cmake", "--install", build_dir, "--prefix", "/usr", env=env)
        self.prefix = os.path.join(self.root, "usr")
        self.program_dir = os.path.join(self.prefix, "lib", "skyfolio")
        self.bin_dir = os.path.join(self.prefix, "bin")
        entry = os.path.join(self.prefix, "share", "applications", "skyfolio.desktop")
        check(os.path.isfile(entry), "no desktop entry installed")
        with open(entry, encoding="utf-8") as f:
            fields = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        icon = os.path.join(self.prefix, "share", "icons", "hicolor", "256x256", "apps", fields["Icon"] + ".png")
        check(os.path.isfile(icon), f"the entry's icon {fields['Icon']} is not in the hicolor theme")
        self.command = fields["Exec"].split()
        check(shutil.which(self.command[0], path=self.bin_dir), f"{self.command[0]} is not on the installed PATH")

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Program:
    """One run of the installed program, started by the desktop entry's command. extra_env adds
    variables or changes them; a variable given as None is unset."""

    def __init__(self, installation, log_path, extra_env=None, wrapper=(), args=()):
        self.installation = installation
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   PATH=installation.bin_dir + os.pathsep + os.environ["PATH"])
        env.update(extra_env or {})
        self.env = {name: value for name, value in env.items() if value is not None}
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.process = subprocess.Popen(list(wrapper) + installation.command + list(args), env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT, cwd=installation.root, start_new_session=True)
        self.pid = wait_for("the program's process", self._program_pid, timeout=10)

    def _program_pid(self):
        for pid in [self.process.pid] + descendants(self.process.pid):
            try:
                if os.readlink(f"/proc/{pid}/exe").startswith(self.installation.root):
                    return pid
            except OSError:
                pass
        return None

    def alive(self):
        return os.path.exists(f"/proc/{self.pid}") and self.process.poll() is None

    def ended(self, timeout=10):
        """Waits for the program to end; its exit status."""
        wait_for("the program to end", lambda: self.process.poll() is not None, timeout)
        return self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.log.close()

    # accessibility

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except RuntimeError:
                pass
        return None

    def nodes(self):
        app = wait_for("the program on the accessibility bus", self.app)
        out = []
        for window in app:
            showing_nodes(window, "", out)
        return out

    def find(self, role, name=None, description=None, within=None, nodes=None):
        """The one showing node of this role (and name, description), optionally inside a rectangle."""
        found = [n for n in (nodes if nodes is not None else self.nodes())
                 if n.role == role and (name is None or n.name == name)
                 and (description is None or n.description == description)
                 and (within is None or inside(n.rect, within))]
        check(len(found) == 1, f"expected one showing {role} {name or description!r}, found {found}")
        return found[0]

    def wait_find(self, role, name=None, description=None, timeout=10):
        return wait_for(f"a showing {role} {name or description!r}",
                        lambda: [n for n in self.nodes() if n.role == role and (name is None or n.name == name)
                                 and (description is None or n.description == description)], timeout)[0]

    def menu_item(self, name):
        """An item of an open pop-up menu. The tray menu is the in-flight window's own menu, which
        the accessibility tree keeps under the window's menu bar even while the window is hidden."""
        app = wait_for("the program on the accessibility bus", self.app)
        for window in app:
            for bar in (c for c in window if c is not None and c.getRoleName() == "menu bar"):
                for popup in (m for top in bar for m in top if m is not None):
                    for item in showing_nodes(popup):
                        if item.role == "menu item" and item.name == name:
                            return item
        raise Failure(f"no open menu shows {name!r}")

    def alert(self, timeout=10):
        """The question or message box: (title, texts, {button name: node})."""
        box = self.wait_find("alert", timeout=timeout)
        inner = showing_nodes(box.acc)
        return (box.name, [n.name for n in inner if n.role == "label"],
                {n.name: n for n in inner if n.role == "push button"})

    def no_alert(self):
        return not any(n.role == "alert" for n in self.nodes())

    # X windows

    def window(self, title):
        """The program's X window of this exact title, or None."""
        out = run("xdotool", "search", "--pid", str(self.pid), check_status=False)
        for wid in out.split():
            name = re.search(r'= "(.*)"$', run("xprop", "-id", wid, "_NET_WM_NAME", check_status=False).strip())
            if name and name.group(1) == title:
                return XWindow(int(wid))
        return None

    def mapped_window(self, title, timeout=10):
        return wait_for(f"the window {title!r} mapped", lambda: (w := self.window(title)) and w.mapped() and w, timeout)


def descendants(pid):
    children = []
    for task in glob.glob(f"/proc/{pid}/task/*/children"):
        try:
            with open(task) as f:
                children += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return children + [d for c in children for d in descendants(c)]


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def processes_under(folder):
    found = []
    for exe in glob.glob("/proc/[0-9]*/exe"):
        try:
            if os.readlink(exe).startswith(folder):
                found.append(int(exe.split("/")[2]))
        except OSError:
            pass
    return found


# --- the printer -------------------------------------------------------------------------------------


def printed():
    """The PDF files that cups-pdf has written."""
    return set(glob.glob(os.path.join(PDF_DIR, "*.pdf")))


def queue_empty():
    return run("lpstat", "-o", check_status=False).strip() == ""


# --- a user's actions --------------------------------------------------------------------------------


def look_up(p, code):
    """Types a code into the focused entry box and presses Elaborates; returns the name shown."""
    run("xdotool", "type", "--delay", "60", code)
    wait_for("Elaborates enabled", lambda: (b := p.find("push button", "Elaborates")).enabled and b).press()
    return wait_for("the airport's name or the not-found message",
                    lambda: p.find("label", description="Airport name").text)


def choose_chart(p, caption):
    """Clicks a chart option with the mouse, as a user does (the accessible toggle action has a
    scenario of its own)."""
    wait_for(f"the option {caption!r}", lambda: p.find("radio button", caption)).click()
    return wait_for("Link to FS enabled", lambda: (b := p.find("push button", "Link to FS")).enabled and b)


def tray_menu(p, icon, item, attempts=3):
    """Opens the tray icon's menu with the right button and clicks an item. A right click that
    reaches the icon while the program is still busy (under strace, on a loaded machine) can go
    unanswered; the menu is then asked for again, never while it shows."""
    for attempt in range(attempts):
        click_rect(icon, 3)
        try:
            entry = wait_for(f"the tray menu's {item!r}", lambda: p.menu_item(item), timeout=5)
        except Failure:
            if attempt == attempts - 1:
                raise
            continue
        entry.click()
        return


# --- a scenario --------------------------------------------------------------------------------------


class Skipped(Exception):
    """What a scenario needs cannot be had on this machine: the reason, which the scenario prints and
    leaves in skipped.txt of its screenshots' folder for scripts/test to show (CTest shows no output
    of a skipped test)."""


class Scenario:
    """Steps with screenshots, the installation and the programs of one test, and their clean-up."""

    def __init__(self, name):
        parser = argparse.ArgumentParser()
        parser.add_argument("--build-dir", required=True)
        self.args = parser.parse_args()
        self.name = name
        self.desktop = os.environ.get("SKYFOLIO_TEST_DESKTOP")
        if not self.desktop or not os.environ.get("DISPLAY"):
            print("needs the test desktop: scripts/test-desktop start DIR, then source DIR/env")
            sys.exit(SKIP)
        self.build_dir = os.path.abspath(self.args.build_dir)
        self.screens = os.path.join(self.build_dir, "e2e-screens", name)
        shutil.rmtree(self.screens, ignore_errors=True)
        os.makedirs(self.screens)
        self.probe_path = os.path.join(self.screens, "probe.png")
        self.count = 0
        self.cleanups = [lambda: os.path.exists(self.probe_path) and os.remove(self.probe_path)]
        self.started = time.monotonic()

    def __enter__(self):
        return self

    def __exit__(self, kind, error, tb):
        if isinstance(error, Skipped):
            self._clean_up()
            print(f"{self.name}: skipped: {error}")
            with open(os.path.join(self.screens, "skipped.txt"), "w") as f:
                f.write(f"{error}\n")
            sys.exit(SKIP)
        if error is not None:
            traceback.print_exception(kind, error, tb)
            self.shot("failure")
        self._clean_up()
        print(f"{self.name}: {'FAILED' if error else 'passed'} in {time.monotonic() - self.started:.1f} s")
        sys.exit(1 if error else 0)

    def _clean_up(self):
        for cleanup in reversed(self.cleanups):
            try:
                cleanup()
            except Exception as problem:  # every clean-up runs, whatever the others do
                print(f"clean-up: {problem}")

    def shot(self, title):
        self.count += 1
        path = os.path.join(self.screens, f"{self.count:02d}-{title}.png")
        subprocess.run(["import", "-window", "root", path], check=False, capture_output=True)
        return path

    def probe(self):
        """A screenshot to look at while waiting, not kept as a step."""
        subprocess.run(["import", "-window", "root", self.probe_path], check=True, capture_output=True)
        return self.probe_path

    def wait_painted(self, window):
        """Waits until a mapped window has been drawn on the screen: X maps it before the program
        has painted it, and the screen shows black there until then."""
        def painted():
            x, y, w, h = window.client_rect()
            small = pixels(self.probe(), (x, y, w, h), size=(w // 8, h // 8))
            return fraction(small, lambda r, g, b: r + g + b < 30) < 0.3

        wait_for("the window drawn on the screen", painted)

    def step(self, title, seen=""):
        """Records a step: what was seen, and a screenshot of the screen as it is now."""
        path = self.shot(title)
        print(f"[{time.monotonic() - self.started:5.1f} s] {title}: {seen}" if seen else f"{title}")
        return path

    def collect_printouts(self):
        """Removes at the end what the scenario prints, and any job still queued."""
        earlier = printed()
        self.cleanups.append(lambda: [os.remove(f) for f in printed() - earlier])
        self.cleanups.append(lambda: run("cancel", "-a", PRINTER, check_status=False))
        return earlier

    def install(self):
        installation = Installation(self.build_dir)
        self.cleanups.append(installation.remove)
        return installation

    def launch(self, installation=None, extra_env=None, wrapper=(), log_name="program", args=()):
        """Starts the program, ended at the scenario's end, without waiting for its window."""
        installation = installation or self.install()
        program = Program(installation, os.path.join(self.screens, f"{log_name}.log"), extra_env, wrapper, args)
        self.cleanups.append(lambda: self._finish(program))
        return program

    def start(self, installation=None, extra_env=None, wrapper=(), log_name="program", args=()):
        program = self.launch(installation, extra_env, wrapper, log_name, args)
        self.wait_painted(program.mapped_window(MAIN_TITLE, timeout=20))
        wait_for("the main window on the accessibility bus", lambda: program.find("push button", "Elaborates"))
        return program

    def _finish(self, program):
        program.stop()
        left = processes_under(program.installation.root)
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        check(not left, f"processes left behind: {left}")


# --- a user who is not root ------------------------------------------------------------------------


class OtherUser:
    """The steps of an unprivileged user (nobody) for a scenario run as root: a home, runtime,
    configuration, cache and data folder of the user's own, all fresh, and on request a session bus
    of the user's own. Programs run as the user through setpriv on the test desktop's X display,
    which lets every local client in; the accessibility bus that the user's session bus starts lets
    root in, so the program run as this user is driven as any other."""

    def __init__(self, scenario, name="nobody"):
        entry = pwd.getpwnam(name)
        self.name, self.uid, self.gid = name, entry.pw_uid, entry.pw_gid
        self.root = tempfile.mkdtemp(prefix="skyfolio-user-")
        os.chmod(self.root, 0o755)
        self.pids = []
        scenario.cleanups.append(self.remove)
        folders = {key: os.path.join(self.root, key.lower()) for key in
                   ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME")}
        for path in folders.values():
            os.mkdir(path, 0o700)
            os.chown(path, self.uid, self.gid)
        self.env = dict(folders, USER=name, LOGNAME=name)
        self.wrapper = ("setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups")

    def environment(self, extra=None):
        return dict(os.environ, **self.env, **(extra or {}))

    def run(self, *command, extra_env=None, check_status=True):
        """Runs a command as the user; its output."""
        return run(*self.wrapper, *command, env=self.environment(extra_env), check_status=check_status)

    def can_write(self, path):
        return subprocess.run([*self.wrapper, "test", "-w", path], env=self.environment()).returncode == 0

    def start_session_bus(self):
        """A session bus run by the user, and its accessibility bus, whose address root's pyatspi then
        takes: call before the scenario's first look at the accessibility bus. The bus runs without
        DISPLAY, so that the accessibility bus it starts leaves the X root window's pointer to the
        desktop's own accessibility bus alone."""
        env = {k: v for k, v in self.environment().items() if k not in ("DISPLAY", "AT_SPI_BUS_ADDRESS")}
        out = subprocess.run([*self.wrapper, "dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1", f"--address=unix:dir={self.env['XDG_RUNTIME_DIR']}"],
                             env=env, capture_output=True, text=True, check=True, timeout=30).stdout.split("\n")
        address, pid = out[0], int(out[1])
        self.pids.append(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"] = address
        reply = run(*self.wrapper, "dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.a11y.Bus.GetAddress", env=env).strip()
        check(reply.startswith("unix:"), f"no accessibility bus for {self.name}: {reply!r}")
        os.environ["AT_SPI_BUS_ADDRESS"] = reply
        # The user's programs find the bus through the session bus: Qt connects to a bus named by
        # the variable but never shows its windows there.
        self.env["AT_SPI_BUS_ADDRESS"] = ""
        return address

    def remove(self):
        for pid in self.pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.root, ignore_errors=True)


def make_pdf(path, pages):
    """A PDF made with Ghostscript, one page per (text, y) pair: the text in large letters at height
    y (points from the bottom) above a black bar."""
    program = "".join(f"/Helvetica-Bold findfont 64 scalefont setfont 60 {y} moveto ({text}) show "
                      f"60 {y - 60} 480 30 rectfill showpage " for text, y in pages)
    run("gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-o", path, "-c", program)


# --- the chart view ----------------------------------------------------------------------------------


def join_with_outline(out, parts, entries):
    """Joins PDF files into one with Ghostscript and gives it an outline: entries are (title, page)."""
    with tempfile.NamedTemporaryFile("w", suffix=".ps", delete=False) as marks:
        for title, page in entries:
            marks.write(f"[/Title ({title}) /Page {page} /OUT pdfmark\n")
    try:
        run("gs", "-q", "-o", out, "-sDEVICE=pdfwrite", *parts, marks.name)
    finally:
        os.remove(marks.name)
