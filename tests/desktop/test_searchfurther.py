"""The scope, the word list and the query's NEAR under real keys: View > Search Scope keeps All
Matches to a heading, View > Word List opens All Matches on a word, and the query window takes
NEAR from its connector list."""

import sqlite3
import subprocess
import unittest

from desktop import BOOK_TOOL, DesktopTest, wait_for


class SearchFurtherByKeyboard(DesktopTest):
    def rows(self):
        with sqlite3.connect("file:%s?mode=ro" % self.desk.book, uri=True) as db:
            return list(db.execute("SELECT ID, roman, body FROM tblMain ORDER BY ID"))

    def caption_of(self, section):
        out = subprocess.run([BOOK_TOOL, "show", self.desk.book, "--id", str(section)],
                             capture_output=True, text=True, check=True,
                             env=self.desk.base_env).stdout
        return out.partition("\n")[0].strip()

    def first_under(self, heading, word):
        """The first section under the heading whose text holds the word."""
        current = None
        for section, roman, body in self.rows():
            if roman and roman.strip():
                current = roman.strip()
            if current == heading and word in (body or "").lower():
                return section
        return None

    def test_scope_to_a_heading(self):
        desk = self.desk
        desk.start_app()
        target = self.first_under("II", "wisdom")
        self.assertIsNotNone(target)
        expected = self.caption_of(target)

        # The headings are Tessaly, I, II, ...: Home, Down twice, Space ticks II; Enter is OK.
        desk.key("alt+v", "p")
        desk.wait_active("Search Scope", "the Search Scope window")
        desk.key("Home", "Down", "Down", "space", "Return")
        desk.wait_gone("Search Scope", "the Search Scope window to close")
        desk.wait_focus(desk.main.wid, "the main window to be active")

        desk.type("wisdom")
        desk.key("ctrl+shift+f")
        desk.wait_active("All Matches", "the All Matches window")
        desk.key("Return")
        wait_for("the page of the first hit under II", lambda: desk.caption() == expected)
        self.assertIsNone(desk.app.poll(), "the program ended")

    def test_word_list_to_all_matches(self):
        desk = self.desk
        desk.start_app()
        first = None
        for section, _, body in self.rows():
            if "wisdom" in (body or "").lower():
                first = section
                break
        expected = self.caption_of(first)
        desk.key("alt+v", "l")
        desk.wait_active("Word List", "the Word List window")
        # The filter has the focus: the one word beginning so, Enter lists its matches.
        desk.type("wisdo")
        desk.key("Return")
        desk.wait_active("All Matches", "the All Matches window")
        desk.key("Return")
        wait_for("the page of the first wisdom", lambda: desk.caption() == expected)
        self.assertIsNone(desk.app.poll(), "the program ended")

    def test_query_near_by_keyboard(self):
        desk = self.desk
        desk.start_app()
        desk.key("alt+q")
        desk.wait_active("Query to view only certain paragraphs", "the query window")
        # Term 0, Tab to its connector: Down three times is NEAR; Tab to term 1; Enter is OK.
        desk.type("wisdom")
        desk.key("Tab", "Down", "Down", "Down", "Tab")
        desk.type("understanding")
        desk.key("Return")
        out = subprocess.run([BOOK_TOOL, "query", self.desk.book, "wisdom", "NEAR",
                              "understanding"], capture_output=True, text=True, check=True,
                             env=self.desk.base_env).stdout
        count = int(out.strip().splitlines()[-1].split()[0])
        self.assertGreater(count, 1)
        result = wait_for("the query's result message", desk.notices)[0]
        self.assertIn("There were %d paragraph/sections found." % count, desk.last_message())
        desk.wait_focus(result.wid, "the result message to be active")
        desk.key("Return")
        desk.wait_gone("Query to .*", "the query window to close")
        self.assertIsNone(desk.app.poll(), "the program ended")


if __name__ == "__main__":
    unittest.main()
