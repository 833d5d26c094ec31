"""What a screen reader finds over the real accessibility bus (AT-SPI, what Orca reads): the names
of the reading window's controls and of the windows a reader opens most, every control reached
by the keyboard with its focus to be seen, and every control inside its window at 1.5 and 2
times the scale."""

import contextlib
import os
import re
import unittest

from desktop import DesktopTest, OUT_ROOT, on_own_desktop, wait_for

APP = "Tessaly"

# name: keys that open it, its title
WINDOWS = {
    "Options": (["alt+t", "o"], "Options"),
    "GotoPage": (["alt+t", "g"], "Go to page..."),
    "Query": (["alt+q"], "Query to view only certain paragraphs"),
    # "&Find Your Note..." and "&Feast Preparation Wizard..." share their letter.
    "FindYourNote": (["alt+t", "Down", "Return"], "Search Notes"),
}
# Windows whose names are checked, beside those above: the wizard, its feast names and counts.
NAMED_ONLY = {
    "FeastWizard": (["alt+t", "Down", "Down", "Down", "Return"],
                    "19-Day Feast Preparation Wizard"),
}


class Tree:
    """One walk of the program's objects on the bus."""

    def __init__(self, desk):
        self.objects = desk.accessibility(APP)["objects"]

    def window(self, title):
        """The objects of the top-level window of that title, the window first."""
        tops = [o for o in self.objects if len(o["path"]) == 1 and o["name"] == title]
        if len(tops) != 1:
            raise AssertionError("%d windows named %r on the bus" % (len(tops), title))
        index = tops[0]["path"][0]
        return [o for o in self.objects if o["path"][:1] == [index]]


def showing(objects):
    return [o for o in objects if "showing" in o["states"]]


def controls(objects):
    """What a reader can move to: focusable and shown. The list of a closed drop-down box and
    its rows are reported as shown too; they are reached through their box."""
    boxes = [o["path"] for o in objects if o["role"] == "combo box"]
    return [o for o in showing(objects) if "focusable" in o["states"]
            and not (o["role"] in ("list", "list item")
                     and any(o["path"][:len(b)] == b for b in boxes))]


def focused(objects):
    """The controls that have the focus, outermost first: an editable drop-down box and the
    entry in it have it together."""
    return [o for o in controls(objects) if "focused" in o["states"]]


def describe(o):
    return "%s %r" % (o["role"], o["name"])


@contextlib.contextmanager
def opened(desk, keys, title):
    """The window opened by keys, active; closed afterwards whatever happened meanwhile."""
    desk.key(*keys)
    window = desk.wait_active(re.escape(title))
    try:
        yield window
    finally:
        if desk.find(re.escape(title)):
            desk.key("alt+F4")
            desk.wait_gone(re.escape(title))
        desk.click(*desk.page_point())
        desk.wait_focus(desk.main.wid, "the main window to be active")


def grown(box, by, limit):
    x, y, w, h = box
    left, top = max(0, x - by), max(0, y - by)
    return (min(w + 2 * by, limit[0] - left), min(h + 2 * by, limit[1] - top), left, top)


class Names(unittest.TestCase):
    """Every control of the reading window and of the four windows has a name, the reading
    controls the ones that say where the reader is; at 1.5 and 2 times the scale every control
    also lies inside its window, and the window on the screen."""

    CASES = [((1600, 1000), "1"), ((2400, 1500), "1.5"), ((3200, 2000), "2")]

    def test_every_control_is_named_and_inside_its_window(self):
        for screen, scale in self.CASES:
            with self.subTest(scale=scale):
                out = os.path.join(OUT_ROOT, self.id(), "scale-" + scale)
                on_own_desktop(out, screen, self.check, app_env={"QT_SCALE_FACTOR": scale},
                               bus=True)
        top = os.path.join(OUT_ROOT, self.id())
        if os.path.isdir(top) and not os.listdir(top):
            os.rmdir(top)

    def check(self, desk):
        main = desk.start_app()
        caption = desk.caption()
        objects = Tree(desk).window(caption)
        self.check_window(desk, main, objects)
        names = {(o["role"], o["name"]) for o in controls(objects)}
        for expected in [("text", "Book page"), ("text", "Note on section 1"),
                         ("scroll bar", "Page"), ("push button", "First section"),
                         ("push button", "Previous section"), ("push button", "Next section"),
                         ("push button", "Last section")]:
            self.assertIn(expected, names)
        page = [o for o in objects if o["name"] == "Book page"][0]
        self.assertTrue(caption.endswith(page["description"]), page["description"])

        # Where the bus places the button is where a click finds it: the note pane then names
        # the section the page begins with.
        button = [o for o in objects if o["name"] == "Next section"][0]
        unit = self.unit(desk, main, objects)
        x, y, w, h = (round(v * unit) for v in button["extents"])
        desk.click(x + w // 2, y + h // 2)
        wait_for("the next page", lambda: desk.caption() != caption)

        def note_name():
            found = [o["name"] for o in Tree(desk).objects if o["role"] == "text"
                     and o["name"].startswith("Note on section ")]
            return found[0] if found and found[0] != "Note on section 1" else None
        section = wait_for("the note pane to name its section", note_name)[len("Note on section "):]
        self.assertEqual(desk.section_text(int(section))[0], desk.caption())

        for name, (keys, title) in {**WINDOWS, **NAMED_ONLY}.items():
            with self.subTest(window=name), opened(desk, keys, title) as window:
                self.check_window(desk, window, Tree(desk).window(title))

    @staticmethod
    def unit(desk, window, objects):
        """Screen pixels per unit of the bus's places: Qt gives them in the layout's pixels, not
        the screen's, when it scales."""
        width = objects[0]["extents"][2]
        for unit in (1, desk.scale):
            if abs(width * unit - window.width) <= 2 * unit:
                return unit
        raise AssertionError("the window is %d pixels wide, %d on the bus, at scale %s"
                             % (window.width, width, desk.scale))

    def check_window(self, desk, window, objects):
        unnamed = [o for o in controls(objects) if not o["name"].strip()]
        self.assertEqual(unnamed, [], "controls without a name in %r" % objects[0]["name"])
        # A name that is only the value held ("4", "AND") says nothing of what it is for; a
        # drop-down box holds one of its list's rows.
        boxes = [o["path"] for o in objects if o["role"] == "combo box"]

        def values(o):
            rows = [r["name"].strip() for r in objects if r["role"] == "list item"
                    and r["path"][:len(o["path"])] == o["path"]] if o["role"] == "combo box" else []
            return set(rows + [o["value"].strip()]) - {""}
        by_value = [describe(o) for o in controls(objects) if o["name"].strip() in values(o)]
        self.assertEqual(by_value, [], "controls named by their value in %r" % objects[0]["name"])
        # The list a drop-down box drops is named too.
        lists = [o for o in objects if o["role"] == "list" and not o["name"].strip()
                 and any(o["path"][:len(b)] == b for b in boxes)]
        self.assertEqual(lists, [], "drop-down lists without a name in %r" % objects[0]["name"])
        self.assertNotIn(objects[0]["role"], ("filler", "panel"),
                         "%r is not heard as a window" % objects[0]["name"])

        unit = self.unit(desk, window, objects)
        wx, wy, ww, wh = objects[0]["extents"]
        screen_w, screen_h = desk.screen[0] / unit, desk.screen[1] / unit
        self.assertTrue(wx >= 0 and wy >= 0 and wx + ww <= screen_w and wy + wh <= screen_h,
                        "%r at %r is off the screen" % (objects[0]["name"], objects[0]["extents"]))
        outside = []
        for o in controls(objects):
            x, y, w, h = o["extents"]
            if x < wx - 1 or y < wy - 1 or x + w > wx + ww + 1 or y + h > wy + wh + 1:
                outside.append("%s at %r" % (describe(o), o["extents"]))
        self.assertEqual(outside, [], "outside %r at %r" % (objects[0]["name"],
                                                             objects[0]["extents"]))


class KeyboardAndFocus(DesktopTest):
    """Tab reaches every control of each window (a group of option buttons as one stop, its
    other buttons by the arrow keys), and the focused control looks otherwise than when it is
    not focused."""

    bus = True

    def test_tab_reaches_every_control_and_the_focus_shows(self):
        desk = self.desk
        desk.start_app()
        self.walk(desk, desk.caption())
        for name, (keys, title) in WINDOWS.items():
            with self.subTest(window=name), opened(desk, keys, title):
                self.walk(desk, title)

    @staticmethod
    def focus_in(desk, title):
        return focused(Tree(desk).window(title))

    def moved_from(self, desk, title, path):
        """The focused controls once the focus has left path."""
        def check():
            found = self.focus_in(desk, title)
            return found if found and tuple(found[0]["path"]) != path else None
        return wait_for("the focus to move on", check, timeout=5)

    def walk(self, desk, title):
        objects = Tree(desk).window(title)
        expected = {tuple(o["path"]): o for o in controls(objects)}
        current = wait_for("a focused control in %r" % title, lambda: self.focus_in(desk, title))
        start = tuple(current[0]["path"])

        def look(o):
            return desk.capture(crop=grown(o["extents"], 3, desk.screen))

        def shows_focus(o, unfocused):
            # A caret blinks: the focus may show in only some looks of a second.
            return any(look(o) != unfocused for _ in range(5))

        # How each control looks while another one has the focus.
        unfocused = {p: look(o) for p, o in expected.items() if p != start}
        reached = {}
        unseen = []
        for _ in range(3 * len(expected) + 3):
            stop = current[0]
            path = tuple(stop["path"])
            reached.update((tuple(o["path"]), o) for o in current)
            if path in unfocused and not shows_focus(stop, unfocused[path]):
                unseen.append(describe(stop))
            if stop["role"] == "radio button":
                # The other buttons of a group are reached with the arrow keys.
                for key in ("Down", "Up"):
                    desk.key(key)
                    desk.settle()
                    reached.update((tuple(o["path"]), o) for o in self.focus_in(desk, title))
            if path == start:
                looks_focused = [look(stop) for _ in range(5)]
            left = tuple(self.focus_in(desk, title)[0]["path"])
            desk.key("Tab")
            current = self.moved_from(desk, title, left)
            if path == start:
                # The first stop is seen without the focus only now.
                without = look(stop)
                if all(seen == without for seen in looks_focused):
                    unseen.append(describe(stop))
            if tuple(current[0]["path"]) == start:
                break

        missed = [describe(o) for p, o in expected.items() if p not in reached]
        self.assertEqual(missed, [], "not reached by the keyboard in %r" % title)
        self.assertEqual(unseen, [], "focus not to be seen in %r" % title)


if __name__ == "__main__":
    unittest.main()
