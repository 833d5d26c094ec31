"""What a dock ties to the menu entry: every window of the program carries the class that the
installed desktop entry names as StartupWMClass."""

import os
import re
import unittest

from desktop import DesktopTest, wait_for

ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                     "io.github.tessaly.Tessaly.desktop")


def entry_key(key):
    with open(ENTRY, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.rstrip("\n").partition("=")
            if name == key:
                return value
    return None


class WindowClass(DesktopTest):
    def window_class(self, wid):
        answer = self.desk.x("xprop", "-id", wid, "WM_CLASS", check=True)
        m = re.search(r'=\s*"([^"]*)",\s*"([^"]*)"', answer)
        self.assertIsNotNone(m, answer)
        return m.group(1), m.group(2)

    def test_the_windows_class_is_the_entrys(self):
        wm_class = entry_key("StartupWMClass")
        self.assertTrue(wm_class, "the desktop entry names no StartupWMClass")
        desk = self.desk
        main = desk.start_app()
        self.assertEqual(self.window_class(main.wid)[1], wm_class)
        # A window of its own, as the dock sees it beside the main one.
        desk.key("alt+h", "a")
        about = wait_for("the About box", lambda: desk.find(r"About\.\.\."))[0]
        self.assertEqual(self.window_class(about.wid)[1], wm_class)


if __name__ == "__main__":
    unittest.main()
