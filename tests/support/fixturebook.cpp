#include "support/fixturebook.h"

#include "formats/sqlitebookwriter.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace tessaly::test {

namespace {

    const char* const kRomans[] = { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X",
        "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX" };

    void check(sqlite3* db, int rc)
    {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(std::string("fixture book: ") + sqlite3_errmsg(db));
    }

} // namespace

FixtureBook::FixtureBook() = default;

QString FixtureBook::write(
    const std::vector<FixtureRow>& rows, const QStringList& headings, const QString& fileName)
{
    const QString path = QDir(m_dir.path()).filePath(fileName);
    SqliteBookContent book;
    book.rows = rows;
    if (!headings.isEmpty())
        book.headings = headings;
    writeSqliteBook(path, book);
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
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("fixture book: cannot open " + path.toStdString());
    }
    sqlite3_stmt* query = nullptr;
    check(
        db, sqlite3_prepare_v2(db, "SELECT note FROM tblMain WHERE ID = ?1", -1, &query, nullptr));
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
