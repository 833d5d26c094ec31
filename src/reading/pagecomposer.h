#pragma once

#include "formats/sectionrecord.h"
#include "reading/pagefind.h"

#include <QString>
#include <optional>
#include <vector>

namespace tessaly {

class Recordset;

// Where a section's text lies in a page's text.
struct PageSection {
    qint64 id = 0;
    int start = 0; // its body's first character in the page text
    int length = 0; // its body's length, all of it, though the page may cut it
};

// A page as the reading window composes it, for readers that have no window (tessaly-book).
struct ComposedPage {
    QString text; // each section's body and two CR LF; cut at 31500 characters with a warning
    QString caption; // "Tessaly - Section: I  pp.1-2"
    QString firstPage;
    QString lastPage; // page of the row after the page's last section, or of the last row
    std::vector<PageSection> sections; // in page order
    int bookTextLength = 0; // the text before the cut's warning: the whole text when not cut
};

// The characters of the page text that a span of a section's text covers, when the section is
// on the page and the cut leaves the whole span; nullopt otherwise.
std::optional<TextHit> pageRange(const ComposedPage& page, const SectionSpan& span);
// The section text that length characters at a page position are, when they lie within one
// section's text; nullopt in the blank lines between sections and in the cut's warning.
std::optional<SectionSpan> sectionSpanAt(const ComposedPage& page, int start, int length = 0);

// The page of `sectionsPerPage` rows from the current one; nothing moves. Precondition: the
// recordset is on a row.
ComposedPage composePage(const Recordset& rs, int sectionsPerPage, bool queryActive);
// The same from the row at place `first` (0 <= first < recordCount()).
ComposedPage composePageAt(
    const Recordset& rs, qint64 first, int sectionsPerPage, bool queryActive);

// A book page: the rows whose page field is that page, in reading order.
struct BookPage {
    qint64 page = 0;
    std::vector<qint64> rows;
};
// The book pages from `from` to `to` that rows lie on, in page order; one pass over the rows,
// nothing moves.
std::vector<BookPage> bookPages(const Recordset& rs, qint64 from, qint64 to);
// Each row's body and two CR LF, as a composed page has them; nothing is cut.
QString bookPageText(const Recordset& rs, const BookPage& page);

// The 31500-character cut with its separator and warning.
QString truncatedPageText(const QString& text);
inline constexpr int kPageTextLimit = 31500;

QString pageCaption(
    const QString& roman, const QString& firstPage, const QString& lastPage, bool queryActive);
// The caption without the program's name before a section: what a screen reader says of the page.
QString pagePlace(
    const QString& roman, const QString& firstPage, const QString& lastPage, bool queryActive);

} // namespace tessaly
