#include "notestore/notestore.h"

#include "base/atomicfile.h"
#include "base/backgroundvalue.h"
#include "formats/jetbook.h"
#include "formats/sqlitebook.h"
#include "formats/sqlitedb.h"
#include "notestore/bookkey.h"
#include "notestore/planstore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>

namespace tessaly {

namespace {

    constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS tblNotes("
                                    "book TEXT NOT NULL, ID INTEGER NOT NULL, note TEXT NOT NULL, "
                                    "changed TEXT NOT NULL, PRIMARY KEY (book, ID))";

    constexpr const char* kDraftSchema = "CREATE TABLE IF NOT EXISTS tblDrafts("
                                         "book TEXT PRIMARY KEY, ID INTEGER NOT NULL, "
                                         "note TEXT NOT NULL, changed TEXT NOT NULL)";

    constexpr const char* kHistorySchema
        = "CREATE TABLE IF NOT EXISTS tblNoteHistory("
          "book TEXT NOT NULL, ID INTEGER NOT NULL, note TEXT NOT NULL, replaced TEXT NOT NULL)";
    constexpr const char* kHistoryIndex
        = "CREATE INDEX IF NOT EXISTS tblNoteHistory_book_ID ON tblNoteHistory(book, ID)";

    // Binds (book, ID, note, changed) and runs; the time is when it was written, in UTC.
    void runStamped(
        sql::Statement& statement, const QString& bookKey, qint64 id, const QString& note)
    {
        statement.bind(1, bookKey).bind(2, id).bind(3, note);
        statement.bind(4, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        statement.run();
    }

    void layOver(SectionRows& rows, const QHash<qint64, QString>& notes)
    {
        if (notes.isEmpty())
            return;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto it = notes.constFind(rows.id(row));
            if (it != notes.constEnd())
                rows.setNote(row, *it);
        }
    }

    // A book with notes of its own in the store, under the book's key; all else is the book's.
    class StoreBackedBook : public BookSource {
    public:
        // `fileKey`, when given, is the key being made meanwhile (a Jet book's, while its reader
        // reads it).
        StoreBackedBook(std::unique_ptr<BookSource> book, const QString& storePath,
            BackgroundValue<QString> fileKey = {})
            : m_book(std::move(book))
            , m_store(storePath)
            , m_fileKey(std::move(fileKey))
        {
        }

        QString path() const override { return m_book->path(); }
        BookFormat format() const override { return m_book->format(); }
        QStringList headingTitles() override { return m_book->headingTitles(); }
        QString noteStoreKey() const override { return m_key; }
        // The book's own and the store's, newest first.
        std::vector<NoteVersion> noteHistory(qint64 id) override
        {
            std::vector<NoteVersion> all = m_book->noteHistory(id);
            try {
                const std::vector<NoteVersion> kept = m_store.history(key(), id);
                all.insert(all.end(), kept.begin(), kept.end());
            } catch (const BookError&) {
            }
            std::stable_sort(all.begin(), all.end(),
                [](const NoteVersion& a, const NoteVersion& b) { return a.replaced > b.replaced; });
            return all;
        }

    protected:
        // Made once, from the rows just read when there are some (a SQLite book's key is a hash
        // of its text); what an earlier version filed under the book's place is carried over
        // the first time.
        const QString& key(const SectionRows* rows = nullptr)
        {
            if (!m_key.isEmpty())
                return m_key;
            if (m_fileKey.valid()) {
                m_key = m_fileKey.get();
            } else if (m_book->format() != BookFormat::Sqlite) {
                m_key = NoteStore::bookKey(m_book->path());
            } else if (rows) {
                m_key = bookTextKey(*rows);
            } else {
                try {
                    m_key = bookTextKey(m_book->loadRows());
                } catch (const BookError&) {
                    // Carried over to the book's own key once it can be read.
                    return m_placeKey = NoteStore::placeKey(m_book->path());
                }
            }
            const QString refused = m_store.carryOver(NoteStore::placeKey(m_book->path()), m_key);
            if (!refused.isEmpty())
                qWarning("Tessaly: %s", qUtf8Printable(refused));
            return m_key;
        }

        std::unique_ptr<BookSource> m_book;
        NoteStore m_store;

    private:
        BackgroundValue<QString> m_fileKey;
        QString m_key;
        QString m_placeKey; // while the book cannot be read
    };

    class NoteOverlay final : public StoreBackedBook {
    public:
        using StoreBackedBook::StoreBackedBook;

        SectionRows loadRows() override
        {
            SectionRows rows = m_book->loadRows();
            key(&rows);
            m_fileNotes.clear();
            const TextColumn& notes = rows.column(Field::Note);
            for (std::size_t row = 0; row < rows.size(); ++row) {
                if (!notes.isNull(row))
                    m_fileNotes.insert(rows.id(row), *notes.text(row));
            }
            layOver(rows, m_store.notes(key()));
            return rows;
        }

        NoteWrite writeNote(qint64 id, const QString& note) override
        {
            const auto file = m_fileNotes.constFind(id);
            return m_store.write(key(), id, note,
                file == m_fileNotes.constEnd() ? std::nullopt : std::optional<QString>(*file));
        }

        NoteWrite writeNoteOver(
            qint64 id, const std::optional<QString>& expected, const QString& note) override
        {
            const auto file = m_fileNotes.constFind(id);
            return m_store.writeOver(key(), id, expected,
                file == m_fileNotes.constEnd() ? std::nullopt : std::optional<QString>(*file),
                note);
        }

        std::optional<std::optional<QString>> storedNote(qint64 id) override
        {
            try {
                if (std::optional<QString> kept = m_store.note(key(), id))
                    return std::optional<QString>(std::move(kept));
            } catch (const BookError&) {
                return std::nullopt;
            }
            const auto file = m_fileNotes.constFind(id);
            return file == m_fileNotes.constEnd() ? std::optional<QString>() : *file;
        }

    private:
        QHash<qint64, QString> m_fileNotes; // the book file's own, under the store's
    };

    // Writes the notes into tblMain of the book file in one transaction. Empty on success, else the
    // reason; `taken` gets the IDs of the sections the file has (the others are not in this book).
    QString writeIntoBook(
        const QString& path, const QHash<qint64, QString>& notes, QList<qint64>& taken)
    {
        // As for the book's own writes: SQLite would go on writing into a removed file unnoticed.
        if (!QFileInfo::exists(path))
            return QCoreApplication::translate("tessaly::NoteStore", "%1 is no longer there.")
                .arg(shownPath(path));
        try {
            sql::Database db(path, sql::Database::Mode::ReadWrite);
            if (db.isReadOnly())
                return QCoreApplication::translate("tessaly::NoteStore", "%1 is read-only.")
                    .arg(shownPath(path));
            QList<qint64> found;
            db.exec("BEGIN IMMEDIATE");
            try {
                sql::Statement update = db.prepare("UPDATE tblMain SET note = ?1 WHERE ID = ?2");
                for (auto it = notes.constBegin(); it != notes.constEnd(); ++it) {
                    keepReplacedBookNote(db, it.key(), it.value());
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

        SectionRows loadRows() override
        {
            SectionRows rows = m_book->loadRows();
            m_aside = m_store.notes(key(&rows));
            // Typed after the file's own, so they win while the file cannot take them; those the
            // file now takes hold the same text there.
            layOver(rows, m_aside);
            moveAsideNotesIntoBook();
            return rows;
        }

        NoteWrite writeNote(qint64 id, const QString& note) override
        {
            return afterBookWrite(id, note, m_book->writeNote(id, note));
        }

        NoteWrite writeNoteOver(
            qint64 id, const std::optional<QString>& expected, const QString& note) override
        {
            if (!m_aside.contains(id)) {
                const NoteWrite book = m_book->writeNoteOver(id, expected, note);
                return book.outcome == NoteWrite::Outcome::Changed ? book
                                                                   : afterBookWrite(id, note, book);
            }
            // The store holds this section's newest note, not the file.
            std::optional<QString> found;
            try {
                const QHash<qint64, QString> kept = m_store.notes(key());
                const auto it = kept.constFind(id);
                found = it == kept.constEnd() ? m_aside.value(id) : *it;
            } catch (const BookError& e) {
                return NoteWrite::failure(e.message());
            }
            if (!sameNote(found, expected))
                return NoteWrite::changed(found);
            return afterBookWrite(id, note, m_book->writeNote(id, note));
        }

        std::optional<std::optional<QString>> storedNote(qint64 id) override
        {
            if (!m_aside.contains(id))
                return m_book->storedNote(id);
            try {
                if (std::optional<QString> kept = m_store.note(key(), id))
                    return std::optional<QString>(std::move(kept));
            } catch (const BookError&) {
            }
            return std::nullopt;
        }

    private:
        // The rest of a note write once the book file has answered: Written, or Failed.
        NoteWrite afterBookWrite(qint64 id, const QString& note, const NoteWrite& book)
        {
            if (!book.failed()) {
                // An older note kept aside for this section would win over this one next time.
                if (m_aside.contains(id)) {
                    const QString refused = m_store.remove(key(), { id });
                    if (!refused.isEmpty())
                        return NoteWrite::failure(refused);
                    m_aside.remove(id);
                }
                moveAsideNotesIntoBook(); // the file takes notes again
                return book;
            }
            NoteWrite kept = m_store.write(key(), id, note);
            if (kept.failed())
                return NoteWrite::failure(book.reason + QLatin1Char(' ') + kept.reason);
            m_aside.insert(id, note);
            const QString prefix = QCoreApplication::translate(
                "tessaly::SqliteBook", "The note could not be saved: ");
            kept.keptAside
                = NoteKeptAside { book.reason.startsWith(prefix) ? book.reason.mid(prefix.size())
                                                                 : book.reason,
                      m_store.path() };
            return kept;
        }

        // When it fails the notes stay aside, to be tried again.
        void moveAsideNotesIntoBook()
        {
            if (m_aside.isEmpty())
                return;
            QList<qint64> taken;
            if (!writeIntoBook(m_book->path(), m_aside, taken).isEmpty())
                return;
            // Notes on sections this book lacks stay in the store, untouched, and out of the way.
            if (!m_store.remove(key(), taken).isEmpty()) {
                // File and store now agree on them: the next opening writes them once more.
                for (auto it = m_aside.begin(); it != m_aside.end();)
                    it = taken.contains(it.key()) ? std::next(it) : m_aside.erase(it);
                return;
            }
            m_aside.clear();
        }

        QHash<qint64, QString> m_aside; // in the store and not (yet) in the file
    };

} // namespace

QString NoteStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/orvane/notes.sqlite");
}

namespace {

    bool isJet(BookFormat format)
    {
        return format == BookFormat::Jet3 || format == BookFormat::Jet4
            || format == BookFormat::Ace;
    }

    // A hash of the whole file, which this program never writes; the place when it cannot be
    // read, or when `stop` is set before the end.
    QString jetFileKey(const QString& path, const std::atomic<bool>& stop)
    {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Blake2b_256);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray block(1 << 20, Qt::Uninitialized);
            while (!stop.load(std::memory_order_relaxed)) {
                const qint64 got = file.read(block.data(), block.size());
                if (got < 0)
                    break;
                if (got == 0)
                    return QStringLiteral("blake2b:") + QString::fromLatin1(hash.result().toHex());
                hash.addData(QByteArrayView(block.constData(), got));
            }
        }
        return NoteStore::placeKey(path);
    }

} // namespace

QString NoteStore::bookKey(const QString& bookPath)
{
    const BookFormat format = detectBookFormat(bookPath);
    if (isJet(format))
        return jetFileKey(bookPath, std::atomic<bool>(false));
    if (format == BookFormat::Sqlite) {
        try {
            return bookTextKey(openBookFileOnly(bookPath)->loadRows());
        } catch (const BookError&) {
        }
    }
    return placeKey(bookPath);
}

QString NoteStore::placeKey(const QString& bookPath)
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
        sql::Database db(m_path, sql::Database::Mode::Read);
        sql::Statement exists
            = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblNotes'");
        if (!exists.step())
            return result;
        sql::Statement select = db.prepare("SELECT ID, note FROM tblNotes WHERE book = ?");
        select.bind(1, bookKey);
        while (select.step())
            result.insert(select.integer(0), select.text(1));
    } catch (const sql::Error& e) {
        throw BookError(QCoreApplication::translate(
            "tessaly::NoteStore", "The note store %1 could not be read: %2.")
                            .arg(shownPath(m_path), e.message()));
    }
    return result;
}

std::optional<QString> NoteStore::note(const QString& bookKey, qint64 id)
{
    if (!m_db && !QFileInfo::exists(m_path))
        return std::nullopt;
    try {
        std::optional<sql::Database> own;
        sql::Database* db = m_db.get();
        if (!db) {
            own.emplace(m_path, sql::Database::Mode::Read);
            db = &*own;
            if (!db->hasTable(QStringLiteral("tblNotes")))
                return std::nullopt;
        }
        sql::Statement select = db->prepare("SELECT note FROM tblNotes WHERE book = ? AND ID = ?");
        select.bind(1, bookKey).bind(2, id);
        if (!select.step())
            return std::nullopt;
        return select.text(0);
    } catch (const sql::Error& e) {
        throw BookError(QCoreApplication::translate(
            "tessaly::NoteStore", "The note store %1 could not be read: %2.")
                            .arg(shownPath(m_path), e.message()));
    }
}

QString NoteStore::openForWriting()
{
    if (m_db)
        return {};
    try {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (const QString refused = makeFolders(folder); !refused.isEmpty())
            return QCoreApplication::translate(
                "tessaly::NoteStore", "The note store's folder %1 cannot be created: %2.")
                .arg(shownPath(folder), refused);
        auto db = std::make_unique<sql::Database>(m_path, sql::Database::Mode::Create);
        db->exec(kSchema);
        db->exec(kDraftSchema);
        db->exec(kHistorySchema);
        db->exec(kHistoryIndex);
        m_db = std::move(db);
    } catch (const sql::Error& e) {
        return QCoreApplication::translate(
            "tessaly::NoteStore", "The note could not be stored in %1: %2.")
            .arg(shownPath(m_path), e.message());
    }
    return {};
}

void NoteStore::upsert(
    const QString& bookKey, qint64 id, const QString& note, const std::optional<QString>& under)
{
    // The replaced text goes with the note, in one step: inside the caller's transaction, or as
    // a transaction of its own.
    m_db->exec("SAVEPOINT note");
    try {
        sql::Statement select
            = m_db->prepare("SELECT note FROM tblNotes WHERE book = ? AND ID = ?");
        select.bind(1, bookKey).bind(2, id);
        const std::optional<QString> replaced
            = select.step() ? std::optional<QString>(select.text(0)) : under;
        select.reset();
        if (replaced && *replaced != note && !replaced->trimmed().isEmpty()) {
            sql::Statement keep = m_db->prepare(
                "INSERT INTO tblNoteHistory (book, ID, note, replaced) VALUES (?, ?, ?, ?)");
            keep.bind(1, bookKey).bind(2, id).bind(3, *replaced);
            keep.bind(4, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            keep.run();
            sql::Statement trim = m_db->prepare(
                "DELETE FROM tblNoteHistory WHERE book = ?1 AND ID = ?2 AND rowid NOT IN (SELECT "
                "rowid FROM tblNoteHistory WHERE book = ?1 AND ID = ?2 ORDER BY rowid DESC LIMIT "
                "?3)");
            trim.bind(1, bookKey).bind(2, id).bind(3, kKeptNoteVersions);
            trim.run();
        }
        sql::Statement upsert
            = m_db->prepare("INSERT INTO tblNotes (book, ID, note, changed) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (book, ID) DO UPDATE SET note = excluded.note, "
                            "changed = excluded.changed");
        runStamped(upsert, bookKey, id, note);
        m_db->exec("RELEASE note");
    } catch (const sql::Error&) {
        try {
            m_db->exec("ROLLBACK TO note");
            m_db->exec("RELEASE note");
        } catch (const sql::Error&) {
        }
        throw;
    }
}

std::vector<NoteVersion> NoteStore::history(const QString& bookKey, qint64 id)
{
    std::vector<NoteVersion> versions;
    if (!m_db && !QFileInfo::exists(m_path))
        return versions;
    try {
        std::optional<sql::Database> own;
        sql::Database* db = m_db.get();
        if (!db) {
            own.emplace(m_path, sql::Database::Mode::Read);
            db = &*own;
        }
        if (!db->hasTable(QStringLiteral("tblNoteHistory")))
            return versions;
        sql::Statement select = db->prepare("SELECT note, replaced FROM tblNoteHistory WHERE "
                                            "book = ? AND ID = ? ORDER BY rowid DESC LIMIT ?");
        select.bind(1, bookKey).bind(2, id).bind(3, kKeptNoteVersions);
        while (select.step()) {
            QDateTime when = QDateTime::fromString(select.text(1), Qt::ISODateWithMs);
            when.setTimeSpec(Qt::UTC);
            versions.push_back({ select.text(0), when });
        }
    } catch (const sql::Error& e) {
        throw BookError(QCoreApplication::translate(
            "tessaly::NoteStore", "The note store %1 could not be read: %2.")
                            .arg(shownPath(m_path), e.message()));
    }
    return versions;
}

QString NoteStore::storeError(const sql::Error& e)
{
    m_db.reset(); // the next write starts from a fresh connection
    return QCoreApplication::translate(
        "tessaly::NoteStore", "The note could not be stored in %1: %2.")
        .arg(shownPath(m_path), e.message());
}

NoteWrite NoteStore::write(
    const QString& bookKey, qint64 id, const QString& note, const std::optional<QString>& fileNote)
{
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return NoteWrite::failure(refused);
    try {
        upsert(bookKey, id, note, fileNote);
    } catch (const sql::Error& e) {
        return NoteWrite::failure(storeError(e));
    }
    return NoteWrite::written();
}

NoteWrite NoteStore::writeOver(const QString& bookKey, qint64 id,
    const std::optional<QString>& expected, const std::optional<QString>& fileNote,
    const QString& note)
{
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return NoteWrite::failure(refused);
    try {
        m_db->exec("BEGIN IMMEDIATE");
        try {
            sql::Statement select
                = m_db->prepare("SELECT note FROM tblNotes WHERE book = ? AND ID = ?");
            select.bind(1, bookKey).bind(2, id);
            const std::optional<QString> found
                = select.step() ? std::optional<QString>(select.text(0)) : fileNote;
            select.reset();
            if (!sameNote(found, expected)) {
                m_db->exec("ROLLBACK");
                return NoteWrite::changed(found);
            }
            upsert(bookKey, id, note, fileNote);
            m_db->exec("COMMIT");
        } catch (const sql::Error&) {
            m_db->rollBackQuietly();
            throw;
        }
    } catch (const sql::Error& e) {
        return NoteWrite::failure(storeError(e));
    }
    return NoteWrite::written();
}

QString NoteStore::writeDraft(const QString& bookKey, qint64 id, const QString& note)
{
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return refused;
    try {
        sql::Statement upsert
            = m_db->prepare("INSERT INTO tblDrafts (book, ID, note, changed) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (book) DO UPDATE SET ID = excluded.ID, "
                            "note = excluded.note, changed = excluded.changed");
        runStamped(upsert, bookKey, id, note);
    } catch (const sql::Error& e) {
        return storeError(e);
    }
    return {};
}

QString NoteStore::removeDraft(const QString& bookKey)
{
    if (!m_db && !QFileInfo::exists(m_path))
        return {};
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return refused;
    try {
        sql::Statement del = m_db->prepare("DELETE FROM tblDrafts WHERE book = ?");
        del.bind(1, bookKey).run();
    } catch (const sql::Error& e) {
        return storeError(e);
    }
    return {};
}

std::optional<NoteStore::Draft> NoteStore::draft(const QString& bookKey)
{
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    try {
        sql::Database db(m_path, sql::Database::Mode::Read);
        if (!db.hasTable(QStringLiteral("tblDrafts")))
            return std::nullopt;
        sql::Statement select = db.prepare("SELECT ID, note FROM tblDrafts WHERE book = ?");
        select.bind(1, bookKey);
        if (!select.step())
            return std::nullopt;
        return Draft { select.integer(0), select.text(1) };
    } catch (const sql::Error&) {
        return std::nullopt;
    }
}

QString NoteStore::carryOver(const QString& from, const QString& to)
{
    if (from == to || (!m_db && !QFileInfo::exists(m_path)))
        return {};
    // The reading plan goes where the notes go; a plan that cannot go holds no note back.
    const QString planRefused = PlanStore(m_path).carryOver(from, to);
    try {
        // A look before any write: opening a book with nothing to carry writes nothing.
        sql::Database db(m_path, sql::Database::Mode::Read);
        bool any = false;
        for (const char* table : { "tblNotes", "tblDrafts" }) {
            if (!db.hasTable(QString::fromLatin1(table)))
                continue;
            sql::Statement look = db.prepare(table == std::string_view("tblNotes")
                    ? "SELECT 1 FROM tblNotes WHERE book = ?"
                    : "SELECT 1 FROM tblDrafts WHERE book = ?");
            look.bind(1, from);
            any = any || look.step();
        }
        if (!any)
            return planRefused;
    } catch (const sql::Error&) {
        return planRefused; // unreadable: the notes stay where they are
    }
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return refused;
    try {
        m_db->exec("BEGIN IMMEDIATE");
        try {
            sql::Statement old = m_db->prepare("SELECT ID, note FROM tblNotes WHERE book = ?");
            old.bind(1, from);
            QList<std::pair<qint64, QString>> carried;
            while (old.step())
                carried.push_back({ old.integer(0), old.text(1) });
            old.reset();
            sql::Statement kept
                = m_db->prepare("SELECT note FROM tblNotes WHERE book = ? AND ID = ?");
            for (const auto& [id, note] : carried) {
                kept.bind(1, to).bind(2, id);
                QString text = note;
                if (kept.step()) {
                    // Typed on the book under both keys: the one filed under the book wins, the
                    // other is kept after it.
                    text = mergeChangedNote(note, kept.text(0)).value_or(note);
                }
                kept.reset();
                upsert(to, id, text);
            }
            sql::Statement dropNotes = m_db->prepare("DELETE FROM tblNotes WHERE book = ?");
            dropNotes.bind(1, from).run();
            // A draft under the book's own key is the newer one.
            sql::Statement draft = m_db->prepare("INSERT OR IGNORE INTO tblDrafts (book, ID, note, "
                                                 "changed) SELECT ?, ID, note, changed FROM "
                                                 "tblDrafts WHERE book = ?");
            draft.bind(1, to).bind(2, from).run();
            sql::Statement dropDraft = m_db->prepare("DELETE FROM tblDrafts WHERE book = ?");
            dropDraft.bind(1, from).run();
            m_db->exec("COMMIT");
        } catch (const sql::Error&) {
            m_db->rollBackQuietly();
            throw;
        }
    } catch (const sql::Error& e) {
        return storeError(e);
    }
    return planRefused;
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
        return QCoreApplication::translate(
            "tessaly::NoteStore", "The notes could not be taken out of the note store %1: %2.")
            .arg(shownPath(m_path), e.message());
    }
    return {};
}

namespace {

    // Why the store cannot serve as one, or empty when it can (or when it cannot be looked at for
    // another reason, such as a lock or a refused permission: that is no damage).
    QString damageOf(const QString& path)
    {
        try {
            sql::Database db(path, sql::Database::Mode::Read);
            sql::Statement check = db.prepare("PRAGMA quick_check");
            if (check.step() && check.text(0) != QLatin1String("ok"))
                return check.text(0);
            if (db.hasTable(QStringLiteral("tblNotes")))
                db.prepare("SELECT book, ID, note, changed FROM tblNotes LIMIT 0");
        } catch (const sql::Error& e) {
            const int primary = e.code() & 0xFF;
            if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR)
                return e.message();
        }
        return {};
    }

} // namespace

std::optional<NoteStore::SetAside> NoteStore::setAsideIfDamaged()
{
    if (!QFileInfo(m_path).isFile())
        return std::nullopt;
    const QString reason = damageOf(m_path);
    if (reason.isEmpty())
        return std::nullopt;
    m_db.reset();

    const QFileInfo info(m_path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral("-damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString aside = stem + suffix;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n) + suffix;

    if (!QFile::rename(m_path, aside)) {
        throw BookError(QCoreApplication::translate("tessaly::NoteStore",
            "The note store %1 is damaged (%2) and could not be moved "
            "aside to %3.")
                            .arg(shownPath(m_path), reason, shownPath(aside)));
    }
    // A journal left beside it belongs to the damaged store, never to the new one.
    for (const char* companion : { "-journal", "-wal", "-shm" }) {
        const QString from = m_path + QLatin1String(companion);
        if (QFileInfo::exists(from))
            QFile::rename(from, aside + QLatin1String(companion));
    }
    return SetAside { aside, reason };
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

namespace {

    // SQLite writes beside the book (its journal) as well as in it.
    bool cannotBeWritten(const QString& path)
    {
        const QFileInfo info(path);
        return !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
    }

} // namespace

std::unique_ptr<BookSource> openBook(const QString& path)
{
    if (const BookFormat format = detectBookFormat(path); isJet(format))
        return openJetBook(path, format);
    std::unique_ptr<BookSource> book = openBookFileOnly(path);
    if (book->format() != BookFormat::Sqlite)
        return withNoteOverlay(std::move(book));
    // Notes typed on a book this user cannot write go to the per-user note store.
    if (cannotBeWritten(path))
        return withNoteOverlay(std::move(book));
    // A note the file cannot take later on (locked, removed, made read-only) is kept there too,
    // and written into the file once it can be.
    return withNoteStoreFallback(std::move(book));
}

std::unique_ptr<BookSource> openJetBook(const QString& path, BookFormat format)
{
    // The file is hashed while the reader reads it: the key is not waited for after the rows.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    BackgroundValue<QString> key([path, stop] { return jetFileKey(path, *stop); });
    std::unique_ptr<BookSource> file;
    try {
        file = openJetFile(path, format);
    } catch (...) {
        stop->store(true); // a refused book is not hashed to its end
        throw;
    }
    return std::make_unique<NoteOverlay>(std::move(file), NoteStore::defaultPath(), std::move(key));
}

} // namespace tessaly
