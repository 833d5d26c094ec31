"""Printing through Qt's own print dialog: its first choice, with no print queue, is a PDF file."""

import os
import unittest

from desktop import DesktopTest, pdf_pages, pdf_title, wait_for, words


class Print(DesktopTest):
    def printed(self, path):
        pages = wait_for("the PDF %s" % path,
                         lambda: pdf_pages(path) or (self.desk.notices() and ["failed"]), timeout=60)
        self.assertFalse(self.desk.notices(), "printing ended in: %s" % self.desk.last_message())
        return pages

    def test_file_print_writes_the_page_and_its_title_line(self):
        desk = self.desk
        desk.start_app()
        pdf = os.path.join(desk.home, "page.pdf")
        desk.key("alt+f", "p")
        desk.print_to_pdf(pdf)
        pages = self.printed(pdf)
        self.assertEqual(len(pages), 1)
        _, page = desk.page_text(1)
        self.assertIn(words(page), words(pages[0]))
        self.assertEqual(pages[0].split()[-2:], ["Tessaly", "p.1"])
        # The PDF is named as the window names the page.
        self.assertEqual(pdf_title(pdf), desk.caption())
        self.assertIsNone(desk.app.poll())

    def test_feast_print_writes_one_page_per_writing(self):
        desk = self.desk
        desk.start_app()
        desk.wizard_to_output("Testville", "wisdom", 3)
        pdf = os.path.join(desk.home, "feast.pdf")
        desk.key("alt+p")
        desk.print_to_pdf(pdf)
        pages = self.printed(pdf)
        expected = desk.writings("wisdom", 3)
        self.assertEqual(len(pages), len(expected))
        for text, (page, body) in zip(pages, expected):
            with self.subTest(page=page):
                # The community name field starts with the stored name, the caret after it.
                self.assertIn("Bah\u00e1'\u00eds of Testville - The Feast of", words(text))
                self.assertIn(words(body), words(text))
                self.assertEqual(text.split()[-2:], ["Tessaly", "p.%d" % page])


if __name__ == "__main__":
    unittest.main()
