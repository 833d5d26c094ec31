#include "reading/pagefind.h"

namespace tessaly {

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_')
        return true;
    return u >= 0x00C0 && u <= 0x024F && u != 0x00D7 && u != 0x00F7;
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
