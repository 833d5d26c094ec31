#include "reading/wordformmatches.h"

#include "match/likepattern.h"
#include "match/wordforms.h"
#include "model/recordset.h"

namespace tessaly {

MatchList collectWordFormMatches(
    const Recordset& rs, const QString& needle, bool wholeWord, MatchMode mode)
{
    MatchList list;
    const WordForms forms(needle, wholeWord, mode);
    if (forms.isEmpty())
        return list;
    const qint64 count = rs.recordCount();
    qint32 headingRow = -1;
    for (qint64 at = 0; at < count; ++at) {
        if (!rs.textAt(at, Field::Roman).value_or(QString()).trimmed().isEmpty())
            headingRow = qint32(at);
        const std::optional<QString> text = rs.textAt(at, Field::Body);
        if (!text || !forms.foundIn(foldForMatch(*text, mode)))
            continue;
        bool any = false;
        for (auto hit = forms.hitIn(*text, 0); hit.first >= 0;
             hit = forms.hitIn(*text, hit.first + std::max(hit.second, 1))) {
            list.hits.push_back({ rs.idAt(at), qint32(at), hit.first, hit.second, headingRow });
            any = true;
        }
        if (any)
            ++list.sections;
    }
    return list;
}

TextHit findWordFormHit(
    const QString& text, const QString& needle, int from, bool wholeWord, MatchMode mode)
{
    const auto hit = WordForms(needle, wholeWord, mode).hitIn(text, from);
    if (hit.first < 0)
        return {};
    return { hit.first, hit.second };
}

} // namespace tessaly
