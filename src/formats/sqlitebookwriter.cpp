#include "formats/sqlitebookwriter.h"

#include "formats/sqlitedb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

void writeSqliteBook(const QString& path, const SqliteBookContent& book)
{
    QFile::remove(path);
    sql::Database db(path, sql::Database::Mode::Create);
    db.exec("PRAGMA journal_mode=DELETE");
    db.exec("BEGIN");
    db.exec("CREATE TABLE tblMain(ID INTEGER PRIMARY KEY, page INTEGER NOT NULL, roman TEXT, "
            "body TEXT, note TEXT);"
            "CREATE TABLE tblBook(key TEXT PRIMARY KEY, value TEXT);");

    sql::Statement meta = db.prepare("INSERT INTO tblBook(key, value) VALUES(?1, ?2)");
    meta.bind(1, QStringLiteral("title")).bind(2, book.title).run();
    meta.reset();
    meta.bind(1, QStringLiteral("format")).bind(2, QStringLiteral("1")).run();

    sql::Statement row
        = db.prepare("INSERT INTO tblMain(ID, page, roman, body, note) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (const SectionRecord& r : book.rows) {
        row.reset();
        row.bind(1, r.id).bind(2, r.page).bind(3, r.roman).bind(4, r.body).bind(5, r.note).run();
    }

    if (book.headings) {
        db.exec("CREATE TABLE tblHeadings(position INTEGER PRIMARY KEY, title TEXT NOT NULL)");
        sql::Statement heading
            = db.prepare("INSERT INTO tblHeadings(position, title) VALUES(?1, ?2)");
        qint64 position = 0;
        for (const QString& title : *book.headings) {
            heading.reset();
            heading.bind(1, ++position).bind(2, title).run();
        }
    }
    db.exec("COMMIT");
}

QString replaceWithSqliteBook(
    const QString& path, const SqliteBookContent& book, const QString& tempSuffix)
{
    const QFileInfo target(path);
    const QString temp = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2").arg(target.fileName(), tempSuffix));
    try {
        writeSqliteBook(temp, book);
    } catch (const sql::Error& e) {
        QFile::remove(temp);
        return QStringLiteral("cannot write %1: %2").arg(path, e.message());
    }
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(temp);
        return QStringLiteral("cannot replace %1").arg(path);
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

} // namespace tessaly
