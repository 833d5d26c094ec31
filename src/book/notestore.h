#pragma once

#include "book/booksource.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tessaly {

namespace sql {
class Database;
}

// Notes typed on a book file this program cannot write (a Jet file, a read-only SQLite file),
// kept per user in an SQLite file of their own, one row per book and section ID.
//
// A book is filed under its file name inside its folder's resolved path (symbolic links and ".."
// taken out), not under its contents: a newer copy of the book put in the same place, with the
// same section IDs, finds the notes typed on the old one, and the same folder reached by another
// path is the same book. A book moved to another folder starts without them (they stay filed
// under the old place).
class NoteStore {
public:
    // <per-user data folder>/orvane/notes.sqlite
    static QString defaultPath();
    static QString bookKey(const QString& bookPath);

    explicit NoteStore(const QString& path = defaultPath());
    ~NoteStore();
    NoteStore(const NoteStore&) = delete;
    NoteStore& operator=(const NoteStore&) = delete;

    QString path() const { return m_path; }

    // The book's notes by section ID; none while the store does not exist yet. Throws BookError
    // when the store exists but cannot be read.
    QHash<qint64, QString> notes(const QString& bookKey);
    // Creates the store (and its folder) when needed. Empty on success, else the reason.
    QString write(const QString& bookKey, qint64 id, const QString& note);

private:
    QString m_path;
    std::unique_ptr<sql::Database> m_db; // opened by the first write
};

// The book with the store's notes laid over the file's own on loadRows; writeNote goes to the
// store and never to the file.
std::unique_ptr<BookSource> withNoteOverlay(std::unique_ptr<BookSource> book);
std::unique_ptr<BookSource> withNoteOverlay(
    std::unique_ptr<BookSource> book, const QString& storePath);

} // namespace tessaly
