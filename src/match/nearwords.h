#pragma once

#include "match/likepattern.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Where a term of a `*term*` pattern stands in a folded text, for a NEAR: each hit as the
// offsets [start, end) of the shortest match starting there.
class TermHits {
public:
    TermHits() = default;
    TermHits(const QString& term, MatchMode mode);

    std::vector<std::pair<std::size_t, std::size_t>> in(std::string_view folded) const;

private:
    std::string m_literal; // the folded term when it holds no pattern characters
    LikePattern m_pattern; // otherwise
};

// The word each byte of a folded text lies in or after (1 for the first word, 0 before it). A
// word is a run of letters and digits; the fold has already dropped apostrophes.
std::vector<int> wordNumbers(std::string_view folded);

// Whether a hit of first and one of second lie within `words` words of each other: at most
// that many words on from the end of the one that comes first to the start of the other
// ("faith hope" are 1 apart, "faith and hope" 2; overlapping hits 0).
bool holdsNear(std::string_view folded, const TermHits& first, const TermHits& second, int words);

} // namespace tessaly
