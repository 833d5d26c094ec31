// The reader's highlights and topics: where they are kept, two copies at once, crashes and
// damaged files.
#include "formats/sqlitebook.h"
#include "formats/sqlitedb.h"
#include "notestore/notestore.h"
#include "notestore/studystore.h"
#include "support/crashmidwrite.h"
#include "support/filebytes.h"
#include "support/fixturebook.h"
#include "support/jetfixtures.h"
#include "support/ownnotestore.h"
#include "support/readonlypath.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using tessaly::test::sha256;

namespace {

Highlight sample(qint64 section, int start, const QString& quote, int colour = 0)
{
    Highlight h;
    h.spans.push_back({ section, start, int(quote.size()), quote });
    h.colour = colour;
    return h;
}

StudyStore::Place inFile(const QString& book)
{
    return { book, {} };
}

} // namespace

class TestStudyStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { CLEAR_OWN_NOTE_STORE(); }
    void keptInTheBookFileAndReadBack();
    void placeFollowsWhereNotesAreKept();
    void storeKeepsEachBookApart();
    void followsTheBookFileInAndOutOfWriting();
    void twoCopiesNeverClobberEachOther();
    void topicsIgnoreLetterCaseAndMerge();
    void crashMidWriteLosesNothingOlder();
    void failedWritesSayWhyAndKeepWhatWasThere();
    void damagedFilesAreRefusedClearly();
};

void TestStudyStore::keptInTheBookFileAndReadBack()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(20);
    {
        StudyStore store(inFile(book));
        QVERIFY(store.load().highlights.empty()); // nothing made before the first write
        QVERIFY(!sql::Database(book, sql::Database::Mode::ReadOnly)
                     .hasTable(QStringLiteral("tblHighlights")));

        Highlight across = sample(5, 8, QStringLiteral("5 body."), 3);
        across.spans.push_back({ 6, 0, 7, QStringLiteral("Section") });
        across.comment = QStringLiteral("runs on — into the next");
        across.topics = { QStringLiteral("Wisdom") };
        const StudyWrite added = store.add(across);
        QCOMPARE(added.outcome, StudyWrite::Outcome::Written);
        QVERIFY(added.stored && !added.stored->id.isEmpty());
        QCOMPARE(added.stored->revision, 1);
        QCOMPARE(added.stored->topics, QStringList { QStringLiteral("Wisdom") });
        QCOMPARE(store.add(sample(3, 0, QStringLiteral("Section"), 1)).outcome,
            StudyWrite::Outcome::Written);
        QCOMPARE(
            store.tagSection(9, QStringLiteral("Prayer")).outcome, StudyWrite::Outcome::Written);
    }

    // A fresh reader of the file sees it all, in reading order.
    const StudyData data = StudyStore(inFile(book)).load();
    QCOMPARE(data.highlights.size(), std::size_t(2));
    QCOMPARE(data.highlights[0].firstSection(), 3);
    const Highlight& across = data.highlights[1];
    QCOMPARE(across.colour, 3);
    QCOMPARE(across.comment, QStringLiteral("runs on — into the next"));
    QCOMPARE(across.spans.size(), std::size_t(2));
    QCOMPARE(across.spans[0], (HighlightSpan { 5, 8, 7, QStringLiteral("5 body.") }));
    QCOMPARE(across.spans[1].section, 6);
    QCOMPARE(across.topics, QStringList { QStringLiteral("Wisdom") });
    QVERIFY(across.created.isValid() && across.created.timeSpec() == Qt::UTC);
    QCOMPARE(data.topics.size(), std::size_t(2));
    QCOMPARE(data.sectionTopics.value(9), QStringList { QStringLiteral("Prayer") });

    // The book is still a book to its reader: the tables of their own change nothing there.
    SqliteBook reread(book);
    QCOMPARE(reread.loadRows().size(), std::size_t(21));
}

void TestStudyStore::placeFollowsWhereNotesAreKept()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(10);
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("notes.sqlite"));

    // A SQLite book this user can write keeps them itself.
    const auto writable = studyPlaceFor(*openBook(book), store);
    QVERIFY(writable);
    QCOMPARE(writable->path, book);
    QVERIFY(writable->bookKey.isEmpty());

    // A Jet book is never written: the store, under the book's key.
    REQUIRE_JET_FIXTURES();
    QTemporaryDir jetDir;
    const QString jet = jetDir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(test::jetFixture(QStringLiteral("orvane-sample.mdb")), jet));
    const QByteArray jetBytes = sha256(jet);
    auto jetBook = openBook(jet);
    jetBook->loadRows(); // the key is made as the rows are read
    const auto jetPlace = studyPlaceFor(*jetBook, store);
    QVERIFY(jetPlace);
    QCOMPARE(jetPlace->path, store);
    QCOMPARE(jetPlace->bookKey, jetBook->noteStoreKey());
    StudyStore jetStore(*jetPlace);
    QCOMPARE(jetStore.add(sample(2, 0, QStringLiteral("x"))).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(sha256(jet), jetBytes);
    QCOMPARE(StudyStore(*jetPlace).load().highlights.size(), std::size_t(1));

    // A SQLite book this user cannot write: the store too, and the file stays as it was.
    test::ReadOnlyPath folder(QFileInfo(book).absolutePath());
    if (!folder.apply())
        SKIP_OR_FAIL_IN_CI(qPrintable(folder.whyNot()));
    auto readOnly = openBook(book);
    readOnly->loadRows();
    const auto readOnlyPlace = studyPlaceFor(*readOnly, store);
    QVERIFY(readOnlyPlace);
    QCOMPARE(readOnlyPlace->path, store);
    QCOMPARE(readOnlyPlace->bookKey, readOnly->noteStoreKey());
    const QByteArray bookBytes = sha256(book);
    QCOMPARE(StudyStore(*readOnlyPlace).add(sample(3, 0, QStringLiteral("y"))).outcome,
        StudyWrite::Outcome::Written);
    QCOMPARE(sha256(book), bookBytes);

    // The book file alone, which the store does not back and which cannot be written: nowhere.
    QVERIFY(!studyPlaceFor(*openBookFileOnly(book), store));
}

void TestStudyStore::storeKeepsEachBookApart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deeper/notes.sqlite"));
    StudyStore first({ path, QStringLiteral("book-one") });
    StudyStore second({ path, QStringLiteral("book-two") });
    QVERIFY(first.load().highlights.empty()); // no store yet: nothing, and nothing made
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(first.add(sample(1, 0, QStringLiteral("one"))).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(first.tagSection(1, QStringLiteral("Grace")).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(second.add(sample(1, 0, QStringLiteral("two"))).outcome, StudyWrite::Outcome::Written);

    const StudyData one = StudyStore({ path, QStringLiteral("book-one") }).load();
    const StudyData two = StudyStore({ path, QStringLiteral("book-two") }).load();
    QCOMPARE(one.highlights.size(), std::size_t(1));
    QCOMPARE(one.highlights[0].spans[0].quote, QStringLiteral("one"));
    QCOMPARE(two.highlights.size(), std::size_t(1));
    QCOMPARE(two.highlights[0].spans[0].quote, QStringLiteral("two"));
    QCOMPARE(one.topics.size(), std::size_t(1));
    QVERIFY(two.topics.empty());

    // The store's notes live beside them untouched.
    NoteStore notes(path);
    QCOMPARE(notes.write(QStringLiteral("book-one"), 1, QStringLiteral("note")).reason, QString());
    QCOMPARE(
        StudyStore({ path, QStringLiteral("book-one") }).load().highlights.size(), std::size_t(1));
}

void TestStudyStore::followsTheBookFileInAndOutOfWriting()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(10);
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("notes.sqlite"));
    const auto storeFor = [&storePath](const QString& path) {
        auto opened = openBook(path);
        opened->loadRows();
        const QString key = opened->noteStoreKey();
        return std::make_unique<StudyStore>(
            *studyPlaceFor(path, BookFormat::Sqlite, key, storePath),
            studyPlaceBeside(path, BookFormat::Sqlite, key, storePath));
    };
    const QString made = storeFor(book)->add(sample(2, 0, QStringLiteral("Section"))).stored->id;
    QVERIFY(storeFor(book)->place().bookKey.isEmpty());

    QString added;
    {
        test::ReadOnlyPath folder(QFileInfo(book).absolutePath());
        if (!folder.apply())
            SKIP_OR_FAIL_IN_CI(qPrintable(folder.whyNot()));
        const QByteArray bytes = sha256(book);
        auto readOnly = storeFor(book);
        QCOMPARE(readOnly->place().path, storePath);
        // What the file kept shows; changed, it is taken into the store.
        Highlight kept = *readOnly->load().highlight(made);
        kept.colour = 3;
        const StudyWrite changed = readOnly->change(kept);
        QCOMPARE(changed.outcome, StudyWrite::Outcome::Written);
        QCOMPARE(changed.stored->revision, 2);
        QCOMPARE(readOnly->tagHighlight(made, QStringLiteral("Grace")).outcome,
            StudyWrite::Outcome::Written);
        added = readOnly->add(sample(3, 0, QStringLiteral("Section"))).stored->id;
        const StudyData seen = readOnly->load();
        QCOMPARE(seen.highlights.size(), std::size_t(2));
        QCOMPARE(seen.highlight(made)->colour, 3);
        QCOMPARE(seen.highlight(made)->topics, QStringList { QStringLiteral("Grace") });
        // Removed from the store alone, the file's would show again: refused, saying why.
        const StudyWrite refused = readOnly->remove(made, 2);
        QCOMPARE(refused.outcome, StudyWrite::Outcome::Failed);
        QVERIFY2(refused.reason.contains(shownPath(book)), qPrintable(refused.reason));
        QCOMPARE(sha256(book), bytes);
    }

    // Writable again: the file takes in what the store kept, and the store keeps none of it.
    const StudyData back = storeFor(book)->load();
    QCOMPARE(back.highlights.size(), std::size_t(2));
    QCOMPARE(back.highlight(made)->colour, 3);
    QCOMPARE(back.highlight(made)->revision, 2);
    QCOMPARE(back.highlight(made)->topics, QStringList { QStringLiteral("Grace") });
    QCOMPARE(StudyStore({ book, {} }).load().highlights.size(), std::size_t(2));
    QVERIFY(StudyStore({ storePath, openBook(book)->noteStoreKey() }).load().highlights.empty());
    QCOMPARE(storeFor(book)->remove(added, 1).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(StudyStore({ book, {} }).load().highlights.size(), std::size_t(1));
}

void TestStudyStore::twoCopiesNeverClobberEachOther()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(10);
    StudyStore mine(inFile(book));
    StudyStore theirs(inFile(book));
    const Highlight made = *mine.add(sample(4, 0, QStringLiteral("Section"))).stored;
    Highlight seenByThem = *theirs.load().highlight(made.id);

    // They change the colour; my change of the comment, made over what I read, is not stored.
    seenByThem.colour = 2;
    const StudyWrite theirChange = theirs.change(seenByThem);
    QCOMPARE(theirChange.outcome, StudyWrite::Outcome::Written);
    QCOMPARE(theirChange.stored->revision, 2);
    Highlight mineChanged = made;
    mineChanged.comment = QStringLiteral("mine");
    const StudyWrite refused = mine.change(mineChanged);
    QCOMPARE(refused.outcome, StudyWrite::Outcome::Changed);
    QCOMPARE(refused.stored->colour, 2);
    QCOMPARE(refused.stored->comment, QString());
    // Nor is my removal over the old revision.
    QCOMPARE(mine.remove(made.id, made.revision).outcome, StudyWrite::Outcome::Changed);
    QVERIFY(StudyStore(inFile(book)).load().highlight(made.id));

    // Over what is stored now, it is.
    mineChanged = *refused.stored;
    mineChanged.comment = QStringLiteral("mine");
    mineChanged.spans[0].start = 1;
    QCOMPARE(mine.change(mineChanged).outcome, StudyWrite::Outcome::Written);
    const Highlight now = *StudyStore(inFile(book)).load().highlight(made.id);
    QCOMPARE(now.colour, 2);
    QCOMPARE(now.comment, QStringLiteral("mine"));
    QCOMPARE(now.spans[0].start, 1);
    QCOMPARE(now.revision, 3);

    // Topics given at once by both are both kept.
    QCOMPARE(mine.tagHighlight(made.id, QStringLiteral("Promise")).outcome,
        StudyWrite::Outcome::Written);
    QCOMPARE(theirs.tagHighlight(made.id, QStringLiteral("Warning")).outcome,
        StudyWrite::Outcome::Written);
    QCOMPARE(StudyStore(inFile(book)).load().highlight(made.id)->topics,
        (QStringList { QStringLiteral("Promise"), QStringLiteral("Warning") }));

    // Removed by one, the other's change finds it gone and writes nothing back.
    QCOMPARE(theirs.remove(made.id, now.revision).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(mine.change(now).outcome, StudyWrite::Outcome::Gone);
    QCOMPARE(
        mine.tagHighlight(made.id, QStringLiteral("Promise")).outcome, StudyWrite::Outcome::Gone);
    QCOMPARE(mine.remove(made.id, now.revision).outcome, StudyWrite::Outcome::Written);
    const StudyData after = StudyStore(inFile(book)).load();
    QVERIFY(after.highlights.empty());
    sql::Database db(book, sql::Database::Mode::ReadOnly);
    auto leftovers = db.prepare("SELECT (SELECT count(*) FROM tblHighlightSpans) + "
                                "(SELECT count(*) FROM tblHighlightTopics)");
    QVERIFY(leftovers.step());
    QCOMPARE(leftovers.integer(0), 0);
}

void TestStudyStore::topicsIgnoreLetterCaseAndMerge()
{
    QTemporaryDir dir;
    StudyStore store({ dir.filePath(QStringLiteral("notes.sqlite")), QStringLiteral("b") });
    const QString id = store.add(sample(2, 0, QStringLiteral("x"))).stored->id;
    QCOMPARE(store.tagSection(2, QStringLiteral("Grace")).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(store.tagSection(3, QStringLiteral("  GRACE ")).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(store.tagHighlight(id, QStringLiteral("Mercy")).outcome, StudyWrite::Outcome::Written);
    for (const QString& blank : { QString(), QStringLiteral("   ") }) {
        QCOMPARE(store.tagSection(2, blank).outcome, StudyWrite::Outcome::Failed);
        QCOMPARE(
            store.renameTopic(QStringLiteral("Grace"), blank).outcome, StudyWrite::Outcome::Failed);
    }

    StudyData data = store.load();
    QCOMPARE(data.topics.size(), std::size_t(2));
    QCOMPARE(data.topics[0].name, QStringLiteral("Grace")); // spelt as first given
    QCOMPARE(data.sectionTopics.value(3), QStringList { QStringLiteral("Grace") });

    // Renamed into one that exists, the two become one, wherever either was given.
    QCOMPARE(store.renameTopic(QStringLiteral("mercy"), QStringLiteral("grace")).outcome,
        StudyWrite::Outcome::Written);
    QCOMPARE(store.tagHighlight(id, QStringLiteral("Grace")).outcome, StudyWrite::Outcome::Written);
    data = store.load();
    QCOMPARE(data.topics.size(), std::size_t(1));
    QCOMPARE(data.highlight(id)->topics, QStringList { QStringLiteral("Grace") });
    QCOMPARE(store.renameTopic(QStringLiteral("grace"), QStringLiteral("Free Grace")).outcome,
        StudyWrite::Outcome::Written);
    QCOMPARE(
        store.untagSection(2, QStringLiteral("FREE grace")).outcome, StudyWrite::Outcome::Written);
    data = store.load();
    QCOMPARE(data.sectionTopics.value(3), QStringList { QStringLiteral("Free Grace") });
    QVERIFY(!data.sectionTopics.contains(2));

    QCOMPARE(store.removeTopic(QStringLiteral("free grace")).outcome, StudyWrite::Outcome::Written);
    data = store.load();
    QVERIFY(data.topics.empty() && data.sectionTopics.isEmpty());
    QVERIFY(data.highlight(id)->topics.isEmpty());
}

void TestStudyStore::crashMidWriteLosesNothingOlder()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(10);
    StudyStore store(inFile(book));
    QCOMPARE(store.add(sample(2, 0, QStringLiteral("kept"))).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(store.tagSection(2, QStringLiteral("Kept")).outcome, StudyWrite::Outcome::Written);

    QVERIFY(test::crashMidWrite(book,
        "DELETE FROM tblHighlights; DELETE FROM tblHighlightSpans; DELETE FROM tblTopics; "
        "INSERT INTO tblHighlights VALUES ('', 'half', 0, '', '', '', 1)"));
    const StudyData data = StudyStore(inFile(book)).load();
    QCOMPARE(data.highlights.size(), std::size_t(1));
    QCOMPARE(data.highlights[0].spans[0].quote, QStringLiteral("kept"));
    QCOMPARE(data.topics.size(), std::size_t(1));
    QCOMPARE(SqliteBook(book).loadRows().size(), std::size_t(11));
}

void TestStudyStore::failedWritesSayWhyAndKeepWhatWasThere()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(10);
    StudyStore store(inFile(book));
    QCOMPARE(store.add(sample(2, 0, QStringLiteral("kept"))).outcome, StudyWrite::Outcome::Written);

    // Locked by another program for longer than a write waits.
    {
        sql::Database other(book, sql::Database::Mode::ReadWrite);
        other.exec("BEGIN EXCLUSIVE");
        StudyStore second(inFile(book));
        const StudyWrite locked = second.add(sample(3, 0, QStringLiteral("x")));
        QCOMPARE(locked.outcome, StudyWrite::Outcome::Failed);
        QVERIFY2(locked.reason.contains(QStringLiteral("locked by another program")),
            qPrintable(locked.reason));
        QVERIFY(locked.reason.contains(shownPath(book)));
        other.exec("ROLLBACK");
    }

    // The book taken away under the program: said so, and nothing written into the void.
    const QString moved = book + QStringLiteral(".moved");
    QVERIFY(QFile::rename(book, moved));
    StudyStore gone(inFile(book));
    const StudyWrite failed = gone.add(sample(3, 0, QStringLiteral("x")));
    QCOMPARE(failed.outcome, StudyWrite::Outcome::Failed);
    QVERIFY2(failed.reason.contains(QStringLiteral("no longer there")), qPrintable(failed.reason));
    QVERIFY(!QFileInfo::exists(book));
    QCOMPARE(StudyStore(inFile(moved)).load().highlights.size(), std::size_t(1));

    // A store whose folder cannot be made.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    test::writeFile(blocker, "not a folder");
    StudyStore nowhere({ blocker + QStringLiteral("/notes.sqlite"), QStringLiteral("b") });
    const StudyWrite noFolder = nowhere.tagSection(1, QStringLiteral("t"));
    QCOMPARE(noFolder.outcome, StudyWrite::Outcome::Failed);
    QVERIFY(!noFolder.reason.isEmpty());
}

void TestStudyStore::damagedFilesAreRefusedClearly()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(10);

    // A view in a table's place is never run; tables missing beside others read as empty,
    // without a write.
    {
        sql::Database db(book, sql::Database::Mode::ReadWrite);
        db.exec("CREATE VIEW tblHighlights AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                "SELECT n + 1 FROM r) SELECT n FROM r");
    }
    try {
        StudyStore(inFile(book)).load();
        QFAIL("a view was read as highlights");
    } catch (const BookError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("tblHighlights is a view")),
            qPrintable(e.message()));
        QVERIFY(e.message().contains(shownPath(book)));
    }
    {
        sql::Database db(book, sql::Database::Mode::ReadWrite);
        db.exec("DROP VIEW tblHighlights");
        db.exec("CREATE TABLE tblTopics(book TEXT NOT NULL, folded TEXT NOT NULL, name TEXT NOT "
                "NULL, PRIMARY KEY (book, folded)); INSERT INTO tblTopics VALUES ('', 'a', 'A')");
    }
    const QByteArray before = sha256(book);
    const StudyData partial = StudyStore(inFile(book)).load();
    QCOMPARE(partial.topics.size(), std::size_t(1));
    QCOMPARE(sha256(book), before);

    // Values no copy of the program wrote come back bounded, never as a crash.
    {
        StudyStore store(inFile(book));
        const QString id = store.add(sample(2, 0, QStringLiteral("x"))).stored->id;
        sql::Database db(book, sql::Database::Mode::ReadWrite);
        db.exec("UPDATE tblHighlightSpans SET start = -99, length = 9000000000000");
        db.exec("UPDATE tblHighlights SET created = 'yesterday', colour = -4000000000");
        const Highlight h = *StudyStore(inFile(book)).load().highlight(id);
        QCOMPARE(h.spans[0].start, -1);
        QCOMPARE(h.spans[0].length, std::numeric_limits<int>::max());
        QVERIFY(!h.created.isValid());
    }

    // Seeded flips and cuts of a file holding them: read, or refused with the file's name.
    const QByteArray sound = test::readAll(book);
    QRandomGenerator random(28);
    QTemporaryDir dir;
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes = sound;
        if (round % 3 == 0) {
            bytes.truncate(qsizetype(random.bounded(quint32(bytes.size()))));
        } else {
            for (int flip = 0; flip < 8; ++flip)
                bytes[qsizetype(random.bounded(quint32(bytes.size())))]
                    ^= char(1 + random.bounded(255));
        }
        const QString damaged = dir.filePath(QStringLiteral("damaged-%1.mdb").arg(round));
        test::writeFile(damaged, bytes);
        try {
            const StudyData data = StudyStore(inFile(damaged)).load();
            for (const Highlight& h : data.highlights)
                for (const HighlightSpan& span : h.spans)
                    QVERIFY(span.start >= -1 && span.length >= -1);
        } catch (const BookError& e) {
            QVERIFY2(e.message().contains(shownPath(damaged)), qPrintable(e.message()));
        }
    }
}

QTEST_MAIN(TestStudyStore)
#include "test_studystore.moc"
