// The reading plan in the per-user note store: kept per book, whole or not at all, and a damaged
// store refused with a clear message. The full-disk case runs in a mount namespace of its own.
#include "formats/booksource.h"
#include "formats/sqlitedb.h"
#include "notestore/notestore.h"
#include "notestore/planstore.h"
#include "support/filebytes.h"
#include "support/privatemount.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QString g_noNamespace;

ReadingPlan samplePlan(int days)
{
    ReadingPlan plan;
    plan.kind = PlanKind::FeastMonths;
    plan.start = QDate(2028, 2, 7);
    plan.length = 2;
    plan.headings
        = { QStringLiteral("Chapter \"1\", the first"), QStringLiteral("Chapitre 2 \u00e9") };
    plan.todayAtStart = true;
    plan.markOnScreen = true;
    plan.showReadHeadings = false;
    for (int i = 0; i < days; ++i)
        plan.days << PlanDay { plan.start.addDays(i), { qint64(3 * i + 1), qint64(3 * i + 2) } };
    plan.days << PlanDay { plan.start.addDays(days), {} };
    plan.read = { 1, 2, 4 };
    return plan;
}

void runSql(const QString& store, const char* statement)
{
    sql::Database db(store, sql::Database::Mode::ReadWrite);
    db.exec(statement);
}

} // namespace

class TestPlanStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptPerBookAndBesideTheNotes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orvane/notes.sqlite"));
        const PlanStore store(path);
        QCOMPARE(store.load(QStringLiteral("book-a")), std::nullopt); // no store yet

        NoteStore notes(path);
        QVERIFY(!notes.write(QStringLiteral("book-a"), 7, QStringLiteral("a note")).failed());
        QCOMPARE(store.load(QStringLiteral("book-a")), std::nullopt); // a store without plans

        const ReadingPlan a = samplePlan(20);
        ReadingPlan b = samplePlan(3);
        b.kind = PlanKind::Days;
        b.headings.clear();
        QCOMPARE(store.save(QStringLiteral("book-a"), a), QString());
        QCOMPARE(store.save(QStringLiteral("book-b"), b), QString());
        QCOMPARE(store.load(QStringLiteral("book-a")), std::optional(a));
        QCOMPARE(store.load(QStringLiteral("book-b")), std::optional(b));

        // Saving again replaces, and leaves the notes and the other book alone.
        ReadingPlan shorter = samplePlan(2);
        shorter.read.clear();
        QCOMPARE(store.save(QStringLiteral("book-a"), shorter), QString());
        QCOMPARE(store.load(QStringLiteral("book-a")), std::optional(shorter));
        QCOMPARE(store.load(QStringLiteral("book-b")), std::optional(b));
        QCOMPARE(notes.note(QStringLiteral("book-a"), 7), std::optional(QStringLiteral("a note")));
        QVERIFY(!notes.setAsideIfDamaged());

        QCOMPARE(store.carryOver(QStringLiteral("book-a"), QStringLiteral("book-c")), QString());
        QCOMPARE(store.load(QStringLiteral("book-a")), std::nullopt);
        QCOMPARE(store.load(QStringLiteral("book-c")), std::optional(shorter));
        // A plan already under the new key is the reader's newer one.
        QCOMPARE(store.carryOver(QStringLiteral("book-b"), QStringLiteral("book-c")), QString());
        QCOMPARE(store.load(QStringLiteral("book-c")), std::optional(shorter));

        // Where the note store files a book's notes anew, the plan goes with them.
        QCOMPARE(notes.carryOver(QStringLiteral("book-c"), QStringLiteral("book-d")), QString());
        QCOMPARE(store.load(QStringLiteral("book-d")), std::optional(shorter));
        QCOMPARE(store.load(QStringLiteral("book-c")), std::nullopt);

        QCOMPARE(store.remove(QStringLiteral("book-d")), QString());
        QCOMPARE(store.load(QStringLiteral("book-d")), std::nullopt);

        const QString copy = readingPlanCopy(path, QStringLiteral("book-b"));
        QVERIFY(copy.startsWith(
            QChar(QChar::ByteOrderMark) + QStringLiteral("day,date,sections,read\r\n")));
        QVERIFY(copy.contains(QStringLiteral("\r\n1,2028-02-07,\"1 2\",yes\r\n")));
        QVERIFY(copy.contains(QStringLiteral("\r\n2,2028-02-08,\"4 5\",no\r\n")));
        QVERIFY(copy.contains(QStringLiteral("\r\n4,2028-02-10,\"\",no\r\n")));
        QCOMPARE(readingPlanCopy(path, QStringLiteral("no such book")), QString());
    }

    // A write that fails part way leaves the plan kept before, all of it.
    void aFailedWriteKeepsTheOldPlan()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.sqlite"));
        const PlanStore store(path);
        const ReadingPlan old = samplePlan(5);
        QCOMPARE(store.save(QStringLiteral("book"), old), QString());
        runSql(path,
            "CREATE TRIGGER refuse BEFORE INSERT ON tblPlanRead BEGIN "
            "SELECT RAISE(ABORT, 'refused for the test'); END");
        const QString refused = store.save(QStringLiteral("book"), samplePlan(40));
        QVERIFY2(refused.startsWith(QStringLiteral("The reading plan could not be kept in ")),
            qPrintable(refused));
        QVERIFY(refused.contains(QStringLiteral("refused for the test")));
        QCOMPARE(store.load(QStringLiteral("book")), std::optional(old));
    }

    void aFullDiskKeepsTheOldPlan()
    {
        if (!g_noNamespace.isEmpty()) {
            if (mustNotSkip())
                QFAIL(qPrintable(g_noNamespace));
            QSKIP(
                qPrintable(QStringLiteral("no private mount namespace (") + g_noNamespace + u')'));
        }
        SmallDisk disk(256);
        QVERIFY2(disk.error().isEmpty(), qPrintable(disk.error()));
        const QString path = disk.filePath(QStringLiteral("notes.sqlite"));
        const PlanStore store(path);
        const ReadingPlan old = samplePlan(5);
        QCOMPARE(store.save(QStringLiteral("book"), old), QString());
        QCOMPARE(disk.fill(), QString());
        const QString refused = store.save(QStringLiteral("book"), samplePlan(4000));
        QVERIFY2(!refused.isEmpty(), "a plan larger than the disk was kept");
        QCOMPARE(store.load(QStringLiteral("book")), std::optional(old));
    }

    void rowsThatAreNoPlanAreRefused_data()
    {
        QTest::addColumn<QByteArray>("tamper");
        QTest::newRow("kind") << QByteArray("UPDATE tblPlans SET kind = 9");
        QTest::newRow("start") << QByteArray("UPDATE tblPlans SET start = 'someday'");
        QTest::newRow("length") << QByteArray("UPDATE tblPlans SET length = -3");
        QTest::newRow("headings") << QByteArray("UPDATE tblPlans SET headings = '{'");
        QTest::newRow("a day's date")
            << QByteArray("UPDATE tblPlanDays SET date = '2028-02-30' WHERE day = 2");
        QTest::newRow("a day's sections")
            << QByteArray("UPDATE tblPlanDays SET sections = '1 two' WHERE day = 1");
        QTest::newRow("a day missing") << QByteArray("DELETE FROM tblPlanDays WHERE day = 1");
        QTest::newRow("days out of order")
            << QByteArray("UPDATE tblPlanDays SET date = '2020-01-01' WHERE day = 3");
        QTest::newRow("a table gone")
            << QByteArray("DROP TABLE tblPlanDays; CREATE TABLE tblPlanDays(x)");
    }

    void rowsThatAreNoPlanAreRefused()
    {
        QFETCH(QByteArray, tamper);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.sqlite"));
        const PlanStore store(path);
        QCOMPARE(store.save(QStringLiteral("book"), samplePlan(5)), QString());
        runSql(path, tamper.constData());
        try {
            store.load(QStringLiteral("book"));
            QFAIL("a tampered plan was taken");
        } catch (const BookError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("The reading plan in ")),
                qPrintable(e.message()));
        }
    }

    // A plan that cannot be read stays where it is, and keeps no note from being carried.
    void aDamagedPlanHoldsNoNotesBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.sqlite"));
        NoteStore notes(path);
        QVERIFY(!notes.write(QStringLiteral("old"), 4, QStringLiteral("kept")).failed());
        QCOMPARE(PlanStore(path).save(QStringLiteral("old"), samplePlan(3)), QString());
        runSql(path, "UPDATE tblPlans SET kind = 7");
        QVERIFY(notes.carryOver(QStringLiteral("old"), QStringLiteral("new"))
                    .startsWith(QStringLiteral("The reading plan in ")));
        QCOMPARE(notes.note(QStringLiteral("new"), 4), std::optional(QStringLiteral("kept")));
        QCOMPARE(notes.note(QStringLiteral("old"), 4), std::nullopt);
    }

    // Seeded byte flips and truncations of a store holding a plan: each loads as a plan or is
    // refused with the message, never anything else.
    void damagedStores()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.sqlite"));
        QCOMPARE(PlanStore(good).save(QStringLiteral("book"), samplePlan(60)), QString());
        const QByteArray bytes = readAll(good);
        QVERIFY(bytes.size() > 4096);
        quint32 seed = 33;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int round = 0; round < 120; ++round) {
            QByteArray damaged = bytes;
            if (round % 4 == 3) {
                damaged.truncate(qsizetype(next() % quint32(bytes.size())));
            } else {
                for (int flips = 0; flips < 1 + round % 5; ++flips)
                    damaged[qsizetype(next() % quint32(bytes.size()))] ^= char(1 << (next() % 8));
            }
            const QString path = dir.filePath(QStringLiteral("damaged-%1.sqlite").arg(round));
            writeFile(path, damaged);
            try {
                const std::optional<ReadingPlan> plan
                    = PlanStore(path).load(QStringLiteral("book"));
                if (plan) {
                    for (qsizetype i = 1; i < plan->days.size(); ++i)
                        QVERIFY(plan->days.at(i - 1).date < plan->days.at(i).date);
                }
            } catch (const BookError& e) {
                QVERIFY2(e.message().startsWith(QStringLiteral("The reading plan in ")),
                    qPrintable(e.message()));
            }
        }
    }
};

int main(int argc, char** argv)
{
    // Before Qt starts any thread: a user namespace takes a process with one.
    g_noNamespace = enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestPlanStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_planstore.moc"
