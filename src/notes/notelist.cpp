#include "notes/notelist.h"

#include "match/criterion.h"
#include "model/recordset.h"

#include <QRegularExpression>

namespace tessaly {

std::vector<NoteEntry> collectNotes(const Recordset& rs)
{
    std::vector<NoteEntry> entries;
    QString heading;
    for (qint64 at = 0; at < rs.recordCount(); ++at) {
        const std::optional<QString> roman = rs.textAt(at, Field::Roman);
        if (roman && !roman->isEmpty())
            heading = *roman;
        const QString note = rs.textAt(at, Field::Note).value_or(QString());
        // The pane's placeholder and a lone character are no note, as the export has it.
        if (note.size() <= 1 || note.trimmed().isEmpty())
            continue;
        entries.push_back({ rs.idAt(at), rs.pageAt(at), heading, note,
            rs.textAt(at, Field::Body).value_or(QString()) });
    }
    return entries;
}

QString firstNoteLine(const QString& note)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = note.split(lineEnd);
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

NoteListModel::NoteListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void NoteListModel::setEntries(std::vector<NoteEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    applyFilter();
    endResetModel();
}

void NoteListModel::setFilter(const QString& text, MatchMode mode)
{
    if (text == m_filter && mode == m_mode)
        return;
    beginResetModel();
    m_filter = text;
    m_mode = mode;
    applyFilter();
    endResetModel();
}

void NoteListModel::applyFilter()
{
    m_shown.clear();
    const Criterion criterion = Criterion::like(
        Field::Note, QStringLiteral("*") + m_filter + QStringLiteral("*"), m_mode);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        SectionRecord row;
        row.note = m_entries[i].note;
        if (m_filter.isEmpty() || criterion.matches(row))
            m_shown.push_back(i);
    }
}

std::vector<NoteEntry> NoteListModel::shown() const
{
    std::vector<NoteEntry> out;
    out.reserve(m_shown.size());
    for (const std::size_t i : m_shown)
        out.push_back(m_entries[i]);
    return out;
}

const NoteEntry& NoteListModel::entryAt(int row) const
{
    return m_entries[m_shown[std::size_t(row)]];
}

int NoteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int NoteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NoteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const NoteEntry& e = entryAt(index.row());
    if (role == Qt::ToolTipRole)
        return e.note;
    if (role == Qt::TextAlignmentRole && index.column() != NoteColumn
        && index.column() != HeadingColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case PageColumn:
        return QString::number(e.page);
    case HeadingColumn:
        return e.heading;
    case SectionColumn:
        return QString::number(e.id);
    case NoteColumn:
        return firstNoteLine(e.note);
    default:
        return QVariant();
    }
}

QVariant NoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PageColumn:
        return tr("Page");
    case HeadingColumn:
        return tr("Heading");
    case SectionColumn:
        return tr("Section");
    case NoteColumn:
        return tr("Note");
    default:
        return QVariant();
    }
}

} // namespace tessaly
