// The highlights as the windows have them: placed on the book's text as it is now.
#include "formats/sqlitedb.h"
#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "support/fixturebook.h"
#include "support/ownnotestore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

Highlight over(qint64 section, int start, const QString& quote, int colour = 0)
{
    Highlight h;
    h.spans.push_back({ section, start, int(quote.size()), quote });
    h.colour = colour;
    return h;
}

void setBody(const QString& book, qint64 id, const QString& body)
{
    sql::Database db(book, sql::Database::Mode::ReadWrite);
    auto update = db.prepare("UPDATE tblMain SET body = ?1 WHERE ID = ?2");
    update.bind(1, body).bind(2, id).run();
}

} // namespace

class TestBookStudy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { CLEAR_OWN_NOTE_STORE(); }
    void placesOnTheTextAsItIsNow();
    void keepsInStepWithItsOwnAndOtherCopiesChanges();
};

void TestBookStudy::placesOnTheTextAsItIsNow()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(20);
    QString overlapId;
    QString goneId;
    QString movedId;
    {
        DataControl data;
        data.setDatabaseName(book);
        data.refresh();
        BookStudy study(data);
        QVERIFY(study.canKeep());
        QCOMPARE(study.reload(), QString());
        movedId = study.add(over(4, 8, QStringLiteral("4 body."), 2)).stored->id;
        Highlight across = over(5, 0, QStringLiteral("Section 5"));
        across.spans.push_back({ 6, 0, 7, QStringLiteral("Section") });
        QVERIFY(study.add(across).stored);
        overlapId = study.add(over(5, 8, QStringLiteral("5 body."), 4)).stored->id;
        goneId = study.add(over(9, 0, QStringLiteral("Section 9 body."))).stored->id;

        // Both on section 5, the newer last; the caret at a highlight's end is in it.
        QCOMPARE(study.inSection(5).size(), std::size_t(2));
        QCOMPARE(study.inSection(5).back().id, overlapId);
        QCOMPARE(study.inSection(5).back().colour, 4);
        QCOMPARE(study.highlightAt(5, 9)->id, overlapId);
        QCOMPARE(study.highlightAt(5, 2)->spans.size(), std::size_t(2));
        QCOMPARE(study.highlightAt(5, 15)->id, overlapId);
        QVERIFY(!study.highlightAt(5, 16));
        QVERIFY(!study.highlightAt(7, 0));
        QVERIFY(study.notPlaced().empty());
    }

    // A new edition: text before one, a section gone.
    setBody(book, 4, QStringLiteral("Lo, Section 4 body."));
    {
        sql::Database db(book, sql::Database::Mode::ReadWrite);
        db.exec("DELETE FROM tblMain WHERE ID = 9");
    }
    DataControl data;
    data.setDatabaseName(book);
    data.refresh();
    BookStudy study(data);
    QSignalSpy changed(&study, &BookStudy::changed);
    QCOMPARE(study.reload(), QString());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(study.data().highlights.size(), std::size_t(4));
    const auto moved = study.placement(movedId);
    QCOMPARE(moved.size(), std::size_t(1));
    QCOMPARE(moved[0]->start, 12);
    QCOMPARE(study.inSection(4).front().span.start, 12);
    const std::vector<const Highlight*> lost = study.notPlaced();
    QCOMPARE(lost.size(), std::size_t(1));
    QCOMPARE(lost[0]->id, goneId);
    QVERIFY(!study.isPlaced(goneId));
    QVERIFY(study.isPlaced(movedId));
}

void TestBookStudy::keepsInStepWithItsOwnAndOtherCopiesChanges()
{
    test::FixtureBook fixture;
    const QString book = fixture.writeSampleLike(20);
    DataControl data;
    data.setDatabaseName(book);
    data.refresh();
    BookStudy study(data);
    QCOMPARE(study.reload(), QString());
    QSignalSpy changed(&study, &BookStudy::changed);

    Highlight h = *study.add(over(3, 0, QStringLiteral("Section"))).stored;
    QCOMPARE(changed.count(), 1);
    h.colour = 1;
    h.spans[0] = { 3, 8, 7, QStringLiteral("3 body.") };
    const StudyWrite moved = study.change(h);
    QCOMPARE(moved.outcome, StudyWrite::Outcome::Written);
    QCOMPARE(study.inSection(3).size(), std::size_t(1));
    QCOMPARE(study.inSection(3).front().span.start, 8);
    QCOMPARE(study.inSection(3).front().colour, 1);

    // Another copy changes it: this one's change over the old revision shows theirs instead.
    {
        StudyStore other(*studyPlaceFor(book, BookFormat::Sqlite, QString()));
        Highlight theirs = *other.load().highlight(h.id);
        theirs.comment = QStringLiteral("theirs");
        QCOMPARE(other.change(theirs).outcome, StudyWrite::Outcome::Written);
    }
    Highlight mine = *study.data().highlight(h.id);
    mine.colour = 5;
    QCOMPARE(study.change(mine).outcome, StudyWrite::Outcome::Changed);
    QCOMPARE(study.data().highlight(h.id)->comment, QStringLiteral("theirs"));
    QCOMPARE(study.inSection(3).front().colour, 1);

    QCOMPARE(study.tagSection(3, QStringLiteral("Grace")).outcome, StudyWrite::Outcome::Written);
    QCOMPARE(study.data().sectionTopics.value(3), QStringList { QStringLiteral("Grace") });
    const Highlight now = *study.data().highlight(h.id);
    QCOMPARE(study.remove(now.id, now.revision).outcome, StudyWrite::Outcome::Written);
    QVERIFY(study.inSection(3).empty());
    QVERIFY(study.data().highlights.empty());
}

QTEST_MAIN(TestBookStudy)
#include "test_bookstudy.moc"
