#pragma once

#include "match/criterion.h"
#include "reading/matchlist.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tessaly {

// Where a find, All Matches and a query look: some of the book's headings, a range of pages, or
// both (the sections that are in both). Nothing chosen is the whole book.
struct SearchScope {
    QStringList headings; // the headings' labels; empty: every heading
    qint64 firstPage = 0; // 0 with lastPage 0: every page
    qint64 lastPage = 0;

    bool wholeBook() const { return headings.isEmpty() && !hasPages(); }
    bool hasPages() const { return firstPage > 0 || lastPage > 0; }
    // matchesAll() for the whole book.
    Criterion criterion() const;
    // For the reader: "the whole book", "I, II", "pages 3 to 9", "I, pages 3 to 9".
    QString describe() const;
    bool operator==(const SearchScope&) const = default;
};

// The condition within the scope.
Criterion scoped(const Criterion& where, const SearchScope& scope);

// "3-9", "3" or "3-" (to the end); nullopt (with the reason) for anything else.
std::optional<std::pair<qint64, qint64>> parsePageRange(const QString& text, QString* error);

// The hits of rows inside the scope (inScope by the hit's row), and their sections counted anew.
MatchList keepInScope(const MatchList& all, const std::vector<bool>& inScope);

} // namespace tessaly
