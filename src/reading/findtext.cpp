#include "reading/findtext.h"

namespace tessaly {

Criterion findCriterion(const QString& text, bool wholeWord)
{
    const QString star = QStringLiteral("*");
    const Criterion anywhere = Criterion::like(Field::Body, star + text + star);
    if (!wholeWord)
        return anywhere;
    // The plain containment test goes first: it scans the whole book fast, and the word tests
    // then only see the rows that hold the text at all.
    const QString gap = nonWordLikeList();
    return anywhere
        && (Criterion::like(Field::Body, text)
            || Criterion::like(Field::Body, text + gap + star)
            || Criterion::like(Field::Body, star + gap + text)
            || Criterion::like(Field::Body, star + gap + text + gap + star));
}

} // namespace tessaly
