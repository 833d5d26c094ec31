#pragma once

#include "formats/sectionrows.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tessaly {

namespace sql {
    class Database;
}

// What is wrong with a book file. Errors make it unfit to read or to keep notes on (the program
// refuses it, tessaly-book check fails); warnings do not.
struct BookFindings {
    QStringList errors;
    QStringList warnings;
    void error(const QString& s) { errors << s; }
    void warning(const QString& s) { warnings << s; }
};

// Enough findings of one kind to show what is wrong without burying the reader in a long list.
inline constexpr int kMostShownFindings = 5;

// SQLite only: ID and page stored as whole numbers, and no ID on more than one row; a file's
// rows read as integers would hide both (a text or Null page reads as 0). Throws sql::Error.
void checkStoredSections(sql::Database& db, BookFindings& findings);
// Its two findings, also for a reader that checks the rows as it reads them: a row whose ID or
// page is stored as something else (SQL's typeof() names), and an ID on `rows` rows.
QString wrongTypeFinding(
    const QString& id, const QString& idType, const QString& page, const QString& pageType);
QString sharedIdFinding(const QString& id, const QString& rows);

// What SQLite's own integrity check finds wrong with the file (the first few findings), so that
// a file the engine itself calls damaged is never taken for a sound book. Throws sql::Error.
void checkIntegrity(sql::Database& db, BookFindings& findings);

// The rows, in any order: unique IDs, pages of 1 or more. Pages that go
// down and pages on which no section begins are warnings.
void checkSectionRows(const SectionRows& rows, BookFindings& findings);
// Only what makes the rows unusable (an ID used twice, a page below one), without the warnings:
// what a book being opened needs, at a fraction of the cost.
void checkSectionRowErrors(const SectionRows& rows, BookFindings& findings);

// The message that refuses a book with these errors, naming the file.
QString unsoundBookMessage(const QString& path, const QStringList& errors);

} // namespace tessaly
