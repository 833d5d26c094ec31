#include "formats/sqlitebook.h"

#include "formats/booksoundness.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace tessaly {

namespace {

    QString reasonOf(const sql::Error& error)
    {
        // Apart from the call: an expression there stalls lupdate's parser.
        constexpr int limitSeconds = int(kBookReadTimeLimitMs / 1000);
        if (sql::isTimeLimit(error))
            return QCoreApplication::translate("tessaly::SqliteBook",
                "reading it took longer than %n seconds, more than any sound book needs", nullptr,
                limitSeconds);
        if (error.code() == SQLITE_READONLY_ROLLBACK || error.code() == SQLITE_READONLY_RECOVERY)
            return QCoreApplication::translate("tessaly::SqliteBook",
                "a change to it was cut short, and only a user who may write the file can "
                "finish undoing it");
        return error.message();
    }

    BookError readError(const QString& path, const sql::Error& error)
    {
        return BookError(shownPath(path)
            + QCoreApplication::translate("tessaly::SqliteBook", " could not be read: ")
            + reasonOf(error));
    }

    // A view or anything else in a table's place may run without end (a recursive view does).
    void requireTable(sql::Database& db, const QString& path, const QString& name, bool needed)
    {
        const QString kind = db.kindOf(name);
        if (kind.isEmpty() && !needed)
            return;
        if (kind == QLatin1String("table"))
            return;
        if (kind.isEmpty())
            throw BookError(shownPath(path)
                + QCoreApplication::translate(
                    "tessaly::SqliteBook", " is not a Tessaly book: no table %1")
                      .arg(name));
        throw BookError(shownPath(path)
            + QCoreApplication::translate(
                "tessaly::SqliteBook", " is not a Tessaly book: %1 is a %2, not a table")
                  .arg(name, kind));
    }

} // namespace

QStringList missingSectionFields(sql::Database& db)
{
    QStringList present;
    auto info = db.prepare("SELECT name FROM pragma_table_info('tblMain')");
    while (info.step())
        present << info.text(0).toCaseFolded();
    QStringList missing;
    for (const QString& name : { QStringLiteral("ID"), QStringLiteral("page"),
             QStringLiteral("roman"), QStringLiteral("body"), QStringLiteral("note") })
        if (!present.contains(name.toCaseFolded()))
            missing << name;
    return missing;
}

void keepReplacedBookNote(sql::Database& db, qint64 id, const QString& note)
{
    sql::Statement select = db.prepare("SELECT note FROM tblMain WHERE ID = ?1");
    select.bind(1, id);
    if (!select.step() || select.isNull(0))
        return;
    const QString replaced = select.text(0);
    select.reset();
    if (replaced == note || replaced.trimmed().isEmpty())
        return;
    db.exec("CREATE TABLE IF NOT EXISTS tblNoteHistory(ID INTEGER NOT NULL, note TEXT NOT NULL, "
            "replaced TEXT NOT NULL)");
    db.exec("CREATE INDEX IF NOT EXISTS tblNoteHistory_ID ON tblNoteHistory(ID)");
    sql::Statement insert
        = db.prepare("INSERT INTO tblNoteHistory (ID, note, replaced) VALUES (?1, ?2, ?3)");
    insert.bind(1, id).bind(2, replaced);
    insert.bind(3, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    insert.run();
    sql::Statement trim
        = db.prepare("DELETE FROM tblNoteHistory WHERE ID = ?1 AND rowid NOT IN (SELECT rowid FROM "
                     "tblNoteHistory WHERE ID = ?1 ORDER BY rowid DESC LIMIT ?2)");
    trim.bind(1, id).bind(2, kKeptNoteVersions);
    trim.run();
}

std::vector<NoteVersion> bookNoteHistory(sql::Database& db, qint64 id)
{
    std::vector<NoteVersion> versions;
    if (!db.hasTable(QStringLiteral("tblNoteHistory")))
        return versions;
    sql::Statement select = db.prepare(
        "SELECT note, replaced FROM tblNoteHistory WHERE ID = ?1 ORDER BY rowid DESC LIMIT ?2");
    select.bind(1, id).bind(2, kKeptNoteVersions);
    while (select.step()) {
        QDateTime when = QDateTime::fromString(select.text(1), Qt::ISODateWithMs);
        when.setTimeSpec(Qt::UTC);
        versions.push_back({ select.text(0), when });
    }
    return versions;
}

namespace {

    // What an error of the integrity check tells of the file: damage, or a check that ran too
    // long, refuse it; a lock, a file removed meanwhile or a failing disk are not the file's
    // fault, and the reads and writes that follow meet them and say so themselves.
    QString checkFailure(const QString& path, const sql::Error& error)
    {
        switch (error.code() & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_INTERRUPT:
            return readError(path, error).message();
        default:
            return {};
        }
    }

} // namespace

SqliteBook::SqliteBook(const QString& path)
    : m_path(path)
{
    try {
        m_db = sql::Database(path, sql::Database::Mode::Read);
    } catch (const sql::Error& error) {
        throw BookError(shownPath(path)
            + QCoreApplication::translate("tessaly::SqliteBook", " could not be opened: ")
            + error.message());
    }
    // What SQLite's own check refuses is refused here too, as `tessaly-book check` refuses it: a
    // file the engine calls damaged may read some rows and lose others.
    const auto integrity = [path](sql::Database& db) {
        try {
            const sql::TimeLimit limit(db, kBookReadTimeLimitMs);
            BookFindings damage;
            checkIntegrity(db, damage);
            return damage.errors.isEmpty() ? QString() : unsoundBookMessage(path, damage.errors);
        } catch (const sql::Error& error) {
            return checkFailure(path, error);
        }
    };
    try {
        const sql::TimeLimit limit(m_db, kBookReadTimeLimitMs);
        try {
            requireTable(m_db, path, QStringLiteral("tblMain"), true);
        } catch (...) {
            // A damaged file is named as damaged, whatever else its damage makes it look like.
            if (const QString unsound = integrity(m_db); !unsound.isEmpty())
                throw BookError(unsound);
            throw;
        }
        requireTable(m_db, path, QStringLiteral("tblHeadings"), false);
        const QStringList missing = missingSectionFields(m_db);
        if (!missing.isEmpty())
            throw BookError(shownPath(path)
                + QCoreApplication::translate(
                    "tessaly::SqliteBook", " is not a Tessaly book: table tblMain has no field ")
                + missing.join(QStringLiteral(", ")));
    } catch (const sql::Error& error) {
        if (const QString unsound = integrity(m_db); !unsound.isEmpty())
            throw BookError(unsound);
        throw readError(path, error);
    }
    // Started only now: the first read above has rolled back what a crash left in a journal,
    // which a second connection must not see half undone.
    m_integrity = BackgroundValue<QString>([path, integrity] {
        try {
            sql::Database db(path, sql::Database::Mode::ReadOnly);
            return integrity(db);
        } catch (const sql::Error& error) {
            return checkFailure(path, error);
        }
    });
}

void SqliteBook::requireSound()
{
    if (m_integrity.valid())
        m_unsound = m_integrity.get();
    if (!m_unsound.isEmpty())
        throw BookError(m_unsound);
}

SectionRows SqliteBook::loadRows()
{
    SectionRows all;
    // The text cannot be longer than the file; room that is never touched costs no memory.
    all.reserve(0, std::size_t(std::max<qint64>(0, QFileInfo(m_path).size())));
    readRows(all, std::numeric_limits<std::size_t>::max(), RowFields(), {});
    return all;
}

void SqliteBook::readRowsInParts(
    std::size_t partRows, RowFields fields, const std::function<void(SectionRows&)>& part)
{
    SectionRows rows;
    readRows(rows, std::max<std::size_t>(1, partRows), fields, part);
    part(rows);
}

void SqliteBook::readRows(SectionRows& rows, std::size_t partRows, RowFields fields,
    const std::function<void(SectionRows&)>& part)
{
    try {
        const sql::TimeLimit limit(m_db, kBookReadTimeLimitMs);
        BookFindings findings;
        // One pass in order gains nothing from a page cache the size of the default; the book's
        // own memory stays near its text. A note written later touches a few pages.
        m_db.exec("PRAGMA cache_size = -256");
        // The text is taken as stored, UTF-8, without a conversion. ID and page must be stored
        // as whole numbers: read as integers, a text or Null page would pass as 0. A field not
        // needed is not read at all.
        const QByteArray select = QByteArrayLiteral("SELECT ID, page, ")
            + (fields.roman ? "roman" : "NULL") + ", body, " + (fields.note ? "note" : "NULL")
            + " FROM tblMain ORDER BY ID";
        auto query = m_db.prepare(select.constData());
        // In ID order the rows that share an ID come together.
        std::optional<qint64> runId;
        qint64 runLength = 0;
        QStringList duplicates;
        const auto endRun = [&] {
            if (runLength > 1 && duplicates.size() < kMostShownFindings)
                duplicates << sharedIdFinding(QString::number(*runId), QString::number(runLength));
        };
        while (query.step()) {
            if (!query.isInteger(0) || !query.isInteger(1)) {
                if (findings.errors.size() < kMostShownFindings) {
                    // The types before the text: reading a value as text may change its type.
                    const QLatin1String idType(query.typeName(0));
                    const QLatin1String pageType(query.typeName(1));
                    findings.error(
                        wrongTypeFinding(query.text(0), idType, query.text(1), pageType));
                }
                continue;
            }
            const qint64 id = query.integer(0);
            if (runId == id) {
                ++runLength;
            } else {
                endRun();
                runId = id;
                runLength = 1;
            }
            if (rows.size() == partRows) {
                part(rows);
                rows = SectionRows();
            }
            rows.append(id, query.integer(1), fields.roman ? query.optionalUtf8(2) : std::nullopt,
                query.optionalUtf8(3), fields.note ? query.optionalUtf8(4) : std::nullopt);
        }
        endRun();
        requireSound();
        for (const QString& duplicate : duplicates)
            findings.error(duplicate);
        if (!findings.errors.isEmpty())
            throw BookError(unsoundBookMessage(m_path, findings.errors));
    } catch (const sql::Error& error) {
        requireSound();
        throw readError(m_path, error);
    }
}

QStringList SqliteBook::headingTitles()
{
    requireSound();
    QStringList titles;
    try {
        const sql::TimeLimit limit(m_db, kBookReadTimeLimitMs);
        if (m_db.hasTable(QStringLiteral("tblHeadings"))) {
            auto query = m_db.prepare("SELECT title FROM tblHeadings ORDER BY position");
            while (query.step())
                titles << query.text(0);
            return titles;
        }
        auto query = m_db.prepare("SELECT roman FROM tblMain WHERE roman IS NOT NULL ORDER BY ID");
        while (query.step() && titles.size() < kHeadingTitleCount) {
            const QString roman = query.text(0);
            if (!roman.trimmed().isEmpty())
                titles << roman;
        }
    } catch (const sql::Error& error) {
        throw readError(m_path, error);
    }
    return titles;
}

NoteWrite SqliteBook::writeNote(qint64 id, const QString& note)
{
    return write(id, nullptr, note);
}

NoteWrite SqliteBook::writeNoteOver(
    qint64 id, const std::optional<QString>& expected, const QString& note)
{
    return write(id, &expected, note);
}

std::optional<std::optional<QString>> SqliteBook::storedNote(qint64 id)
{
    try {
        auto select = m_db.prepare("SELECT note FROM tblMain WHERE ID = ?1");
        select.bind(1, id);
        if (!select.step())
            return std::nullopt;
        return select.optionalText(0);
    } catch (const sql::Error&) {
        return std::nullopt; // busy or gone: the note read with the book stands
    }
}

std::vector<NoteVersion> SqliteBook::noteHistory(qint64 id)
{
    try {
        return bookNoteHistory(m_db, id);
    } catch (const sql::Error&) {
        return {};
    }
}

NoteWrite SqliteBook::write(qint64 id, const std::optional<QString>* expected, const QString& note)
{
    const QString failed
        = QCoreApplication::translate("tessaly::SqliteBook", "The note could not be saved: ");
    try {
        requireSound(); // a damaged file is not written
    } catch (const BookError& e) {
        return NoteWrite::failure(failed + e.message());
    }
    // SQLite would go on writing into a file that has been removed; the note would be lost.
    if (!QFileInfo::exists(m_path))
        return NoteWrite::failure(failed + shownPath(m_path)
            + QCoreApplication::translate(
                "tessaly::SqliteBook", " is no longer there (it was moved or removed)."));
    const QString readOnly = failed + shownPath(m_path)
        + QCoreApplication::translate("tessaly::SqliteBook", " is read-only.");
    if (m_db.isReadOnly())
        return NoteWrite::failure(readOnly);
    const QString noSection = failed
        + QCoreApplication::translate("tessaly::SqliteBook", "there is no section %1 in ").arg(id)
        + shownPath(m_path) + QLatin1Char('.');
    try {
        // Taken before the note is read, so no other writer comes between the look and the write.
        m_db.exec("BEGIN IMMEDIATE");
        try {
            if (expected) {
                auto select = m_db.prepare("SELECT note FROM tblMain WHERE ID = ?1");
                select.bind(1, id);
                if (!select.step()) {
                    m_db.exec("ROLLBACK");
                    return NoteWrite::failure(noSection);
                }
                const std::optional<QString> found = select.optionalText(0);
                if (!sameNote(found, *expected)) {
                    m_db.exec("ROLLBACK");
                    return NoteWrite::changed(found);
                }
            }
            keepReplacedBookNote(m_db, id, note);
            auto update = m_db.prepare("UPDATE tblMain SET note = ?1 WHERE ID = ?2");
            update.bind(1, note).bind(2, id).run();
            if (m_db.changes() != 1) {
                m_db.exec("ROLLBACK");
                return NoteWrite::failure(noSection);
            }
            m_db.exec("COMMIT");
        } catch (const sql::Error&) {
            m_db.rollBackQuietly();
            throw;
        }
    } catch (const sql::Error& error) {
        const int primary = error.code() & 0xFF;
        // On a read-only disk the journal beside the book cannot be made, which SQLite calls
        // "unable to open database file".
        const bool noJournal = primary == SQLITE_CANTOPEN
            && !QFileInfo(QFileInfo(m_path).absolutePath()).isWritable();
        if (primary == SQLITE_READONLY || noJournal)
            return NoteWrite::failure(readOnly);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            return NoteWrite::failure(failed + shownPath(m_path)
                + QCoreApplication::translate(
                    "tessaly::SqliteBook", " is locked by another program."));
        return NoteWrite::failure(
            failed + error.message() + QStringLiteral(" (") + shownPath(m_path) + QLatin1Char(')'));
    }
    return NoteWrite::written();
}

} // namespace tessaly
