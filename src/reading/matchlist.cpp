#include "reading/matchlist.h"

#include "model/bookdata.h"
#include "model/recordset.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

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

namespace {

    // A heading is a Roman that is not blank; most rows have none, and those are told without
    // converting anything.
    bool opensAPart(const TextColumn& roman, std::size_t row)
    {
        if (roman.isNull(row))
            return false;
        const std::string_view utf8 = roman.utf8(row);
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' '; }))
            return false;
        return !roman.text(row).value_or(QString()).trimmed().isEmpty();
    }

    // Often enough that the list and its count grow as the reader watches, seldom enough that
    // the window spends its time on the reader rather than on parts.
    constexpr auto kPartEvery = std::chrono::milliseconds(15);

} // namespace

bool streamMatches(const RowsSnapshot& rows, const QString& needle, bool wholeWord, MatchMode mode,
    std::stop_token stop, const std::function<void(MatchList&&)>& deliver)
{
    if (needle.isEmpty() || !rows.book)
        return true;
    const SectionRows& book = rows.book->rows();
    const TextColumn& roman = book.column(Field::Roman);
    const TextColumn& body = book.column(Field::Body);
    using Clock = std::chrono::steady_clock;
    auto lastPart = Clock::now();
    bool delivered = false;
    MatchList part;
    qint32 headingRow = -1;
    for (std::size_t at = 0; at < rows.count; ++at) {
        if (stop.stop_requested())
            return false;
        const std::size_t bookRow = rows.bookRow(at);
        if (opensAPart(roman, bookRow))
            headingRow = qint32(at);
        if (body.isNull(bookRow))
            continue;
        const QString text = body.text(bookRow).value_or(QString());
        const std::size_t before = part.hits.size();
        for (TextHit hit = findHit(text, needle, 0, wholeWord, mode); hit.found();
             hit = findHit(text, needle, hit.start + std::max(hit.length, 1), wholeWord, mode))
            part.hits.push_back({ book.id(bookRow), qint32(at), qint32(hit.start),
                qint32(hit.length), headingRow });
        if (part.hits.size() == before)
            continue;
        ++part.sections;
        if (!delivered || Clock::now() - lastPart >= kPartEvery) {
            deliver(std::move(part));
            part = MatchList();
            delivered = true;
            lastPart = Clock::now();
        }
    }
    if (!part.hits.empty())
        deliver(std::move(part));
    return true;
}

MatchList collectMatches(const Recordset& rs, const QString& needle, bool wholeWord, MatchMode mode)
{
    MatchList list;
    streamMatches(rs.snapshot(), needle, wholeWord, mode, {}, [&list](MatchList&& part) {
        if (list.hits.empty())
            list.hits = std::move(part.hits);
        else
            list.hits.insert(list.hits.end(), part.hits.begin(), part.hits.end());
        list.sections += part.sections;
    });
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
