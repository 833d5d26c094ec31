// Every note write keeps the text it replaces, where the book's notes are kept: in a SQLite book
// this user writes, a table of its own in the book file; for a book the note store backs, the
// store. Bounded, written with the note or not at all.
#include "formats/booksource.h"
#include "formats/sqlitebook.h"
#include "formats/sqlitedb.h"
#include "notestore/notestore.h"
#include "support/crashmidwrite.h"
#include "support/fixturebook.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

QStringList texts(const std::vector<NoteVersion>& versions)
{
    QStringList out;
    for (const NoteVersion& v : versions)
        out << v.note;
    return out;
}

qint64 rowsIn(const QString& path, const char* sql)
{
    sql::Database db(path, sql::Database::Mode::ReadOnly);
    if (!db.hasTable(u"tblNoteHistory"_s))
        return 0;
    sql::Statement count = db.prepare(sql);
    return count.step() ? count.integer(0) : -1;
}

} // namespace

class TestNoteHistory final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A store of its own for each test: copies of one fixture book are one book to the store.
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        QVERIFY(m_store->isValid());
        m_storePath = m_store->filePath(u"notes.sqlite"_s);
    }

    // Newest first, each with the time it was replaced; the blank placeholder and a write of
    // the same text are no earlier texts.
    void aSqliteBookKeepsWhatEachWriteReplaces()
    {
        FixtureBook fixture;
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(120);
        rows[1].note = u"first"_s;
        const QString path = fixture.write(rows, FixtureBook::sampleLikeHeadings());
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        {
            SqliteBook book(path);
            for (const QString& note :
                { u"second"_s, u"second"_s, u" "_s, u"third, with \"quotes\""_s, u"fourth"_s })
                QVERIFY(!book.writeNote(2, note).failed());
            const std::vector<NoteVersion> history = book.noteHistory(2);
            QCOMPARE(texts(history),
                QStringList({ u"third, with \"quotes\""_s, u"second"_s, u"first"_s }));
            for (const NoteVersion& v : history)
                QVERIFY(v.replaced >= before && v.replaced <= QDateTime::currentDateTimeUtc());
            QVERIFY(book.noteHistory(3).empty());
        }
        // In the book file itself, which check and the readers take as it is.
        QCOMPARE(rowsIn(path, "SELECT COUNT(*) FROM tblNoteHistory WHERE ID = 2"), 3);
        QVERIFY(!QFileInfo::exists(NoteStore::defaultPath()));
        QCOMPARE(openBookFileOnly(path)->loadRows().size(), rows.size());
        QProcess check;
        check.start(QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book"), { u"check"_s, path });
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }

    void theHistoryIsBounded()
    {
        FixtureBook fixture;
        const QString path = fixture.writeSampleLike(10);
        SqliteBook book(path);
        for (int i = 0; i < kKeptNoteVersions + 7; ++i)
            QVERIFY(!book.writeNote(2, u"note %1"_s.arg(i)).failed());
        const QStringList kept = texts(book.noteHistory(2));
        QCOMPARE(kept.size(), kKeptNoteVersions);
        QCOMPARE(kept.first(), u"note %1"_s.arg(kKeptNoteVersions + 5));
        QCOMPARE(kept.last(), u"note 6"_s);
        QCOMPARE(rowsIn(path, "SELECT COUNT(*) FROM tblNoteHistory"), kKeptNoteVersions);
    }

    // The history goes with the note: a write the book refuses leaves none, and a crash in the
    // middle of a write takes nothing of what was kept.
    void theHistoryIsWrittenWithTheNoteOrNotAtAll()
    {
        FixtureBook fixture;
        const QString path = fixture.writeSampleLike(10);
        {
            SqliteBook book(path);
            QVERIFY(!book.writeNote(2, u"kept"_s).failed());
            QVERIFY(!book.writeNote(2, u"newer"_s).failed());
        }
        sql::Database(path, sql::Database::Mode::ReadWrite)
            .exec("CREATE TRIGGER refuse BEFORE UPDATE OF note ON tblMain "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        {
            SqliteBook book(path);
            QVERIFY(book.writeNote(2, u"refused"_s).failed());
            QCOMPARE(texts(book.noteHistory(2)), QStringList { u"kept"_s });
        }
        sql::Database(path, sql::Database::Mode::ReadWrite).exec("DROP TRIGGER refuse");

        QVERIFY(crashMidWrite(
            path, "DELETE FROM tblNoteHistory; UPDATE tblMain SET note = 'lost' WHERE ID = 2"));
        SqliteBook book(path);
        QCOMPARE(texts(book.noteHistory(2)), QStringList { u"kept"_s });
        QCOMPARE(FixtureBook::noteInFile(path, 2), std::optional<QString>(u"newer"_s));
    }

    // A book whose notes lie in the store (a Jet book, a read-only SQLite one): the store keeps
    // the history, from the book file's own note on.
    void aStoreBackedBookKeepsItsHistoryInTheStore()
    {
        FixtureBook fixture;
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(10);
        rows[1].note = u"the file's own"_s;
        const QString path = fixture.write(rows, FixtureBook::sampleLikeHeadings());
        const QByteArray fileBefore = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        {
            std::unique_ptr<BookSource> book = withNoteOverlay(openBookFileOnly(path), m_storePath);
            book->loadRows();
            QVERIFY(!book->writeNoteOver(2, u"the file's own"_s, u"one"_s).failed());
            QVERIFY(!book->writeNote(2, u"two"_s).failed());
            QCOMPARE(texts(book->noteHistory(2)), QStringList({ u"one"_s, u"the file's own"_s }));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), fileBefore);
        NoteStore store(m_storePath);
        QCOMPARE(texts(store.history(NoteStore::bookKey(path), 2)),
            QStringList({ u"one"_s, u"the file's own"_s }));
    }

    // A note kept aside while the book could not take it, then carried into the book: the
    // history of both places is the section's history.
    void notesKeptAsideAndCarriedBackKeepTheirHistory()
    {
        FixtureBook fixture;
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(10);
        rows[1].note = u"in the book"_s;
        const QString path = fixture.write(rows, FixtureBook::sampleLikeHeadings());
        NoteStore store(m_storePath);
        const QString key = NoteStore::bookKey(path);
        QVERIFY(!store.write(key, 2, u"kept aside"_s).failed());
        QVERIFY(!store.write(key, 2, u"kept aside, newer"_s).failed());
        std::unique_ptr<BookSource> book
            = withNoteStoreFallback(openBookFileOnly(path), m_storePath);
        book->loadRows(); // carries the store's note into the book
        QCOMPARE(FixtureBook::noteInFile(path, 2), std::optional<QString>(u"kept aside, newer"_s));
        QCOMPARE(texts(book->noteHistory(2)), QStringList({ u"in the book"_s, u"kept aside"_s }));
    }

private:
    std::unique_ptr<QTemporaryDir> m_store;
    QString m_storePath;
};

QTEST_GUILESS_MAIN(TestNoteHistory)
#include "test_notehistory.moc"
