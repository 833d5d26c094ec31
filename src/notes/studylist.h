#pragma once

#include "match/textfold.h"
#include "notes/studyentry.h"

#include <QAbstractTableModel>
#include <vector>

namespace tessaly {

// The highlights and topic-tagged sections that pass three filters: a colour, a topic and a
// text. The text matches the quote and the note as every search matches (letter case ignored,
// accents and apostrophes too unless the match is exact, * ? # [ kept).
class StudyListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        PageColumn,
        SectionColumn,
        ColourColumn,
        TopicsColumn,
        TextColumn,
        NoteColumn,
        ColumnCount
    };
    static constexpr int kAnyColour = -1;

    explicit StudyListModel(QObject* parent = nullptr);

    void setEntries(std::vector<StudyEntry> entries);
    void setColourFilter(int colour); // kAnyColour for every colour (and the sections)
    void setTopicFilter(const QString& topic); // empty for all
    void setTextFilter(const QString& text, MatchMode mode);
    int colourFilter() const { return m_colour; }
    QString topicFilter() const { return m_topic; }
    QString textFilter() const { return m_text; }

    std::vector<StudyEntry> shown() const;
    const StudyEntry& entryAt(int row) const;
    int totalCount() const { return int(m_entries.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void refilter();

    std::vector<StudyEntry> m_entries;
    std::vector<std::size_t> m_shown;
    int m_colour = kAnyColour;
    QString m_topic;
    QString m_text;
    MatchMode m_mode = MatchMode::Exact;
};

} // namespace tessaly
