"""The All Matches window under real keys: Ctrl+Shift+F opens it on the find box's text, the
arrows move in it and Enter goes to the hit while the list stays open."""

import sqlite3
import subprocess
import unittest

from desktop import BOOK_TOOL, DesktopTest, holds, wait_for


class AllMatchesByKeyboard(DesktopTest):
    def hits(self, text):
        """(ID, offset) of every hit of text in the book, in reading order, letter case ignored."""
        found = []
        with sqlite3.connect("file:%s?mode=ro" % self.desk.book, uri=True) as db:
            for section, body in db.execute("SELECT ID, body FROM tblMain ORDER BY ID"):
                body = (body or "").lower()
                at = body.find(text)
                while at >= 0:
                    found.append((section, at))
                    at = body.find(text, at + len(text))
        return found

    def caption_of(self, section):
        out = subprocess.run([BOOK_TOOL, "show", self.desk.book, "--id", str(section)],
                             capture_output=True, text=True, check=True,
                             env=self.desk.base_env).stdout
        return out.partition("\n")[0].strip()

    def test_ctrl_shift_f_arrows_and_enter(self):
        desk = self.desk
        desk.start_app()
        start = desk.caption()
        hits = self.hits("wisdom")
        self.assertGreater(len(hits), 5)
        # Fifth in the list: down five, up one.
        target = hits[4][0]
        expected = self.caption_of(target)
        self.assertNotEqual(expected, start)

        desk.type("wisdom")  # the find box has the focus at start-up
        desk.key("ctrl+shift+f")
        matches = desk.wait_active("All Matches", "the All Matches window")
        desk.key("Down", "Down", "Down", "Down", "Down", "Up", "Return")
        wait_for("the page of the hit", lambda: desk.caption() == expected)
        # The list stays open and keeps the keys for the next hit.
        self.assertTrue(holds(lambda: desk.active() == matches.wid, 0.6),
                        "the All Matches window did not stay active")
        desk.key("Escape")
        desk.wait_gone("All Matches", "the All Matches window to close")
        self.assertEqual(desk.caption(), expected)
        self.assertIsNone(desk.app.poll(), "the program ended")


if __name__ == "__main__":
    unittest.main()
