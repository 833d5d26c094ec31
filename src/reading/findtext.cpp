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
    // The fold drops apostrophes and marks, which end a word: the page's own word rule decides.
    if (mode == MatchMode::Folded && !hasWildcard(text)) {
        return Criterion::likeChecked(
            Field::Body, star + text + star, mode, [text](const QString& body) {
                return findHit(body, text, 0, true, MatchMode::Folded).found();
            });
    }
    // The plain containment test goes first: it scans the whole book fast, and the word tests
    // then only see the rows that hold the text at all.
    const QString gap = nonWordLikeList();
    return anywhere
        && (Criterion::like(Field::Body, text, mode)
            || Criterion::like(Field::Body, text + gap + star, mode)
            || Criterion::like(Field::Body, star + gap + text, mode)
            || Criterion::like(Field::Body, star + gap + text + gap + star, mode));
}

} // namespace tessaly
