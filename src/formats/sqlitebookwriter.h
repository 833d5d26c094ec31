#pragma once

#include "formats/sectionrecord.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tessaly {

// What a book file in the SQLite format holds.
struct SqliteBookContent {
    QString title = QStringLiteral("Tessaly");
    std::vector<SectionRecord> rows; // written as given, IDs included
    std::optional<QStringList> headings; // nullopt: no tblHeadings table at all
};

// Writes a new book file at path, in one transaction; a file already there is removed first.
// Throws sql::Error.
void writeSqliteBook(const QString& path, const SqliteBookContent& book);

// Writes the book beside path and moves it over path only when it is whole, so a failure leaves
// any old file as it was. tempSuffix names the file in the making (".NAME.SUFFIX"). Returns what
// went wrong ("cannot write PATH: ..."), or an empty string.
QString replaceWithSqliteBook(
    const QString& path, const SqliteBookContent& book, const QString& tempSuffix);

} // namespace tessaly
