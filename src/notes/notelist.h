#pragma once

#include "match/textfold.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace tessaly {

class Recordset;

// A section that holds a note, as the notes list and its export show it.
struct NoteEntry {
    qint64 id = 0;
    qint64 page = 0;
    QString heading; // the label of the heading the section falls under, or empty
    QString note;
    QString body;
};

// Every row of the recordset with a note (more than the one-space placeholder, or any one
// character), in reading order; nothing moves.
std::vector<NoteEntry> collectNotes(const Recordset& rs);

// The note's first line that holds more than blanks.
QString firstNoteLine(const QString& note);

// Page, heading, section and first line of the notes that match a filter. The filter matches
// as the note search does: the text anywhere in the note, letter case ignored (and accents and
// apostrophes unless the match is exact), * ? # [ kept.
class NoteListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PageColumn, HeadingColumn, SectionColumn, NoteColumn, ColumnCount };

    explicit NoteListModel(QObject* parent = nullptr);

    void setEntries(std::vector<NoteEntry> entries);
    void setFilter(const QString& text, MatchMode mode);
    QString filter() const { return m_filter; }

    // The entries the list shows, in its order.
    std::vector<NoteEntry> shown() const;
    const NoteEntry& entryAt(int row) const;
    int totalCount() const { return int(m_entries.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void applyFilter();

    std::vector<NoteEntry> m_entries;
    std::vector<std::size_t> m_shown; // indexes into m_entries
    QString m_filter;
    MatchMode m_mode = MatchMode::Exact;
};

} // namespace tessaly
