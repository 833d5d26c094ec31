#pragma once

#include "formats/booksource.h"
#include "formats/sectionrecord.h"
#include "match/criterion.h"

#include <QObject>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class BookData;

// Where a Find looks from: the first or the last row of the set, or the current one onward.
enum class FindFrom { First, Last, Next, Previous };

// An opaque position; setting it back later returns to the same row.
class Bookmark {
public:
    Bookmark() = default;
    bool isValid() const { return m_id.has_value(); }
    bool operator==(const Bookmark&) const = default;

private:
    friend class Recordset;
    explicit Bookmark(qint64 id)
        : m_id(id)
    {
    }
    // Any whole number is a section ID, zero and negative ones too.
    std::optional<qint64> m_id;
};

// A set's rows as they were when taken, for work on a thread of its own: they stay readable
// while the recordset moves or is replaced by another. Only what no reader writes is read so
// (IDs, pages, Roman and Body; not the note).
struct RowsSnapshot {
    std::shared_ptr<const BookData> book;
    // Book rows in reading order; null for every row of the book.
    std::shared_ptr<const std::vector<std::uint32_t>> rows;
    std::size_t count = 0;

    std::size_t bookRow(std::size_t at) const { return rows ? (*rows)[at] : at; }
};

// A dynaset over the book's rows in reading order. A Move or bookmark assignment that changes
// the row emits aboutToLeave() before and repositioned() after, synchronously. A Find emits
// aboutToLeave() before it searches (so a pending note edit is searched as typed) and
// repositioned() when it lands on a row, even the current one; a failed Find keeps the row and
// emits no repositioned(). The read-only row access moves nothing and tells nobody.
class Recordset final : public QObject {
    Q_OBJECT
public:
    Recordset(
        std::shared_ptr<BookData> data, const Criterion& selection, QObject* parent = nullptr);
    ~Recordset() override;

    bool bof() const;
    bool eof() const;
    bool noMatch() const; // kept until the next Find
    qint64 recordCount() const;

    // The current row's place in the set (0 is the first), nullopt before the first or after
    // the last row.
    std::optional<qint64> position() const;
    // A row by its place; precondition: 0 <= at < recordCount(). The number fields alone
    // cost nothing; a whole row converts its text.
    SectionRecord rowAt(qint64 at) const;
    qint64 idAt(qint64 at) const;
    qint64 pageAt(qint64 at) const;
    std::optional<QString> textAt(qint64 at, Field field) const;
    RowsSnapshot snapshot() const;

    // Which rows of the set meet c, by place; a condition that looks at the rows around one
    // (a heading's part) sees the whole book's.
    std::vector<bool> rowsMeeting(const Criterion& c) const;

    Bookmark bookmark() const;
    void setBookmark(const Bookmark& bookmark);

    // The current row; precondition: !bof() && !eof().
    SectionRecord current() const;
    // Field by name, letter case ignored ("ROMAN", "roman"); Null gives an invalid QVariant.
    QVariant field(const QString& name) const;

    // Each is true when a row matched (the recordset is then on it).
    bool findFirst(const Criterion& c);
    bool findLast(const Criterion& c);
    bool findNext(const Criterion& c);
    bool findPrevious(const Criterion& c);
    // A Find that stops short of landing: aboutToLeave first, as every Find, then the place of
    // the row it would land on. Nothing moves.
    std::optional<qint64> seek(FindFrom from, const Criterion& c);

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // By rows from the current one, stopping before the first or after the last row.
    void move(qint64 rows);

    // Writes the current row's note through to the book (see BookData::writeNote).
    NoteWrite writeNote(const QString& note);

Q_SIGNALS:
    void aboutToLeave();
    void repositioned();

private:
    // To a place in the set (-1 before the first row, recordCount() after the last).
    void moveTo(std::ptrdiff_t at);
    // A Find's answer: the book row it found, or -1 for none, which keeps the place.
    bool land(std::ptrdiff_t bookRow);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tessaly
