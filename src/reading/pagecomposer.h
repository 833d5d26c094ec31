#pragma once

#include <QString>

namespace tessaly {

class Recordset;

// A page as the reading window composes it, for readers that have no window (tessaly-book).
struct ComposedPage {
    QString text;    // each section's body and two CR LF; cut at 31500 characters with a warning
    QString caption; // "Tessaly - Section: I  pp.1-2"
    QString firstPage;
    QString lastPage; // page of the row after the page's last section, or of the last row
};

// The page of `sectionsPerPage` rows from the current one; nothing moves. Precondition: the
// recordset is on a row.
ComposedPage composePage(const Recordset& rs, int sectionsPerPage, bool queryActive);

// The 31500-character cut with its separator and warning.
QString truncatedPageText(const QString& text);
inline constexpr int kPageTextLimit = 31500;

QString pageCaption(const QString& roman, const QString& firstPage, const QString& lastPage,
    bool queryActive);

} // namespace tessaly
