#pragma once

#include "match/criterion.h"
#include "match/textfold.h"

#include <QString>
#include <optional>
#include <vector>

namespace tessaly {

// The query window's terms; the command line takes no more.
inline constexpr int kQueryTermCount = 7;

// How a term joins the ones above it, in the order of the query window's lists.
enum class QueryConnector { And, Or, AndNot, Near };

struct QueryTerm {
    QString text; // as typed: not trimmed, a term of blanks counts as filled
    QueryConnector connector = QueryConnector::And; // ignored on the first
};

// "body like '*term*'" for every filled term, joined by its connector. NEAR binds tightest (it
// joins a term to the one before it: a NEAR b NEAR c is a NEAR b AND b NEAR c), then AND and
// AND NOT, then OR: a OR b AND NOT c NEAR d is a OR (b AND NOT (c NEAR d)). nullopt when the
// first term is empty; later empty terms add nothing.
// With wordForms each term is looked for in its word forms (a NEAR keeps to the terms as typed).
std::optional<Criterion> buildQueryCriterion(const std::vector<QueryTerm>& terms, MatchMode mode,
    NearReach reach = {}, bool wordForms = false);

} // namespace tessaly
