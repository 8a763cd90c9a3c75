"""A Wayland session as GNOME has it: mutter as the compositor, headless with a virtual monitor, with
XWayland, and a StatusNotifier host on the session bus. Started by the desktop entry's command on a
session that sets WAYLAND_DISPLAY and not QT_QPA_PLATFORM, the program runs through XWayland: after
Link to FS its in-flight window stays above another X11 window that is activated after it (read
from the X11 stacking order), its tray item registers with the host, and it says nothing of
Wayland. Where it cannot reach XWayland (DISPLAY unset) it still starts, natively on Wayland, and
says once on standard error, and in its main window, that staying on top needs XWayland.
Skipped, with the reason, on a machine where mutter cannot start."""

import glob
import os
import shutil
import subprocess
import tempfile

import pyatspi

from desktop import check, run, stays, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, Skipped, look_up
from status_notifier import TrayBus

NOTICE = ("Natively on Wayland the in-flight window cannot stay above other windows: that needs XWayland "
          "(start Skyfolio with QT_QPA_PLATFORM=xcb).")
X11_SOCKETS = "/tmp/.X11-unix"
OTHER_TITLE = "another X11 program"


class Mutter:
    """mutter --headless --wayland on the scenario's session bus, with XWayland on the first free
    display, as gnome-shell runs it."""

    def __init__(self, s, bus_address):
        for program in ("mutter", "Xwayland"):
            if not shutil.which(program):
                raise Skipped(f"{program} is not installed (scripts/setup installs it)")
        self.runtime = tempfile.mkdtemp(prefix="skyfolio-wayland-")
        os.chmod(self.runtime, 0o700)
        s.cleanups.append(lambda: shutil.rmtree(self.runtime, ignore_errors=True))
        self.socket = "skyfolio-wayland"
        # XWayland listens in /tmp/.X11-unix, which mutter wants as every X server leaves it: sticky
        # and writable by all.
        os.makedirs(X11_SOCKETS, exist_ok=True)
        if os.stat(X11_SOCKETS).st_mode & 0o1777 != 0o1777:
            os.chmod(X11_SOCKETS, 0o1777)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY")}
        env.update(XDG_RUNTIME_DIR=self.runtime, DBUS_SESSION_BUS_ADDRESS=bus_address)
        self.log_path = os.path.join(s.screens, "mutter.log")
        log = open(self.log_path, "w")
        self.process = subprocess.Popen(["mutter", "--headless", "--wayland", "--virtual-monitor", "1280x800",
                                         f"--wayland-display={self.socket}"],
                                        env=env, stdout=log, stderr=subprocess.STDOUT)
        s.cleanups.append(lambda: self.stop(log))
        display = wait_for("XWayland's display in mutter's log", self._display, timeout=30)
        authority = wait_for("XWayland's authority file",
                             lambda: glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*")))[0]
        self.x11 = {"DISPLAY": display, "XAUTHORITY": authority}
        wait_for("mutter managing XWayland's windows",
                 lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                            env=dict(os.environ, **self.x11), check_status=False), timeout=20)

    def _display(self):
        with open(self.log_path) as f:
            log = f.read()
        if self.process.poll() is not None:
            tail = " / ".join(log.strip().splitlines()[-3:])
            raise Skipped(f"mutter cannot start on this machine (status {self.process.returncode}): {tail}")
        marker = "Using public X11 display "
        return log.split(marker, 1)[1].split(",", 1)[0].strip() if marker in log else None

    def session(self, bus_address, x11):
        """The environment a program of the session starts with, with or without XWayland's display."""
        env = {"WAYLAND_DISPLAY": self.socket, "XDG_RUNTIME_DIR": self.runtime, "XDG_SESSION_TYPE": "wayland",
               "DBUS_SESSION_BUS_ADDRESS": bus_address, "QT_QPA_PLATFORM": None,
               # the test desktop's sound server, whose socket is in its own runtime folder
               "PULSE_SERVER": "unix:" + os.path.join(os.environ["XDG_RUNTIME_DIR"], "pulse", "native")}
        env.update(self.x11 if x11 else {name: None for name in self.x11})
        return env

    def stop(self, log):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        log.close()


def stacking():
    """The managed X11 windows, bottom to top."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in out.split("#", 1)[1].replace(",", " ").split()] if "#" in out else []


def active():
    return int(run("xdotool", "getactivewindow").strip())


with Scenario("17-wayland") as s:
    installation = s.install()
    # The accessibility bus is found now, through the test desktop's X server and session bus.
    pyatspi.Registry.getDesktop(0)
    tray = TrayBus(s, start_host=False)
    mutter = Mutter(s, tray.address)
    tray.start_host(dict(mutter.x11, GDK_BACKEND="x11"))
    # From here on the X11 commands of the scenario speak to XWayland.
    os.environ.update(mutter.x11)
    s.step("session", f"mutter with XWayland on {mutter.x11['DISPLAY']}, a tray host on the session bus")

    other_log = open(os.path.join(s.screens, "xmessage.log"), "w")
    other = subprocess.Popen(["xmessage", "-title", OTHER_TITLE, "-geometry", "500x300+100+100", OTHER_TITLE],
                             stdout=other_log, stderr=subprocess.STDOUT)
    s.cleanups.append(lambda: (other.terminate(), other.wait(5), other_log.close()))
    other_id = wait_for("the other window managed", lambda: [w for w in stacking()
                                                             if OTHER_TITLE in run("xprop", "-id", str(w), "WM_NAME")])[0]

    p = s.launch(installation, extra_env=mutter.session(tray.address, x11=True), log_name="xwayland")
    main = p.mapped_window(MAIN_TITLE, timeout=30)
    wait_for("the main window on the accessibility bus", lambda: p.find("push button", "Elaborates"))
    run("xdotool", "windowactivate", "--sync", str(main.wid))
    s.step("through-xwayland", f"the main window is the X11 window {main.wid:#x}")
    check(not [n for n in p.nodes() if n.role == "label" and n.name == NOTICE],
          "the main window speaks of Wayland while it runs through XWayland")

    look_up(p, "lszh")
    wait_for("the option 'AERODROME CHART'", lambda: p.find("radio button", "AERODROME CHART")).press()
    wait_for("Link to FS enabled", lambda: (b := p.find("push button", "Link to FS")).enabled and b).press()
    flight = p.mapped_window(FLIGHT_TITLE)
    flight_id = flight.wid
    check("_NET_WM_STATE_ABOVE" in flight.net_wm_state(), "the in-flight window does not ask to stay on top")
    item = tray.one_item(p)
    s.step("linked", f"in-flight window {flight_id:#x}, item {item.bus_name}{item.object_path} registered")

    run("xdotool", "windowactivate", "--sync", str(other_id))
    wait_for("the other window active", lambda: active() == other_id)
    order = stacking()
    stays("the in-flight window above the other, which is active",
          lambda: (o := stacking()).index(flight_id) > o.index(other_id) and active() == other_id)
    s.step("above", f"stacking bottom to top {[hex(w) for w in order]}: the in-flight window above the active one")
    p.stop()
    with open(p.log_path) as f:
        log = f.read()
    check(NOTICE not in log, f"the program spoke of Wayland through XWayland: {log!r}")

    native = s.launch(installation, extra_env=mutter.session(tray.address, x11=False), log_name="native")
    wait_for("the main window on the accessibility bus", lambda: native.find("push button", "Elaborates"), timeout=30)
    line = wait_for("the notice in the main window", lambda: native.find("label", NOTICE))
    check(native.window(MAIN_TITLE) is None, "the program runs through XWayland without DISPLAY")
    with open(native.log_path) as f:
        said = f.read().count(NOTICE)
    check(said == 1, f"the notice is on standard error {said} times")
    s.step("natively", f"natively on Wayland: the notice {line.rect} in the main window and once on standard error")
