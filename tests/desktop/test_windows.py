"""Every window that a menu opens, by mouse and by keyboard, straight after start-up and after a
click into the page: it opens, stays open, and goes only when the reader moves on."""

import sys
import unittest

from desktop import ROUNDS, DesktopTest, holds, wait_for

# What moving on means for a window: the About box and the options close as soon as the reader
# activates another window of the program; every other window stays until it is closed.
CLICK_AWAY = "click into the page"
CLOSE_BOX = "close it"

# name: (menu on the bar, entry in it (separators not counted), entries the menu shows,
#        keys that open it, window title, how the reader moves on)
WINDOWS = {
    "TemporaryWindow": (2, 0, 20, ["alt+v", "t"], "Temporary Window", CLOSE_BOX),
    "HeadersIndex": (2, 1, 20, ["alt+v", "h"], "All [Hh]eaders.*", CLOSE_BOX),
    "Options": (3, 0, 5, ["alt+t", "o"], "Options", CLICK_AWAY),
    # "&Find Your Note..." and "&Feast Preparation Wizard..." share their letter.
    "FindYourNote": (3, 1, 5, ["alt+t", "Down", "Return"], "Search Notes", CLOSE_BOX),
    "GotoPage": (3, 2, 5, ["alt+t", "g"], r"Go to page\.\.\.", CLOSE_BOX),
    "FeastWizard": (3, 3, 5, ["alt+t", "Down", "Down", "Down", "Return"],
                    "19-Day Feast Preparation Wizard", CLOSE_BOX),
    "ReadingPlan": (3, 4, 5, ["alt+t", "r"], "Reading Plan", CLOSE_BOX),
    "AddBookmark": (4, 0, 3, ["alt+b", "a"], "Add BookMark to Section: .*", CLOSE_BOX),
    "EditBookmarks": (4, 1, 3, ["alt+b", "e"], "Bookmarks", CLOSE_BOX),
    "About": (5, 0, 1, ["alt+h", "a"], r"About\.\.\.", CLICK_AWAY),
}


class WindowFromMenu:
    """The rounds, for one window of the table; mixed into a test case per window."""

    window = None
    # One bookmark, so that the bookmark window has something to edit.
    settings = {"BookMarkText0": "Wisdom", "BookMarkSection0": "I", "BookMarkPage0": "1",
                "BookMarkID0": "2"}

    def open(self, by_mouse):
        menu, entry, entries, keys, _, _ = WINDOWS[self.window]
        desk = self.desk
        if by_mouse:
            popup = desk.open_menu_by_mouse(menu)
            desk.click_menu_item(popup, entry, entries)
        else:
            desk.key(*keys)

    def shown(self):
        found = self.desk.find(WINDOWS[self.window][4])
        return found[0] if len(found) == 1 else None

    def rounds(self, by_mouse):
        desk = self.desk
        desk.start_app()
        if by_mouse:
            desk.calibrate_menus()
        for n in range(1, ROUNDS + 1):
            try:
                self.round(n, by_mouse)
            except AssertionError as e:
                raise AssertionError("round %d of %d: %s" % (n, ROUNDS, e)) from e
        self.assertIsNone(desk.app.poll(), "the program ended")

    def round(self, n, by_mouse):
        desk = self.desk
        # The first round comes straight after start-up, the others after a click into the page
        # (which also closes a window that goes when another one is active).
        if n > 1:
            desk.click(*desk.page_point())
            desk.wait_focus(desk.main.wid, "the main window to be active")
        self.open(by_mouse)
        window = wait_for("the window to open", self.shown)
        wait_for("the window to be active", lambda: desk.active() == window.wid)
        self.assertTrue(holds(lambda: self.shown() is not None, 0.6), "the window closed by itself")
        if WINDOWS[self.window][5] == CLICK_AWAY:
            desk.click(*desk.page_point())
        else:
            desk.key("alt+F4")
        # At once, as the reader sees it; not after some later event happens to close it.
        wait_for("the window to go once the reader moved on", lambda: not self.shown(), timeout=8)

    def test_by_mouse(self):
        self.rounds(by_mouse=True)

    def test_by_keyboard(self):
        self.rounds(by_mouse=False)


def _window_class(name):
    return type(name, (WindowFromMenu, DesktopTest), {"window": name, "__module__": __name__})


for _name in WINDOWS:
    setattr(sys.modules[__name__], _name, _window_class(_name))

if __name__ == "__main__":
    unittest.main()
