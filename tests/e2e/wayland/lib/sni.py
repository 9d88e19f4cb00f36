"""The notification icon over D-Bus, as a StatusNotifierItem host sees it, on the session bus.

    sni.py host         a host is registered with org.kde.StatusNotifierWatcher
    sni.py item         prints the clock's registered item ("service object-path"); fails if
                        there is none or more than one
    sni.py menu         asks the icon's exported menu (com.canonical.dbusmenu) to get ready to show,
                        as a host does, and prints its items one a line, indented two spaces a
                        level, a checked item followed by " [x]", an unchecked checkable one by " [ ]"
    sni.py click LABEL  chooses the item with this label in the exported menu
    sni.py activate     the host's activation of the icon (its left click)

Exit status 0 when it worked; otherwise 1 with the reason on stderr.
"""
import sys

import dbus

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"


def die(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def watcher(bus):
    return bus.get_object(WATCHER, "/StatusNotifierWatcher")


def item(bus):
    items = [str(i) for i in watcher(bus).Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPERTIES)]
    if len(items) != 1:
        die(f"{len(items)} registered items: {items}")
    # An item is registered by its service name, or as "service/path".
    service, _, path = items[0].partition("/")
    return service, "/" + path if path else "/StatusNotifierItem"


def menu(bus):
    service, path = item(bus)
    menu_path = bus.get_object(service, path).Get(ITEM, "Menu", dbus_interface=PROPERTIES)
    if str(menu_path) in ("", "/", "/NO_DBUSMENU"):
        die(f"the icon exports no menu ({menu_path})")
    dbus_menu = dbus.Interface(bus.get_object(service, menu_path), MENU)
    dbus_menu.AboutToShow(0)
    _, layout = dbus_menu.GetLayout(0, -1, dbus.Array([], signature="s"))
    return dbus_menu, layout


def walk(layout, depth=0):
    for child in layout[2]:
        node_id, props, _ = child
        if props.get("visible", True) and props.get("type", "standard") != "separator":
            yield depth, int(node_id), props
            yield from walk(child, depth + 1)


def line(depth, props):
    text = "  " * depth + str(props.get("label", "")).replace("_", "")
    if props.get("toggle-type", "") in ("checkmark", "radio"):
        text += " [x]" if int(props.get("toggle-state", 0)) == 1 else " [ ]"
    return text


def main(argv):
    bus = dbus.SessionBus()
    if argv[1:] == ["host"]:
        try:
            if not watcher(bus).Get(WATCHER, "IsStatusNotifierHostRegistered", dbus_interface=PROPERTIES):
                die("no host registered")
        except dbus.DBusException as e:
            die(f"no watcher: {e.get_dbus_name()}")
    elif argv[1:] == ["item"]:
        print(*item(bus))
    elif argv[1:] == ["menu"]:
        _, layout = menu(bus)
        for depth, _, props in walk(layout):
            print(line(depth, props))
    elif len(argv) == 3 and argv[1] == "click":
        dbus_menu, layout = menu(bus)
        ids = [node_id for _, node_id, props in walk(layout) if str(props.get("label", "")).replace("_", "") == argv[2]]
        if len(ids) != 1:
            die(f"{len(ids)} items labelled {argv[2]!r}")
        dbus_menu.Event(ids[0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
    elif argv[1:] == ["activate"]:
        service, path = item(bus)
        bus.get_object(service, path).Activate(0, 0, dbus_interface=ITEM)
    else:
        die(__doc__)


if __name__ == "__main__":
    main(sys.argv)
