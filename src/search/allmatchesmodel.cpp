#include "search/allmatchesmodel.h"

#include "model/datacontrol.h"

namespace tessaly {

AllMatchesModel::AllMatchesModel(const DataControl& data, QObject* parent)
    : QAbstractListModel(parent)
    , m_data(data)
{
}

void AllMatchesModel::setMatches(MatchList matches)
{
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

int AllMatchesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_matches.hits.size());
}

QVariant AllMatchesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != HitStartRole
        && role != HitLengthRole)
        return QVariant();
    const MatchPlace& hit = place(index.row());
    // A place taken from a row set that has since been replaced shows nothing until the list
    // is made again.
    if (!m_data.isOpen() || hit.row >= m_data.recordset().recordCount()
        || m_data.recordset().idAt(hit.row) != hit.id)
        return QVariant();
    const Recordset& rs = m_data.recordset();
    const QString heading = hit.headingRow >= 0 && hit.headingRow < rs.recordCount()
        ? rs.textAt(hit.headingRow, Field::Roman).value_or(QString()).trimmed()
        : QString();
    const MatchLine line = matchLine(rs.rowAt(hit.row), hit.start, hit.length, heading);
    switch (role) {
    case HitStartRole:
        return line.hitStart;
    case HitLengthRole:
        return line.hitLength;
    default:
        return line.text;
    }
}

} // namespace tessaly
