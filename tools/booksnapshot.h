#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tessaly::tools {

// A copy of a SQLite book with what lies beside it (a journal a crash left, a WAL not yet
// checkpointed), taken when there is such a thing or the book keeps a WAL, so that a check opens
// the book as the program would, rolling back or checkpointing, without ever writing the book
// itself. The copy may be written as the original may: read-only when this user could not write the
// file or its folder.
class BookSnapshot {
public:
    explicit BookSnapshot(const QString& bookPath);
    ~BookSnapshot();
    BookSnapshot(const BookSnapshot&) = delete;
    BookSnapshot& operator=(const BookSnapshot&) = delete;

    // What to read: the copy, or the book itself when no copy is needed. Empty when the copy
    // could not be made; then `problem` says why.
    QString path() const { return m_path; }
    QString problem() const { return m_problem; }
    // A journal lay beside the book, and opening the copy played it back.
    bool journalPlayedBack() const;
    // The text with the copy's name in it as if it had been the book's.
    QString asBook(const QString& text) const;

private:
    QString m_book;
    QTemporaryDir m_dir;
    QString m_path; // the copy, or the book itself when it needs none
    QString m_problem;
    bool m_copied = false;
    bool m_journal = false;
    bool m_lockedFolder = false;
};

} // namespace tessaly::tools
