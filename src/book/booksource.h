#pragma once

#include "book/sectionrows.h"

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

// Tells the format by the file's first bytes.
BookFormat detectBookFormat(const QString& path);

// A note that the book file could not take, kept in the per-user note store until it can.
struct NoteKeptAside {
    QString reason; // why the book file could not be written; names the file
    QString store; // the note store's path
};

// A write of a note over the one the writer last read or wrote for that section.
struct NoteWriteOver {
    QString error; // empty on success
    bool written = false; // false without an error: the stored note had changed, nothing written
    std::optional<QString> found; // the stored note then
};

// A note that had been changed elsewhere since this window read it, and what was stored instead
// of overwriting it.
struct NoteConflict {
    qint64 id = 0;
    QString found; // the note another program had stored
    QString typed; // this window's
    QString stored; // now in the book: both, or `found` alone when `typed` added nothing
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
    // Returns an empty string on success, else the reason the note could not be stored.
    virtual QString writeNote(qint64 id, const QString& note) = 0;
    // Writes the note only while the stored one is still `expected`, in one step, so that another
    // program writing the same book (a second copy of this one) is never overwritten unseen. A
    // book nobody else writes needs no check: by default this is writeNote.
    virtual NoteWriteOver writeNoteOver(
        qint64 id, const std::optional<QString>& expected, const QString& note);
    // After a writeNote that succeeded: set when the note went to the note store instead of the
    // book file, which is meant to hold it.
    virtual std::optional<NoteKeptAside> lastNoteKeptAside() const { return std::nullopt; }
};

// Opens the book file in whichever format it has; throws BookError with a clear message.
std::unique_ptr<BookSource> openBook(const QString& path);
// The file alone, without the reader's note store: nothing is ever written (for inspection).
std::unique_ptr<BookSource> openBookFileOnly(const QString& path);

} // namespace tessaly
