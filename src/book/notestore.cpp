#include "book/notestore.h"

#include "book/sqlitedb.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS tblNotes("
                                "book TEXT NOT NULL, ID INTEGER NOT NULL, note TEXT NOT NULL, "
                                "changed TEXT NOT NULL, PRIMARY KEY (book, ID))";

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

class NoteOverlay final : public BookSource {
public:
    NoteOverlay(std::unique_ptr<BookSource> book, const QString& storePath)
        : m_book(std::move(book))
        , m_store(storePath)
        , m_key(NoteStore::bookKey(m_book->path()))
    {
    }

    QString path() const override { return m_book->path(); }
    BookFormat format() const override { return m_book->format(); }
    QStringList headingTitles() override { return m_book->headingTitles(); }

    std::vector<SectionRecord> loadRows() override
    {
        std::vector<SectionRecord> rows = m_book->loadRows();
        const QHash<qint64, QString> notes = m_store.notes(m_key);
        if (!notes.isEmpty()) {
            for (SectionRecord& row : rows) {
                const auto it = notes.constFind(row.id);
                if (it != notes.constEnd())
                    row.note = *it;
            }
        }
        return rows;
    }

    QString writeNote(qint64 id, const QString& note) override
    {
        return m_store.write(m_key, id, note);
    }

private:
    std::unique_ptr<BookSource> m_book;
    NoteStore m_store;
    QString m_key;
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
                            .arg(shown(m_path), e.message()));
    }
    return result;
}

QString NoteStore::write(const QString& bookKey, qint64 id, const QString& note)
{
    try {
        if (!m_db) {
            const QString folder = QFileInfo(m_path).absolutePath();
            if (!QDir().mkpath(folder))
                return QStringLiteral("The note store's folder %1 cannot be created.")
                    .arg(shown(folder));
            auto db = std::make_unique<sql::Database>(m_path, sql::Database::Mode::Create);
            db->exec(kSchema);
            m_db = std::move(db);
        }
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
            .arg(shown(m_path), e.message());
    }
    return {};
}

std::unique_ptr<BookSource> withNoteOverlay(std::unique_ptr<BookSource> book)
{
    return withNoteOverlay(std::move(book), NoteStore::defaultPath());
}

std::unique_ptr<BookSource> withNoteOverlay(
    std::unique_ptr<BookSource> book, const QString& storePath)
{
    return std::make_unique<NoteOverlay>(std::move(book), storePath);
}

} // namespace tessaly
