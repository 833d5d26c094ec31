#pragma once

#include "base/backgroundvalue.h"
#include "formats/booksource.h"
#include "formats/sectionrows.h"
#include "match/criterion.h"
#include "match/foldedcolumn.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace tessaly {

// The rows of one open book in reading order, with the folded text that finds scan. Shared by
// the recordsets of one data control; the note is kept in step with the store.
class BookData {
public:
    explicit BookData(std::unique_ptr<BookSource> source);
    BookData(const BookData&) = delete;
    BookData& operator=(const BookData&) = delete;

    const SectionRows& rows() const { return m_rows; }
    std::size_t size() const { return m_rows.size(); }
    SectionRecord record(std::size_t row) const { return m_rows.record(row); }
    std::optional<std::size_t> indexOfId(qint64 id) const;
    // Roman, Body and Note; nullptr for the number fields. Each form is made when first asked
    // for, so opening a book folds nothing: the first page needs none of it.
    const FoldedColumn* column(Field field, MatchMode mode = MatchMode::Exact) const;
    // Folds the text a find reads (Roman and Body) on threads of their own, so that the first
    // find answers as fast as any; column() waits for a fold under way.
    void foldInBackground(MatchMode mode) const;

    QStringList headingTitles() const { return m_headings; }
    QString path() const { return m_source->path(); }
    BookFormat format() const { return m_source->format(); }
    QString noteStoreKey() const { return m_source->noteStoreKey(); }

    // Written, KeptBoth or Failed (the row then keeps its old note). Writes only over the note
    // this book last read or wrote for the row; when it changed under it, both texts are kept
    // (see mergeChangedNote).
    NoteWrite writeNote(std::size_t row, const QString& note);
    std::vector<NoteVersion> noteHistory(qint64 id) const { return m_source->noteHistory(id); }
    // Takes the row's note as it is stored now (another copy of the program may have written it),
    // with one look-up in the book or the note store; the rows read before stand when it cannot
    // be told.
    void refreshNote(std::size_t row);

private:
    void setNote(std::size_t row, const std::optional<QString>& note);

    std::unique_ptr<BookSource> m_source;
    SectionRows m_rows;
    QStringList m_headings;
    // [mode][Roman, Body, Note]
    mutable std::array<std::array<std::optional<FoldedColumn>, 3>, 2> m_folded;
    // Last, so that it goes first: a fold under way ends before the rows it reads.
    mutable std::array<std::array<BackgroundValue<FoldedColumn>, 3>, 2> m_folding;
};

} // namespace tessaly
