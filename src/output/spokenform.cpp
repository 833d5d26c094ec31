#include "output/spokenform.h"

#include "match/textfold.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tessaly {

namespace {

    struct Replacement {
        int start = 0; // in the sentence
        int end = 0;
        const QString* spoken = nullptr;
    };

    bool isWordChar(QChar c)
    {
        return c.isLetterOrNumber() || c.isMark();
    }

    // An apostrophe, which the fold leaves out: between letters it joins them into one word.
    bool isApostrophe(QChar c)
    {
        return !c.isMark() && foldLooseChar(c.unicode()).empty();
    }

    bool wordGoesOnBefore(const QString& s, int start)
    {
        if (start == 0)
            return false;
        if (isWordChar(s.at(start - 1)))
            return true;
        return isApostrophe(s.at(start - 1)) && start >= 2 && s.at(start - 2).isLetter();
    }

    // A possessive's ’s ends the name before it ("Bahá’u’lláh’s"); any other letters after an
    // apostrophe go on with the word ("Bahá" in "Bahá’u’lláh").
    bool wordGoesOnAfter(const QString& s, int stop)
    {
        if (stop >= s.size())
            return false;
        if (isWordChar(s.at(stop)))
            return true;
        if (!isApostrophe(s.at(stop)) || stop + 1 >= s.size() || !s.at(stop + 1).isLetter())
            return false;
        const bool possessive = s.at(stop + 1).toLower() == QLatin1Char('s')
            && (stop + 2 >= s.size() || !isWordChar(s.at(stop + 2)));
        return !possessive;
    }

    // Where the folded run [begin, end) lies in the sentence: from its first character through
    // the marks that follow its last. Empty when the run begins or ends inside what one character
    // folded to (the two s of ß), or does not stand between word edges.
    std::optional<Replacement> spanOf(
        const QString& sentence, const std::vector<int>& sourceOf, qsizetype begin, qsizetype end)
    {
        const auto b = size_t(begin);
        const auto e = size_t(end);
        if ((b > 0 && sourceOf[b - 1] == sourceOf[b])
            || (e < sourceOf.size() && sourceOf[e] == sourceOf[e - 1]))
            return std::nullopt;
        const int start = sourceOf[b];
        int stop = sourceOf[e - 1] + 1;
        while (stop < sentence.size() && sentence.at(stop).isMark())
            ++stop;
        if (wordGoesOnBefore(sentence, start) || wordGoesOnAfter(sentence, stop))
            return std::nullopt;
        return Replacement { start, stop, nullptr };
    }

} // namespace

QString spokenForm(const QString& sentence, const QList<Pronunciation>& list)
{
    std::vector<int> sourceOf;
    const QString folded = foldLooseMapped(sentence, sourceOf);
    std::vector<Replacement> found;
    for (const Pronunciation& p : list) {
        std::vector<int> unused;
        const QString written = foldLooseMapped(p.written.trimmed(), unused);
        if (written.isEmpty())
            continue;
        for (qsizetype at = folded.indexOf(written); at >= 0;
             at = folded.indexOf(written, at + 1)) {
            if (std::optional<Replacement> r
                = spanOf(sentence, sourceOf, at, at + written.size())) {
                r->spoken = &p.spoken;
                found.push_back(*r);
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Replacement& a, const Replacement& b) {
        return a.start != b.start ? a.start < b.start : a.end - a.start > b.end - b.start;
    });
    QString out;
    int from = 0;
    for (const Replacement& r : found) {
        if (r.start < from)
            continue; // inside one already replaced
        out += QStringView(sentence).mid(from, r.start - from);
        out += *r.spoken;
        from = r.end;
    }
    out += QStringView(sentence).mid(from);
    return out;
}

} // namespace tessaly
