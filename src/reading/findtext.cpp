#include "reading/findtext.h"

namespace tessaly {

namespace {

// The complement of isWordChar as a LIKE list, in case-folded form (the matcher folds the text
// before comparing, so upper-case letters arrive as their lower-case forms).
QString nonWordList()
{
    return QStringLiteral("[!0-9_a-z") + QChar(0x00DF) + u'-' + QChar(0x00F6) + QChar(0x00F8)
        + u'-' + QChar(0x024F) + u']';
}

} // namespace

Criterion findCriterion(const QString& text, bool wholeWord)
{
    const QString star = QStringLiteral("*");
    const Criterion anywhere = Criterion::like(Field::Body, star + text + star);
    if (!wholeWord)
        return anywhere;
    // The plain containment test goes first: it scans the whole book fast, and the word tests
    // then only see the rows that hold the text at all.
    const QString gap = nonWordList();
    return anywhere
        && (Criterion::like(Field::Body, text)
            || Criterion::like(Field::Body, text + gap + star)
            || Criterion::like(Field::Body, star + gap + text)
            || Criterion::like(Field::Body, star + gap + text + gap + star));
}

} // namespace tessaly
