"""A note the book cannot take, on a real desktop: File > Exit asks what becomes of it, Try
Again writes it once the book can be written, Save to File... keeps it in a file chosen in the
real save dialog, and the desktop ending the program while it asks keeps it next to the
settings."""

import glob
import os
import sqlite3
import unittest

from desktop import DesktopTest, wait_for


def read_text(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


class UnsavedNoteAtExit(DesktopTest):
    def _type_a_note_the_book_refuses(self, text):
        """Starts the program, has another program hold the book's write lock with the note
        store out of reach, and types a note on the first section; returns the lock's holder."""
        desk = self.desk
        desk.start_app()
        # A folder where the note store would be: the note cannot be kept aside there either.
        os.makedirs(os.path.join(desk.home, ".local/share/orvane/notes.sqlite"))
        holder = sqlite3.connect(desk.book, isolation_level=None)
        self.addCleanup(holder.close)
        holder.execute("BEGIN EXCLUSIVE")
        desk.measure_menu_bar()
        desk.click(*desk.note_point())
        desk.key("ctrl+End", "ctrl+shift+Home")
        desk.type(text)
        return holder

    def _exit_and_wait_for_the_question(self):
        desk = self.desk
        desk.key("alt+f", "x")
        box = desk.wait_active("Tessaly", "the question about the note")
        message = desk.last_message()
        self.assertTrue(message.startswith("Your note on section 1 was not saved.\n\n"), message)
        self.assertIn("locked", message)
        self.assertTrue(message.endswith("Try Again to save it now, Save to File... to keep it "
                                         "in a text file, or Discard to exit without it."),
                        message)
        return box

    def test_try_again_writes_the_note_once_the_book_can_be_written(self):
        desk = self.desk
        holder = self._type_a_note_the_book_refuses("kept through the exit")
        first = self._exit_and_wait_for_the_question()
        desk.key("alt+t")
        # Still locked: asked again, the program still running.
        wait_for("the question again",
                 lambda: [w for w in desk.notices() if w.wid != first.wid]
                 and desk.active() != first.wid)
        desk.wait_active("Tessaly", "the second question")
        self.assertIsNone(desk.app.poll())
        holder.execute("ROLLBACK")
        desk.key("alt+t")
        self.assertEqual(desk.app.wait(30), 0)
        self.assertEqual(desk.notes()[1], "kept through the exit")

    def test_save_to_file_keeps_the_note_in_the_chosen_file(self):
        desk = self.desk
        holder = self._type_a_note_the_book_refuses("kept in a file")
        self._exit_and_wait_for_the_question()
        desk.key("alt+s")
        target = os.path.join(desk.home, "Documents", "my note.txt")
        desk.save_as("Save Your Note to a File", target)
        self.assertEqual(desk.app.wait(30), 0)
        self.assertEqual(read_text(target), "kept in a file")
        holder.execute("ROLLBACK")
        self.assertIsNone(desk.notes()[1])

    def test_sigterm_while_asked_keeps_the_note_next_to_the_settings(self):
        desk = self.desk
        holder = self._type_a_note_the_book_refuses("kept through a logout")
        self._exit_and_wait_for_the_question()
        self.assertEqual(desk.stop_app(), 0)
        kept = glob.glob(os.path.join(desk.home, ".config/orvane/unsaved-notes-*.txt"))
        self.assertEqual(len(kept), 1, kept)
        self.assertEqual(read_text(kept[0]), "Section 1\r\nkept through a logout\r\n")
        with open(os.path.join(desk.out_dir, "tessaly.log"), encoding="utf-8") as f:
            self.assertIn("It is kept in " + kept[0] + ".", f.read())
        holder.execute("ROLLBACK")
        self.assertIsNone(desk.notes()[1])


if __name__ == "__main__":
    unittest.main()
