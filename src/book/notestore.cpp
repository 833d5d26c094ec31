#include "book/notestore.h"

#include "book/sqlitedb.h"
#include "platform/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS tblNotes("
                                "book TEXT NOT NULL, ID INTEGER NOT NULL, note TEXT NOT NULL, "
                                "changed TEXT NOT NULL, PRIMARY KEY (book, ID))";

void layOver(std::vector<SectionRecord>& rows, const QHash<qint64, QString>& notes)
{
    if (notes.isEmpty())
        return;
    for (SectionRecord& row : rows) {
        const auto it = notes.constFind(row.id);
        if (it != notes.constEnd())
            row.note = *it;
    }
}

// A book with notes of its own in the store, under the book's key; all else is the book's.
class StoreBackedBook : public BookSource {
public:
    StoreBackedBook(std::unique_ptr<BookSource> book, const QString& storePath)
        : m_book(std::move(book))
        , m_store(storePath)
        , m_key(NoteStore::bookKey(m_book->path()))
    {
    }

    QString path() const override { return m_book->path(); }
    BookFormat format() const override { return m_book->format(); }
    QStringList headingTitles() override { return m_book->headingTitles(); }

protected:
    std::unique_ptr<BookSource> m_book;
    NoteStore m_store;
    QString m_key;
};

class NoteOverlay final : public StoreBackedBook {
public:
    using StoreBackedBook::StoreBackedBook;

    std::vector<SectionRecord> loadRows() override
    {
        std::vector<SectionRecord> rows = m_book->loadRows();
        layOver(rows, m_store.notes(m_key));
        return rows;
    }

    QString writeNote(qint64 id, const QString& note) override
    {
        return m_store.write(m_key, id, note);
    }
};

// Writes the notes into tblMain of the book file in one transaction. Empty on success, else the
// reason; `taken` gets the IDs of the sections the file has (the others are not in this book).
QString writeIntoBook(
    const QString& path, const QHash<qint64, QString>& notes, QList<qint64>& taken)
{
    // As for the book's own writes: SQLite would go on writing into a removed file unnoticed.
    if (!QFileInfo::exists(path))
        return QStringLiteral("%1 is no longer there.").arg(shownPath(path));
    try {
        sql::Database db(path, sql::Database::Mode::ReadWrite);
        if (db.isReadOnly())
            return QStringLiteral("%1 is read-only.").arg(shownPath(path));
        QList<qint64> found;
        db.exec("BEGIN IMMEDIATE");
        try {
            sql::Statement update = db.prepare("UPDATE tblMain SET note = ?1 WHERE ID = ?2");
            for (auto it = notes.constBegin(); it != notes.constEnd(); ++it) {
                update.bind(1, it.value()).bind(2, it.key()).run();
                if (db.changes() == 1)
                    found << it.key();
                update.reset();
            }
            db.exec("COMMIT");
        } catch (const sql::Error&) {
            db.rollBackQuietly();
            throw;
        }
        taken = found;
    } catch (const sql::Error& e) {
        return e.message() + QStringLiteral(" (") + shownPath(path) + QLatin1Char(')');
    }
    return {};
}

class NoteStoreFallback final : public StoreBackedBook {
public:
    using StoreBackedBook::StoreBackedBook;

    std::vector<SectionRecord> loadRows() override
    {
        m_aside = m_store.notes(m_key);
        moveAsideNotesIntoBook();
        std::vector<SectionRecord> rows = m_book->loadRows();
        // Typed after the file's own, so they win while the file cannot take them.
        layOver(rows, m_aside);
        return rows;
    }

    QString writeNote(qint64 id, const QString& note) override
    {
        m_keptAside.reset();
        const QString error = m_book->writeNote(id, note);
        if (error.isEmpty()) {
            // An older note kept aside for this section would win over this one next time.
            if (m_aside.contains(id)) {
                const QString refused = m_store.remove(m_key, { id });
                if (!refused.isEmpty())
                    return refused;
                m_aside.remove(id);
            }
            moveAsideNotesIntoBook(); // the file takes notes again
            return {};
        }
        const QString refused = m_store.write(m_key, id, note);
        if (!refused.isEmpty())
            return error + QLatin1Char(' ') + refused;
        m_aside.insert(id, note);
        const QString prefix = QStringLiteral("The note could not be saved: ");
        m_keptAside = NoteKeptAside { error.startsWith(prefix) ? error.mid(prefix.size()) : error,
            m_store.path() };
        return {};
    }

    std::optional<NoteKeptAside> lastNoteKeptAside() const override { return m_keptAside; }

private:
    // When it fails the notes stay aside, to be tried again.
    void moveAsideNotesIntoBook()
    {
        if (m_aside.isEmpty())
            return;
        QList<qint64> taken;
        if (!writeIntoBook(m_book->path(), m_aside, taken).isEmpty())
            return;
        // Notes on sections this book lacks stay in the store, untouched, and out of the way.
        if (!m_store.remove(m_key, taken).isEmpty()) {
            // File and store now agree on them: the next opening writes them once more.
            for (auto it = m_aside.begin(); it != m_aside.end();)
                it = taken.contains(it.key()) ? std::next(it) : m_aside.erase(it);
            return;
        }
        m_aside.clear();
    }

    QHash<qint64, QString> m_aside; // in the store and not (yet) in the file
    std::optional<NoteKeptAside> m_keptAside;
};

} // namespace

QString NoteStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/orvane/notes.sqlite");
}

QString NoteStore::bookKey(const QString& bookPath)
{
    const QFileInfo info(bookPath);
    const QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

NoteStore::NoteStore(const QString& path)
    : m_path(path)
{
}

NoteStore::~NoteStore() = default;

QHash<qint64, QString> NoteStore::notes(const QString& bookKey)
{
    QHash<qint64, QString> result;
    if (!QFileInfo::exists(m_path))
        return result;
    try {
        sql::Database db(m_path, sql::Database::Mode::ReadOnly);
        sql::Statement exists
            = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblNotes'");
        if (!exists.step())
            return result;
        sql::Statement select = db.prepare("SELECT ID, note FROM tblNotes WHERE book = ?");
        select.bind(1, bookKey);
        while (select.step())
            result.insert(select.integer(0), select.text(1));
    } catch (const sql::Error& e) {
        throw BookError(QStringLiteral("The note store %1 could not be read: %2.")
                            .arg(shownPath(m_path), e.message()));
    }
    return result;
}

QString NoteStore::openForWriting()
{
    if (m_db)
        return {};
    try {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (const QString refused = makeFolders(folder); !refused.isEmpty())
            return QStringLiteral("The note store's folder %1 cannot be created: %2.")
                .arg(shownPath(folder), refused);
        auto db = std::make_unique<sql::Database>(m_path, sql::Database::Mode::Create);
        db->exec(kSchema);
        m_db = std::move(db);
    } catch (const sql::Error& e) {
        return QStringLiteral("The note could not be stored in %1: %2.")
            .arg(shownPath(m_path), e.message());
    }
    return {};
}

QString NoteStore::write(const QString& bookKey, qint64 id, const QString& note)
{
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return refused;
    try {
        sql::Statement upsert
            = m_db->prepare("INSERT INTO tblNotes (book, ID, note, changed) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (book, ID) DO UPDATE SET note = excluded.note, "
                            "changed = excluded.changed");
        upsert.bind(1, bookKey).bind(2, id).bind(3, note);
        upsert.bind(4, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        upsert.run();
    } catch (const sql::Error& e) {
        m_db.reset(); // the next write starts from a fresh connection
        return QStringLiteral("The note could not be stored in %1: %2.")
            .arg(shownPath(m_path), e.message());
    }
    return {};
}

QString NoteStore::remove(const QString& bookKey, const QList<qint64>& ids)
{
    if (ids.isEmpty() || (!m_db && !QFileInfo::exists(m_path)))
        return {};
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return refused;
    try {
        m_db->exec("BEGIN IMMEDIATE");
        try {
            sql::Statement del = m_db->prepare("DELETE FROM tblNotes WHERE book = ? AND ID = ?");
            for (const qint64 id : ids) {
                del.bind(1, bookKey).bind(2, id).run();
                del.reset();
            }
            m_db->exec("COMMIT");
        } catch (const sql::Error&) {
            m_db->rollBackQuietly();
            throw;
        }
    } catch (const sql::Error& e) {
        m_db.reset();
        return QStringLiteral("The notes could not be taken out of the note store %1: %2.")
            .arg(shownPath(m_path), e.message());
    }
    return {};
}

std::unique_ptr<BookSource> withNoteOverlay(
    std::unique_ptr<BookSource> book, const QString& storePath)
{
    return std::make_unique<NoteOverlay>(std::move(book), storePath);
}

std::unique_ptr<BookSource> withNoteStoreFallback(
    std::unique_ptr<BookSource> book, const QString& storePath)
{
    return std::make_unique<NoteStoreFallback>(std::move(book), storePath);
}

} // namespace tessaly
