#include "model/datacontrol.h"
#include "model/recordset.h"
#include "support/fixturebook.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessaly;
using tessaly::test::FixtureBook;
using tessaly::test::FixtureRow;

namespace {

Criterion bodyLike(const char* pattern)
{
    return Criterion::like(Field::Body, QString::fromUtf8(pattern));
}
Criterion noteLike(const char* pattern)
{
    return Criterion::like(Field::Note, QString::fromUtf8(pattern));
}

// IDs 10, 20, ... 100; "faith" in rows 30, 60, 90, "hope" elsewhere; two rows a page.
std::vector<FixtureRow> tenRows()
{
    std::vector<FixtureRow> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back({ i * 10, (i + 1) / 2,
            i == 1 ? std::optional<QString>(QStringLiteral("I")) : std::nullopt,
            QStringLiteral("row %1 %2")
                .arg(i)
                .arg(i % 3 == 0 ? QStringLiteral("faith") : QStringLiteral("hope")),
            std::nullopt });
    return rows;
}

// Records what the recordset says, in order, as a bound note pane and a reposition handler would.
struct Journal {
    QStringList events;
    void watch(DataControl& data)
    {
        QObject::connect(&data, &DataControl::aboutToLeave, &data,
            [this, &data] { events << QStringLiteral("leave %1").arg(where(data.recordset())); });
        QObject::connect(&data, &DataControl::repositioned, &data,
            [this, &data] { events << QStringLiteral("at %1").arg(where(data.recordset())); });
        QObject::connect(&data, &DataControl::rowSetChanged, &data,
            [this] { events << QStringLiteral("rows"); });
        QObject::connect(&data, &DataControl::spanChosen, &data, [this](const SectionSpan& span) {
            events << QStringLiteral("span %1 %2+%3")
                          .arg(span.section)
                          .arg(span.start)
                          .arg(span.length);
        });
    }
    static QString where(const Recordset& rs)
    {
        if (rs.bof() && rs.eof())
            return QStringLiteral("empty");
        if (rs.bof())
            return QStringLiteral("BOF");
        if (rs.eof())
            return QStringLiteral("EOF");
        return QString::number(rs.current().id);
    }
};

} // namespace

class TestRecordset final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnFirstRowAndCounts();
    void movesReachBofAndEof();
    void emptySetIsBothBofAndEof();
    void finds_data();
    void finds();
    void failedFindKeepsRowAndNoMatchLastsUntilNextFind();
    void leavesAndRepositionsOnlyWhenTheRowChanges();
    void noteCommittedOnLeaveIsSeenByTheFind();
    void bookmarksReturnToTheRow();
    void fieldsByNameIgnoringCase();
    void selectionKeepsReadingOrderAndFindsInsideIt();
    void writeNoteReachesFileRowAndSearch();
    void refreshKeepsBookUnlessTheNameChanges();
    void refreshFromInsideRepositionedIsSafe();
    void refreshOfMissingFileThrowsAndKeepsTheOpenBook();
    void closeCommitsFirst();
    void headingTitles();
};

void TestRecordset::opensOnFirstRowAndCounts()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    QVERIFY(!data.isOpen());
    QSignalSpy repositioned(&data, &DataControl::repositioned);
    data.refresh();
    QCOMPARE(repositioned.count(), 1);
    Recordset& rs = data.recordset();
    QVERIFY(!rs.bof() && !rs.eof());
    QCOMPARE(rs.current().id, 10);
    QCOMPARE(rs.recordCount(), 10);
    QCOMPARE(data.format(), BookFormat::Sqlite);
    // Rows are read by their place without moving or telling anyone.
    QCOMPARE(rs.position(), std::optional<qint64>(0));
    QCOMPARE(rs.rowAt(9).id, 100);
    QCOMPARE(rs.rowAt(4).page, 3);
    QCOMPARE(repositioned.count(), 1);
    rs.moveLast();
    QCOMPARE(rs.position(), std::optional<qint64>(9));
    rs.moveNext();
    QCOMPARE(rs.position(), std::nullopt);
}

void TestRecordset::movesReachBofAndEof()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.refresh();
    Recordset& rs = data.recordset();
    rs.moveLast();
    QCOMPARE(rs.current().id, 100);
    rs.moveNext();
    QVERIFY(rs.eof() && !rs.bof());
    rs.moveNext(); // stays past the end
    QVERIFY(rs.eof());
    rs.movePrevious();
    QCOMPARE(rs.current().id, 100);
    rs.moveFirst();
    QCOMPARE(rs.current().id, 10);
    rs.movePrevious();
    QVERIFY(rs.bof() && !rs.eof());
    rs.moveNext();
    QCOMPARE(rs.current().id, 10);
    QCOMPARE(rs.recordCount(), 10);

    // A move by rows stops just outside the set, as the single steps do, and a move of none
    // tells nobody.
    QSignalSpy moved(&rs, &Recordset::repositioned);
    rs.move(4);
    QCOMPARE(rs.current().id, 50);
    rs.move(-2);
    QCOMPARE(rs.current().id, 30);
    rs.move(0);
    QCOMPARE(moved.count(), 2);
    rs.move(100);
    QVERIFY(rs.eof() && !rs.bof());
    rs.move(-100);
    QVERIFY(rs.bof() && !rs.eof());
    rs.move(1);
    QCOMPARE(rs.current().id, 10);
}

void TestRecordset::emptySetIsBothBofAndEof()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.setRecordSource(RecordSource::selection(bodyLike("*charity*")));
    data.refresh();
    Recordset& rs = data.recordset();
    QVERIFY(rs.bof() && rs.eof());
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(!rs.bookmark().isValid());
    QVERIFY(!rs.field(QStringLiteral("body")).isValid());
    for (auto move : { &Recordset::moveFirst, &Recordset::moveNext, &Recordset::moveLast,
             &Recordset::movePrevious }) {
        (rs.*move)();
        QVERIFY(rs.bof() && rs.eof());
    }
    rs.findFirst(Criterion());
    QVERIFY(rs.noMatch());
}

void TestRecordset::finds_data()
{
    QTest::addColumn<int>("startId"); // 0: before the first row (BOF), -1: past the last (EOF)
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("foundId"); // 0: no match
    auto row = [](const char* name, int startId, const char* how, int foundId,
                   const char* pattern = "*FAITH*") {
        QTest::newRow(name) << startId << QString::fromLatin1(how) << QString::fromLatin1(pattern)
                            << foundId;
    };
    row("first from the middle", 70, "first", 30);
    row("last from the middle", 40, "last", 90);
    row("next skips the current row", 30, "next", 60);
    row("next from between hits", 40, "next", 60);
    row("next after the last hit", 90, "next", 0);
    row("previous skips the current row", 60, "previous", 30);
    row("previous before the first hit", 30, "previous", 0);
    row("next from BOF starts at the top", 0, "next", 30);
    row("previous from EOF starts at the end", -1, "previous", 90);
    row("next from EOF finds nothing", -1, "next", 0);
    row("previous from BOF finds nothing", 0, "previous", 0);
    // The rows at the very ends of the book, one step away.
    row("previous from the second row reaches the first", 20, "previous", 10, "*hope*");
    row("next from the second last row reaches the last", 90, "next", 100, "*hope*");
    row("previous from the first row finds nothing", 10, "previous", 0, "*hope*");
    row("next from the last row finds nothing", 100, "next", 0, "*hope*");
}

void TestRecordset::finds()
{
    QFETCH(int, startId);
    QFETCH(QString, how);
    QFETCH(QString, pattern);
    QFETCH(int, foundId);
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.refresh();
    Recordset& rs = data.recordset();
    if (startId == 0) {
        rs.movePrevious();
    } else if (startId == -1) {
        rs.moveLast();
        rs.moveNext();
    } else {
        rs.findFirst(Criterion::equals(Field::ID, startId));
    }
    const Criterion c = Criterion::like(Field::Body, pattern);
    const FindFrom from = how == u"first" ? FindFrom::First
        : how == u"last"                  ? FindFrom::Last
        : how == u"next"                  ? FindFrom::Next
                                          : FindFrom::Previous;
    // A seek names the row the Find lands on, and moves nothing.
    const std::optional<qint64> before = rs.position();
    QSignalSpy moved(&data, &DataControl::repositioned);
    const std::optional<qint64> seen = rs.seek(from, c);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(rs.position(), before);
    QCOMPARE(seen ? rs.idAt(*seen) : 0, qint64(foundId));
    if (from == FindFrom::First)
        rs.findFirst(c);
    else if (from == FindFrom::Last)
        rs.findLast(c);
    else if (from == FindFrom::Next)
        rs.findNext(c);
    else
        rs.findPrevious(c);
    QCOMPARE(rs.noMatch(), foundId == 0);
    if (foundId != 0)
        QCOMPARE(rs.current().id, foundId);
    else if (startId > 0)
        QCOMPARE(rs.current().id, startId);
}

void TestRecordset::failedFindKeepsRowAndNoMatchLastsUntilNextFind()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.refresh();
    Recordset& rs = data.recordset();
    rs.findFirst(Criterion::equals(Field::Page, 3, QStringLiteral("3")));
    QCOMPARE(rs.current().id, 50);
    QSignalSpy repositioned(&rs, &Recordset::repositioned);
    QVERIFY(!rs.findNext(bodyLike("*charity*")));
    QVERIFY(rs.noMatch());
    QCOMPARE(repositioned.count(), 0); // the row did not change
    QCOMPARE(rs.current().id, 50);
    rs.moveNext();
    rs.setBookmark(rs.bookmark());
    QVERIFY(rs.noMatch()); // moves and bookmarks leave it alone
    QCOMPARE(repositioned.count(), 1);
    QCOMPARE(rs.current().id, 60);
    QVERIFY(rs.findNext(bodyLike("*faith*")));
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.current().id, 90);
}

void TestRecordset::leavesAndRepositionsOnlyWhenTheRowChanges()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    Journal journal;
    journal.watch(data);
    data.refresh();
    QCOMPARE(journal.events, (QStringList { QStringLiteral("rows"), QStringLiteral("at 10") }));
    Recordset& rs = data.recordset();
    const Bookmark top = rs.bookmark();
    auto step = [&](auto operation, const char* expected) {
        journal.events.clear();
        operation();
        QCOMPARE(journal.events.join(QStringLiteral(", ")), QString::fromLatin1(expected));
    };
    step([&] { rs.moveNext(); }, "leave 10, at 20");
    step([&] { rs.findNext(bodyLike("*faith*")); }, "leave 20, at 30");
    step([&] { rs.findNext(bodyLike("*none*")); }, "leave 30"); // commits, stays
    step([&] { rs.seek(FindFrom::Next, bodyLike("*faith*")); }, "leave 30"); // commits, stays
    step([&] { rs.findFirst(bodyLike("*row 3 *")); }, "leave 30, at 30"); // found where it is
    step([&] { rs.setBookmark(rs.bookmark()); }, "");
    step([&] { rs.moveLast(); }, "leave 30, at 100");
    step([&] { rs.moveNext(); }, "leave 100, at EOF");
    step([&] { rs.moveNext(); }, "");
    step([&] { rs.movePrevious(); }, "leave EOF, at 100");
    step([&] { rs.findPrevious(bodyLike("*faith*")); }, "leave 100, at 90");
    step([&] { rs.findFirst(bodyLike("*hope*")); }, "leave 90, at 10");
    step([&] { rs.findLast(bodyLike("*hope*")); }, "leave 10, at 100");
    step([&] { rs.moveFirst(); }, "leave 100, at 10");
    step([&] { rs.moveFirst(); }, "");
    step([&] { rs.movePrevious(); }, "leave 10, at BOF");
    step([&] { rs.setBookmark(top); }, "leave BOF, at 10");
    // The road to a place lands as a Find does, then names what to select.
    step([&] { data.goToSection(40); }, "leave 10, at 40");
    step([&] { data.goTo({ 40, 2, 3 }); }, "leave 40, at 40, span 40 2+3");
    step([&] { QVERIFY(!data.goTo({ 45, 0, 1 })); }, "leave 40");
    step(
        [&] {
            data.recordset().moveNext();
            data.refresh();
        },
        "leave 40, at 50, leave 50, rows, at 10");
}

// The bound note pane saves its edit when the row is about to change; a note search that
// follows must already see that edit.
void TestRecordset::noteCommittedOnLeaveIsSeenByTheFind()
{
    FixtureBook book;
    const QString path = book.write(tenRows());
    DataControl data;
    data.setDatabaseName(path);
    data.refresh();
    QString pending = QStringLiteral("Remember the lamp");
    connect(&data, &DataControl::aboutToLeave, this, [&] {
        if (!pending.isEmpty())
            QCOMPARE(
                data.recordset().writeNote(std::exchange(pending, QString())).reason, QString());
    });
    data.recordset().moveLast();
    data.recordset().findFirst(noteLike("*LAMP*"));
    QVERIFY(!data.recordset().noMatch());
    QCOMPARE(data.recordset().current().id, 10);
    QCOMPARE(FixtureBook::noteInFile(path, 10),
        std::optional<QString>(QStringLiteral("Remember the lamp")));
}

void TestRecordset::bookmarksReturnToTheRow()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.refresh();
    Recordset& rs = data.recordset();
    rs.findFirst(Criterion::equals(Field::ID, 70));
    const Bookmark mark = rs.bookmark();
    QVERIFY(mark.isValid());
    rs.moveFirst();
    rs.findLast(bodyLike("*hope*"));
    rs.setBookmark(mark);
    QCOMPARE(rs.current().id, 70);
    QVERIFY(rs.bookmark() == mark);
    // Taken at BOF: no position to return to; setting it leaves the row.
    rs.moveFirst();
    rs.movePrevious();
    const Bookmark none = rs.bookmark();
    QVERIFY(!none.isValid());
    rs.moveLast();
    rs.setBookmark(none);
    QCOMPARE(rs.current().id, 100);
    // A bookmark of a row outside the selection leaves the row as well.
    data.setRecordSource(RecordSource::selection(bodyLike("*faith*")));
    data.refresh();
    data.recordset().setBookmark(mark);
    QCOMPARE(data.recordset().current().id, 30);
}

void TestRecordset::fieldsByNameIgnoringCase()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(
        book.write({ { 5, 2, QStringLiteral("I"), QStringLiteral("text"), QString() },
            { 6, 2, std::nullopt, std::nullopt, std::nullopt } }));
    data.refresh();
    Recordset& rs = data.recordset();
    QCOMPARE(rs.field(QStringLiteral("ID")).toLongLong(), 5);
    QCOMPARE(rs.field(QStringLiteral("Page")).toLongLong(), 2);
    QCOMPARE(rs.field(QStringLiteral("ROMAN")).toString(), QStringLiteral("I"));
    QCOMPARE(rs.field(QStringLiteral("roman")).toString(), QStringLiteral("I"));
    QCOMPARE(rs.field(QStringLiteral("Body")).toString(), QStringLiteral("text"));
    QVERIFY(rs.field(QStringLiteral("note")).isValid()); // empty, not Null
    QVERIFY(!rs.field(QStringLiteral("nonsense")).isValid());
    rs.moveNext();
    QVERIFY(!rs.field(QStringLiteral("roman")).isValid());
    QVERIFY(!rs.field(QStringLiteral("body")).isValid());
    QVERIFY(!rs.current().note);
}

void TestRecordset::selectionKeepsReadingOrderAndFindsInsideIt()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    const RecordSource source
        = RecordSource::selection(bodyLike("*faith*") || Criterion::equals(Field::Page, 1));
    QCOMPARE(source.toText(),
        QStringLiteral("SELECT * FROM tblMain WHERE body like '*faith*' OR page = 1"));
    QCOMPARE(RecordSource::table().toText(), QStringLiteral("tblMain"));
    data.setRecordSource(source);
    data.refresh();
    Recordset& rs = data.recordset();
    QCOMPARE(rs.recordCount(), 5);
    QList<qint64> ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids << rs.current().id;
    QCOMPARE(ids, (QList<qint64> { 10, 20, 30, 60, 90 }));
    rs.moveFirst();
    rs.findNext(bodyLike("*hope*"));
    QCOMPARE(rs.current().id, 20);
    rs.findNext(bodyLike("*hope*")); // 40 and 50 hope too, but are not in the selection
    QVERIFY(rs.noMatch());
    QCOMPARE(rs.current().id, 20);
    rs.findLast(bodyLike("*row*"));
    QCOMPARE(rs.current().id, 90);
    // A section outside the selection is no place to go to.
    QVERIFY(!data.goToSection(40));
    QCOMPARE(rs.current().id, 90);
    QVERIFY(data.goToSection(20));
    QCOMPARE(rs.current().id, 20);
}

void TestRecordset::writeNoteReachesFileRowAndSearch()
{
    FixtureBook book;
    const QString path = book.write(tenRows());
    DataControl data;
    data.setDatabaseName(path);
    data.refresh();
    Recordset& rs = data.recordset();
    rs.findFirst(Criterion::equals(Field::ID, 40));
    QCOMPARE(rs.writeNote(QStringLiteral("Über alles, it's \"here\"")).reason, QString());
    QCOMPARE(
        rs.current().note, std::optional<QString>(QStringLiteral("Über alles, it's \"here\"")));
    QCOMPARE(FixtureBook::noteInFile(path, 40), rs.current().note);
    // A longer note before a shorter one: the search buffer moves the rows after it.
    rs.findFirst(Criterion::equals(Field::ID, 20));
    QCOMPARE(
        rs.writeNote(QStringLiteral("a much longer note than the others, with ÜBER in it")).reason,
        QString());
    rs.findFirst(Criterion::equals(Field::ID, 20));
    QCOMPARE(rs.writeNote(QStringLiteral(" ")).reason, QString());
    rs.moveFirst();
    rs.findNext(noteLike("*über*"));
    QCOMPARE(rs.current().id, 40);
    rs.findNext(noteLike("*über*"));
    QVERIFY(rs.noMatch());
    rs.findFirst(noteLike(" "));
    QCOMPARE(rs.current().id, 20);
    QCOMPARE(FixtureBook::noteInFile(path, 30), std::nullopt);
    rs.moveLast();
    rs.moveNext();
    QVERIFY(rs.writeNote(QStringLiteral("nowhere")).failed());
}

void TestRecordset::refreshKeepsBookUnlessTheNameChanges()
{
    FixtureBook book;
    FixtureBook other;
    const QString path = book.write(tenRows());
    DataControl data;
    data.setDatabaseName(path);
    data.refresh();
    data.recordset().writeNote(QStringLiteral("kept"));
    // Changed behind the control's back: a refresh on the same name keeps the loaded rows.
    book.write({ { 1, 1, std::nullopt, QStringLiteral("other"), std::nullopt } });
    data.setRecordSource(RecordSource::selection(noteLike("kept")));
    data.refresh();
    QCOMPARE(data.recordset().recordCount(), 1);
    QCOMPARE(data.recordset().current().id, 10);
    data.setDatabaseName(
        other.write({ { 1, 1, std::nullopt, QStringLiteral("other"), QStringLiteral("kept") } }));
    data.refresh();
    QCOMPARE(data.recordset().current().id, 1);
}

// A reposition handler that finds its query empty puts the whole book back from inside the
// recordset's own signal.
void TestRecordset::refreshFromInsideRepositionedIsSafe()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.setRecordSource(RecordSource::selection(bodyLike("*charity*")));
    int runs = 0;
    connect(&data, &DataControl::repositioned, this, [&] {
        ++runs;
        if (data.recordset().recordCount() == 0) {
            data.setRecordSource(RecordSource::table());
            data.refresh();
        }
    });
    data.refresh();
    QCOMPARE(data.recordset().recordCount(), 10);
    QCOMPARE(data.recordset().current().id, 10);
    data.recordset().moveNext();
    QCOMPARE(runs, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    data.recordset().moveNext();
    QCOMPARE(data.recordset().current().id, 30);
}

void TestRecordset::refreshOfMissingFileThrowsAndKeepsTheOpenBook()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    data.refresh();
    data.recordset().moveNext();
    data.setDatabaseName(book.dir() + QStringLiteral("/absent.mdb"));
    QVERIFY_THROWS_EXCEPTION(BookError, data.refresh());
    QVERIFY(data.isOpen());
    QCOMPARE(data.recordset().current().id, 20);
}

void TestRecordset::closeCommitsFirst()
{
    FixtureBook book;
    const QString path = book.write(tenRows());
    DataControl data;
    data.setDatabaseName(path);
    data.refresh();
    connect(&data, &DataControl::aboutToLeave, this,
        [&] { data.recordset().writeNote(QStringLiteral("on the way out")); });
    data.close();
    QVERIFY(!data.isOpen());
    QCOMPARE(FixtureBook::noteInFile(path, 10),
        std::optional<QString>(QStringLiteral("on the way out")));
    data.close(); // twice is harmless
}

void TestRecordset::headingTitles()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.writeSampleLike(200));
    data.refresh();
    QCOMPARE(data.headingTitles(), FixtureBook::sampleLikeHeadings());
    QCOMPARE(data.headingTitles().size(), 20);
    // Without tblHeadings: the first twenty non-empty roman values in reading order.
    std::vector<FixtureRow> rows;
    QStringList expected;
    for (int i = 50; i >= 1; --i) // written in reverse: reading order is by ID
        rows.push_back({ i, 1,
            i % 2 ? std::optional<QString>(QStringLiteral("R%1").arg(i))
                  : std::optional<QString>(i % 4 ? QString() : QStringLiteral("  ")),
            QStringLiteral("b"), std::nullopt });
    for (int i = 1; expected.size() < 20; i += 2)
        expected << QStringLiteral("R%1").arg(i);
    data.setDatabaseName(book.write(rows, {}, QStringLiteral("plain.mdb")));
    data.refresh();
    QCOMPARE(data.headingTitles(), expected);
    QCOMPARE(data.recordset().current().id, 1);
}

QTEST_MAIN(TestRecordset)
#include "test_recordset.moc"
