#pragma once

#include "base/backgroundvalue.h"
#include "formats/booksource.h"
#include "formats/sqlitedb.h"

namespace tessaly {

// The longest a read of a SQLite book may take: a 2 GB book read from a slow disk is done well
// within it, and a damaged or hostile file that would run for ever is stopped.
inline constexpr qint64 kBookReadTimeLimitMs = 60000;

// A book in the SQLite format: tblMain(ID, page, roman, body, note), optional tblHeadings.
// Notes are written in place, one transaction per change.
class SqliteBook final : public BookSource {
public:
    // Throws BookError naming the file and what is wrong with it.
    explicit SqliteBook(const QString& path);

    QString path() const override { return m_path; }
    BookFormat format() const override { return BookFormat::Sqlite; }
    SectionRows loadRows() override;
    void readRowsInParts(std::size_t partRows, RowFields fields,
        const std::function<void(SectionRows&)>& part) override;
    QStringList headingTitles() override;
    NoteWrite writeNote(qint64 id, const QString& note) override;
    NoteWrite writeNoteOver(
        qint64 id, const std::optional<QString>& expected, const QString& note) override;
    std::optional<std::optional<QString>> storedNote(qint64 id) override;
    std::vector<NoteVersion> noteHistory(qint64 id) override;

private:
    // Appends to rows, handing them to part (then starting afresh) before they pass partRows.
    void readRows(SectionRows& rows, std::size_t partRows, RowFields fields,
        const std::function<void(SectionRows&)>& part);
    NoteWrite write(qint64 id, const std::optional<QString>* expected, const QString& note);
    // Throws what SQLite's own check of the file found, once it is done.
    void requireSound();

    QString m_path;
    sql::Database m_db;
    // SQLite's own check reads every page of the file: on a connection of its own it runs while
    // the rows are read. What it found, as the reader's message; empty when the file is sound.
    BackgroundValue<QString> m_integrity;
    QString m_unsound;
};

// Inside a write's transaction, before tblMain's note of section `id` becomes `note`: keeps the
// text it replaces (unless blank or the same) in the book's tblNoteHistory, made when first
// needed, and drops what falls beyond the newest kKeptNoteVersions of that section. So the
// history is written, or not, with the note. Throws sql::Error.
void keepReplacedBookNote(sql::Database& db, qint64 id, const QString& note);
// A section's earlier notes kept in the book, newest first; none without the table. Throws
// sql::Error.
std::vector<NoteVersion> bookNoteHistory(sql::Database& db, qint64 id);

// The fields a book's tblMain needs (ID, page, roman, body, note) that this file's tblMain
// lacks, letter case ignored as SQLite's own names are. Throws sql::Error.
QStringList missingSectionFields(sql::Database& db);

} // namespace tessaly
