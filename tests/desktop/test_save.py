"""Export and the feast's Save to Disk through Qt's own save dialog."""

import os
import unittest

from desktop import DesktopTest, wait_for, words

EXPORT_TITLE = "Save current page as text"


def contents(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read().decode("utf-8")


class SaveWithDocuments(DesktopTest):
    def test_export_writes_the_page_into_the_documents_folder(self):
        desk = self.desk
        desk.start_app()
        desk.key("alt+f", "e")
        desk.save_as(EXPORT_TITLE, "page.txt")
        path = os.path.join(desk.home, "Documents", "page.txt")
        text = wait_for("the exported page", lambda: contents(path))
        caption, page = desk.page_text(1)
        self.assertTrue(text.startswith(caption + "\r\n\r\n"), text[:200])
        self.assertIn(page.replace("\n", "\r\n"), text)
        self.assertTrue(text.endswith("\r\n"))
        self.assertFalse(desk.notices())

    def save_feast(self, by_enter, typed):
        """Runs the wizard to its output, saves under the name typed and checks that every
        writing chosen is in feast.txt."""
        desk = self.desk
        desk.start_app()
        desk.wizard_to_output("Testville", "wisdom", 2, by_enter)
        desk.key("alt+s")
        desk.save_as("Save Feast Writings", typed)
        path = os.path.join(desk.home, "Documents", "feast.txt")
        wait_for("the Done message", desk.notices)
        self.assertIn(path, desk.last_message())
        desk.key("Return")
        wait_for("the Done message to close", lambda: not desk.notices())
        text = contents(path)
        self.assertIsNotNone(text, "no feast file")
        for page, body in desk.writings("wisdom", 2):
            with self.subTest(page=page):
                self.assertIn(words(body), words(text))
                self.assertIn("Tessaly p.%d" % page, text)
        self.assertEqual(words(text).count("Testville - The Feast of"), 2)

    def test_feast_save_writes_every_writing_chosen(self):
        self.save_feast(by_enter=False, typed="feast.txt")

    def test_feast_wizard_goes_on_by_enter(self):
        # And a name typed without an extension is saved as a text file.
        self.save_feast(by_enter=True, typed="feast")


class SaveWithoutDocuments(DesktopTest):
    documents = False

    def test_export_starts_in_home_proposing_the_page_as_file_name(self):
        desk = self.desk
        desk.start_app()
        desk.key("alt+f", "e")
        # Save straight away: the name proposed is the page's, in the home folder (never a
        # documents folder that is not there).
        desk.wait_active(EXPORT_TITLE)
        desk.enter_past_completion(EXPORT_TITLE)
        path = os.path.join(desk.home, "Tessaly page 1.txt")
        text = wait_for("the exported page", lambda: contents(path))
        self.assertTrue(text.startswith(desk.page_text(1)[0]))
        self.assertFalse(os.path.exists(os.path.join(desk.home, "Documents")))

    def test_a_name_typed_without_extension_is_saved_as_text(self):
        desk = self.desk
        desk.start_app()
        desk.key("alt+f", "e")
        desk.save_as(EXPORT_TITLE, "page")
        path = os.path.join(desk.home, "page.txt")
        text = wait_for("the exported page", lambda: contents(path))
        self.assertTrue(text.startswith(desk.page_text(1)[0]))
        self.assertFalse(os.path.exists(os.path.join(desk.home, "page")))


if __name__ == "__main__":
    unittest.main()
