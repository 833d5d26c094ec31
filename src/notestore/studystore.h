#pragma once

#include "formats/booksource.h"
#include "notestore/notestore.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

// One stretch of a highlight, in one section's own text (the body as stored): where it lay when
// it was made or last placed, and the text it quoted, by which it is found again when the
// section's text changes.
struct HighlightSpan {
    qint64 section = 0;
    int start = 0; // in UTF-16 code units of the section's body
    int length = 0;
    QString quote;

    bool operator==(const HighlightSpan&) const = default;
};

// A passage the reader marked in a colour: one span, or several in reading order when it runs
// over sections of one page.
struct Highlight {
    QString id; // made by the store when it is added; names it in every copy
    std::vector<HighlightSpan> spans;
    int colour = 0; // an index into the reader's colours
    QString comment;
    QDateTime created; // UTC
    QDateTime changed; // UTC
    // Counts the changes stored; a change or removal is made only over the revision it read, so a
    // change another copy made since is never overwritten unseen.
    qint64 revision = 0;
    QStringList topics; // names, as the topics list spells them

    qint64 firstSection() const { return spans.empty() ? 0 : spans.front().section; }
};

// Reading order: by the first stretch's section and place, the older first where they meet.
bool readsBefore(const Highlight& a, const Highlight& b);

// A topic, a free name the reader gives sections and highlights; names that differ only in
// letter case are one topic, spelt as it was first given.
struct Topic {
    QString name;
};

// What a book holds of the reader's study, as read at one moment.
struct StudyData {
    std::vector<Highlight> highlights; // in reading order of their first span (section, start)
    std::vector<Topic> topics; // by name, letter case ignored
    QHash<qint64, QStringList> sectionTopics; // section ID -> its topics' names

    const Highlight* highlight(const QString& id) const;
};

// What became of a change to the study data. Nothing is asked for after the call.
struct StudyWrite {
    enum class Outcome {
        Written, // stored; `stored` is the highlight as kept now (its new revision)
        // Another copy changed the highlight since it was read: nothing was written, and
        // `stored` is what that copy left.
        Changed,
        Gone, // the highlight is no longer there (another copy removed it); nothing written
        Failed, // nothing written; `reason` says why, for the reader
    };

    static StudyWrite written(std::optional<Highlight> stored = std::nullopt)
    {
        return { Outcome::Written, {}, std::move(stored) };
    }
    static StudyWrite failure(const QString& reason) { return { Outcome::Failed, reason, {} }; }

    bool failed() const { return outcome == Outcome::Failed; }

    Outcome outcome = Outcome::Written;
    QString reason;
    std::optional<Highlight> stored;
};

// The reader's highlights and topics for one book, kept where that book's notes are kept for
// this reader: in tables of their own inside a SQLite book this user can write (made at the first
// write), otherwise in the per-user note store, under the book's note store key. A Jet book is
// never written. Every change is one transaction: a crash in the middle leaves what was there.
class StudyStore {
public:
    // Where the data lies: the book file itself, or the note store at `storePath` under `bookKey`.
    struct Place {
        QString path;
        QString bookKey; // empty: the book file, whose tables hold one book's data
    };

    // `beside`, when it names a file, is where the book's study may lie too, from a time the
    // book file could (or could not) be written: for the note store, the book file, read beneath
    // and never written; for the book file, the note store, whose entries for the book the file
    // takes in at load.
    explicit StudyStore(Place place, Place beside = {});
    ~StudyStore();
    StudyStore(const StudyStore&) = delete;
    StudyStore& operator=(const StudyStore&) = delete;

    const Place& place() const { return m_place; }
    bool inBookFile() const { return m_place.bookKey.isEmpty(); }

    // Everything kept for the book; empty while nothing has been written. Throws BookError when
    // the place exists but cannot be read. What lies in the other place is shown too: a highlight
    // kept only there is changed by taking it here first; it is removed only where it lies.
    StudyData load();

    // Stores a new highlight (its id, times and revision are made here): Written, with it as
    // stored, or Failed.
    StudyWrite add(const Highlight& highlight);
    // Stores the spans, colour and comment of `highlight` over the revision it carries: Written
    // (with the new revision), Changed, Gone or Failed. Its topics are left as they are.
    StudyWrite change(const Highlight& highlight);
    // Removes it, with its topics, when it is still at `revision`: Written (also when it was
    // already gone), Changed or Failed.
    StudyWrite remove(const QString& id, qint64 revision);

    // Topics: each a set operation, so two copies adding and taking out never clobber each other.
    // Tagging with a name not yet known adds the topic. Blank names are refused. Written or Failed.
    StudyWrite tagSection(qint64 section, const QString& topic);
    StudyWrite untagSection(qint64 section, const QString& topic);
    StudyWrite tagHighlight(const QString& id, const QString& topic);
    StudyWrite untagHighlight(const QString& id, const QString& topic);
    // Renames a topic everywhere it is given; into one that exists already, the two become one.
    StudyWrite renameTopic(const QString& from, const QString& to);
    // Takes the topic out of every section and highlight, and out of the list.
    StudyWrite removeTopic(const QString& topic);

private:
    QString openForWriting();
    // The other place's study, empty when there is none or it cannot be read.
    StudyData other();
    // Takes the note store's entries for the book into the book file, in one transaction over
    // both; nothing is moved when it fails.
    void carryOverIntoBook();
    // Copies a highlight that lies only in the other place here, at its revision; true when it is
    // here now.
    bool adopt(sql::Database& db, const QString& id);
    StudyWrite writeError(const sql::Error& error);
    template <typename Body> StudyWrite inTransaction(Body&& body);

    Place m_place;
    Place m_beside;
    std::unique_ptr<sql::Database> m_db; // opened by the first write
};

// Where the reader's study data for this book lies: the book file for a SQLite book this user
// can write, else the note store under book.noteStoreKey(). nullopt when neither can be (a book
// file the store does not back and that cannot be written).
std::optional<StudyStore::Place> studyPlaceFor(
    const BookSource& book, const QString& storePath = NoteStore::defaultPath());
// The same for a book named by its path, format and note store key (as an open BookData has them).
std::optional<StudyStore::Place> studyPlaceFor(const QString& bookPath, BookFormat format,
    const QString& noteStoreKey, const QString& storePath = NoteStore::defaultPath());
// The other place of such a book's study (see StudyStore's `beside`); an empty path when none.
StudyStore::Place studyPlaceBeside(const QString& bookPath, BookFormat format,
    const QString& noteStoreKey, const QString& storePath = NoteStore::defaultPath());

} // namespace tessaly
