"""Topics and the list of highlights and topics by keyboard alone: a topic given in the topics
dialog with its completion, the list opened from the View menu, filtered by topic, Enter going to
the section, and what it shows exported through the real save dialog."""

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


def section_topics(book):
    with sqlite3.connect("file:%s?mode=ro" % book, uri=True) as db:
        return db.execute("SELECT s.ID, t.name FROM tblSectionTopics s JOIN tblTopics t "
                          "ON t.book = s.book AND t.folded = s.topic ORDER BY s.ID, t.folded"
                          ).fetchall()


class StudyByKeyboard(DesktopTest):
    def test_topics_dialog_and_list_without_the_mouse(self):
        desk = self.desk
        # Another session gave section 120 the topic Mercy (the tables as the README gives them).
        with sqlite3.connect(desk.book) as db:
            db.execute("CREATE TABLE tblTopics (book TEXT NOT NULL, folded TEXT NOT NULL, "
                       "name TEXT NOT NULL, PRIMARY KEY (book, folded))")
            db.execute("CREATE TABLE tblSectionTopics (book TEXT NOT NULL, ID INTEGER NOT NULL, "
                       "topic TEXT NOT NULL, PRIMARY KEY (book, ID, topic))")
            db.execute("INSERT INTO tblTopics VALUES ('', 'mercy', 'Mercy')")
            db.execute("INSERT INTO tblSectionTopics VALUES ('', 120, 'mercy')")
        desk.start_app()
        caption_of = lambda section: subprocess.run(
            [BOOK_TOOL, "show", desk.book, "--id", str(section)], capture_output=True, text=True,
            check=True, env=desk.base_env).stdout.partition("\n\n")[0].strip()

        # Edit > Topics... by its shortcut, for the section the page begins with; the name being
        # typed is completed from the topics there are.
        desk.key("ctrl+shift+t")
        desk.wait_active("Topics", "the topics dialog")
        desk.type("Wisdom, mer")
        wait_for("the completion list", lambda: desk.popups())
        desk.key("Down", "Return")
        desk.settle()
        desk.key("Return")
        desk.wait_gone("Topics", "the topics dialog to close")
        wait_for("the topics stored",
                 lambda: section_topics(desk.book) == [(1, "Mercy"), (1, "Wisdom"), (120, "Mercy")])

        # The list, filtered by the topic, and Enter on its second line: section 120's page.
        desk.key("alt+v", "c")
        desk.wait_active("Highlights and Topics", "the list")
        desk.key("alt+p")
        desk.type("M")
        desk.key("Tab")
        desk.settle()
        desk.key("Down", "Return")
        expected = caption_of(120)
        wait_for("the page of section 120", lambda: desk.caption() == expected)
        desk.wait_focus(desk.main.wid, "the main window to be active")

        # Back to the list, which kept its filter; export what it shows.
        desk.key("alt+v", "c")
        desk.wait_active("Highlights and Topics", "the list again")
        desk.key("alt+e")
        target = os.path.join(desk.home, "Documents", "mercy.md")
        desk.save_as("Export highlights and topics", target)
        text = wait_for("the exported list", lambda: read_text(target))
        self.assertIn("## Page 1, section 1", text)
        self.assertIn("Topics: Mercy, Wisdom", text)
        self.assertIn("section 120", text)
        desk.key("Escape")
        desk.wait_gone("Highlights and Topics", "the list to close")


if __name__ == "__main__":
    unittest.main()
