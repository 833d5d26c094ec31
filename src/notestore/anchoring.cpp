#include "notestore/anchoring.h"

#include <algorithm>
#include <cstdlib>

namespace tessaly {

namespace {

    // The shortest quote whose ends are told apart from its middle, and how much of each end.
    constexpr qsizetype kEndsFrom = 12;
    constexpr qsizetype kEndLeast = 4;
    constexpr qsizetype kEndMost = 24;

    qsizetype distance(qsizetype a, qsizetype b)
    {
        return a > b ? a - b : b - a;
    }

    // The place of `what` in `text` nearest `near`; -1 when there is none.
    qsizetype nearestOccurrence(const QString& text, const QString& what, qsizetype near)
    {
        qsizetype best = -1;
        for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) {
            if (best < 0 || distance(at, near) < distance(best, near))
                best = at;
            if (at > near)
                break; // every later one lies further away
        }
        return best;
    }

} // namespace

std::optional<SectionSpan> placeSpan(const HighlightSpan& span, const QString* body)
{
    if (!body || span.quote.isEmpty())
        return std::nullopt;
    const QString& text = *body;
    const qsizetype length = span.quote.size();
    const qsizetype start = span.start;
    if (start >= 0 && start + length <= text.size()
        && QStringView(text).mid(start, length) == span.quote)
        return SectionSpan { span.section, span.start, int(length) };

    const qsizetype near = std::clamp<qsizetype>(start, 0, text.size());
    if (const qsizetype at = nearestOccurrence(text, span.quote, near); at >= 0)
        return SectionSpan { span.section, int(at), int(length) };

    // Changed inside: the ends still there, in order, and no more than twice as far apart or
    // half as far as they were. Shorter ends when a change reaches into the longer ones.
    if (length < kEndsFrom)
        return std::nullopt;
    std::optional<SectionSpan> best;
    for (qsizetype end = std::min(length / 3, kEndMost); end >= kEndLeast && !best; end /= 2) {
        const QString head = span.quote.left(end);
        const QString tail = span.quote.right(end);
        for (qsizetype at = text.indexOf(head); at >= 0; at = text.indexOf(head, at + 1)) {
            const qsizetype tailAt = text.indexOf(tail, at + end);
            if (tailAt < 0)
                break; // nor after any later head
            const qsizetype found = tailAt + end - at;
            if (found < length / 2 || found > length * 2)
                continue;
            if (!best || distance(at, near) < distance(best->start, near))
                best = SectionSpan { span.section, int(at), int(found) };
        }
    }
    return best;
}

} // namespace tessaly
