#include "notestore/studystore.h"

#include "base/atomicfile.h"
#include "formats/sqlitebook.h"
#include "formats/sqlitedb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace tessaly {

namespace {

    // One layout for both places: in the book file `book` is empty, in the note store it is the
    // book's key. Spans and tags name their highlight by its id.
    struct TableLayout {
        const char* name;
        const char* fields;
    };
    constexpr TableLayout kTables[] = {
        { "tblHighlights",
            "(book TEXT NOT NULL, id TEXT NOT NULL, colour INTEGER NOT NULL, comment TEXT NOT "
            "NULL, created TEXT NOT NULL, changed TEXT NOT NULL, revision INTEGER NOT NULL, "
            "PRIMARY KEY (book, id))" },
        { "tblHighlightSpans",
            "(book TEXT NOT NULL, highlight TEXT NOT NULL, part INTEGER NOT NULL, ID INTEGER NOT "
            "NULL, start INTEGER NOT NULL, length INTEGER NOT NULL, quote TEXT NOT NULL, "
            "PRIMARY KEY (book, highlight, part))" },
        { "tblTopics",
            "(book TEXT NOT NULL, folded TEXT NOT NULL, name TEXT NOT NULL, "
            "PRIMARY KEY (book, folded))" },
        { "tblSectionTopics",
            "(book TEXT NOT NULL, ID INTEGER NOT NULL, topic TEXT NOT NULL, "
            "PRIMARY KEY (book, ID, topic))" },
        { "tblHighlightTopics",
            "(book TEXT NOT NULL, highlight TEXT NOT NULL, topic TEXT NOT NULL, "
            "PRIMARY KEY (book, highlight, topic))" },
    };

    // One layout for both places: in the book file `book` is empty, in the note store it is the
    // book's key. Spans and tags name their highlight by its id. A table in `temp` lives only as
    // long as the connection.
    void makeTables(sql::Database& db, bool temp)
    {
        for (const TableLayout& table : kTables) {
            if (db.hasTable(QLatin1String(table.name)))
                continue;
            const QByteArray create = QByteArray(temp ? "CREATE TEMP TABLE " : "CREATE TABLE ")
                + table.name + table.fields;
            db.exec(create.constData());
        }
    }

    QString now()
    {
        return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    }

    QDateTime timeOf(const QString& text)
    {
        // The form written here, "2027-01-04T12:00:00.000Z", read without the general parser,
        // which costs more than the rest of a highlight's reading; any other form through it.
        const auto digits = [&text](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i) {
                const QChar c = text.at(i);
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return -1;
                value = value * 10 + (c.unicode() - '0');
            }
            return value;
        };
        if (text.size() == 24 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
            && text.at(10) == QLatin1Char('T') && text.at(13) == QLatin1Char(':')
            && text.at(16) == QLatin1Char(':') && text.at(19) == QLatin1Char('.')
            && text.at(23) == QLatin1Char('Z')) {
            const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
            const QTime time(digits(11, 2), digits(14, 2), digits(17, 2), digits(20, 3));
            if (date.isValid() && time.isValid())
                return QDateTime(date, time, Qt::UTC);
        }
        return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
    }

    QString foldedTopic(const QString& name)
    {
        return name.simplified().toCaseFolded();
    }

    // A stored whole number as an int, kept within range: a hostile file may hold anything.
    int boundedInt(qint64 value)
    {
        return int(std::clamp<qint64>(value, -1, std::numeric_limits<int>::max()));
    }

    // The book's highlights, or the one named `only`, with their spans and topics: three reads
    // for any number of them.
    std::vector<Highlight> readHighlights(
        sql::Database& db, const QString& book, const QString* only = nullptr)
    {
        const QByteArray which = only ? " AND id = ?2" : "";
        std::vector<Highlight> all;
        QHash<QString, std::size_t> index;
        auto rows = db.prepare(QByteArray("SELECT id, colour, comment, created, changed, revision "
                                          "FROM tblHighlights WHERE book = ?1"
            + which)
                                   .constData());
        rows.bind(1, book);
        if (only)
            rows.bind(2, *only);
        while (rows.step()) {
            Highlight h;
            h.id = rows.text(0);
            h.colour = boundedInt(rows.integer(1));
            h.comment = rows.text(2);
            h.created = timeOf(rows.text(3));
            h.changed = timeOf(rows.text(4));
            h.revision = rows.integer(5);
            index.insert(h.id, all.size());
            all.push_back(std::move(h));
        }
        if (all.empty())
            return all;
        const QByteArray spansOf = only ? " AND highlight = ?2" : "";
        auto spans = db.prepare(QByteArray("SELECT highlight, ID, start, length, quote FROM "
                                           "tblHighlightSpans WHERE book = ?1"
            + spansOf + " ORDER BY highlight, part")
                                    .constData());
        spans.bind(1, book);
        if (only)
            spans.bind(2, *only);
        while (spans.step()) {
            const auto it = index.constFind(spans.text(0));
            if (it != index.constEnd())
                all[*it].spans.push_back({ spans.integer(1), boundedInt(spans.integer(2)),
                    boundedInt(spans.integer(3)), spans.text(4) });
        }
        const QByteArray tagsOf = only ? " AND h.highlight = ?2" : "";
        auto topics = db.prepare(QByteArray("SELECT h.highlight, t.name FROM tblHighlightTopics h "
                                            "JOIN tblTopics t ON t.book = h.book AND t.folded = "
                                            "h.topic WHERE h.book = ?1"
            + tagsOf + " ORDER BY t.folded")
                                     .constData());
        topics.bind(1, book);
        if (only)
            topics.bind(2, *only);
        while (topics.step()) {
            const auto it = index.constFind(topics.text(0));
            if (it != index.constEnd())
                all[*it].topics << topics.text(1);
        }
        return all;
    }

    // One highlight as stored; nullopt when it is not there.
    std::optional<Highlight> readHighlight(
        sql::Database& db, const QString& book, const QString& id)
    {
        std::vector<Highlight> one = readHighlights(db, book, &id);
        return one.empty() ? std::nullopt : std::optional<Highlight>(std::move(one.front()));
    }

    void writeSpans(sql::Database& db, const QString& book, const Highlight& h)
    {
        auto drop = db.prepare("DELETE FROM tblHighlightSpans WHERE book = ?1 AND highlight = ?2");
        drop.bind(1, book).bind(2, h.id).run();
        auto insert = db.prepare("INSERT INTO tblHighlightSpans (book, highlight, part, ID, start, "
                                 "length, quote) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        qint64 part = 0;
        for (const HighlightSpan& span : h.spans) {
            insert.bind(1, book).bind(2, h.id).bind(3, part++).bind(4, span.section);
            insert.bind(5, qint64(span.start)).bind(6, qint64(span.length)).bind(7, span.quote);
            insert.run();
            insert.reset();
        }
    }

    // The topic's folded key, the topic added under `name` when it is new.
    QString ensureTopic(sql::Database& db, const QString& book, const QString& name)
    {
        const QString folded = foldedTopic(name);
        auto insert = db.prepare(
            "INSERT OR IGNORE INTO tblTopics (book, folded, name) VALUES (?1, ?2, ?3)");
        insert.bind(1, book).bind(2, folded).bind(3, name.simplified()).run();
        return folded;
    }

    QString cannotSave(const QString& path, const QString& reason)
    {
        return QCoreApplication::translate(
            "tessaly::StudyStore", "The highlights and topics could not be saved in %1: %2.")
            .arg(shownPath(path), reason);
    }

    QString cannotSave(const QString& path, const sql::Error& e)
    {
        const int primary = e.code() & 0xFF;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            return cannotSave(path,
                QCoreApplication::translate(
                    "tessaly::StudyStore", "it is locked by another program"));
        if (primary == SQLITE_READONLY)
            return cannotSave(
                path, QCoreApplication::translate("tessaly::StudyStore", "it is read-only"));
        return cannotSave(path, e.message());
    }

    QString blankTopic()
    {
        return QCoreApplication::translate("tessaly::StudyStore", "A topic needs a name.");
    }

} // namespace

bool readsBefore(const Highlight& a, const Highlight& b)
{
    const auto key = [](const Highlight& h) {
        return h.spans.empty() ? std::pair<qint64, int>(std::numeric_limits<qint64>::max(), 0)
                               : std::pair(h.spans.front().section, h.spans.front().start);
    };
    return key(a) < key(b) || (key(a) == key(b) && a.created < b.created);
}

const Highlight* StudyData::highlight(const QString& id) const
{
    for (const Highlight& h : highlights)
        if (h.id == id)
            return &h;
    return nullptr;
}

StudyStore::StudyStore(Place place, Place beside)
    : m_place(std::move(place))
    , m_beside(std::move(beside))
{
}

StudyStore::~StudyStore() = default;

namespace {

    // What one place holds for the book; empty while it has none. Throws sql::Error.
    StudyData readStudy(const QString& path, const QString& book, sql::Database* open)
    {
        StudyData data;
        if (!open && !QFileInfo::exists(path))
            return data;
        std::optional<sql::Database> own;
        sql::Database* db = open;
        if (!db) {
            own.emplace(path, sql::Database::Mode::Read);
            db = &*own;
        }
        const sql::TimeLimit limit(*db, kBookReadTimeLimitMs);
        // A view in a table's place may run without end, and is never read.
        bool any = false;
        for (const TableLayout& table : kTables) {
            const QString kind = db->kindOf(QLatin1String(table.name));
            if (!kind.isEmpty() && kind != QLatin1String("table"))
                throw sql::Error(SQLITE_ERROR,
                    QStringLiteral("%1 is a %2, not a table").arg(QLatin1String(table.name), kind));
            any = any || !kind.isEmpty();
        }
        if (!any)
            return data;
        // Tables missing from a file that has some are read as empty; a read writes nothing.
        makeTables(*db, db != open);
        data.highlights = readHighlights(*db, book);
        auto topics = db->prepare("SELECT name FROM tblTopics WHERE book = ?1 ORDER BY folded");
        topics.bind(1, book);
        while (topics.step())
            data.topics.push_back({ topics.text(0) });
        auto tags = db->prepare("SELECT s.ID, t.name FROM tblSectionTopics s JOIN tblTopics t ON "
                                "t.book = s.book AND t.folded = s.topic WHERE s.book = ?1 "
                                "ORDER BY s.ID, t.folded");
        tags.bind(1, book);
        while (tags.step())
            data.sectionTopics[tags.integer(0)] << tags.text(1);
        return data;
    }

    // `under`'s entries where `over` has none of the same highlight or name.
    void layUnder(StudyData& over, StudyData under)
    {
        QSet<QString> ids;
        for (const Highlight& h : over.highlights)
            ids.insert(h.id);
        for (Highlight& h : under.highlights)
            if (!ids.contains(h.id))
                over.highlights.push_back(std::move(h));
        QSet<QString> names;
        for (const Topic& t : over.topics)
            names.insert(foldedTopic(t.name));
        for (const Topic& t : under.topics)
            if (!names.contains(foldedTopic(t.name))) {
                names.insert(foldedTopic(t.name));
                over.topics.push_back(t);
            }
        std::sort(over.topics.begin(), over.topics.end(), [](const Topic& a, const Topic& b) {
            return foldedTopic(a.name) < foldedTopic(b.name);
        });
        for (auto it = under.sectionTopics.constBegin(); it != under.sectionTopics.constEnd();
             ++it) {
            QStringList& given = over.sectionTopics[it.key()];
            for (const QString& name : it.value())
                if (!given.contains(name, Qt::CaseInsensitive))
                    given << name;
        }
    }

} // namespace

StudyData StudyStore::load()
{
    if (inBookFile() && !m_beside.path.isEmpty())
        carryOverIntoBook();
    StudyData data;
    try {
        data = readStudy(m_place.path, m_place.bookKey, m_db.get());
    } catch (const sql::Error& e) {
        throw BookError(QCoreApplication::translate(
            "tessaly::StudyStore", "The highlights and topics in %1 could not be read: %2.")
                            .arg(shownPath(m_place.path), e.message()));
    }
    layUnder(data, other());
    std::stable_sort(data.highlights.begin(), data.highlights.end(), readsBefore);
    return data;
}

StudyData StudyStore::other()
{
    if (m_beside.path.isEmpty())
        return {};
    try {
        return readStudy(m_beside.path, m_beside.bookKey, nullptr);
    } catch (const sql::Error& e) {
        qWarning("Tessaly: the highlights in %s could not be read: %s",
            qUtf8Printable(shownPath(m_beside.path)), qUtf8Printable(e.message()));
        return {};
    }
}

void StudyStore::carryOverIntoBook()
{
    const QString& store = m_beside.path;
    const QString& key = m_beside.bookKey;
    // A look before any write: a book with nothing in the store writes nothing.
    try {
        if (!QFileInfo::exists(store))
            return;
        sql::Database look(store, sql::Database::Mode::ReadOnly);
        if (!look.hasTable(QStringLiteral("tblHighlights")))
            return;
        bool any = false;
        for (const TableLayout& table : kTables) {
            if (!look.hasTable(QLatin1String(table.name)))
                return; // not all there: left as it is, and shown beneath
            const QByteArray select
                = QByteArray("SELECT 1 FROM ") + table.name + " WHERE book = ?1 LIMIT 1";
            auto rows = look.prepare(select.constData());
            rows.bind(1, key);
            any = any || rows.step();
        }
        if (!any)
            return;
    } catch (const sql::Error&) {
        return; // unreadable: it stays where it is
    }
    if (!openForWriting().isEmpty())
        return;
    sql::Database& db = *m_db;
    try {
        auto attach = db.prepare("ATTACH DATABASE ?1 AS store");
        attach.bind(1, store).run();
    } catch (const sql::Error&) {
        return;
    }
    try {
        db.exec("BEGIN IMMEDIATE");
        try {
            // The store's copy of a highlight is the newer: it was taken there while the file
            // could not be written.
            for (const char* statement : {
                     "DELETE FROM main.tblHighlightSpans WHERE book = '' AND highlight IN "
                     "(SELECT id FROM store.tblHighlights WHERE book = ?1)",
                     "INSERT OR REPLACE INTO main.tblHighlights SELECT '', id, colour, comment, "
                     "created, changed, revision FROM store.tblHighlights WHERE book = ?1",
                     "INSERT OR REPLACE INTO main.tblHighlightSpans SELECT '', highlight, part, "
                     "ID, start, length, quote FROM store.tblHighlightSpans WHERE book = ?1",
                     "INSERT OR IGNORE INTO main.tblTopics SELECT '', folded, name FROM "
                     "store.tblTopics WHERE book = ?1",
                     "INSERT OR IGNORE INTO main.tblSectionTopics SELECT '', ID, topic FROM "
                     "store.tblSectionTopics WHERE book = ?1",
                     "INSERT OR IGNORE INTO main.tblHighlightTopics SELECT '', highlight, topic "
                     "FROM store.tblHighlightTopics WHERE book = ?1",
                 }) {
                auto carry = db.prepare(statement);
                carry.bind(1, key).run();
            }
            for (const TableLayout& table : kTables) {
                const QByteArray drop
                    = QByteArray("DELETE FROM store.") + table.name + " WHERE book = ?1";
                auto rows = db.prepare(drop.constData());
                rows.bind(1, key).run();
            }
            db.exec("COMMIT");
        } catch (const sql::Error&) {
            db.rollBackQuietly();
        }
        db.exec("DETACH DATABASE store");
    } catch (const sql::Error&) {
        m_db.reset(); // the next write starts from a fresh connection, without the store
    }
}

bool StudyStore::adopt(sql::Database& db, const QString& id)
{
    if (readHighlight(db, m_place.bookKey, id))
        return true;
    if (m_beside.path.isEmpty())
        return false;
    std::optional<Highlight> there;
    try {
        sql::Database other(m_beside.path, sql::Database::Mode::ReadOnly);
        if (!other.hasTable(QStringLiteral("tblHighlights")))
            return false;
        makeTables(other, true);
        there = readHighlight(other, m_beside.bookKey, id);
    } catch (const sql::Error&) {
        return false;
    }
    if (!there)
        return false;
    auto insert = db.prepare("INSERT INTO tblHighlights (book, id, colour, comment, created, "
                             "changed, revision) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, m_place.bookKey).bind(2, id).bind(3, qint64(there->colour));
    insert.bind(4, there->comment).bind(5, there->created.toString(Qt::ISODateWithMs));
    insert.bind(6, there->changed.toString(Qt::ISODateWithMs)).bind(7, there->revision).run();
    writeSpans(db, m_place.bookKey, *there);
    for (const QString& topic : there->topics) {
        auto tag = db.prepare("INSERT OR IGNORE INTO tblHighlightTopics (book, highlight, topic) "
                              "VALUES (?1, ?2, ?3)");
        tag.bind(1, m_place.bookKey).bind(2, id).bind(3, ensureTopic(db, m_place.bookKey, topic));
        tag.run();
    }
    return true;
}

QString StudyStore::openForWriting()
{
    if (m_db)
        return {};
    try {
        std::unique_ptr<sql::Database> db;
        if (inBookFile()) {
            // SQLite would go on writing into a file that has been removed, and lose the work.
            if (!QFileInfo::exists(m_place.path))
                return cannotSave(m_place.path,
                    QCoreApplication::translate(
                        "tessaly::StudyStore", "it is no longer there (it was moved or removed)"));
            db = std::make_unique<sql::Database>(m_place.path, sql::Database::Mode::ReadWrite);
        } else {
            const QString folder = QFileInfo(m_place.path).absolutePath();
            if (const QString refused = makeFolders(folder); !refused.isEmpty())
                return cannotSave(m_place.path, refused);
            db = std::make_unique<sql::Database>(m_place.path, sql::Database::Mode::Create);
        }
        makeTables(*db, false);
        m_db = std::move(db);
    } catch (const sql::Error& e) {
        return cannotSave(m_place.path, e);
    }
    return {};
}

StudyWrite StudyStore::writeError(const sql::Error& e)
{
    m_db.reset(); // the next write starts from a fresh connection
    return StudyWrite::failure(cannotSave(m_place.path, e));
}

template <typename Body> StudyWrite StudyStore::inTransaction(Body&& body)
{
    if (const QString refused = openForWriting(); !refused.isEmpty())
        return StudyWrite::failure(refused);
    try {
        m_db->exec("BEGIN IMMEDIATE");
        try {
            StudyWrite result = body(*m_db);
            m_db->exec(result.outcome == StudyWrite::Outcome::Written ? "COMMIT" : "ROLLBACK");
            return result;
        } catch (const sql::Error&) {
            m_db->rollBackQuietly();
            throw;
        }
    } catch (const sql::Error& e) {
        return writeError(e);
    }
}

StudyWrite StudyStore::add(const Highlight& highlight)
{
    Highlight h = highlight;
    h.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    h.created = h.changed = QDateTime::currentDateTimeUtc();
    h.revision = 1;
    h.topics.clear();
    return inTransaction([&](sql::Database& db) {
        auto insert = db.prepare("INSERT INTO tblHighlights (book, id, colour, comment, created, "
                                 "changed, revision) VALUES (?1, ?2, ?3, ?4, ?5, ?5, 1)");
        insert.bind(1, m_place.bookKey).bind(2, h.id).bind(3, qint64(h.colour));
        insert.bind(4, h.comment).bind(5, h.created.toString(Qt::ISODateWithMs)).run();
        writeSpans(db, m_place.bookKey, h);
        for (const QString& topic : highlight.topics) {
            if (foldedTopic(topic).isEmpty())
                continue;
            auto tag = db.prepare("INSERT OR IGNORE INTO tblHighlightTopics (book, highlight, "
                                  "topic) VALUES (?1, ?2, ?3)");
            tag.bind(1, m_place.bookKey)
                .bind(2, h.id)
                .bind(3, ensureTopic(db, m_place.bookKey, topic))
                .run();
        }
        return StudyWrite::written(readHighlight(db, m_place.bookKey, h.id));
    });
}

StudyWrite StudyStore::change(const Highlight& highlight)
{
    return inTransaction([&](sql::Database& db) {
        adopt(db, highlight.id);
        std::optional<Highlight> found = readHighlight(db, m_place.bookKey, highlight.id);
        if (!found)
            return StudyWrite { StudyWrite::Outcome::Gone, {}, {} };
        if (found->revision != highlight.revision)
            return StudyWrite { StudyWrite::Outcome::Changed, {}, std::move(found) };
        auto update
            = db.prepare("UPDATE tblHighlights SET colour = ?3, comment = ?4, changed = ?5, "
                         "revision = revision + 1 WHERE book = ?1 AND id = ?2");
        update.bind(1, m_place.bookKey).bind(2, highlight.id).bind(3, qint64(highlight.colour));
        update.bind(4, highlight.comment).bind(5, now()).run();
        writeSpans(db, m_place.bookKey, highlight);
        return StudyWrite::written(readHighlight(db, m_place.bookKey, highlight.id));
    });
}

StudyWrite StudyStore::remove(const QString& id, qint64 revision)
{
    // Removed here, a highlight the other place keeps would show again from there.
    for (const Highlight& h : other().highlights)
        if (h.id == id)
            return StudyWrite::failure(QCoreApplication::translate("tessaly::StudyStore",
                "This highlight is kept in %1, which cannot be written now; it can be removed "
                "once it can.")
                                           .arg(shownPath(m_beside.path)));
    return inTransaction([&](sql::Database& db) {
        std::optional<Highlight> found = readHighlight(db, m_place.bookKey, id);
        if (!found)
            return StudyWrite::written();
        if (found->revision != revision)
            return StudyWrite { StudyWrite::Outcome::Changed, {}, std::move(found) };
        for (const char* statement : { "DELETE FROM tblHighlights WHERE book = ?1 AND id = ?2",
                 "DELETE FROM tblHighlightSpans WHERE book = ?1 AND highlight = ?2",
                 "DELETE FROM tblHighlightTopics WHERE book = ?1 AND highlight = ?2" }) {
            auto drop = db.prepare(statement);
            drop.bind(1, m_place.bookKey).bind(2, id).run();
        }
        return StudyWrite::written();
    });
}

StudyWrite StudyStore::tagSection(qint64 section, const QString& topic)
{
    if (foldedTopic(topic).isEmpty())
        return StudyWrite::failure(blankTopic());
    return inTransaction([&](sql::Database& db) {
        auto tag = db.prepare(
            "INSERT OR IGNORE INTO tblSectionTopics (book, ID, topic) VALUES (?1, ?2, ?3)");
        tag.bind(1, m_place.bookKey)
            .bind(2, section)
            .bind(3, ensureTopic(db, m_place.bookKey, topic));
        tag.run();
        return StudyWrite::written();
    });
}

StudyWrite StudyStore::untagSection(qint64 section, const QString& topic)
{
    return inTransaction([&](sql::Database& db) {
        auto untag
            = db.prepare("DELETE FROM tblSectionTopics WHERE book = ?1 AND ID = ?2 AND topic = ?3");
        untag.bind(1, m_place.bookKey).bind(2, section).bind(3, foldedTopic(topic)).run();
        return StudyWrite::written();
    });
}

StudyWrite StudyStore::tagHighlight(const QString& id, const QString& topic)
{
    if (foldedTopic(topic).isEmpty())
        return StudyWrite::failure(blankTopic());
    return inTransaction([&](sql::Database& db) {
        if (!adopt(db, id))
            return StudyWrite { StudyWrite::Outcome::Gone, {}, {} };
        auto tag = db.prepare("INSERT OR IGNORE INTO tblHighlightTopics (book, highlight, topic) "
                              "VALUES (?1, ?2, ?3)");
        tag.bind(1, m_place.bookKey).bind(2, id).bind(3, ensureTopic(db, m_place.bookKey, topic));
        tag.run();
        return StudyWrite::written(readHighlight(db, m_place.bookKey, id));
    });
}

StudyWrite StudyStore::untagHighlight(const QString& id, const QString& topic)
{
    return inTransaction([&](sql::Database& db) {
        adopt(db, id);
        auto untag = db.prepare(
            "DELETE FROM tblHighlightTopics WHERE book = ?1 AND highlight = ?2 AND topic = ?3");
        untag.bind(1, m_place.bookKey).bind(2, id).bind(3, foldedTopic(topic)).run();
        return StudyWrite::written(readHighlight(db, m_place.bookKey, id));
    });
}

StudyWrite StudyStore::renameTopic(const QString& from, const QString& to)
{
    if (foldedTopic(to).isEmpty())
        return StudyWrite::failure(blankTopic());
    const QString oldKey = foldedTopic(from);
    return inTransaction([&](sql::Database& db) {
        const QString newKey = foldedTopic(to);
        if (newKey == oldKey) {
            // Only the spelling changes.
            auto respell
                = db.prepare("UPDATE tblTopics SET name = ?3 WHERE book = ?1 AND folded = ?2");
            respell.bind(1, m_place.bookKey).bind(2, oldKey).bind(3, to.simplified()).run();
            return StudyWrite::written();
        }
        ensureTopic(db, m_place.bookKey, to);
        for (const char* statement :
            { "INSERT OR IGNORE INTO tblSectionTopics (book, ID, topic) SELECT book, ID, ?3 FROM "
              "tblSectionTopics WHERE book = ?1 AND topic = ?2",
                "INSERT OR IGNORE INTO tblHighlightTopics (book, highlight, topic) SELECT book, "
                "highlight, ?3 FROM tblHighlightTopics WHERE book = ?1 AND topic = ?2" }) {
            auto carry = db.prepare(statement);
            carry.bind(1, m_place.bookKey).bind(2, oldKey).bind(3, newKey).run();
        }
        for (const char* statement :
            { "DELETE FROM tblSectionTopics WHERE book = ?1 AND topic = ?2",
                "DELETE FROM tblHighlightTopics WHERE book = ?1 AND topic = ?2",
                "DELETE FROM tblTopics WHERE book = ?1 AND folded = ?2" }) {
            auto drop = db.prepare(statement);
            drop.bind(1, m_place.bookKey).bind(2, oldKey).run();
        }
        return StudyWrite::written();
    });
}

StudyWrite StudyStore::removeTopic(const QString& topic)
{
    const QString key = foldedTopic(topic);
    return inTransaction([&](sql::Database& db) {
        for (const char* statement :
            { "DELETE FROM tblSectionTopics WHERE book = ?1 AND topic = ?2",
                "DELETE FROM tblHighlightTopics WHERE book = ?1 AND topic = ?2",
                "DELETE FROM tblTopics WHERE book = ?1 AND folded = ?2" }) {
            auto drop = db.prepare(statement);
            drop.bind(1, m_place.bookKey).bind(2, key).run();
        }
        return StudyWrite::written();
    });
}

namespace {

    // SQLite writes beside the book (its journal) as well as in it.
    bool canBeWritten(const QString& path)
    {
        const QFileInfo info(path);
        return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    }

} // namespace

std::optional<StudyStore::Place> studyPlaceFor(const BookSource& book, const QString& storePath)
{
    return studyPlaceFor(book.path(), book.format(), book.noteStoreKey(), storePath);
}

std::optional<StudyStore::Place> studyPlaceFor(const QString& bookPath, BookFormat format,
    const QString& noteStoreKey, const QString& storePath)
{
    if (format == BookFormat::Sqlite && canBeWritten(bookPath))
        return StudyStore::Place { bookPath, {} };
    if (noteStoreKey.isEmpty())
        return std::nullopt;
    return StudyStore::Place { storePath, noteStoreKey };
}

StudyStore::Place studyPlaceBeside(const QString& bookPath, BookFormat format,
    const QString& noteStoreKey, const QString& storePath)
{
    // What was kept while the book file could, or could not, be written.
    if (format != BookFormat::Sqlite || noteStoreKey.isEmpty())
        return {};
    if (canBeWritten(bookPath))
        return { storePath, noteStoreKey };
    return { bookPath, {} };
}

} // namespace tessaly
