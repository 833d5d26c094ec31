#pragma once

#include "book/booksource.h"
#include "book/criterion.h"
#include "book/foldedcolumn.h"
#include "book/sectionrecord.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

// The rows of one open book in reading order, with the folded text that finds scan. Shared by
// the recordsets of one data control; the note is kept in step with the store.
class BookData {
public:
    explicit BookData(std::unique_ptr<BookSource> source);
    BookData(const BookData&) = delete;
    BookData& operator=(const BookData&) = delete;

    const std::vector<SectionRecord>& rows() const { return m_rows; }
    std::size_t size() const { return m_rows.size(); }
    std::optional<std::size_t> indexOfId(qint64 id) const;
    // Roman, Body and Note; nullptr for the number fields. The loose form is made when first
    // asked for, so a book opens no slower for it.
    const FoldedColumn* column(Field field, MatchMode mode = MatchMode::Exact) const;

    QStringList headingTitles() const { return m_headings; }
    QString path() const { return m_source->path(); }
    BookFormat format() const { return m_source->format(); }

    // Returns an error text, empty on success; on failure the row keeps its old note. Writes only
    // over the note this book last read or wrote for the row; when it changed under it, both
    // texts are kept (see mergeChangedNote) and lastNoteConflict() tells.
    QString writeNote(std::size_t row, const QString& note);
    std::optional<NoteConflict> lastNoteConflict() const { return m_conflict; }
    std::optional<NoteKeptAside> lastNoteKeptAside() const { return m_source->lastNoteKeptAside(); }

private:
    void setNote(std::size_t row, const std::optional<QString>& note);

    std::unique_ptr<BookSource> m_source;
    std::optional<NoteConflict> m_conflict;
    std::vector<SectionRecord> m_rows;
    QStringList m_headings;
    FoldedColumn m_roman;
    FoldedColumn m_body;
    FoldedColumn m_note;
    mutable std::optional<FoldedColumn> m_looseRoman;
    mutable std::optional<FoldedColumn> m_looseBody;
    mutable std::optional<FoldedColumn> m_looseNote;
};

} // namespace tessaly
