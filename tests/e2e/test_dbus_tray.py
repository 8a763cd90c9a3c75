"""The tray icon on a D-Bus tray (StatusNotifierItem, as KDE Plasma, GNOME with AppIndicator, XFCE and
waybar show it), in a session bus of its own with a watcher and a host: once a D-Bus host is
registered Qt stops using the XEmbed tray, and the other scenarios keep theirs. The item is
registered once while the in-flight window is loaded and gone after each command that ends it; its
tip, Activate and ContextMenu act as on the XEmbed icon; its menu, exported over
com.canonical.dbusmenu, has the four commands and each does what it does from the XEmbed menu;
minimising hides the window since a tray host exists."""

import dbus

from desktop import check, run, stays, tray_icons, wait_for
from skyfolio_e2e import FLIGHT_TITLE, MAIN_TITLE, Scenario, choose_chart, look_up
from status_notifier import PROPERTIES, TrayBus

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
TIP = "Key right for menu"
COMMANDS = ["_New Airport", "_Another Procedure", "_Restore", "_Exit"]


def menu_of(tray, item):
    """The item's menu object and its top-level entries as (id, label, type)."""
    path = item.Get(ITEM, "Menu", dbus_interface=PROPERTIES)
    menu = tray.bus.get_object(item.bus_name, path)
    _, (_, _, children) = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
    entries = [(int(child[0]), str(child[1].get("label", "")), str(child[1].get("type", "standard")))
               for child in children]
    return menu, entries


def click(tray, item, label):
    menu, entries = menu_of(tray, item)
    ids = [entry_id for entry_id, text, _ in entries if text == label]
    check(len(ids) == 1, f"the menu has no one entry {label!r}: {entries}")
    # Exit waits in its question box: the call is not waited for.
    menu.Event(ids[0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0), dbus_interface=MENU,
               signature="isvu", ignore_reply=True)


def linked(s, p, tray, title):
    """After Link to FS: the in-flight window shown and its one item registered."""
    flight = p.mapped_window(FLIGHT_TITLE)
    s.wait_painted(flight)
    item = tray.one_item(p)
    check(tray_icons() == [], f"the icon is in the XEmbed tray as well: {tray_icons()}")
    s.step(title, f"in-flight window shown, one item registered: {tray.items(p.pid)}")
    return flight, item


with Scenario("8-dbus-tray") as s:
    tray = TrayBus(s)
    p = s.start(extra_env={"DBUS_SESSION_BUS_ADDRESS": tray.address})
    look_up(p, "lszh")
    choose_chart(p, "AERODROME CHART").press()
    flight, item = linked(s, p, tray, "linked")

    tip = item.Get(ITEM, "ToolTip", dbus_interface=PROPERTIES)
    _, entries = menu_of(tray, item)
    s.step("item", f"tool tip {tip!r}; menu {entries}")
    check(str(tip[2]) == TIP, f"the tool tip reads {tip!r}")
    check([label for _, label, kind in entries if kind != "separator"] == COMMANDS,
          f"the menu's commands are {entries}")
    check([kind for _, _, kind in entries] == ["standard", "standard", "standard", "separator", "standard"],
          f"the menu's entries are {entries}")

    item.ContextMenu(0, 0, dbus_interface=ITEM)
    stays("the window as it was after ContextMenu", lambda: flight.mapped() and flight.wm_state() == "Normal")
    run("xdotool", "windowminimize", str(flight.wid))
    wait_for("the minimised window hidden", lambda: not flight.mapped())
    check(len(tray.items(p.pid)) == 1, "minimising changed the registered items")
    s.step("minimised", f"minimise hid the window (WM_STATE {flight.wm_state()}); the item stays")
    item.Activate(0, 0, dbus_interface=ITEM)
    stays("the window hidden after Activate", lambda: not flight.mapped())
    item.ContextMenu(0, 0, dbus_interface=ITEM)
    stays("the window hidden after ContextMenu", lambda: not flight.mapped())
    s.step("activate-hidden", "Activate and ContextMenu left the hidden window hidden")

    click(tray, item, "_Restore")
    wait_for("the restored window", flight.mapped)
    s.wait_painted(flight)
    check("_NET_WM_STATE_ABOVE" in flight.net_wm_state(), "the restored window does not stay on top")
    run("xdotool", "windowactivate", "--sync", str(p.window(FLIGHT_TITLE).wid))
    item.Activate(0, 0, dbus_interface=ITEM)
    stays("the window shown and active after Activate",
          lambda: flight.mapped() and run("xdotool", "getactivewindow").strip() == str(flight.wid))
    s.step("restored", "Restore from the menu showed the window; Activate kept it shown in the foreground")

    click(tray, item, "_Another Procedure")
    s.wait_painted(p.mapped_window(MAIN_TITLE))
    tray.no_item(p)
    name = p.find("label", description="Airport name").text
    code = p.find("text", description="Icao Code Airport").entry_text()
    check((code, name) == ("LSZH", "ZÜRICH"), f"the main window came back with {code!r} {name!r}")
    check(p.window(FLIGHT_TITLE) is None, "the in-flight window is still there after Another Procedure")
    s.step("another-procedure", f"Another Procedure: the main window is back with {code} {name}, no item")

    p.find("push button", "Link to FS").press()
    flight, item = linked(s, p, tray, "linked-again")
    click(tray, item, "_New Airport")
    s.wait_painted(p.mapped_window(MAIN_TITLE))
    tray.no_item(p)
    nodes = wait_for("the Return layout", lambda: (n := p.nodes()) and not any(x.name == "MANAGEMENT" for x in n) and n)
    entry = p.find("text", description="Icao Code Airport", nodes=nodes)
    check(entry.entry_text() == "" and entry.enabled, "the entry box is not empty and enabled after New Airport")
    check(p.window(FLIGHT_TITLE) is None, "the in-flight window is still there after New Airport")
    s.step("new-airport", "New Airport: the main window in the Return layout, no item")

    look_up(p, "lirf")
    choose_chart(p, "AERODROME CHART").press()
    flight, item = linked(s, p, tray, "linked-third")
    click(tray, item, "_Exit")
    title, texts, buttons = p.alert()
    check((title, texts) == ("EXIT", ["ARE YOU SURE ?"]), f"the question box: {title!r} {texts}")
    buttons["Yes"].press()
    status = p.ended()
    check(status == 0, f"the program ended with status {status}")
    tray.no_item(p)
    s.step("exited", "Exit, Yes: the process ended with status 0 and its item is gone")
