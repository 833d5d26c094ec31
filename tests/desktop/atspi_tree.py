"""Prints, as JSON, what a screen reader finds of one program over the accessibility bus: every
object of its windows with role, name, value, description, states and place on the screen.

Run by the desktop suite with Debian's python3 (where the bindings live), inside the test's own
display and session bus: atspi_tree.py APPLICATION-NAME. With --enable instead, it starts the
accessibility bus and says a screen reader is running, as Orca does when it starts."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# A page of a long list holds thousands of items; a reader meets them through the list.
MAX_CHILDREN = 200


def text_of(obj):
    text = obj.get_text_iface()
    return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text)) if text else ""


def value_of(obj, role):
    """What the control holds, as a reader hears it after its name: what is typed in an entry (a
    drop-down box's too), a number. (A closed drop-down box shows one of its list's rows, which
    is not told apart on the bus: the test compares its name with each of them.)"""
    try:
        if role == "combo box":
            for i in range(obj.get_child_count()):
                child = obj.get_child_at_index(i)
                if child is not None and child.get_role_name() == "text":
                    return text_of(child)
            return ""
        if role in ("text", "entry", "password text"):
            return text_of(obj)
        value = obj.get_value_iface()
        if value:
            return "%g" % Atspi.Value.get_current_value(value)
    except Exception:  # an object gone meanwhile holds nothing
        pass
    return ""


def node(obj, path):
    states = obj.get_state_set()
    role = obj.get_role_name()
    try:
        box = obj.get_extents(Atspi.CoordType.SCREEN)
        extents = [box.x, box.y, box.width, box.height]
    except Exception:  # an object without the component interface has no place
        extents = None
    return {
        "path": path,
        "role": role,
        "name": obj.get_name() or "",
        "value": value_of(obj, role),
        "description": obj.get_description() or "",
        "states": sorted(Atspi.StateType(s).value_nick for s in states.get_states()),
        "extents": extents,
    }


def walk(obj, path, out):
    out.append(node(obj, path))
    count = min(obj.get_child_count(), MAX_CHILDREN)
    for i in range(count):
        child = obj.get_child_at_index(i)
        if child is not None:
            walk(child, path + [i], out)


def enable():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    # Asking for the address starts the bus; the program looks for it only when it starts itself.
    address = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    print(json.dumps({"address": address.unpack()[0]}))


def main():
    if sys.argv[1] == "--enable":
        enable()
        return
    wanted = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    apps = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == wanted:
            apps.append(app)
    if len(apps) != 1:
        names = [desktop.get_child_at_index(i).get_name()
                 for i in range(desktop.get_child_count())]
        print(json.dumps({"error": "%d applications named %r on the bus: %r"
                          % (len(apps), wanted, names)}))
        return
    out = []
    walk(apps[0], [], out)
    print(json.dumps({"objects": out}))


if __name__ == "__main__":
    main()
