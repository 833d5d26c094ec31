// The guarded Jet read: rows come back from the reader program exactly as the reader in this
// process gives them, and whatever goes wrong in it becomes a message naming the file.
#include "formats/jetbook.h"
#include "formats/jetreader.h"
#include "notestore/notestore.h"
#include "support/jetfixtures.h"
#include "support/memorybook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tessaly;
using namespace Qt::StringLiterals;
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
    void limitsFollowWhatTheFileHoldsUpToACeiling_data();
    void limitsFollowWhatTheFileHoldsUpToACeiling();
    void sparseCopyIsHeldToWhatItHolds_data();
    void sparseCopyIsHeldToWhatItHolds();
    void fileSizeLimitGivesAMessage_data();
    void fileSizeLimitGivesAMessage();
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

namespace {

constexpr qint64 kMiB = 1024 * 1024;

} // namespace

void TestJetReader::limitsFollowWhatTheFileHoldsUpToACeiling_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<int>("givenSeconds");
    QTest::addColumn<qint64>("givenMemory");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("memory");
    QTest::newRow("nothing held") << qint64(0) << 0 << qint64(0) << 5 << 256 * kMiB;
    QTest::newRow("the sample's 220 KiB")
        << qint64(225280) << 0 << qint64(0) << 5 << 256 * kMiB + 32 * 225280;
    QTest::newRow("the KJV's 5.6 MiB")
        << qint64(5922816) << 0 << qint64(0) << 10 << 256 * kMiB + 32 * 5922816;
    QTest::newRow("100 MiB") << 100 * kMiB << 0 << qint64(0) << 105 << 3456 * kMiB;
    // Past these the ceiling: two minutes and 4 GiB, whatever the file.
    QTest::newRow("1 GiB") << 1024 * kMiB << 0 << qint64(0) << 120 << 4096 * kMiB;
    QTest::newRow("2 GB, the most a Jet file can be")
        << qint64(2) * 1000 * 1000 * 1000 << 0 << qint64(0) << 120 << 4096 * kMiB;
    QTest::newRow("a claim past any file")
        << std::numeric_limits<qint64>::max() << 0 << qint64(0) << 120 << 4096 * kMiB;
    QTest::newRow("a negative claim") << qint64(-1) << 0 << qint64(0) << 5 << 256 * kMiB;
    QTest::newRow("limits given are kept") << 1024 * kMiB << 1 << qint64(kMiB) << 1 << qint64(kMiB);
}

void TestJetReader::limitsFollowWhatTheFileHoldsUpToACeiling()
{
    QFETCH(qint64, held);
    QFETCH(int, givenSeconds);
    QFETCH(qint64, givenMemory);
    QFETCH(int, seconds);
    QFETCH(qint64, memory);
    jet::ReadLimits given;
    given.seconds = givenSeconds;
    given.memoryBytes = givenMemory;
    const jet::ReadLimits limits = jet::limitsFor(held, given);
    QCOMPARE(limits.seconds, seconds);
    QCOMPARE(limits.memoryBytes, memory);
}

void TestJetReader::sparseCopyIsHeldToWhatItHolds_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason"); // empty: read as the file before it was made sparse
    QTest::newRow("sound sample") << QStringLiteral("orvane-sample.mdb") << QString();
    QTest::newRow("library crashes")
        << QStringLiteral("damaged/jet4-libmdb-segv.mdb") << QStringLiteral("crashed");
    QTest::newRow("impossible row count")
        << QStringLiteral("damaged/jet4-numrows-abort.mdb") << QStringLiteral("2147483647 rows");
}

// A file grown to 1 GiB of holes (truncate -s 1G) claims that size and holds what it held: its
// read is given the time and memory of what it holds.
void TestJetReader::sparseCopyIsHeldToWhatItHolds()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    const QString source = jetFixture(fixture);
    const qint64 sourceSize = QFileInfo(source).size();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(source, path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::resize(path, 1024 * kMiB));
    QCOMPARE(QFileInfo(path).size(), 1024 * kMiB);
    const qint64 held = jet::heldBytes(path);
    if (held > 2 * sourceSize)
        QSKIP("The temporary folder's file system keeps no holes.");
    QVERIFY2(held > 0 && held <= sourceSize + 64 * 1024, qPrintable(QString::number(held)));
    QCOMPARE(jet::limitsFor(held).seconds, jet::limitsFor(sourceSize).seconds);
    QVERIFY(jet::limitsFor(held).memoryBytes <= jet::limitsFor(sourceSize + 64 * 1024).memoryBytes);
    QCOMPARE(jet::heldBytes(dir.filePath(QStringLiteral("absent.mdb"))), qint64(0));

    // Read with those limits, as the program reads it.
    try {
        const jet::BookRows book = jet::readBookRows(path);
        QVERIFY2(reason.isEmpty(), "a damaged copy was read");
        const QString differ
            = tessaly::test::rowsDiffer(book.rows, jet::readBookRowsHere(source).rows);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    } catch (const BookError& e) {
        QVERIFY2(!reason.isEmpty() && e.message().startsWith(path + QLatin1String(" is damaged: "))
                && e.message().contains(reason),
            qPrintable(e.message()));
    }
}

void TestJetReader::fileSizeLimitGivesAMessage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<qint64>("limitKiB");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    // The answer's memory counts as a file: a sound book whose text fits is read, whatever the
    // most memory its read may take.
    QTest::newRow("sample, 100000 KiB") << QStringLiteral("orvane-sample.mdb") << qint64(100000)
                                        << 0 << QStringLiteral("Paragraph 1 on page 1.");
    QTest::newRow("KJV, 100000 KiB") << QStringLiteral("kjv-book.mdb") << qint64(100000) << 0
                                     << QStringLiteral("In the beginning God created");
    QTest::newRow("KJV, 1000 KiB")
        << QStringLiteral("kjv-book.mdb") << qint64(1000) << 1
        << QStringLiteral("could not be read: the limit on file size (1000 KiB) is below the ");
    QTest::newRow("sample, 8 KiB")
        << QStringLiteral("orvane-sample.mdb") << qint64(8) << 1
        << QStringLiteral(
               "could not be read: the limit on file size (8 KiB) leaves no room for its text.");
    QTest::newRow("damaged, 100000 KiB")
        << QStringLiteral("damaged/jet4-libmdb-segv.mdb") << qint64(100000) << 1
        << QStringLiteral("is damaged: the reading library crashed on it");
    QTest::newRow("impossible row count, 100000 KiB")
        << QStringLiteral("damaged/jet4-numrows-abort.mdb") << qint64(100000) << 1
        << QStringLiteral("is damaged: table tblMain says it holds 2147483647 rows");
}

// Under a limit on file size (ulimit -f) the command ends with a message, never by SIGXFSZ.
void TestJetReader::fileSizeLimitGivesAMessage()
{
    QFETCH(QString, fixture);
    QFETCH(qint64, limitKiB);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    const QString path = jetFixture(fixture);
    QProcess show;
    show.setChildProcessModifier([limitKiB] {
        const rlim_t bytes = rlim_t(limitKiB) * 1024;
        const struct rlimit r {
            bytes, bytes
        };
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    show.start(QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book"),
        { QStringLiteral("show"), path, QStringLiteral("--page"), QStringLiteral("1") });
    QVERIFY(show.waitForFinished(60000));
    const QString output
        = QString::fromUtf8(show.readAllStandardOutput() + show.readAllStandardError());
    QVERIFY2(
        show.exitStatus() == QProcess::NormalExit, qPrintable(u"ended by a signal: "_s + output));
    QCOMPARE(show.exitCode(), exitCode);
    QVERIFY2(output.contains(said), qPrintable(output));
    if (exitCode != 0)
        QVERIFY2(output.contains(path), qPrintable(output));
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
