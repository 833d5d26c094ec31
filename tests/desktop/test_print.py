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


class PrintedRange:
    """A range of book pages chosen in the print dialog prints every section of those pages, each
    once and in reading order, each page from the top of a sheet with its own "Tessaly p.N"
    line, whatever a page of the window holds."""

    printed = Print.printed

    def test_a_range_of_book_pages_prints_each_of_their_sections_once_in_order(self):
        desk = self.desk
        desk.start_app()
        pdf = os.path.join(desk.home, "range.pdf")
        desk.key("alt+f", "p")
        desk.print_pages_to_pdf(pdf, 10, 12)
        sheets = self.printed(pdf)
        sections = desk.sections_on_pages(10, 12)
        # Section 1 of the sample book begins page 1; the range is far from either end.
        self.assertGreater(len(sections), 12)
        expected = []
        for page in (10, 11, 12):
            expected += [words(body) for _, on, body in sections if on == page]
            expected.append("Tessaly p.%d" % page)
        # Nothing missing, nothing twice, nothing of another page, in this order.
        self.assertEqual(words(" ".join(sheets)), " ".join(expected))
        for page in (10, 11, 12):
            first = next(body for _, on, body in sections if on == page)
            with self.subTest(page=page):
                self.assertTrue(any(words(sheet).startswith(words(first)) for sheet in sheets),
                                "page %d does not begin a sheet" % page)
        self.assertEqual(pdf_title(pdf), "Tessaly, pages 10 to 12")
        self.assertIsNone(desk.app.poll())


class PrintedRangeFourAPage(PrintedRange, DesktopTest):
    settings = {"ParagraphsPerPage": "4"}


class PrintedRangeTenAPage(PrintedRange, DesktopTest):
    settings = {"ParagraphsPerPage": "10"}


if __name__ == "__main__":
    unittest.main()
