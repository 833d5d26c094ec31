#pragma once

#include "formats/sectionrecord.h"
#include "notestore/notestore.h"
#include "notestore/studystore.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class DataControl;

// The reader's highlights and topics for the book a data control has open, as every window shows
// them: read once, kept in step with each change made here, and placed on the book's text as it
// is now (see placeSpan). A highlight that cannot be placed is kept and listed, never dropped.
class BookStudy final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookStudy)
public:
    explicit BookStudy(const DataControl& data, const QString& storePath = NoteStore::defaultPath(),
        QObject* parent = nullptr);
    ~BookStudy() override;

    // Reads them afresh for the book open now (another copy may have changed them) and says
    // changed. Empty on success, else the reason, for the reader; what was read before stays.
    QString reload();
    // Whether there is a place to keep them (a book file the store does not back and that cannot
    // be written has none).
    bool canKeep() const;
    // Why the last reload could not read them; empty when it could.
    QString failure() const { return m_failure; }
    const StudyData& data() const { return m_data; }

    // A stretch of a highlight where it lies on the text now.
    struct PlacedSpan {
        SectionSpan span;
        QString id;
        int colour = 0;
    };
    // The placed stretches in a section's text, older highlights first (so newer ones show on
    // top where they overlap).
    const std::vector<PlacedSpan>& inSection(qint64 section) const;
    // Where each stretch of the highlight lies now, in its order; nullopt for one not placed.
    std::vector<std::optional<SectionSpan>> placement(const QString& id) const;
    // Whether all its stretches could be placed.
    bool isPlaced(const QString& id) const;
    // Those with a stretch not placed, in reading order.
    std::vector<const Highlight*> notPlaced() const;
    // The newest highlight over a place in a section's text: one whose stretch holds the
    // character there, or ends right before it (a caret at its end is in it too).
    const Highlight* highlightAt(qint64 section, int offset) const;

    // As StudyStore's, each followed by changed when it changed what is shown: Written, and also
    // Changed or Gone, which show what another copy left.
    StudyWrite add(const Highlight& highlight);
    StudyWrite change(const Highlight& highlight);
    StudyWrite remove(const QString& id, qint64 revision);
    StudyWrite tagSection(qint64 section, const QString& topic);
    StudyWrite untagSection(qint64 section, const QString& topic);
    StudyWrite tagHighlight(const QString& id, const QString& topic);
    StudyWrite untagHighlight(const QString& id, const QString& topic);
    StudyWrite renameTopic(const QString& from, const QString& to);
    StudyWrite removeTopic(const QString& topic);

Q_SIGNALS:
    // What data() holds, or where it lies, changed.
    void changed();

private:
    StudyStore* store(QString* reason = nullptr);
    StudyWrite noPlace() const;
    // Takes what the store answered about one highlight into data().
    void take(const QString& id, const StudyWrite& write);
    // After a write of topics: they are read again, with the highlights' own.
    StudyWrite afterTopics(const StudyWrite& write);
    void place(const Highlight& highlight);
    void unplace(const QString& id);
    void placeAll();
    void reindex();

    const DataControl& m_book;
    QString m_storePath;
    std::unique_ptr<StudyStore> m_store;
    StudyData m_data;
    QString m_failure;
    QHash<QString, std::size_t> m_index; // id -> place in m_data.highlights
    QHash<QString, std::vector<std::optional<SectionSpan>>> m_placement;
    QHash<qint64, std::vector<PlacedSpan>> m_bySection;
};

} // namespace tessaly
