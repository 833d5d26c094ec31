#include "reading/pagefind.h"

namespace tessaly {

namespace {

    struct CharRange {
        char16_t first;
        char16_t last;
    };

    // The word characters in case-folded form: the one definition both finds use.
    constexpr CharRange kWordChars[] = {
        { u'0', u'9' },
        { u'_', u'_' },
        { u'a', u'z' },
        { 0x00DF, 0x00F6 },
        { 0x00F8, 0x024F },
    };

} // namespace

bool isWordChar(QChar c)
{
    const char16_t u = c.toCaseFolded().unicode();
    for (const CharRange& r : kWordChars) {
        if (u >= r.first && u <= r.last)
            return true;
    }
    return false;
}

QString nonWordLikeList()
{
    QString list = QStringLiteral("[!");
    for (const CharRange& r : kWordChars) {
        list += QChar(r.first);
        if (r.last != r.first)
            list += u'-' + QChar(r.last);
    }
    return list + u']';
}

TextHit findHit(
    const QString& haystack, const QString& needle, int from, bool wholeWord, MatchMode /*mode*/)
{
    const int at = findInText(haystack, needle, from, wholeWord);
    return at < 0 ? TextHit {} : TextHit { at, int(needle.size()) };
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
