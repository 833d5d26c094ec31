#pragma once

#include "match/criterion.h"
#include "match/textfold.h"

#include <QString>
#include <optional>
#include <vector>

namespace tessaly {

// The query window's terms; the command line takes no more.
inline constexpr int kQueryTermCount = 7;

struct QueryTerm {
    QString text; // as typed: not trimmed, a term of blanks counts as filled
    bool orConnector = false; // joins this term to the ones above; ignored on the first
};

// "body like '*term*'" for every filled term, joined by its connector with AND binding tighter
// than OR. nullopt when the first term is empty; later empty terms add nothing.
std::optional<Criterion> buildQueryCriterion(const std::vector<QueryTerm>& terms, MatchMode mode);

} // namespace tessaly
