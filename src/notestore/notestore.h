#pragma once

#include "formats/booksource.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

namespace sql {
    class Database;
    class Error;
}

// Notes typed on a book file this program cannot write (a Jet file, a read-only SQLite file), or
// that a SQLite book could not take when they were typed, kept per user in an SQLite file of
// their own, one row per book and section ID.
//
// A book is filed under the book itself, so that its notes follow it when it is moved, copied or
// renamed, and two different books keep their own: a Jet book under a hash of its file, which
// this program never writes; a SQLite book under a hash of its text (see bookTextKey), since the
// file's own bytes change with every note written into it.
class NoteStore {
public:
    // <per-user data folder>/orvane/notes.sqlite
    static QString defaultPath();
    // Reads the whole file of a Jet book, all the rows of a SQLite book; a book that cannot be
    // read gets its place. The books opened here make theirs once, where they are read.
    static QString bookKey(const QString& bookPath);
    // What earlier versions filed every book under: its file name inside its folder's resolved
    // path (symbolic links and ".." taken out).
    static QString placeKey(const QString& bookPath);

    explicit NoteStore(const QString& path = defaultPath());
    ~NoteStore();
    NoteStore(const NoteStore&) = delete;
    NoteStore& operator=(const NoteStore&) = delete;

    QString path() const { return m_path; }

    // The book's notes by section ID; none while the store does not exist yet. Throws BookError
    // when the store exists but cannot be read.
    QHash<qint64, QString> notes(const QString& bookKey);
    // The note kept for one section, nullopt when none is. Throws as notes() does.
    std::optional<QString> note(const QString& bookKey, qint64 id);
    // Creates the store (and its folder) when needed. Written or Failed. The text it replaces (the
    // store's, or when it has none the book file's own `fileNote`) is kept in the store's history
    // in the same transaction, bounded as kKeptNoteVersions says.
    NoteWrite write(const QString& bookKey, qint64 id, const QString& note,
        const std::optional<QString>& fileNote = std::nullopt);
    // As write, but only while the note kept for that section (or, when none is, the book file's
    // own `fileNote`) is still `expected`, else Changed; checked and written in one transaction.
    NoteWrite writeOver(const QString& bookKey, qint64 id, const std::optional<QString>& expected,
        const std::optional<QString>& fileNote, const QString& note);
    // The earlier notes of a section kept in the store, newest first. Throws as notes() does.
    std::vector<NoteVersion> history(const QString& bookKey, qint64 id);
    // Files the notes and the draft kept under `from` under `to` instead, in one transaction (and
    // the reading plan, in one of its own); where both hold a note on a section the two are kept
    // together (see mergeChangedNote).
    // Empty on success (or with nothing to carry), else the reason; nothing is lost either way.
    QString carryOver(const QString& from, const QString& to);
    // Removes the book's notes on these sections, in one transaction. Empty on success.
    QString remove(const QString& bookKey, const QList<qint64>& ids);

    // The note being typed, kept so that a crash does not take it along: one per book.
    struct Draft {
        qint64 id = 0;
        QString note;
    };
    // Empty on success, else the reason.
    QString writeDraft(const QString& bookKey, qint64 id, const QString& note);
    QString removeDraft(const QString& bookKey);
    // nullopt when there is none, or the store cannot be read.
    std::optional<Draft> draft(const QString& bookKey);

    // A store that is there but damaged (no database, or one that fails its check) is renamed
    // beside itself and kept, so that the next write starts an empty one. Returns what it is now
    // called, and why it was moved; nullopt when it was sound or not there. Throws BookError
    // when it is damaged and cannot be moved.
    struct SetAside {
        QString path;
        QString reason;
    };
    std::optional<SetAside> setAsideIfDamaged();

private:
    QString openForWriting();
    // Keeps the text it replaces (the store's, else `under`) in the history. Throws sql::Error.
    void upsert(const QString& bookKey, qint64 id, const QString& note,
        const std::optional<QString>& under = std::nullopt);
    QString storeError(const sql::Error& e);

    QString m_path;
    std::unique_ptr<sql::Database> m_db; // opened by the first write
};

// The book with the store's notes laid over the file's own on loadRows; writeNote goes to the
// store and never to the file (which is no keeping aside: the store is where such a book's notes
// belong).
std::unique_ptr<BookSource> withNoteOverlay(
    std::unique_ptr<BookSource> book, const QString& storePath = NoteStore::defaultPath());

// A SQLite book file this program writes. A note the file cannot take (locked by another
// program, removed, made read-only) goes to the store instead, so the reader's text is never
// lost; the store's notes for the book are written into the file, and taken out of the store, as
// soon as it can be written again: when it is opened (loadRows) and after any note written into
// it. Until then they lie over the file's own, being newer.
std::unique_ptr<BookSource> withNoteStoreFallback(
    std::unique_ptr<BookSource> book, const QString& storePath = NoteStore::defaultPath());

// The book as the reader has it: the file with the reader's notes. A SQLite book takes them
// itself, with the store as its fallback (or as their only place when this user cannot write
// it); a Jet book is never written, and its notes lie in the store. Throws BookError with a clear
// message.
std::unique_ptr<BookSource> openBook(const QString& path);
// A Jet / Access book with the store's notes laid over its own.
std::unique_ptr<BookSource> openJetBook(const QString& path, BookFormat format);

} // namespace tessaly
