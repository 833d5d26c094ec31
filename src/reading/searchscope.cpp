#include "reading/searchscope.h"

#include <QCoreApplication>
#include <limits>

namespace tessaly {

Criterion SearchScope::criterion() const
{
    Criterion where;
    if (!headings.isEmpty())
        where = Criterion::underHeadings(headings);
    if (hasPages())
        where = where
            && Criterion::between(Field::Page, firstPage,
                lastPage > 0 ? lastPage : std::numeric_limits<qint64>::max());
    return where;
}

QString SearchScope::describe() const
{
    if (wholeBook())
        return QCoreApplication::translate("tessaly::SearchScope", "the whole book");
    QStringList parts;
    if (!headings.isEmpty())
        parts << headings.join(QStringLiteral(", "));
    if (hasPages()) {
        if (lastPage == 0)
            parts << QCoreApplication::translate("tessaly::SearchScope", "pages %1 to the end")
                         .arg(firstPage);
        else if (firstPage == lastPage)
            parts << QCoreApplication::translate("tessaly::SearchScope", "page %1").arg(firstPage);
        else
            parts << QCoreApplication::translate("tessaly::SearchScope", "pages %1 to %2")
                         .arg(firstPage)
                         .arg(lastPage);
    }
    return parts.join(QStringLiteral("; "));
}

Criterion scoped(const Criterion& where, const SearchScope& scope)
{
    return scope.wholeBook() ? where : where && scope.criterion();
}

std::optional<std::pair<qint64, qint64>> parsePageRange(const QString& text, QString* error)
{
    const QString trimmed = text.trimmed();
    const qsizetype dash = trimmed.indexOf(u'-');
    const QString from = dash < 0 ? trimmed : trimmed.left(dash).trimmed();
    const QString to = dash < 0 ? trimmed : trimmed.mid(dash + 1).trimmed();
    bool fromOk = false;
    bool toOk = to.isEmpty() && dash >= 0;
    const qint64 first = from.toLongLong(&fromOk);
    const qint64 last = to.isEmpty() ? 0 : to.toLongLong(&toOk);
    if (!fromOk || !toOk || first < 1 || (last != 0 && last < first) || last < 0) {
        *error = QStringLiteral("pages are FIRST-LAST, FIRST or FIRST- (from page 1 on), not '")
            + text + u'\'';
        return std::nullopt;
    }
    return std::pair { first, last };
}

MatchList keepInScope(const MatchList& all, const std::vector<bool>& inScope)
{
    MatchList kept;
    qint32 lastRow = -1;
    for (const MatchPlace& place : all.hits) {
        const auto row = std::size_t(place.row);
        if (row >= inScope.size() || !inScope[row])
            continue;
        kept.hits.push_back(place);
        if (place.row != lastRow)
            ++kept.sections;
        lastRow = place.row;
    }
    return kept;
}

} // namespace tessaly
