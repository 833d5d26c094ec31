#include "notes/studylist.h"

#include "match/criterion.h"
#include "model/studytopics.h"
#include "notes/notelist.h"
#include "settings/highlightcolours.h"

namespace tessaly {

StudyListModel::StudyListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void StudyListModel::setEntries(std::vector<StudyEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_shown.clear();
    refilter();
    endResetModel();
}

void StudyListModel::setColourFilter(int colour)
{
    if (colour == m_colour)
        return;
    beginResetModel();
    m_colour = colour;
    refilter();
    endResetModel();
}

void StudyListModel::setTopicFilter(const QString& topic)
{
    if (topic == m_topic)
        return;
    beginResetModel();
    m_topic = topic;
    refilter();
    endResetModel();
}

void StudyListModel::setTextFilter(const QString& text, MatchMode mode)
{
    if (text == m_text && mode == m_mode)
        return;
    beginResetModel();
    m_text = text;
    m_mode = mode;
    refilter();
    endResetModel();
}

void StudyListModel::refilter()
{
    m_shown.clear();
    const Criterion criterion
        = Criterion::like(Field::Body, QStringLiteral("*") + m_text + QStringLiteral("*"), m_mode);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const StudyEntry& e = m_entries[i];
        if (m_colour != kAnyColour && (!e.isHighlight() || e.colour != m_colour))
            continue;
        if (!m_topic.isEmpty() && !holdsTopic(e.topics, m_topic))
            continue;
        if (!m_text.isEmpty()) {
            // Quote and note apart, so a pattern never matches across the two.
            SectionRecord quote;
            quote.body = e.quote;
            SectionRecord note;
            note.body = e.note;
            if (!criterion.matches(quote) && !criterion.matches(note))
                continue;
        }
        m_shown.push_back(i);
    }
}

std::vector<StudyEntry> StudyListModel::shown() const
{
    std::vector<StudyEntry> out;
    out.reserve(m_shown.size());
    for (const std::size_t i : m_shown)
        out.push_back(m_entries[i]);
    return out;
}

const StudyEntry& StudyListModel::entryAt(int row) const
{
    return m_entries[m_shown[std::size_t(row)]];
}

int StudyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int StudyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StudyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const StudyEntry& e = entryAt(index.row());
    if (role == Qt::ToolTipRole) {
        if (index.column() == NoteColumn)
            return e.note;
        return e.quote;
    }
    // The colour's own hue beside its name, as the Edit menu shows it.
    if (role == Qt::DecorationRole && index.column() == ColourColumn && e.isHighlight())
        return highlightHue(e.colour);
    if (role == Qt::TextAlignmentRole
        && (index.column() == PageColumn || index.column() == SectionColumn))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case PageColumn:
        return e.placed ? QString::number(e.page) : tr("not placed");
    case SectionColumn:
        return QString::number(e.section);
    case ColourColumn:
        return e.isHighlight() ? e.colourName : QString();
    case TopicsColumn:
        return e.topics.join(QStringLiteral(", "));
    case TextColumn:
        return firstNoteLine(e.quote);
    case NoteColumn:
        return firstNoteLine(e.note);
    default:
        return QVariant();
    }
}

QVariant StudyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PageColumn:
        return tr("Page");
    case SectionColumn:
        return tr("Section");
    case ColourColumn:
        return tr("Colour");
    case TopicsColumn:
        return tr("Topics");
    case TextColumn:
        return tr("Text");
    case NoteColumn:
        return tr("Note");
    default:
        return QVariant();
    }
}

} // namespace tessaly
