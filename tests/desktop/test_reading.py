"""The reading window under real input: the scroll bar during a query, the Temporary Window's
Enter, the note pane switched off, the editing keys in the note pane, the window's icon, and the
splash while a large book is read."""

import os
import re
import sqlite3
import time
import unittest

from desktop import BINARY, DesktopTest, holds, on_own_desktop, wait_for, OUT_ROOT

QUERY_NOTICE = ("Please press the UnQuery button to return all the paragraphs back before using "
                "this tool.")


class ScrollBarDuringQuery(DesktopTest):
    def test_one_arrow_click_gives_one_notice_and_leaves_the_thumb(self):
        desk = self.desk
        desk.start_app()
        desk.measure_menu_bar()
        arrow = desk.scroll_bar_arrow(right=True)
        # Without a query the same click turns one page: the arrow is where it is thought to be.
        desk.click(*arrow)
        wait_for("page 2", lambda: desk.caption() == desk.page_text(2)[0])

        desk.key("alt+q")
        desk.wait_active("Query to view only certain paragraphs", "the query window")
        desk.type("wisdom")
        desk.key("Return")
        result = wait_for("the query's result message", desk.notices)[0]
        self.assertTrue(desk.last_message().startswith("Query Results:"), desk.last_message())
        desk.wait_focus(result.wid, "the result message to be active")
        desk.key("Return")
        desk.wait_gone("Query to .*", "the query window to close")
        desk.wait_focus(desk.main.wid, "the main window to be active")
        caption = desk.caption()
        rect = desk.scroll_bar_rect()
        desk.move_to(desk.main.x + 5, desk.page_point()[1])
        before = desk.capture(crop=rect)

        desk.press(*arrow, hold_seconds=0.12)
        first = wait_for("the notice", desk.notices)
        self.assertEqual(desk.last_message(), QUERY_NOTICE)
        seen = set()
        holds(lambda: seen.update(w.wid for w in desk.notices()) or True, 1.0)
        self.assertEqual(len(seen), 1, "one click stacked %d notices" % len(seen))
        desk.wait_focus(first[0].wid, "the notice to be active")
        desk.key("Return")
        self.assertTrue(holds(lambda: not desk.notices(), 1.5), "another notice came after OK")

        desk.move_to(desk.main.x + 5, desk.page_point()[1])
        self.assertEqual(desk.capture(crop=rect), before, "the thumb moved")
        self.assertEqual(desk.caption(), caption)


class TemporaryWindowEnter(DesktopTest):
    def test_enter_presses_copy_also_after_select_all(self):
        desk = self.desk
        desk.start_app()
        desk.key("ctrl+n")
        viewer = desk.wait_active("Temporary Window")
        # Nothing selected: Copy refuses, so Enter shows its message instead of a line break.
        desk.key("Return")
        notice = wait_for("Copy's message", desk.notices)[0]
        self.assertEqual(desk.last_message(), "Please highlight some test first")
        desk.wait_focus(notice.wid, "the message to be active")
        desk.key("Return")
        wait_for("the message to close", lambda: not desk.notices())
        desk.wait_focus(viewer.wid, "the viewer again")

        # An access key clicks its button the way a mouse does, press then release a moment
        # later; only then is all selected.
        desk.key("alt+a")
        desk.settle()
        desk.key("Return")
        self.assertTrue(holds(lambda: not desk.notices(), 0.8), desk.last_message())
        desk.key("Escape")
        desk.wait_gone("Temporary Window")

        # What Copy put on the clipboard goes into the note, where the book keeps it.
        desk.measure_menu_bar()
        desk.click(*desk.note_point())
        desk.key("ctrl+End", "ctrl+shift+Home", "ctrl+v")
        self.assertEqual(desk.stop_app(), 0)
        _, page = desk.page_text(1)
        note = desk.notes()[1].replace("\r\n", "\n")
        self.assertEqual(note.rstrip("\n"), page.rstrip("\n"))


class NotePane(DesktopTest):
    def test_ctrl_x_cuts_text_and_the_program_goes_on(self):
        desk = self.desk
        desk.start_app()
        desk.measure_menu_bar()
        desk.click(*desk.note_point())
        desk.key("ctrl+End", "ctrl+shift+Home")
        desk.type("alpha beta")
        desk.key("ctrl+shift+Left", "ctrl+x")
        desk.type("gamma ")
        desk.key("ctrl+v")
        self.assertIsNone(desk.app.poll(), "Ctrl+X ended the program")
        self.assertEqual(len(desk.find(r"Tessaly - .*")), 1)
        self.assertEqual(desk.stop_app(), 0)
        self.assertEqual(desk.notes()[1], "alpha gamma beta")


class WindowIcon(DesktopTest):
    def test_the_started_program_gives_its_window_the_icon_in_its_sizes(self):
        # The icon's pictures are embedded in the program's library: a build that left them out
        # would start with no icon at all, which no test that links the layers itself can see.
        desk = self.desk
        desk.start_app()
        icons = desk.x("xprop", "-id", desk.main.wid, "_NET_WM_ICON")
        sizes = {int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", icons) if w == h}
        # Qt hands the window manager the sizes up to 128 pixels.
        self.assertLessEqual({16, 22, 24, 32, 48, 64, 128}, sizes, icons[:200])


class SplashWhileTheBookIsRead(DesktopTest):
    def test_the_splash_is_painted_before_the_first_page(self):
        # A book large enough that reading it takes a while: the splash must be up and painted
        # meanwhile, not a frame left empty until the window manager's paint request is taken.
        desk = self.desk
        db = sqlite3.connect(desk.book)
        with db:
            sections = db.execute("SELECT max(ID), max(page) FROM tblMain").fetchone()
            for copy in range(1, 400):
                db.execute("INSERT INTO tblMain SELECT ID + ?, page + ?, roman, body, note "
                           "FROM tblMain WHERE ID <= ?",
                           (copy * sections[0], copy * sections[1], sections[0]))
        db.close()
        ready = os.path.join(desk.out_dir, "ready")
        desk.app = desk._spawn([BINARY], "tessaly", dict(desk.env, QT_QPA_PLATFORM="xcb",
                                                         TESSALY_READY_FILE=ready,
                                                         ASAN_OPTIONS="detect_leaks=0"))
        seen_painted = False
        while not os.path.exists(ready) and desk.app.poll() is None:
            # The splash by its size: the main window's panes are blue too.
            for w in desk.windows():
                if abs(w.width - desk.px(4635)) > 2 or abs(w.height - desk.px(1815)) > 2:
                    continue
                width, height, pixels = desk.capture(w)
                # The artwork's night sky: blue well above red and green, nowhere in a frame
                # that nothing has painted.
                sky = sum(1 for i in range(0, len(pixels), 3)
                          if pixels[i + 2] > 60 and pixels[i + 2] > pixels[i] + 20)
                seen_painted = seen_painted or sky > width * height // 4
            if seen_painted:
                break
            time.sleep(0.02)
        self.assertTrue(seen_painted, "no painted splash was seen before the first page")
        wait_for("the first page", lambda: os.path.exists(ready), timeout=120)


class HiddenNotePane(unittest.TestCase):
    """Switched off, the note pane and its bar are out of sight and out of reach: no click or
    key reaches them, at any width and scale."""

    CASES = [((1600, 1000), {}), ((2560, 1000), {}), ((1600, 1000), {"QT_SCALE_FACTOR": "2"})]

    def test_nothing_of_it_can_be_clicked_or_typed_into(self):
        for screen, env in self.CASES:
            with self.subTest(screen=screen, env=env):
                name = "%dx%d-%s" % (screen + (env.get("QT_SCALE_FACTOR", "1"),))
                on_own_desktop(os.path.join(OUT_ROOT, self.id(), name), screen, self.check,
                               app_env=env)
        if os.path.isdir(os.path.join(OUT_ROOT, self.id())) and not os.listdir(
                os.path.join(OUT_ROOT, self.id())):
            os.rmdir(os.path.join(OUT_ROOT, self.id()))

    def check(self, desk):
        desk.start_app()
        before = desk.notes()
        desk.measure_menu_bar()
        desk.key("alt+v", "n")
        wait_for("the View menu to close", lambda: not desk.popups())
        ox, oy = desk.client_origin()
        # Everything above the bottom row of frames, where the panes are.
        top, bottom = oy + desk.px(150), oy + desk.bottom_row_top() - desk.px(40)
        y = bottom
        while y > top + (bottom - top) // 2:
            for x in range(desk.main.x + desk.px(60), desk.main.x + desk.main.width - desk.px(300),
                           desk.px(900)):
                desk.move_to(x, y)
                desk.x("xdotool", "click", "1", "key", "z", "q", check=True)
            y -= desk.px(450)
        # And every control that Tab reaches.
        desk.x("xdotool", "key", "--delay", "40", *(["Tab", "z", "q"] * 24), check=True)
        self.assertEqual(desk.stop_app(), 0)
        after = desk.notes()
        self.assertEqual({k: v for k, v in after.items() if after[k] != before.get(k)}, {})


if __name__ == "__main__":
    unittest.main()
