#pragma once

#include "reading/matchlist.h"

#include <vector>

namespace tessaly {

// How the hits of a list spread over the headings: one entry per heading that has hits, in
// reading order (headingRow -1 for the hits before the first heading).
struct HeadingCount {
    qint32 headingRow = -1;
    qint64 hits = 0;
    qint64 sections = 0;
};

std::vector<HeadingCount> countByHeading(const MatchList& matches);

// The hits under one heading, their sections counted anew.
MatchList underHeading(const MatchList& matches, qint32 headingRow);

} // namespace tessaly
