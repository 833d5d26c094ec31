// The per-user note store and its overlay on books that cannot be written.
#include "formats/jetbook.h"
#include "formats/sqlitebook.h"
#include "match/criterion.h"
#include "model/bookdata.h"
#include "model/datacontrol.h"
#include "notestore/bookkey.h"
#include "notestore/notestore.h"
#include "support/bookobstacle.h"
#include "support/fixturebook.h"
#include "support/jetfixtures.h"
#include "support/ownnotestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

using namespace tessaly;
using tessaly::test::jetFixture;
using tessaly::test::sha256;

namespace {

// Replaces whatever is at target by a fresh copy (a new file, as an update would leave it).
bool putCopy(const QString& source, const QString& target)
{
    QFile::remove(target);
    return QFile::copy(source, target);
}

std::optional<QString> noteOf(const std::vector<SectionRecord>& rows, qint64 id)
{
    for (const SectionRecord& r : rows)
        if (r.id == id)
            return r.note;
    return std::nullopt;
}

std::optional<QString> currentNote(DataControl& data)
{
    const QVariant v = data.recordset().field(QStringLiteral("note"));
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// A book another writer keeps changing: each compare-and-write answers the next of `answers`.
class ChangingBook final : public BookSource {
public:
    struct Call {
        std::optional<QString> expected;
        QString note;
    };

    explicit ChangingBook(std::vector<NoteWrite> answers)
        : m_answers(std::move(answers))
    {
    }
    QString path() const override { return QStringLiteral("changing"); }
    BookFormat format() const override { return BookFormat::Sqlite; }
    SectionRows loadRows() override
    {
        return SectionRows::fromRecords(
            { { 7, 1, std::nullopt, QStringLiteral("body"), QStringLiteral("as read") } });
    }
    QStringList headingTitles() override { return {}; }
    NoteWrite writeNote(qint64, const QString&) override
    {
        return NoteWrite::failure(QStringLiteral("not asked"));
    }
    NoteWrite writeNoteOver(
        qint64, const std::optional<QString>& expected, const QString& note) override
    {
        calls.push_back({ expected, note });
        return m_answers.at(calls.size() - 1);
    }
    std::vector<Call> calls;

private:
    std::vector<NoteWrite> m_answers;
};

} // namespace

class TestNoteStore final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Copies of one test book are one book to the note store: each test starts without notes.
    void init() { CLEAR_OWN_NOTE_STORE(); }
    void jetNotesSurviveARestartAndAFind();
    void notesFollowTheBook();
    void readOnlySqliteBookKeepsNotesInTheStore();
    void sqliteNotesFollowTheBook();
    void textKeyTellsBooksApart();
    void storeThatCannotBeReadOrWrittenIsReported();
    void unwritableBookKeepsNotesAside_data();
    void unwritableBookKeepsNotesAside();
    void notesKeptAsideGoIntoTheBookWhenItOpens();
    void twoCopiesOnAJetBookNeverOverwriteUnseen();
    void twoCopiesShowEachOthersNotes_data();
    void twoCopiesShowEachOthersNotes();
    void changedNoteIsKeptWithTheTypedOne();
};

void TestNoteStore::jetNotesSurviveARestartAndAFind()
{
    REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(putCopy(jetFixture(QStringLiteral("orvane-sample.mdb")), book));
    const QByteArray before = sha256(book);
    const QString arabic
        = QStringLiteral("Arabic note: \u0628\u0633\u0645 \u0627\u0644\u0644\u0647 \u2014 end");
    const QString typed = QStringLiteral("A note of my own, with 'quotes' and \u00e9.");

    {
        DataControl data;
        data.setDatabaseName(book);
        data.refresh();
        QCOMPARE(data.format(), BookFormat::Jet4);
        QCOMPARE(data.recordset().current().id, qint64(1)); // reading order, not storage order
        data.recordset().findFirst(Criterion::equals(Field::ID, 13));
        QVERIFY(!data.recordset().noMatch());
        QCOMPARE(currentNote(data), std::optional<QString>(arabic)); // the file's own note
        QCOMPARE(data.recordset().writeNote(typed).reason, QString());
        data.recordset().findFirst(Criterion::equals(Field::ID, 29));
        QCOMPARE(data.recordset().writeNote(QStringLiteral(" ")).reason, QString());
        data.close();
    }
    QVERIFY(QFileInfo::exists(NoteStore::defaultPath()));
    QVERIFY(
        NoteStore::defaultPath().startsWith(QDir::homePath())); // per user, never beside the book

    // The next start: the store's notes lie over the file's, the file's others still show.
    DataControl data;
    data.setDatabaseName(book);
    data.refresh();
    data.recordset().findFirst(Criterion::like(Field::Note, QStringLiteral("*my own*")));
    QVERIFY(!data.recordset().noMatch());
    QCOMPARE(data.recordset().current().id, qint64(13));
    QCOMPARE(currentNote(data), std::optional<QString>(typed));
    data.recordset().findFirst(
        Criterion::like(Field::Note, QStringLiteral("*Bah\u00e1'\u00ed calendar*")));
    QCOMPARE(data.recordset().current().id, qint64(21));
    data.recordset().findFirst(
        Criterion::like(Field::Note, QStringLiteral("*\u0628\u0633\u0645*")));
    QVERIFY(data.recordset().noMatch()); // the Arabic note was replaced, not kept beside
    data.recordset().findFirst(Criterion::equals(Field::ID, 29));
    QCOMPARE(currentNote(data), std::optional<QString>(QStringLiteral(" ")));
    data.close();

    QCOMPARE(sha256(book), before);
    // The file alone still holds only its own notes.
    const std::vector<SectionRecord> own
        = openJetFile(book, BookFormat::Jet4)->loadRows().records();
    QCOMPARE(noteOf(own, 13), std::optional<QString>(arabic));
    QCOMPARE(noteOf(own, 29), std::optional<QString>());
}

// A Jet book's notes are filed under the book, not its place: they follow it when it is moved,
// copied or renamed, and notes filed under its place by an earlier version are carried over.
void TestNoteStore::notesFollowTheBook()
{
    REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store/notes.sqlite"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("one")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("two")));
    const QString sample = jetFixture(QStringLiteral("orvane-sample.mdb"));
    const QString first = dir.filePath(QStringLiteral("one/orvane.mdb"));
    QVERIFY(putCopy(sample, first));
    const auto open = [&](const QString& path) {
        return withNoteOverlay(openJetFile(path, BookFormat::Jet4), store);
    };
    const auto noteAt = [&](const QString& path, qint64 id) {
        return noteOf(open(path)->loadRows().records(), id);
    };
    const auto some
        = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };

    // As an earlier version left them: under the place, one section typed under both keys.
    NoteStore notes(store);
    const QString key = NoteStore::bookKey(first);
    QVERIFY(key != NoteStore::placeKey(first));
    QCOMPARE(notes.write(NoteStore::placeKey(first), 5, QStringLiteral("kept")).reason, QString());
    QCOMPARE(notes.write(NoteStore::placeKey(first), 6, QStringLiteral("older")).reason, QString());
    QCOMPARE(notes.write(key, 6, QStringLiteral("newer")).reason, QString());
    QCOMPARE(notes.writeDraft(NoteStore::placeKey(first), 8, QStringLiteral("typing")), QString());
    QCOMPARE(noteAt(first, 5), some("kept"));
    QCOMPARE(noteAt(first, 6), some("newer\n\nolder"));
    QVERIFY(notes.notes(NoteStore::placeKey(first)).isEmpty());
    QCOMPARE(notes.notes(key).size(), 2);
    QVERIFY(!notes.draft(NoteStore::placeKey(first)));
    QCOMPARE(notes.draft(key)->note, QStringLiteral("typing"));
    QCOMPARE(noteAt(first, 6), some("newer\n\nolder")); // carried once

    // Moved to another folder, renamed, copied: the same book, the same notes.
    const QString moved = dir.filePath(QStringLiteral("two/orvane.mdb"));
    QVERIFY(QFile::rename(first, moved));
    QCOMPARE(noteAt(moved, 5), some("kept"));
    QCOMPARE(open(moved)->writeNote(7, QStringLiteral("typed after the move")).reason, QString());
    const QString renamed = dir.filePath(QStringLiteral("two/bible.mdb"));
    QVERIFY(QFile::rename(moved, renamed));
    QCOMPARE(noteAt(renamed, 7), some("typed after the move"));
    QVERIFY(QFile::copy(renamed, first));
    QCOMPARE(noteAt(first, 7), some("typed after the move"));
    QCOMPARE(noteAt(first, 5), some("kept"));
    // The same folder reached by another path is no different.
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("one")), link));
    QCOMPARE(noteAt(link + QStringLiteral("/orvane.mdb"), 5), some("kept"));

    // Another book has notes of its own, wherever it lies.
    const QString other = dir.filePath(QStringLiteral("two/orvane.mdb"));
    QVERIFY(putCopy(jetFixture(QStringLiteral("kjv-book.mdb")), other));
    QVERIFY(NoteStore::bookKey(other) != key);
    QCOMPARE(noteAt(other, 5), std::optional<QString>());
    QCOMPARE(open(other)->writeNote(5, QStringLiteral("elsewhere")).reason, QString());
    QCOMPARE(noteAt(first, 5), some("kept"));
    QCOMPARE(noteAt(other, 5), some("elsewhere"));
}

void TestNoteStore::readOnlySqliteBookKeepsNotesInTheStore()
{
    test::FixtureBook fixtureBook;
    const QString book = fixtureBook.writeSampleLike(40);
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("notes.sqlite"));
    {
        auto overlaid = withNoteOverlay(std::make_unique<SqliteBook>(book), store);
        QCOMPARE(overlaid->format(), BookFormat::Sqlite);
        QCOMPARE(overlaid->headingTitles(), test::FixtureBook::sampleLikeHeadings());
        QCOMPARE(overlaid->writeNote(3, QStringLiteral("in the store")).reason, QString());
    }
    QCOMPARE(test::FixtureBook::noteInFile(book, 3), std::optional<QString>());
    auto again = withNoteOverlay(std::make_unique<SqliteBook>(book), store);
    QCOMPARE(noteOf(again->loadRows().records(), 3),
        std::optional<QString>(QStringLiteral("in the store")));

    // Through openBook: a book in a folder this user cannot write gets the overlay.
    test::ReadOnlyPath folder(QFileInfo(book).absolutePath());
    if (!folder.apply())
        SKIP_OR_FAIL_IN_CI(qPrintable(folder.whyNot()));
    auto opened = openBook(book);
    QCOMPARE(opened->writeNote(4, QStringLiteral("read-only book")).reason, QString());
    QCOMPARE(noteOf(openBook(book)->loadRows().records(), 4),
        std::optional<QString>(QStringLiteral("read-only book")));
    QCOMPARE(test::FixtureBook::noteInFile(book, 4), std::optional<QString>());
}

// A SQLite book's notes in the store are filed under its text, which notes never change: they
// follow a read-only book when it is moved, copied or renamed, and those filed under its place
// by an earlier version are carried over, a writable book's into the file itself.
void TestNoteStore::sqliteNotesFollowTheBook()
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store/notes.sqlite"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("one")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("two")));
    test::FixtureBook fixtureBook;
    const QString sample = fixtureBook.writeSampleLike(40);
    const QString first = dir.filePath(QStringLiteral("one/orvane.mdb"));
    QVERIFY(QFile::copy(sample, first));
    const auto open = [&](const QString& path) {
        return withNoteOverlay(std::make_unique<SqliteBook>(path), store);
    };
    const auto noteAt = [&](const QString& path, qint64 id) {
        return noteOf(open(path)->loadRows().records(), id);
    };
    const auto some
        = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };

    NoteStore notes(store);
    const QString key = NoteStore::bookKey(first);
    QVERIFY(key != NoteStore::placeKey(first));
    QCOMPARE(notes.write(NoteStore::placeKey(first), 5, QStringLiteral("kept")).reason, QString());
    QCOMPARE(notes.write(NoteStore::placeKey(first), 6, QStringLiteral("older")).reason, QString());
    QCOMPARE(notes.write(key, 6, QStringLiteral("newer")).reason, QString());
    QCOMPARE(notes.writeDraft(NoteStore::placeKey(first), 8, QStringLiteral("typing")), QString());
    {
        auto book = open(first);
        QCOMPARE(noteOf(book->loadRows().records(), 5), some("kept"));
        QCOMPARE(book->noteStoreKey(), key);
    }
    QCOMPARE(noteAt(first, 6), some("newer\n\nolder"));
    QVERIFY(notes.notes(NoteStore::placeKey(first)).isEmpty());
    QVERIFY(!notes.draft(NoteStore::placeKey(first)));
    QCOMPARE(notes.draft(key)->note, QStringLiteral("typing"));

    // Moved, renamed, copied: the same book. A note written before the rows were read is filed
    // under the book too.
    const QString moved = dir.filePath(QStringLiteral("two/orvane.mdb"));
    QVERIFY(QFile::rename(first, moved));
    QCOMPARE(noteAt(moved, 5), some("kept"));
    QCOMPARE(open(moved)->writeNote(7, QStringLiteral("typed after the move")).reason, QString());
    const QString renamed = dir.filePath(QStringLiteral("two/bible.mdb"));
    QVERIFY(QFile::rename(moved, renamed));
    QCOMPARE(noteAt(renamed, 7), some("typed after the move"));
    QVERIFY(QFile::copy(renamed, first));
    QCOMPARE(noteAt(first, 7), some("typed after the move"));
    QCOMPARE(noteAt(first, 6), some("newer\n\nolder"));

    // Notes written into the file leave the key as it was.
    {
        auto writable = openBookFileOnly(renamed);
        QCOMPARE(writable->writeNote(9, QStringLiteral("in the file")).reason, QString());
    }
    QCOMPARE(NoteStore::bookKey(renamed), key);
    QCOMPARE(noteAt(renamed, 5), some("kept"));

    // A book whose text differs in one letter keeps notes of its own, wherever it lies.
    std::vector<test::FixtureRow> rows = test::FixtureBook::sampleLikeRows(40);
    rows[10].body = rows[10].body->replace(QStringLiteral("body"), QStringLiteral("bodY"));
    test::FixtureBook otherBook;
    const QString other = dir.filePath(QStringLiteral("one/orvane.mdb"));
    QVERIFY(putCopy(otherBook.write(rows), other));
    QVERIFY(NoteStore::bookKey(other) != key);
    QCOMPARE(noteAt(other, 5), std::optional<QString>());
    QCOMPARE(open(other)->writeNote(5, QStringLiteral("elsewhere")).reason, QString());
    QCOMPARE(noteAt(renamed, 5), some("kept"));
    QCOMPARE(noteAt(other, 5), some("elsewhere"));

    // A writable copy: what the store holds for the book, under its text or under this place,
    // goes into the file at its opening, and leaves the store.
    const QString writable = dir.filePath(QStringLiteral("two/writable.mdb"));
    QVERIFY(QFile::copy(sample, writable));
    QCOMPARE(notes.write(NoteStore::placeKey(writable), 3, QStringLiteral("kept aside")).reason,
        QString());
    QCOMPARE(noteOf(withNoteStoreFallback(std::make_unique<SqliteBook>(writable), store)
                        ->loadRows()
                        .records(),
                 3),
        some("kept aside"));
    QCOMPARE(test::FixtureBook::noteInFile(writable, 3), some("kept aside"));
    QCOMPARE(test::FixtureBook::noteInFile(writable, 5), some("kept"));
    QCOMPARE(test::FixtureBook::noteInFile(writable, 7), some("typed after the move"));
    QVERIFY(notes.notes(NoteStore::placeKey(writable)).isEmpty());
    QVERIFY(notes.notes(key).isEmpty());
    QCOMPARE(noteAt(renamed, 5), std::optional<QString>());
    QCOMPARE(noteAt(renamed, 9), some("in the file"));
}

// Every change of the text makes another key, including those that keep the same bytes in
// another arrangement; a change of the notes alone keeps it.
void TestNoteStore::textKeyTellsBooksApart()
{
    using Rows = std::vector<SectionRecord>;
    const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    const Rows base { { 1, 1, text("I"), text("ab"), std::nullopt },
        { 2, 1, std::nullopt, text("cd"), text("a note") }, { 3, 2, text(""), text("e"), {} } };
    struct Variant {
        const char* what;
        Rows rows;
    };
    std::vector<Variant> variants;
    const auto vary = [&](const char* what, const std::function<void(Rows&)>& change) {
        Rows rows = base;
        change(rows);
        variants.push_back({ what, rows });
    };
    vary("a letter", [&](Rows& r) { r[0].body = text("aB"); });
    vary("a page", [&](Rows& r) { r[2].page = 3; });
    vary("an ID", [&](Rows& r) { r[2].id = 4; });
    vary("Null for empty", [&](Rows& r) { r[2].roman = std::nullopt; });
    vary("empty for Null", [&](Rows& r) { r[1].roman = text(""); });
    vary("from roman to body", [&](Rows& r) { r[0].roman = text("Ia"), r[0].body = text("b"); });
    vary("from row to row", [&](Rows& r) { r[0].body = text("abc"), r[1].body = text("d"); });
    vary("a row less", [&](Rows& r) { r.pop_back(); });
    // Control characters are text too: none of them may pass for where one field ends.
    vary("a boundary's bytes in roman",
        [&](Rows& r) { r[2].roman = QStringLiteral("x\u0001y"), r[2].body = std::nullopt; });
    vary("a boundary's bytes in body",
        [&](Rows& r) { r[2].roman = text("x"), r[2].body = QString::fromUtf8("y\0", 2); });
    const auto keyOf = [](const Rows& rows) { return bookTextKey(SectionRows::fromRecords(rows)); };

    const QString baseKey = keyOf(base);
    QSet<QString> keys { baseKey };
    for (const Variant& v : variants) {
        const QString k = keyOf(v.rows);
        QVERIFY2(!keys.contains(k), v.what);
        keys.insert(k);
    }
    Rows noted = base;
    noted[0].note = text("typed");
    noted[1].note = std::nullopt;
    QCOMPARE(keyOf(noted), baseKey);

    // A book large enough to be hashed on several threads: the same rows, the same key; one
    // letter in its last row, another.
    Rows large;
    for (qint64 id = 1; id <= 5000; ++id)
        large.push_back({ id, 1 + id / 100, std::nullopt,
            QStringLiteral("Section %1 ").arg(id).repeated(20), std::nullopt });
    const QString largeKey = keyOf(large);
    QCOMPARE(keyOf(large), largeKey);
    large.back().body->back() = QLatin1Char('!');
    QVERIFY(keyOf(large) != largeKey);
}

void TestNoteStore::storeThatCannotBeReadOrWrittenIsReported()
{
    test::FixtureBook fixtureBook;
    const QString book = fixtureBook.writeSampleLike(10);
    QTemporaryDir dir;

    // A store that is not a database: the book is not shown without its notes, silently.
    const QString garbage = dir.filePath(QStringLiteral("notes.sqlite"));
    {
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    }
    auto overlaid = withNoteOverlay(std::make_unique<SqliteBook>(book), garbage);
    try {
        overlaid->loadRows().records();
        QFAIL("an unreadable note store was not reported");
    } catch (const BookError& e) {
        QVERIFY2(e.message().contains(garbage), qPrintable(e.message()));
    }
    const QString refused = overlaid->writeNote(1, QStringLiteral("x")).reason;
    QVERIFY2(refused.contains(garbage), qPrintable(refused));
    QCOMPARE(QFileInfo(garbage).size(), qint64(2048)); // left as it was

    // A store whose folder cannot be made: the write says so and the book still reads.
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto blocked = withNoteOverlay(
        std::make_unique<SqliteBook>(book), blocker + QStringLiteral("/orvane/notes.sqlite"));
    QCOMPARE(blocked->loadRows().records().size(), std::size_t(11));
    const QString reason = blocked->writeNote(2, QStringLiteral("nowhere to go")).reason;
    QVERIFY2(reason.contains(QDir::toNativeSeparators(blocker)), qPrintable(reason));
}

void TestNoteStore::unwritableBookKeepsNotesAside_data()
{
    using Kind = test::BookObstacle::Kind;
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("locked") << Kind::Lock << QStringLiteral(" is locked by another program.");
    QTest::newRow("removed") << Kind::Removal
                             << QStringLiteral(" is no longer there (it was moved or removed).");
    QTest::newRow("read-only folder") << Kind::ReadOnlyFolder << QString();
}

// A book opened for writing that can no longer be written: the notes go to the note store, the
// rows and the note search see them, and they follow into the file as soon as it takes a note.
void TestNoteStore::unwritableBookKeepsNotesAside()
{
    QFETCH(test::BookObstacle::Kind, kind);
    QFETCH(QString, reason);
    test::FixtureBook fixtureBook;
    const QString book = fixtureBook.write({
        { 1, 1, QStringLiteral("I"), QStringLiteral("one"), QStringLiteral("own 1") },
        { 2, 1, std::nullopt, QStringLiteral("two"), std::nullopt },
        { 3, 1, std::nullopt, QStringLiteral("three"), QStringLiteral("own 3") },
        { 4, 2, std::nullopt, QStringLiteral("four"), QStringLiteral("own 4") },
    });
    const QString key = NoteStore::bookKey(book);
    NoteStore store;

    DataControl data;
    data.setDatabaseName(book);
    data.refresh();
    Recordset& rs = data.recordset();
    test::BookObstacle obstacle(kind, book);
    RAISE_OBSTACLE(obstacle);

    rs.findFirst(Criterion::equals(Field::ID, 2));
    const NoteWrite first = rs.writeNote(QStringLiteral("kept aside"));
    QCOMPARE(first.outcome, NoteWrite::Outcome::Written);
    const std::optional<NoteKeptAside>& aside = first.keptAside;
    QVERIFY(aside);
    QVERIFY2(aside->reason.startsWith(QDir::toNativeSeparators(book)), qPrintable(aside->reason));
    if (!reason.isEmpty())
        QVERIFY2(aside->reason.endsWith(reason), qPrintable(aside->reason));
    QCOMPARE(aside->store, NoteStore::defaultPath());
    QCOMPARE(rs.current().note, std::optional<QString>(QStringLiteral("kept aside")));
    rs.findFirst(Criterion::equals(Field::ID, 3));
    const NoteWrite second = rs.writeNote(QStringLiteral("also aside"));
    QCOMPARE(second.outcome, NoteWrite::Outcome::Written);
    QVERIFY(second.keptAside);

    rs.moveFirst();
    rs.findNext(Criterion::like(Field::Note, QStringLiteral("*aside*")));
    QCOMPARE(rs.current().id, qint64(2));
    rs.findNext(Criterion::like(Field::Note, QStringLiteral("*aside*")));
    QCOMPARE(rs.current().id, qint64(3));
    const QHash<qint64, QString> expected { { 2, QStringLiteral("kept aside") },
        { 3, QStringLiteral("also aside") } };
    QCOMPARE(store.notes(key), expected);

    obstacle.lift();
    QCOMPARE(test::FixtureBook::noteInFile(book, 2), std::optional<QString>());
    QCOMPARE(
        test::FixtureBook::noteInFile(book, 3), std::optional<QString>(QStringLiteral("own 3")));
    rs.findFirst(Criterion::equals(Field::ID, 4));
    const NoteWrite third = rs.writeNote(QStringLiteral("into the file"));
    QCOMPARE(third.outcome, NoteWrite::Outcome::Written);
    QVERIFY(!third.keptAside);
    QVERIFY(store.notes(key).isEmpty());
    QCOMPARE(
        test::FixtureBook::noteInFile(book, 1), std::optional<QString>(QStringLiteral("own 1")));
    QCOMPARE(test::FixtureBook::noteInFile(book, 2),
        std::optional<QString>(QStringLiteral("kept aside")));
    QCOMPARE(test::FixtureBook::noteInFile(book, 3),
        std::optional<QString>(QStringLiteral("also aside")));
    QCOMPARE(test::FixtureBook::noteInFile(book, 4),
        std::optional<QString>(QStringLiteral("into the file")));
}

// Notes left in the store for a book that can be written: into the file, in one go, at its
// opening; while it cannot be written they lie over the file's own, being newer.
void TestNoteStore::notesKeptAsideGoIntoTheBookWhenItOpens()
{
    test::FixtureBook fixtureBook;
    const QString book = fixtureBook.write({
        { 1, 1, QStringLiteral("I"), QStringLiteral("one"), QStringLiteral("the file's") },
        { 2, 1, std::nullopt, QStringLiteral("two"), std::nullopt },
        { 3, 1, std::nullopt, QStringLiteral("three"), QStringLiteral("own 3") },
    });
    test::FixtureBook otherBook;
    const QString other
        = otherBook.write({ { 1, 1, QStringLiteral("I"), QStringLiteral("one"), std::nullopt } });
    const QString key = NoteStore::bookKey(book);
    NoteStore store;
    QCOMPARE(store.write(key, 1, QStringLiteral("typed later")).reason, QString());
    QCOMPARE(store.write(key, 2, QStringLiteral("on a Null note")).reason, QString());
    QCOMPARE(store.write(key, 99, QStringLiteral("no such section")).reason, QString());
    QCOMPARE(store.write(NoteStore::bookKey(other), 1, QStringLiteral("another book's")).reason,
        QString());

    const auto notesOpened = [&] {
        DataControl data;
        data.setDatabaseName(book);
        data.refresh();
        QHash<qint64, QString> seen;
        for (data.recordset().moveFirst(); !data.recordset().eof(); data.recordset().moveNext())
            seen.insert(data.recordset().current().id, currentNote(data).value_or(u"(Null)"_qs));
        return seen;
    };
    const QHash<qint64, QString> shown { { 1, QStringLiteral("typed later") },
        { 2, QStringLiteral("on a Null note") }, { 3, QStringLiteral("own 3") } };

    {
        // Another program writing the file: it can be read, not written.
        sqlite3* writer = nullptr;
        sqlite3_open(QFile::encodeName(book).constData(), &writer);
        QCOMPARE(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(notesOpened(), shown);
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        QCOMPARE(store.notes(key).size(), 3);
        QCOMPARE(test::FixtureBook::noteInFile(book, 1),
            std::optional<QString>(QStringLiteral("the file's")));
    }

    QCOMPARE(notesOpened(), shown);
    QCOMPARE(test::FixtureBook::noteInFile(book, 1),
        std::optional<QString>(QStringLiteral("typed later")));
    QCOMPARE(test::FixtureBook::noteInFile(book, 2),
        std::optional<QString>(QStringLiteral("on a Null note")));
    QCOMPARE(
        test::FixtureBook::noteInFile(book, 3), std::optional<QString>(QStringLiteral("own 3")));
    // Only what went into the file left the store.
    const QHash<qint64, QString> left { { 99, QStringLiteral("no such section") } };
    QCOMPARE(store.notes(key), left);
    QCOMPARE(store.notes(NoteStore::bookKey(other)).value(1), QStringLiteral("another book's"));
    QCOMPARE(notesOpened(), shown); // and the next opening changes nothing
    QCOMPARE(store.remove(key, { 99 }), QString());
    QCOMPARE(store.remove(NoteStore::bookKey(other), { 1 }), QString());
}

// Both copies keep their notes in the one store: each writes only over what it last showed.
void TestNoteStore::twoCopiesOnAJetBookNeverOverwriteUnseen()
{
    REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(putCopy(jetFixture(QStringLiteral("orvane-sample.mdb")), book));
    DataControl a;
    DataControl b;
    for (DataControl* data : { &a, &b }) {
        data->setDatabaseName(book);
        data->refresh();
        data->recordset().findFirst(Criterion::equals(Field::ID, 13));
    }
    QCOMPARE(a.recordset().writeNote(QStringLiteral("from the first")).outcome,
        NoteWrite::Outcome::Written);

    // The placeholder of an emptied pane gives way to the other copy's note.
    const NoteWrite placeholder = b.recordset().writeNote(QStringLiteral(" "));
    QCOMPARE(placeholder.outcome, NoteWrite::Outcome::KeptBoth);
    QCOMPARE(placeholder.stored, QStringLiteral("from the first"));
    QCOMPARE(currentNote(b), std::optional<QString>(QStringLiteral("from the first")));

    QCOMPARE(a.recordset().writeNote(QStringLiteral("the first, again")).outcome,
        NoteWrite::Outcome::Written);
    const NoteWrite second = b.recordset().writeNote(QStringLiteral("from the second"));
    QCOMPARE(second.outcome, NoteWrite::Outcome::KeptBoth);
    QCOMPARE(second.found, std::optional<QString>(QStringLiteral("the first, again")));
    const QString both = QStringLiteral("from the second\n\nthe first, again");
    QCOMPARE(second.stored, both);
    QCOMPARE(NoteStore().notes(NoteStore::bookKey(book)).value(13), both);
}

void TestNoteStore::twoCopiesShowEachOthersNotes_data()
{
    QTest::addColumn<bool>("jet"); // the note store holds the notes, else the book file
    QTest::newRow("Jet book") << true;
    QTest::newRow("SQLite book") << false;
}

// A section shown again shows what the other copy stored meanwhile, and is written over that.
void TestNoteStore::twoCopiesShowEachOthersNotes()
{
    QFETCH(bool, jet);
    QTemporaryDir dir;
    test::FixtureBook fixtureBook;
    QString book;
    if (jet) {
        REQUIRE_JET_FIXTURES();
        book = dir.filePath(QStringLiteral("orvane.mdb"));
        QVERIFY(putCopy(jetFixture(QStringLiteral("orvane-sample.mdb")), book));
    } else {
        book = fixtureBook.writeSampleLike(40);
    }
    DataControl a;
    DataControl b;
    for (DataControl* data : { &a, &b }) {
        data->setDatabaseName(book);
        data->refresh();
    }
    const qint64 id = a.recordset().current().id;
    QCOMPARE(b.recordset().current().id, id);
    QCOMPARE(a.recordset().writeNote(QStringLiteral("from the first")).outcome,
        NoteWrite::Outcome::Written);
    QVERIFY(currentNote(b) != std::optional<QString>(QStringLiteral("from the first")));

    b.refreshNote(id);
    QCOMPARE(currentNote(b), std::optional<QString>(QStringLiteral("from the first")));
    QCOMPARE(b.sectionById(id)->note, std::optional<QString>(QStringLiteral("from the first")));
    // Seen, so written over without a merge.
    QCOMPARE(b.recordset().writeNote(QStringLiteral("the second's")).outcome,
        NoteWrite::Outcome::Written);
    a.refreshNote(id);
    QCOMPARE(currentNote(a), std::optional<QString>(QStringLiteral("the second's")));
    // A section nobody wrote, or one not in the book, stays as read.
    const qint64 next = a.recordset().rowAt(1).id;
    const std::optional<QString> before = a.sectionById(next)->note;
    a.refreshNote(next);
    a.refreshNote(-5);
    QCOMPARE(a.sectionById(next)->note, before);
}

// What the book makes of a source's "the stored note changed, nothing written".
void TestNoteStore::changedNoteIsKeptWithTheTypedOne()
{
    const auto changed = [](const QString& found) { return NoteWrite::changed(found); };
    const NoteWrite written = NoteWrite::written();
    const QString refused = QStringLiteral("The note could not be saved: locked.");
    const QString typed = QStringLiteral("mine");
    const QString both = QStringLiteral("mine\n\ntheirs");

    {
        // Both texts go in, over the note found.
        auto source = std::make_unique<ChangingBook>(
            std::vector<NoteWrite> { changed(QStringLiteral("theirs")), written });
        ChangingBook& book = *source;
        BookData data(std::move(source));
        const NoteWrite write = data.writeNote(0, typed);
        QCOMPARE(write.outcome, NoteWrite::Outcome::KeptBoth);
        QCOMPARE(write.found, std::optional<QString>(QStringLiteral("theirs")));
        QCOMPARE(write.stored, both);
        QVERIFY(!write.keptAside);
        QCOMPARE(book.calls.size(), std::size_t(2));
        QCOMPARE(book.calls[0].expected, std::optional<QString>(QStringLiteral("as read")));
        QCOMPARE(book.calls[1].expected, std::optional<QString>(QStringLiteral("theirs")));
        QCOMPARE(book.calls[1].note, both);
        QCOMPARE(data.record(0).note, std::optional<QString>(both));
    }
    {
        // ... and when the book file refuses them, into the note store.
        NoteWrite aside = written;
        aside.keptAside = NoteKeptAside { QStringLiteral("locked"), QStringLiteral("store") };
        auto source = std::make_unique<ChangingBook>(
            std::vector<NoteWrite> { changed(QStringLiteral("theirs")), aside });
        BookData data(std::move(source));
        const NoteWrite write = data.writeNote(0, typed);
        QCOMPARE(write.outcome, NoteWrite::Outcome::KeptBoth);
        QCOMPARE(write.stored, both);
        QVERIFY(write.keptAside);
        QCOMPARE(write.keptAside->reason, QStringLiteral("locked"));
        QCOMPARE(write.keptAside->store, QStringLiteral("store"));
    }
    {
        // A typed note the found one holds already adds nothing: nothing more is written.
        auto source = std::make_unique<ChangingBook>(
            std::vector<NoteWrite> { changed(QStringLiteral("theirs and mine")) });
        ChangingBook& book = *source;
        BookData data(std::move(source));
        const NoteWrite write = data.writeNote(0, typed);
        QCOMPARE(write.outcome, NoteWrite::Outcome::KeptBoth);
        QCOMPARE(write.stored, QStringLiteral("theirs and mine"));
        QCOMPARE(book.calls.size(), std::size_t(1));
        QCOMPARE(data.record(0).note, std::optional<QString>(QStringLiteral("theirs and mine")));
    }
    {
        // Refused on the second try: the row keeps the note it had.
        auto source = std::make_unique<ChangingBook>(std::vector<NoteWrite> {
            changed(QStringLiteral("theirs")), NoteWrite::failure(refused) });
        BookData data(std::move(source));
        const NoteWrite write = data.writeNote(0, typed);
        QCOMPARE(write.outcome, NoteWrite::Outcome::Failed);
        QCOMPARE(write.reason, refused);
        QCOMPARE(data.record(0).note, std::optional<QString>(QStringLiteral("as read")));
    }
    {
        // A note that changes at every try is left alone after three.
        auto source = std::make_unique<ChangingBook>(
            std::vector<NoteWrite> { changed(QStringLiteral("one")), changed(QStringLiteral("two")),
                changed(QStringLiteral("three")) });
        ChangingBook& book = *source;
        BookData data(std::move(source));
        const NoteWrite write = data.writeNote(0, typed);
        QCOMPARE(write.outcome, NoteWrite::Outcome::Failed);
        QCOMPARE(write.reason,
            QStringLiteral("The note could not be saved: the note on section 7 keeps being "
                           "changed by another program."));
        QCOMPARE(book.calls.size(), std::size_t(3));
        QCOMPARE(data.record(0).note, std::optional<QString>(QStringLiteral("as read")));
    }
}

QTEST_MAIN(TestNoteStore)
#include "test_notestore.moc"
