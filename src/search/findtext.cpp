#include "search/findtext.h"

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

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_')
        return true;
    return u >= 0x00C0 && u <= 0x024F && u != 0x00D7 && u != 0x00F7;
}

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

int findInText(const QString& haystack, const QString& needle, int from, bool wholeWord)
{
    if (needle.isEmpty())
        return -1;
    int at = qMax(from, 0);
    while (at <= haystack.size() - needle.size()) {
        const int hit = int(haystack.indexOf(needle, at, Qt::CaseInsensitive));
        if (hit < 0)
            return -1;
        if (!wholeWord)
            return hit;
        const int end = hit + int(needle.size());
        const bool freeBefore = hit == 0 || !isWordChar(haystack.at(hit - 1));
        const bool freeAfter = end == haystack.size() || !isWordChar(haystack.at(end));
        if (freeBefore && freeAfter)
            return hit;
        at = hit + 1;
    }
    return -1;
}

} // namespace tessaly
