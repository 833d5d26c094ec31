#include "reading/pagespans.h"

#include <algorithm>

namespace tessaly {

std::vector<SectionSpan> sectionSpansIn(const ComposedPage& page, int start, int length)
{
    std::vector<SectionSpan> spans;
    if (start < 0 || length <= 0)
        return spans;
    const int end = std::min(start + length, page.bookTextLength);
    for (const PageSection& section : page.sections) {
        const int from = std::max(start, section.start);
        const int to = std::min({ end, section.start + section.length, page.bookTextLength });
        if (from < to)
            spans.push_back({ section.id, from - section.start, to - from });
    }
    return spans;
}

} // namespace tessaly
