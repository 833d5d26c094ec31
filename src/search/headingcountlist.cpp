#include "search/headingcountlist.h"

#include "model/recordset.h"

namespace tessaly {

QString hitsInSections(qint64 hits, qint64 sections)
{
    // Each count a phrase of its own with its plural forms, put together as a whole phrase.
    const QString h = hits == 1 ? HeadingCountList::tr("1 hit")
                                : HeadingCountList::tr("%Ln hits", "more than one", int(hits));
    const QString s = sections == 1
        ? HeadingCountList::tr("1 section")
        : HeadingCountList::tr("%Ln sections", "more than one", int(sections));
    return HeadingCountList::tr("%1 in %2", "hits in sections").arg(h, s);
}

HeadingCountList::HeadingCountList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("lstHeadingCounts"));
    setAccessibleName(tr("Matches by heading"));
    setAccessibleDescription(tr("Choosing a heading lists only its matches"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &HeadingCountList::chosen);
}

void HeadingCountList::setMatches(const MatchList& matches, const Recordset& rows)
{
    const std::optional<qint32> before = chosenHeading();
    const QSignalBlocker quiet(this);
    clear();
    auto* all = new QListWidgetItem(
        tr("All headings: %1").arg(hitsInSections(qint64(matches.hits.size()), matches.sections)),
        this);
    all->setData(Qt::UserRole, QVariant());
    int current = 0;
    for (const HeadingCount& count : countByHeading(matches)) {
        QString label;
        if (count.headingRow >= 0 && count.headingRow < rows.recordCount())
            label = rows.textAt(count.headingRow, Field::Roman).value_or(QString()).trimmed();
        if (label.isEmpty())
            label = tr("Before the first heading");
        auto* item = new QListWidgetItem(
            tr("%1: %2").arg(label, hitsInSections(count.hits, count.sections)), this);
        item->setData(Qt::UserRole, count.headingRow);
        if (before && *before == count.headingRow)
            current = this->count() - 1;
    }
    setCurrentRow(current);
}

std::optional<qint32> HeadingCountList::chosenHeading() const
{
    const QListWidgetItem* item = currentItem();
    if (!item || !item->data(Qt::UserRole).isValid())
        return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}

} // namespace tessaly
