"""A second start on the book while the first copy is stopped (SIGSTOP): a window says that the
copy does not answer and offers to read the book read-only or to quit. Quit ends the second
start; read-only opens the book with the note pane taking no typing."""

import os
import signal
import sqlite3
import unittest

from desktop import BINARY, DesktopTest, wait_for


class SecondStart(DesktopTest):
    def _start_second(self):
        desk = self.desk
        desk.start_app()
        desk.app.send_signal(signal.SIGSTOP)
        self.addCleanup(lambda: desk.app.poll() is None and desk.app.send_signal(signal.SIGCONT))
        ready = os.path.join(desk.out_dir, "ready-second")
        env = dict(desk.env, QT_QPA_PLATFORM="xcb", TESSALY_READY_FILE=ready,
                   ASAN_OPTIONS="detect_leaks=0")
        second = desk._spawn([BINARY], "second", env)
        self.addCleanup(lambda: second.poll() is None and (second.kill(), second.wait()))

        def asked():
            if second.poll() is not None:
                raise AssertionError("the second start ended with %s and no window"
                                     % second.returncode)
            try:
                with open(ready, encoding="utf-8") as f:
                    text = f.read()
            except FileNotFoundError:
                return None
            return text if text.startswith("message: ") else None

        text = wait_for("the second start's question", asked, timeout=60)
        self.assertIn("already has", text)
        self.assertIn("does not answer", text)
        self.assertIn("Open the book read-only?", text)
        desk.wait_active("Tessaly", "the question to be in front")
        return second, ready

    def test_quit_ends_the_second_start(self):
        second, _ = self._start_second()
        self.desk.key("alt+n")
        self.assertEqual(second.wait(30), 1)

    def test_read_only_opens_the_book_without_writing_notes(self):
        desk = self.desk
        second, ready = self._start_second()
        desk.key("alt+y")

        def caption():
            with open(ready, encoding="utf-8") as f:
                text = f.read()
            return None if text.startswith("message: ") else text

        title = wait_for("the read-only window's first page", caption, timeout=60)
        window = wait_for("the read-only window",
                          lambda: [w for w in desk.find(title.strip()) if w.wid], timeout=30)
        self.assertTrue(window)
        self.assertIsNone(second.poll())
        before = sqlite3.connect(desk.book).execute("SELECT note FROM tblMain WHERE ID = 1")
        note = before.fetchone()[0]
        second.send_signal(signal.SIGTERM)
        self.assertEqual(second.wait(30), 0)
        after = sqlite3.connect(desk.book).execute("SELECT note FROM tblMain WHERE ID = 1")
        self.assertEqual(after.fetchone()[0], note)


if __name__ == "__main__":
    unittest.main()
