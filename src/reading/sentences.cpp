#include "reading/sentences.h"

namespace tessaly {

namespace {

    constexpr int kLongSentence = 400;

    bool isEnd(QChar c)
    {
        return c == u'.' || c == u'!' || c == u'?';
    }

    bool isCloser(QChar c)
    {
        return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == QChar(0x2019)
            || c == QChar(0x201D) || c == QChar(0x00BB);
    }

} // namespace

QList<TextHit> sentencesFrom(const QString& text, int from)
{
    QList<TextHit> spans;
    const int size = int(text.size());
    int at = qBound(0, from, size);
    while (at < size) {
        while (at < size && text.at(at).isSpace())
            ++at;
        if (at >= size)
            break;
        const int start = at;
        int end = -1;
        int lastBlank = -1;
        for (int i = start; i < size; ++i) {
            const QChar c = text.at(i);
            if (c == u'\n' || (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')) {
                // A line break ends a section's text: the blank line after it is no sentence.
                end = i;
                break;
            }
            if (c.isSpace())
                lastBlank = i;
            if (isEnd(c)
                && (i + 1 == size || text.at(i + 1).isSpace() || isCloser(text.at(i + 1)))) {
                int j = i + 1;
                while (j < size && isCloser(text.at(j)))
                    ++j;
                end = j;
                break;
            }
            if (i - start >= kLongSentence && lastBlank > start) {
                end = lastBlank;
                break;
            }
        }
        if (end < 0)
            end = size;
        int last = end;
        while (last > start && text.at(last - 1).isSpace())
            --last;
        if (last > start)
            spans.append(TextHit { start, last - start });
        at = end;
    }
    return spans;
}

} // namespace tessaly
