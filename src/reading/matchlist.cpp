#include "reading/matchlist.h"

#include "model/recordset.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

    // Line ends, tabs and runs of blanks become one blank: a list line is one line.
    QString oneLine(QStringView text)
    {
        QString out;
        out.reserve(text.size());
        bool blank = false;
        for (const QChar c : text) {
            if (c.isSpace()) {
                if (!blank)
                    out += u' ';
                blank = true;
            } else {
                out += c;
                blank = false;
            }
        }
        return out;
    }

    const QChar kEllipsis(0x2026);

} // namespace

MatchList collectMatches(const Recordset& rs, const QString& needle, bool wholeWord, MatchMode mode)
{
    MatchList list;
    if (needle.isEmpty())
        return list;
    const qint64 count = rs.recordCount();
    qint32 headingRow = -1;
    for (qint64 at = 0; at < count; ++at) {
        if (!rs.textAt(at, Field::Roman).value_or(QString()).trimmed().isEmpty())
            headingRow = qint32(at);
        const std::optional<QString> text = rs.textAt(at, Field::Body);
        if (!text)
            continue;
        const QString& body = *text;
        bool any = false;
        for (TextHit hit = findHit(body, needle, 0, wholeWord, mode); hit.found();
             hit = findHit(body, needle, hit.start + std::max(hit.length, 1), wholeWord, mode)) {
            list.hits.push_back(
                { rs.idAt(at), qint32(at), qint32(hit.start), qint32(hit.length), headingRow });
            any = true;
        }
        if (any)
            ++list.sections;
    }
    return list;
}

MatchLine matchLine(const SectionRecord& row, int start, int length, const QString& heading)
{
    const QString body = row.body.value_or(QString());
    start = std::clamp(start, 0, int(body.size()));
    length = std::clamp(length, 0, int(body.size()) - start);
    const int end = start + length;

    // Whole words only: a cut word is dropped, and an ellipsis says that text goes on.
    const int from = std::max(0, start - kMatchContext);
    QString before = oneLine(QStringView(body).mid(from, start - from));
    if (from > 0 && !body.at(from - 1).isSpace()) {
        const qsizetype blank = before.indexOf(u' ');
        if (blank >= 0 && blank + 1 < before.size())
            before.remove(0, blank + 1);
    }
    if (before.startsWith(u' '))
        before.remove(0, 1);
    if (from > 0)
        before.prepend(kEllipsis);

    const int to = std::min(int(body.size()), end + kMatchContext);
    QString after = oneLine(QStringView(body).mid(end, to - end));
    if (to < body.size() && !body.at(to).isSpace()) {
        const qsizetype blank = after.lastIndexOf(u' ');
        if (blank > 0)
            after.truncate(blank);
    }
    if (after.endsWith(u' '))
        after.chop(1);
    if (to < body.size())
        after += kEllipsis;

    MatchLine line;
    line.text
        = (heading.isEmpty()
                  ? QCoreApplication::translate("tessaly::MatchList", "Page %1:  ").arg(row.page)
                  : QCoreApplication::translate("tessaly::MatchList", "Page %1, %2:  ")
                        .arg(QString::number(row.page), heading))
        + before;
    line.hitStart = int(line.text.size());
    const QString hit = oneLine(QStringView(body).mid(start, length));
    line.hitLength = int(hit.size());
    line.text += hit + after;
    return line;
}

} // namespace tessaly
