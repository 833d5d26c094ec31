"""The reading plan by keyboard alone: Tools > Reading Plan..., a plan made over one heading,
today's reading one key away, Ctrl+PageDown walking to its end, and the day marked read in the
reader's note store."""

import os
import sqlite3
import subprocess
import unittest

from desktop import BOOK_TOOL, DesktopTest, wait_for


def read_marks(store):
    if not os.path.exists(store):
        return None
    try:
        with sqlite3.connect(store) as db:
            return [row[0] for row in db.execute("SELECT ID FROM tblPlanRead ORDER BY ID")]
    except sqlite3.Error:
        return None


class ReadingPlanByKeyboard(DesktopTest):
    def test_make_go_walk_and_mark_without_the_mouse(self):
        desk = self.desk
        desk.start_app()
        store = os.path.join(desk.home, ".local/share/orvane/notes.sqlite")
        # Heading II begins at section 35; a plan of its 22 sections over 30 days has the first
        # alone on the first day.
        first_of_ii = subprocess.run(
            [BOOK_TOOL, "show", desk.book, "--id", "35"], capture_output=True, text=True,
            check=True, env=desk.base_env).stdout.partition("\n\n")[0].strip()
        self.assertNotEqual(desk.caption(), first_of_ii)

        desk.key("alt+t", "r")
        desk.wait_active("Reading Plan", "the plan window")
        desk.key("alt+h")
        desk.type("II")
        desk.key("space")
        desk.key("alt+m")
        wait_for("the plan kept", lambda: read_marks(store) == [])

        desk.key("alt+g")
        wait_for("the page of today's reading", lambda: desk.caption() == first_of_ii)
        desk.wait_focus(desk.main.wid, "the main window to be active")

        # The day is one section: the first page turn ends it and asks to mark it read.
        desk.key("ctrl+Next")
        desk.wait_active("Tessaly", "the question at the end of the day's reading")
        desk.key("Return")
        wait_for("the day marked read", lambda: read_marks(store) == [35])
        desk.wait_focus(desk.main.wid, "the main window to be active again")
        self.assertEqual(desk.caption(), first_of_ii)

        # The window is one keystroke away still, and Escape closes it.
        desk.key("alt+t", "r")
        desk.wait_active("Reading Plan", "the plan window again")
        desk.key("Escape")
        desk.wait_gone("Reading Plan", "the plan window to close")


if __name__ == "__main__":
    unittest.main()
