#pragma once

#include "book/booksource.h"
#include "book/criterion.h"
#include "book/sectionrecord.h"

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class BookData;

// An opaque position; setting it back later returns to the same row.
class Bookmark {
public:
    Bookmark() = default;
    bool isValid() const { return m_id.has_value(); }
    bool operator==(const Bookmark&) const = default;

private:
    friend class Recordset;
    explicit Bookmark(qint64 id) : m_id(id) { }
    // Any whole number is a section ID, zero and negative ones too.
    std::optional<qint64> m_id;
};

// A dynaset over the book's rows in reading order. Every Find (also a failed one), Move and
// bookmark assignment emits aboutToLeave() first (when the row may change) and repositioned()
// last, synchronously, before returning.
class Recordset final : public QObject {
    Q_OBJECT
public:
    Recordset(std::shared_ptr<BookData> data, const Criterion& selection, QObject* parent = nullptr);
    ~Recordset() override;

    bool bof() const;
    bool eof() const;
    bool noMatch() const; // kept until the next Find
    // Whether the latest operation was a Find (not a Move or a bookmark assignment), so a
    // handler of repositioned() can tell the run a Find raises from the runs that follow it.
    bool lastOperationWasFind() const;
    qint64 recordCount() const;

    Bookmark bookmark() const;
    void setBookmark(const Bookmark& bookmark);

    // The current row; precondition: !bof() && !eof().
    const SectionRecord& current() const;
    // Field by name, letter case ignored ("ROMAN", "roman"); Null gives an invalid QVariant.
    QVariant field(const QString& name) const;

    void findFirst(const Criterion& c);
    void findLast(const Criterion& c);
    void findNext(const Criterion& c);
    void findPrevious(const Criterion& c);

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Writes the current row's note through to the book; returns an error text, empty on success.
    QString writeNote(const QString& note);
    // Set after a writeNote that succeeded by keeping the note aside (see BookSource).
    std::optional<NoteKeptAside> lastNoteKeptAside() const;
    // Set after a writeNote that found the note changed elsewhere (see BookData::writeNote).
    std::optional<NoteConflict> lastNoteConflict() const;

Q_SIGNALS:
    void aboutToLeave();
    void repositioned();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tessaly
