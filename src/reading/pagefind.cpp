#include "reading/pagefind.h"

#include <algorithm>
#include <vector>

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

    char32_t codePointAt(const QString& text, int at, int* length)
    {
        const QChar c = text.at(at);
        if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            *length = 2;
            return QChar::surrogateToUcs4(c, text.at(at + 1));
        }
        *length = 1;
        return c.unicode();
    }

    // A character the fold drops: a combining mark, or (when not a mark) an apostrophe.
    bool dropped(char32_t c, bool mark)
    {
        return (QChar::combiningClass(c) != 0) == mark && foldLooseChar(c).empty();
    }

    // End of the run of dropped characters from at on.
    int skipForward(const QString& text, int at, bool mark)
    {
        int length = 1;
        while (at < text.size() && dropped(codePointAt(text, at, &length), mark))
            at += length;
        return at;
    }

    TextHit findFolded(const QString& haystack, const QString& needle, int from, bool wholeWord)
    {
        std::vector<int> sourceOf;
        const QString folded = foldLooseMapped(haystack, sourceOf);
        std::vector<int> unused;
        const QString key = foldLooseMapped(needle, unused);
        if (key.isEmpty())
            return {};
        // An apostrophe the reader typed at an end of the text belongs to the hit.
        int length = 1;
        const bool apostropheFirst = dropped(codePointAt(needle, 0, &length), false);
        const bool apostropheLast
            = !needle.isEmpty() && dropped(needle.at(needle.size() - 1).unicode(), false);
        from = std::max(from, 0);
        int at = int(std::lower_bound(sourceOf.begin(), sourceOf.end(), from) - sourceOf.begin());
        while (at <= int(folded.size() - key.size())) {
            const int hit = int(folded.indexOf(key, at));
            if (hit < 0)
                return {};
            int start = sourceOf[std::size_t(hit)];
            const int last = sourceOf[std::size_t(hit + key.size() - 1)];
            codePointAt(haystack, last, &length);
            int end = skipForward(haystack, last + length, true);
            if (apostropheLast)
                end = skipForward(haystack, end, false);
            while (
                apostropheFirst && start > from && dropped(haystack.at(start - 1).unicode(), false))
                --start;
            const bool freeBefore = start == 0 || !isWordChar(haystack.at(start - 1));
            const bool freeAfter = end == haystack.size() || !isWordChar(haystack.at(end));
            if (!wholeWord || (freeBefore && freeAfter))
                return TextHit { start, end - start };
            at = hit + 1;
        }
        return {};
    }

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
    const QString& haystack, const QString& needle, int from, bool wholeWord, MatchMode mode)
{
    if (modeForText(needle, mode) == MatchMode::Folded)
        return findFolded(haystack, needle, from, wholeWord);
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
