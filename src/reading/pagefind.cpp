#include "reading/pagefind.h"

#include <algorithm>
#include <vector>

namespace tessaly {

namespace {

    struct CharRange {
        char16_t first;
        char16_t last;
    };

    // The word characters of the Latin scripts in case-folded form, for a LIKE pattern, which
    // cannot name Unicode's categories: only a Whole Word text with pattern characters uses it.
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

    // ASCII without apostrophes folds to itself, letter case aside.
    bool foldsToItself(QStringView text)
    {
        const char16_t* units = text.utf16();
        const qsizetype n = text.size();
        // In blocks without an early exit, which the compiler turns into vector code.
        constexpr qsizetype kBlock = 32;
        for (qsizetype i = 0; i < n; i += kBlock) {
            bool other = false;
            for (qsizetype k = i; k < std::min(n, i + kBlock); ++k)
                other |= units[k] >= 0x80 || units[k] == u'\'' || units[k] == u'`';
            if (other)
                return false;
        }
        return true;
    }

    // key is the folded needle, not empty. Only the text from `from` on is folded: a loop over
    // every hit of a page stays linear.
    TextHit findFolded(const QString& haystack, const QString& needle, const QString& key, int from,
        bool wholeWord)
    {
        from = std::clamp(from, 0, int(haystack.size()));
        // Where the text up to the hit as typed folds to itself, no folded hit comes before it;
        // the character after it must too, or the hit would take in its marks.
        const int typed = foldsToItself(key) ? findInText(haystack, key, from, wholeWord) : -1;
        const int plainEnd = typed < 0
            ? int(haystack.size())
            : std::min(int(haystack.size()), typed + int(key.size()) + 1);
        if (foldsToItself(QStringView(haystack).mid(from, plainEnd - from)))
            return typed < 0 ? TextHit {} : TextHit { typed, int(key.size()) };
        const QStringView rest = QStringView(haystack).mid(from);
        std::vector<int> sourceOf;
        const QString folded = foldLooseMapped(rest, sourceOf);
        // An apostrophe the reader typed at an end of the text belongs to the hit.
        int length = 1;
        const bool apostropheFirst = dropped(codePointAt(needle, 0, &length), false);
        const bool apostropheLast = dropped(needle.at(needle.size() - 1).unicode(), false);
        int at = 0;
        while (at <= int(folded.size() - key.size())) {
            const int hit = int(folded.indexOf(key, at));
            if (hit < 0)
                return {};
            int start = from + sourceOf[std::size_t(hit)];
            const int last = from + sourceOf[std::size_t(hit + key.size() - 1)];
            codePointAt(haystack, last, &length);
            int end = skipForward(haystack, last + length, true);
            if (apostropheLast)
                end = skipForward(haystack, end, false);
            while (
                apostropheFirst && start > from && dropped(haystack.at(start - 1).unicode(), false))
                --start;
            // A hit inside what one character folds to (the "ine" of "\uFB01ne") is inside a word.
            const std::size_t first = std::size_t(hit);
            const std::size_t after = first + std::size_t(key.size());
            const bool splitsOne = (first > 0 && sourceOf[first - 1] == sourceOf[first])
                || (after < sourceOf.size() && sourceOf[after] == sourceOf[after - 1]);
            const bool freeBefore = start == 0 || !isWordChar(haystack.at(start - 1));
            const bool freeAfter = end == haystack.size() || !isWordChar(haystack.at(end));
            if (!wholeWord || (freeBefore && freeAfter && !splitsOne))
                return TextHit { start, end - start };
            at = hit + 1;
        }
        return {};
    }

} // namespace

bool isWordChar(QChar c)
{
    // Unicode's word rules: letters, marks and digits of any script, and the joining
    // punctuation (the underscore).
    if (c.unicode() < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
            || c == u'_';
    return c.isLetterOrNumber() || c.isMark() || c.category() == QChar::Punctuation_Connector;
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
    if (mode == MatchMode::Folded) {
        // A list of every hit asks with the same text again and again (the list is made on a
        // thread of its own while the page's find runs on the reader's).
        thread_local QString lastNeedle;
        thread_local QString lastKey;
        if (needle != lastNeedle || lastKey.isNull()) {
            std::vector<int> unused;
            lastKey = foldLooseMapped(needle, unused);
            lastNeedle = needle;
        }
        const QString key = lastKey;
        // A text of nothing but what the fold drops is looked for as typed.
        const bool asTyped = key.isEmpty()
            || (needle.contains(u'*') && modeForText(needle, mode) == MatchMode::Exact);
        if (!asTyped)
            return findFolded(haystack, needle, key, from, wholeWord);
    }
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
