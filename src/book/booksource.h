#pragma once

#include "book/sectionrecord.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tessaly {

// A book file that cannot be opened or read; the message names the file and the reason.
class BookError : public std::runtime_error {
public:
    explicit BookError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) { }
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

// How many heading titles a book offers: what the reading window's section list shows.
inline constexpr int kHeadingTitleCount = 20;

// The stored book behind a data control: its rows in reading order (ascending ID) and the one
// write the program makes.
class BookSource {
public:
    virtual ~BookSource() = default;
    virtual QString path() const = 0;
    virtual BookFormat format() const = 0;
    virtual std::vector<SectionRecord> loadRows() = 0;
    // The heading titles in book order (tblHeadings, or the first kHeadingTitleCount non-empty
    // roman values in reading order when the file has none).
    virtual QStringList headingTitles() = 0;
    // Returns an empty string on success, else the reason the note could not be stored.
    virtual QString writeNote(qint64 id, const QString& note) = 0;
    // After a writeNote that succeeded: set when the note went to the note store instead of the
    // book file, which is meant to hold it.
    virtual std::optional<NoteKeptAside> lastNoteKeptAside() const { return std::nullopt; }
};

// Opens the book file in whichever format it has; throws BookError with a clear message.
std::unique_ptr<BookSource> openBook(const QString& path);
// The file alone, without the reader's note store: nothing is ever written (for inspection).
std::unique_ptr<BookSource> openBookFileOnly(const QString& path);

} // namespace tessaly
