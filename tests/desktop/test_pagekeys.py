"""Page keys, Back and Forward under real keys and mouse buttons: PageDown and PageUp at the
ends of the book, Ctrl+PageDown from the find box, Alt+Left and Alt+Right, and the mouse's back
and forward buttons (X buttons 8 and 9); Enter in the find box; and the window's place kept
under a window manager."""

import re
import sqlite3
import subprocess
import unittest

from desktop import BOOK_TOOL, DesktopTest, holds, wait_for


class PageKeys(DesktopTest):
    def caption_of(self, section_id):
        out = subprocess.run([BOOK_TOOL, "show", self.desk.book, "--id", str(section_id)],
                             capture_output=True, text=True, check=True,
                             env=self.desk.base_env).stdout
        return out.partition("\n\n")[0].strip()

    def last_id(self):
        with sqlite3.connect("file:%s?mode=ro" % self.desk.book, uri=True) as db:
            return db.execute("SELECT max(ID) FROM tblMain").fetchone()[0]

    def first_with(self, word):
        with sqlite3.connect("file:%s?mode=ro" % self.desk.book, uri=True) as db:
            return db.execute("SELECT ID FROM tblMain WHERE body LIKE ? ORDER BY ID LIMIT 1",
                              ("%" + word + "%",)).fetchone()[0]

    def wait_caption(self, section_id, what):
        expected = self.caption_of(section_id)
        wait_for(what, lambda: self.desk.caption() == expected)

    def press_until_caption(self, key, section_id, what, most=40):
        """A page key pressed until the page turns (a long page first scrolls to its end)."""
        expected = self.caption_of(section_id)
        for _ in range(most):
            self.desk.key(key)
            if holds(lambda: self.desk.caption() != expected, 0.3) is False:
                return
        raise AssertionError("%s: the page did not turn to section %d" % (what, section_id))

    def stays(self, caption, key, what):
        for _ in range(3):
            self.desk.key(key)
        self.assertTrue(holds(lambda: self.desk.caption() == caption, 1.0), what)
        self.assertEqual(self.desk.notices(), [], what)

    def test_page_keys_turn_and_stop_at_the_ends(self):
        desk = self.desk
        desk.start_app()
        desk.measure_menu_bar()
        desk.click(*desk.page_point())
        first = desk.caption()
        self.stays(first, "Prior", "PageUp on the first page")

        self.press_until_caption("Next", 5, "PageDown at the end of the first page")
        self.press_until_caption("Prior", 1, "PageUp at the top of the second page")

        # The last section by its record button; there PageDown has nowhere to go.
        ox, oy = desk.client_origin()
        desk.click(ox + desk.px(3570 + 120 + 2790 - 127),
                   oy + desk.bottom_row_top() + desk.px(250 + 150))
        last = self.last_id()
        self.wait_caption(last, "the last section")
        desk.click(*desk.page_point())
        self.stays(desk.caption(), "Next", "PageDown on the last page")
        self.press_until_caption("Prior", last - 4, "PageUp from the last page")

    def test_ctrl_page_keys_from_the_find_box_and_back_and_forward(self):
        desk = self.desk
        desk.start_app()
        # The find box has the focus as the window opens.
        desk.key("ctrl+Next")
        self.wait_caption(5, "Ctrl+PageDown from the find box")
        desk.key("ctrl+Prior")
        self.wait_caption(1, "Ctrl+PageUp from the find box")

        target = self.first_with("sluggard")
        desk.type("sluggard")
        desk.key("Return")
        self.wait_caption(target, "the find to land on the sluggard")
        desk.key("alt+Left")
        self.wait_caption(1, "Alt+Left to go back")
        desk.key("alt+Right")
        self.wait_caption(target, "Alt+Right to go forward")

        x, y = desk.page_point()
        desk.click(x, y, button=8)
        self.wait_caption(1, "the mouse's back button")
        desk.click(x, y, button=9)
        self.wait_caption(target, "the mouse's forward button")
        self.assertEqual(desk.notices(), [])


class FindBoxEnter(DesktopTest):
    NO_MORE = "There were no more paragraphs found containing your search text."

    def test_enter_finds_each_next_hit_and_the_focus_stays_in_the_box(self):
        desk = self.desk
        with sqlite3.connect("file:%s?mode=ro" % desk.book, uri=True) as db:
            hits = [row[0] for row in db.execute(
                "SELECT ID FROM tblMain WHERE body LIKE '%sluggard%' ORDER BY ID LIMIT 2")]
            # The hits on the page the first find shows (four sections a page).
            on_page = sum(body.lower().count("sluggard") for (body,) in db.execute(
                "SELECT body FROM tblMain WHERE ID >= ? ORDER BY ID LIMIT 4", (hits[0],)))
        desk.start_app()
        # The find box has the focus as the window opens.
        desk.type("sluggard")
        desk.key("Return")
        PageKeys.wait_caption(self, hits[0], "the first Enter to land on the first hit")
        # Each Enter goes on to the next hit: those of the page, then the next section's.
        for _ in range(on_page):
            desk.key("Return")
        PageKeys.wait_caption(self, hits[1], "Enter to go on to the next section's hit")
        self.assertEqual(desk.notices(), [])
        # Still in the box: what is typed now is looked for, and fails once, with one notice.
        desk.key("ctrl+a")
        desk.type("zqxjk")
        desk.key("Return")
        notices = wait_for("the failed find's notice", desk.notices)
        self.assertEqual(desk.last_message(), self.NO_MORE)
        desk.key("Return")
        self.assertTrue(holds(lambda: not desk.notices(), 1.5), "a second notice came after OK")
        PageKeys.wait_caption(self, hits[1], "the reader to stay at the hit")
        self.assertEqual(len(notices), 1)

    caption_of = PageKeys.caption_of


class LastPlace(DesktopTest):
    def client_rect(self):
        info = self.desk.x("xwininfo", "-id", self.desk.main.wid)
        get = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"),
                get("Height"))

    def test_the_window_opens_where_it_was_left_without_drifting(self):
        desk = self.desk
        desk.start_app()
        desk.x("xdotool", "windowsize", "--sync", desk.main.wid, "700", "500", check=True)
        desk.x("xdotool", "windowmove", "--sync", desk.main.wid, "300", "200", check=True)
        wait_for("the window to be moved", lambda: self.client_rect()[2:] == (700, 500))
        left = self.client_rect()
        desk.key("ctrl+Next")
        caption = self.caption_of(5)
        wait_for("the second page", lambda: desk.caption() == caption)
        for run in range(2):
            self.assertEqual(desk.stop_app(), 0)
            desk.start_app()
            self.assertEqual(self.client_rect(), left, "run %d" % (run + 2))
            self.assertEqual(desk.caption(), caption)

    caption_of = PageKeys.caption_of


if __name__ == "__main__":
    unittest.main()
