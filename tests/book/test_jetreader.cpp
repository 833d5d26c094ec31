// The guarded Jet read: rows come back from the reader program exactly as the reader in this
// process gives them, and whatever goes wrong in it becomes a message naming the file.
#include "book/jetbook.h"
#include "book/jetreader.h"
#include "support/jetfixtures.h"
#include "support/memorybook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <sys/stat.h>

using namespace tessaly;
using tessaly::test::jetFixture;
using tessaly::test::sha256;

class TestJetReader final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { REQUIRE_JET_FIXTURES(); }
    void childGivesTheRowsOfThisProcess_data();
    void childGivesTheRowsOfThisProcess();
    void damagedBookIsNamed_data();
    void damagedBookIsNamed();
    void rowCountIsNotTrustedInThisProcessEither();
    void memoryBeyondTheLimitIsRefused();
    void readThatNeverEndsIsStopped();
    void readsOnSeveralThreadsAtOnceKeepTheirAnswers();
    void missingReaderProgramIsNamed();
    void readerProgramStartedByHandReadsNothing();
};

void TestJetReader::childGivesTheRowsOfThisProcess_data()
{
    QTest::addColumn<QString>("fixture");
    // Null and empty, long, compressed and non-Latin text; and a large book.
    QTest::newRow("sample") << QStringLiteral("orvane-sample.mdb");
    QTest::newRow("KJV") << QStringLiteral("kjv-book.mdb");
}

void TestJetReader::childGivesTheRowsOfThisProcess()
{
    QFETCH(QString, fixture);
    const QString path = jetFixture(fixture);
    const jet::BookRows here = jet::readBookRowsHere(path);
    const jet::BookRows child = jet::readBookRows(path);
    QCOMPARE(child.format, here.format);
    const QString differ = tessaly::test::rowsDiffer(child.rows, here.rows);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

void TestJetReader::damagedBookIsNamed_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    QTest::newRow("library crashes")
        << QStringLiteral("damaged/jet4-libmdb-segv.mdb") << QStringLiteral("crashed");
    QTest::newRow("impossible row count") << QStringLiteral("damaged/jet4-numrows-abort.mdb")
                                          << QStringLiteral("more than the file has room for");
}

void TestJetReader::damagedBookIsNamed()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(fixture), path));
    const QByteArray before = sha256(path);
    QString message;
    try {
        openJetBook(path, BookFormat::Jet4);
    } catch (const BookError& e) {
        message = e.message();
    }
    QVERIFY2(message.startsWith(path + QLatin1String(" is damaged: ")) && message.contains(reason),
        qPrintable(message));
    QCOMPARE(sha256(path), before);
}

void TestJetReader::rowCountIsNotTrustedInThisProcessEither()
{
    try {
        jet::readBookRowsHere(jetFixture(QStringLiteral("damaged/jet4-numrows-abort.mdb")));
        QFAIL("an impossible row count was taken");
    } catch (const BookError& e) {
        QVERIFY2(e.message().contains(QLatin1String("2147483647 rows")), qPrintable(e.message()));
    }
}

void TestJetReader::memoryBeyondTheLimitIsRefused()
{
    if (!jet::memoryIsCapped())
        QSKIP("This build has AddressSanitizer, which the memory cap would count.");
    const QString path = jetFixture(QStringLiteral("kjv-book.mdb"));
    jet::ReadLimits limits;
    limits.memoryBytes = 1024 * 1024; // less than the KJV text takes
    try {
        jet::readBookRows(path, limits);
        QFAIL("the read went past its memory");
    } catch (const BookError& e) {
        QVERIFY2(
            e.message().startsWith(path + QLatin1String(" is damaged: ")), qPrintable(e.message()));
    }
}

void TestJetReader::readThatNeverEndsIsStopped()
{
    // Opening a named pipe that nobody writes waits for ever, as a looping read would.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    jet::ReadLimits limits;
    limits.seconds = 1;
    try {
        jet::readBookRows(path, limits);
        QFAIL("a read without end came back");
    } catch (const BookError& e) {
        QVERIFY2(e.message().startsWith(path + QLatin1String(" is damaged: "))
                && e.message().contains(QLatin1String("did not finish in time (1 s)")),
            qPrintable(e.message()));
    }
}

// The program reads its book on a thread of its own while the window is built; each read has its
// own memory and pipe, and none may hold another's open (its reader would then never be seen to
// end).
void TestJetReader::readsOnSeveralThreadsAtOnceKeepTheirAnswers()
{
    const QString kjv = jetFixture(QStringLiteral("kjv-book.mdb"));
    const QString sample = jetFixture(QStringLiteral("orvane-sample.mdb"));
    const std::size_t kjvRows = jet::readBookRowsHere(kjv).rows.size();
    const std::size_t sampleRows = jet::readBookRowsHere(sample).rows.size();
    for (int round = 0; round < 3; ++round) {
        std::vector<std::future<jet::BookRows>> reads;
        for (int i = 0; i < 6; ++i) {
            const QString path = i % 2 == 0 ? kjv : sample;
            reads.push_back(std::async(std::launch::async, [path] {
                jet::ReadLimits limits;
                limits.seconds = 60;
                return jet::readBookRows(path, limits);
            }));
        }
        for (int i = 0; i < 6; ++i) {
            const jet::BookRows book = reads[std::size_t(i)].get();
            QCOMPARE(book.rows.size(), i % 2 == 0 ? kjvRows : sampleRows);
        }
    }
}

void TestJetReader::missingReaderProgramIsNamed()
{
    QTemporaryDir dir;
    jet::setReaderProgram(dir.filePath(QStringLiteral("tessaly-jet-reader")));
    const auto restore = qScopeGuard([] { jet::setReaderProgram({}); });
    const QString path = jetFixture(QStringLiteral("orvane-sample.mdb"));
    try {
        jet::readBookRows(path);
        QFAIL("a book was read without its reader");
    } catch (const BookError& e) {
        QVERIFY2(e.message().startsWith(path + QLatin1String(" could not be read: "))
                && e.message().contains(QLatin1String("tessaly-jet-reader")),
            qPrintable(e.message()));
    }
}

void TestJetReader::readerProgramStartedByHandReadsNothing()
{
    QProcess reader;
    reader.start(QStringLiteral(TESSALY_BUILD_DIR "/tessaly-jet-reader"),
        { jetFixture(QStringLiteral("orvane-sample.mdb")) });
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 2);
    QVERIFY(reader.readAllStandardError().contains("started by Tessaly"));
}

QTEST_GUILESS_MAIN(TestJetReader)
#include "test_jetreader.moc"
