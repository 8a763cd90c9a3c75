"""A session bus of a scenario's own with a StatusNotifier watcher and host on it (a D-Bus tray, as
KDE Plasma, GNOME with AppIndicator, XFCE and waybar have), and the program's items registered there.
The program on that bus still joins the test desktop's accessibility bus, so it is driven as in any
other scenario."""

import os
import shutil
import signal
import subprocess
import tempfile

import dbus

from desktop import check, run, stays, wait_for

WATCHER = "org.kde.StatusNotifierWatcher"
PROPERTIES = "org.freedesktop.DBus.Properties"

# A session bus that starts no service on demand: a program that asks it for the accessibility bus
# must not start a second one over the test desktop's socket.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


# Answers for org.a11y.Bus on the private bus with the test desktop's accessibility bus, so that the
# program joins the bus the test reads (Qt asks its session bus for it).
A11Y_FORWARDER = """
import sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib

class Bus(dbus.service.Object):
    @dbus.service.method("org.a11y.Bus", out_signature="s")
    def GetAddress(self):
        return sys.argv[1]

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
name = dbus.service.BusName("org.a11y.Bus", dbus.SessionBus())
Bus(dbus.SessionBus(), "/org/a11y/bus")
GLib.MainLoop().run()
"""


class TrayBus:
    """A private session bus with status-notifier-watcher and gtk-sni-tray-standalone on it. A
    scenario that needs something else on the bus before the tray host (a compositor whose X server
    the host shows on) passes start_host=False and calls start_host itself."""

    def __init__(self, s, start_host=True):
        folder = tempfile.mkdtemp(prefix="skyfolio-sni-")
        s.cleanups.append(lambda: shutil.rmtree(folder, ignore_errors=True))
        config = os.path.join(folder, "bus.conf")
        with open(config, "w") as f:
            f.write(BUS_CONFIG.format(folder=folder))
        address, pid = run("dbus-daemon", f"--config-file={config}", "--fork", "--print-address=1",
                           "--print-pid=1").split()
        s.cleanups.append(lambda: os.kill(int(pid), signal.SIGTERM))
        self.address = address
        self.bus = dbus.bus.BusConnection(address)
        s.cleanups.append(self.bus.close)
        self.scenario = s
        a11y = run("dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                   "org.a11y.Bus.GetAddress").strip()
        self._start(["/usr/bin/python3", "-c", A11Y_FORWARDER, a11y], "org.a11y.Bus")
        if start_host:
            self.start_host()

    def _start(self, command, owned=None, extra_env=None):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address, NO_AT_BRIDGE="1", **(extra_env or {}))
        log = open(os.path.join(self.scenario.screens, f"{os.path.basename(command[0])}.log"), "w")
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        self.scenario.cleanups.append(lambda p=process, f=log: (p.terminate(), p.wait(5), f.close()))
        if owned:
            wait_for(f"{owned} on the bus", lambda: self.bus.name_has_owner(owned))

    def start_host(self, extra_env=None):
        """The watcher and the host, the host with extra_env (its display)."""
        self._start(["status-notifier-watcher"], WATCHER)
        self._start(["gtk-sni-tray-standalone"], extra_env=extra_env)
        wait_for("a tray host registered", lambda: self.watcher("IsStatusNotifierHostRegistered"))

    def watcher(self, name):
        return self.bus.get_object(WATCHER, "/StatusNotifierWatcher").Get(WATCHER, name, dbus_interface=PROPERTIES)

    def items(self, pid):
        """The registered items of the process `pid`: (bus name, object path) of each."""
        found = []
        for entry in self.watcher("RegisteredStatusNotifierItems"):
            name, slash, path = str(entry).partition("/")
            path = slash + path if slash else "/StatusNotifierItem"
            try:
                owner = self.bus.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                               "GetConnectionUnixProcessID", "s", (name,))
            except dbus.DBusException:
                continue
            if owner == pid:
                found.append((name, path))
        return found

    def one_item(self, p):
        """The program's one registered item: it stays the only one."""
        items = wait_for("the program's item registered", lambda: self.items(p.pid))
        check(len(items) == 1, f"the program registered {len(items)} items: {items}")
        stays("exactly one item of the program registered", lambda: self.items(p.pid) == items, duration=1.0)
        return self.bus.get_object(*items[0])

    def no_item(self, p):
        wait_for("the program's item gone from the watcher", lambda: not self.items(p.pid))
