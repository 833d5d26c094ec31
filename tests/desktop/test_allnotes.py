"""The notes list by keyboard alone: opened from the View menu, filtered, Enter goes to the
note, and the notes shown are exported through the real save dialog."""

import os
import sqlite3
import subprocess
import unittest

from desktop import BOOK_TOOL, DesktopTest, wait_for


def read_text(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return f.read()


class AllNotesByKeyboard(DesktopTest):
    def test_filter_enter_and_export_without_the_mouse(self):
        desk = self.desk
        with sqlite3.connect(desk.book) as db:
            db.execute("UPDATE tblMain SET note = ? WHERE ID = 30", ("Seek wisdom daily",))
            db.execute("UPDATE tblMain SET note = ? WHERE ID = 120", ("Mercy kept here",))
        desk.start_app()
        expected_caption = subprocess.run(
            [BOOK_TOOL, "show", desk.book, "--id", "120"], capture_output=True, text=True,
            check=True, env=desk.base_env).stdout.partition("\n\n")[0].strip()

        # The View menu's item by its letter, from the keyboard.
        desk.key("alt+v", "e")
        desk.wait_active("All Notes", "the notes list")
        desk.type("mercy")
        desk.key("Return")
        wait_for("the page of section 120", lambda: desk.caption() == expected_caption)
        desk.wait_focus(desk.main.wid, "the main window to be active")

        # Back to the list, which kept its filter; export what it shows.
        desk.key("alt+v", "e")
        desk.wait_active("All Notes", "the notes list again")
        desk.key("alt+e")
        target = os.path.join(desk.home, "Documents", "mercy.md")
        desk.save_as("Export notes", target)
        text = wait_for("the exported notes", lambda: read_text(target))
        self.assertIn("Mercy kept here", text)
        self.assertIn("section 120", text)
        self.assertNotIn("Seek wisdom", text)
        desk.key("Escape")
        desk.wait_gone("All Notes", "the notes list to close")


if __name__ == "__main__":
    unittest.main()
