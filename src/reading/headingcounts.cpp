#include "reading/headingcounts.h"

namespace tessaly {

std::vector<HeadingCount> countByHeading(const MatchList& matches)
{
    std::vector<HeadingCount> counts;
    qint32 lastRow = -1;
    for (const MatchPlace& hit : matches.hits) {
        // Hits come in reading order, so a heading's hits come together.
        if (counts.empty() || counts.back().headingRow != hit.headingRow) {
            counts.push_back({ hit.headingRow, 0, 0 });
            lastRow = -1;
        }
        HeadingCount& count = counts.back();
        ++count.hits;
        if (hit.row != lastRow)
            ++count.sections;
        lastRow = hit.row;
    }
    return counts;
}

MatchList underHeading(const MatchList& matches, qint32 headingRow)
{
    MatchList kept;
    qint32 lastRow = -1;
    for (const MatchPlace& hit : matches.hits) {
        if (hit.headingRow != headingRow)
            continue;
        kept.hits.push_back(hit);
        if (hit.row != lastRow)
            ++kept.sections;
        lastRow = hit.row;
    }
    return kept;
}

} // namespace tessaly
