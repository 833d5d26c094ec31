#pragma once

#include "formats/sectionrows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tessaly {

// A book file that cannot be opened or read; the message names the file and the reason.
class BookError : public std::runtime_error {
public:
    explicit BookError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A path as messages name it, in the desktop's own separators.
QString shownPath(const QString& path);

enum class BookFormat { Missing, Unreadable, Sqlite, Jet3, Jet4, Ace, Unknown };

// Why a file that is there cannot be read, in the reader's words ("its name leads round a loop
// of symbolic links", "permission to read it was refused", else the system's reason).
QString whyUnreadable(const QString& path);

// Tells the format by the file's first bytes.
BookFormat detectBookFormat(const QString& path);

// A note that the book file could not take, kept in the per-user note store until it can.
struct NoteKeptAside {
    QString reason; // why the book file could not be written; names the file
    QString store; // the note store's path
};

// What became of a note written to the book. Every note write answers with one, from the book
// sources up to DataControl: nothing is left to ask for after the call.
struct NoteWrite {
    enum class Outcome {
        Written, // stored as given
        // The stored note had been changed by another writer since it was read. Nothing was
        // overwritten: `stored` is what the book holds now, both texts or `found` alone when the
        // given one adds nothing (see mergeChangedNote). BookData's answer to Changed.
        KeptBoth,
        // A source's compare-and-write found the stored note changed, `found`, and wrote nothing.
        Changed,
        Failed, // nothing stored; `reason` says why, for the reader
    };

    static NoteWrite written() { return NoteWrite(Outcome::Written); }
    static NoteWrite changed(const std::optional<QString>& found)
    {
        NoteWrite write(Outcome::Changed);
        write.found = found;
        return write;
    }
    static NoteWrite failure(const QString& reason)
    {
        NoteWrite write(Outcome::Failed);
        write.reason = reason;
        return write;
    }
    explicit NoteWrite(Outcome what)
        : outcome(what)
    {
    }
    bool failed() const { return outcome == Outcome::Failed; }

    Outcome outcome;
    QString reason; // Failed only
    std::optional<QString> found; // KeptBoth and Changed: the note the other writer stored
    QString stored; // KeptBoth only
    // Written and KeptBoth: set when the note went to the note store instead of the book file,
    // which is meant to hold it.
    std::optional<NoteKeptAside> keptAside;
};

// What to store when `typed` meets a note `found` that changed since it was read: nothing
// (nullopt: keep `found`) when `typed` is blank (the one-space placeholder, a cleared pane) or
// already in `found`; else both texts, `typed` first, unless one holds the other.
std::optional<QString> mergeChangedNote(const QString& found, const QString& typed);

// Null and empty text are the same note here: no note.
inline bool sameNote(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a.value_or(QString()) == b.value_or(QString());
}

// An earlier text of a section's note: what a write replaced, and when.
struct NoteVersion {
    QString note;
    QDateTime replaced; // UTC
};

// How many earlier texts are kept for each section, wherever its notes are kept: the newest,
// each write dropping what falls beyond.
inline constexpr int kKeptNoteVersions = 20;

// How many heading titles a book offers: what the reading window's section list shows.
inline constexpr int kHeadingTitleCount = 20;

// The text fields a reading of the rows needs besides the body; the others may come as Null.
struct RowFields {
    bool roman = true;
    bool note = true;
};

// The stored book behind a data control: its rows in reading order (ascending ID) and the one
// write the program makes.
class BookSource {
public:
    virtual ~BookSource() = default;
    virtual QString path() const = 0;
    virtual BookFormat format() const = 0;
    virtual SectionRows loadRows() = 0;
    // The rows for one pass that keeps none of them: handed to `part` a part at a time in reading
    // order, each of at most `partRows` rows, with the checks of loadRows; what they find is
    // thrown after the last part, as loadRows would throw it. By default loadRows, as one part.
    virtual void readRowsInParts(
        std::size_t partRows, RowFields fields, const std::function<void(SectionRows&)>& part);
    // The heading titles in book order (tblHeadings, or the first kHeadingTitleCount non-empty
    // roman values in reading order when the file has none).
    virtual QStringList headingTitles() = 0;
    // Written (kept aside, by a book the note store backs, when the file could not take it) or
    // Failed.
    virtual NoteWrite writeNote(qint64 id, const QString& note) = 0;
    // Writes the note only while the stored one is still `expected`, in one step, so that another
    // program writing the same book (a second copy of this one) is never overwritten unseen:
    // Changed when it is not. A book nobody else writes needs no check: by default this is
    // writeNote.
    virtual NoteWrite writeNoteOver(
        qint64 id, const std::optional<QString>& expected, const QString& note);
    // The note stored for one section now, as another writer may have left it: one look-up, for
    // showing a section. nullopt when it cannot be told (the source cannot be read just now, or
    // nobody else writes it: by default); the answer's own nullopt is a Null note.
    virtual std::optional<std::optional<QString>> storedNote(qint64 id);
    // A section's earlier notes, newest first, from wherever they are kept; none by default, and
    // none when they cannot be read just now (the book shows the note of the moment regardless).
    virtual std::vector<NoteVersion> noteHistory(qint64 id);
    // What the per-user note store files this book's notes under, made as its rows are first read;
    // empty for a source the store does not back.
    virtual QString noteStoreKey() const { return {}; }
};

// The book file alone, in whichever format it has, without the reader's note store (see
// openBook); throws BookError with a clear message.
std::unique_ptr<BookSource> openBookFileOnly(const QString& path);

} // namespace tessaly
