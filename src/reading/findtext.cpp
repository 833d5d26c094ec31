#include "reading/findtext.h"

#include <algorithm>

namespace tessaly {

namespace {

    bool hasWildcard(const QString& text)
    {
        return std::any_of(text.begin(), text.end(),
            [](QChar c) { return c == u'*' || c == u'?' || c == u'#' || c == u'['; });
    }

} // namespace

Criterion findCriterion(const QString& text, bool wholeWord, MatchMode mode)
{
    const QString star = QStringLiteral("*");
    const Criterion anywhere = Criterion::like(Field::Body, star + text + star, mode);
    if (!wholeWord)
        return anywhere;
    // The page's own word rule decides, on the rows the fast containment test lets through.
    if (!hasWildcard(text)) {
        return Criterion::likeChecked(
            Field::Body, star + text + star, mode, [text, mode](const QString& body) {
                return findHit(body, text, 0, true, mode).found();
            });
    }
    // A pattern has no text to place: the word's edges are written into LIKE patterns. The plain
    // containment test goes first, and the word tests then only see the rows that hold it.
    const QString gap = nonWordLikeList();
    return anywhere
        && (Criterion::like(Field::Body, text, mode)
            || Criterion::like(Field::Body, text + gap + star, mode)
            || Criterion::like(Field::Body, star + gap + text, mode)
            || Criterion::like(Field::Body, star + gap + text + gap + star, mode));
}

} // namespace tessaly
