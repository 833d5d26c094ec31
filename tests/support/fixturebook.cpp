#include "support/fixturebook.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace tessaly::test {

namespace {

const char* const kRomans[] = { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI",
    "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX" };

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string("fixture book: ") + sqlite3_errmsg(db));
}

void bindText(sqlite3* db, sqlite3_stmt* stmt, int index, const std::optional<QString>& text)
{
    if (!text) {
        check(db, sqlite3_bind_null(stmt, index));
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    check(db, sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

} // namespace

FixtureBook::FixtureBook() = default;

QString FixtureBook::write(
    const std::vector<FixtureRow>& rows, const QStringList& headings, const QString& fileName)
{
    const QString path = QDir(m_dir.path()).filePath(fileName);
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("fixture book: cannot create " + path.toStdString());
    }
    check(db, sqlite3_exec(db,
        "BEGIN;"
        "CREATE TABLE tblMain(ID INTEGER PRIMARY KEY, page INTEGER NOT NULL, roman TEXT, body TEXT, note TEXT);"
        "CREATE TABLE tblBook(key TEXT PRIMARY KEY, value TEXT);"
        "INSERT INTO tblBook VALUES('title', 'Tessaly'), ('format', '1');",
        nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db, "INSERT INTO tblMain VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr));
    for (const FixtureRow& row : rows) {
        check(db, sqlite3_bind_int64(insert, 1, row.id));
        check(db, sqlite3_bind_int64(insert, 2, row.page));
        bindText(db, insert, 3, row.roman);
        bindText(db, insert, 4, row.body);
        bindText(db, insert, 5, row.note);
        check(db, sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (!headings.isEmpty()) {
        check(db, sqlite3_exec(db, "CREATE TABLE tblHeadings(position INTEGER PRIMARY KEY, title TEXT NOT NULL);",
            nullptr, nullptr, nullptr));
        sqlite3_stmt* heading = nullptr;
        check(db, sqlite3_prepare_v2(db, "INSERT INTO tblHeadings VALUES(?1, ?2)", -1, &heading, nullptr));
        for (int i = 0; i < headings.size(); ++i) {
            check(db, sqlite3_bind_int(heading, 1, i));
            bindText(db, heading, 2, headings[i]);
            check(db, sqlite3_step(heading));
            sqlite3_reset(heading);
        }
        sqlite3_finalize(heading);
    }
    check(db, sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr));
    sqlite3_close(db);
    return path;
}

std::vector<FixtureRow> FixtureBook::sampleLikeRows(int sections)
{
    std::vector<FixtureRow> rows;
    rows.push_back({ 1, 1, QStringLiteral("Tessaly"),
        QStringLiteral("Tessaly. Selected readings, arranged for quiet study."), std::nullopt });
    const int n = std::max(sections, 1);
    int chapter = 0;
    for (int k = 0; k < n; ++k) {
        std::optional<QString> roman;
        if (chapter < 19 && k == chapter * n / 19) {
            roman = QString::fromLatin1(kRomans[chapter]);
            ++chapter;
        }
        const qint64 id = k + 2;
        rows.push_back({ id, 1 + qint64(k) * 76 / n, roman,
            QStringLiteral("Section %1 body.").arg(id), std::nullopt });
    }
    return rows;
}

QStringList FixtureBook::sampleLikeHeadings()
{
    QStringList titles { QStringLiteral("Tessaly") };
    for (const char* roman : kRomans)
        titles << QString::fromLatin1(roman);
    return titles;
}

QString FixtureBook::writeSampleLike(int sections)
{
    return write(sampleLikeRows(sections), sampleLikeHeadings());
}

std::optional<QString> FixtureBook::noteInFile(const QString& path, qint64 id)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("fixture book: cannot open " + path.toStdString());
    }
    sqlite3_stmt* query = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT note FROM tblMain WHERE ID = ?1", -1, &query, nullptr));
    sqlite3_bind_int64(query, 1, id);
    std::optional<QString> note;
    if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_type(query, 0) != SQLITE_NULL)
        note = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
            sqlite3_column_bytes(query, 0));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return note;
}

} // namespace tessaly::test
