"""Colour highlights on a real desktop: text selected by dragging the mouse and highlighted from
the Edit menu by mouse, and the same by keyboard alone, then changed in the highlight dialog."""

import sqlite3
import unittest

from desktop import DesktopTest, wait_for


def highlights(book):
    """(colour, comment, quotes) of each highlight the book holds, oldest first."""
    try:
        with sqlite3.connect(book) as db:
            rows = db.execute("SELECT id, colour, comment FROM tblHighlights ORDER BY created")
            found = []
            for hid, colour, comment in rows.fetchall():
                quotes = [q for (q,) in db.execute(
                    "SELECT quote FROM tblHighlightSpans WHERE highlight = ? ORDER BY part",
                    (hid,))]
                found.append((colour, comment, quotes))
            return found
    except sqlite3.OperationalError:
        return []  # no highlight made yet: the tables come with the first


class Highlights(DesktopTest):
    def test_by_mouse_drag_and_the_edit_menu(self):
        desk = self.desk
        desk.start_app()
        desk.measure_menu_bar()
        desk.calibrate_menus()
        ox, oy = desk.client_origin()
        # Along the page's first line, from its start.
        y = oy + desk.px(330)
        desk.move_to(ox + desk.px(200), y)
        desk.x("xdotool", "mousedown", "1", check=True)
        desk.move_to(ox + desk.px(200) + 90, y)
        desk.x("xdotool", "mouseup", "1", check=True)
        desk.settle()
        popup = desk.open_menu_by_mouse(1)
        # Copy, Copy with Reference, Highlight, Highlight in Colour, Edit and Remove Highlight,
        # Highlight Colours, Topics.
        desk.click_menu_item(popup, 2, 8)
        made = wait_for("a highlight in the book", lambda: highlights(desk.book))
        self.assertEqual(len(made), 1)
        colour, comment, quotes = made[0]
        self.assertEqual(colour, 0)
        self.assertEqual(comment, "")
        self.assertEqual(len(quotes), 1)
        self.assertTrue(quotes[0].strip(), quotes)

    def test_by_keyboard_alone(self):
        desk = self.desk
        desk.start_app()
        # From the find box back past the note pane and its bar to the page, then the first two
        # words of the page.
        desk.key("shift+Tab", "shift+Tab", "shift+Tab")
        desk.key("ctrl+Home", "shift+ctrl+Right", "shift+ctrl+Right", "ctrl+shift+h")
        made = wait_for("a highlight in the book", lambda: highlights(desk.book))
        self.assertEqual(len(made), 1)
        # The caret is in it: Highlight again opens it; the third colour and a comment.
        desk.key("ctrl+shift+h")
        desk.wait_active("^Highlight$", "the highlight dialog")
        desk.key("alt+3", "alt+m")
        desk.type("A promise kept")
        desk.key("Return")
        desk.wait_gone("^Highlight$", "the highlight dialog to close")
        wait_for("the changed highlight",
                 lambda: [h[:2] for h in highlights(desk.book)] == [(2, "A promise kept")])


if __name__ == "__main__":
    unittest.main()
