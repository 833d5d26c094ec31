// Damaged copies of every kind of book file, made the same way on every run: single-byte flips
// and truncations. Each must be read to rows or refused with a message naming it, by the readers
// and by `tessaly-book check`, within its limits and without writing anything.
#include "book/booksource.h"
#include "support/fixturebook.h"
#include "support/jetfixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

using namespace tessaly;
using tessaly::test::jetFixture;
using tessaly::test::sha256;

namespace {

constexpr int kFlips = 24;
constexpr int kCuts = 6;

QString tool()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
}

struct Copy {
    QString path;
    QString what; // how it was damaged, for failure messages
    QByteArray hash;
};

// Half the flips fall in the first pages, where the header, the list of tables and the table
// definitions are; the rest anywhere.
std::vector<Copy> damagedCopies(const QString& source, const QString& dir, unsigned seed)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray whole = in.readAll();
    std::mt19937 random(seed);
    const auto below
        = [&](qsizetype n) { return qsizetype(random() % quint64(qMax<qsizetype>(n, 1))); };
    std::vector<Copy> copies;
    const auto write = [&](const QByteArray& bytes, const QString& what) {
        Copy c;
        c.path = QStringLiteral("%1/copy%2.mdb").arg(dir).arg(copies.size());
        c.what = what;
        QFile out(c.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return;
        out.close();
        c.hash = sha256(c.path);
        copies.push_back(c);
    };
    for (int i = 0; i < kFlips; ++i) {
        const qsizetype at
            = below(i % 2 == 0 ? qMin<qsizetype>(whole.size(), 8 * 4096) : whole.size());
        const char mask = char(1 + below(255));
        QByteArray bytes = whole;
        bytes[at] = char(bytes[at] ^ mask);
        write(bytes,
            QStringLiteral("byte %1 ^ 0x%2").arg(at).arg(quint8(mask), 2, 16, QLatin1Char('0')));
    }
    for (int i = 0; i < kCuts; ++i) {
        const qsizetype at = below(whole.size());
        write(whole.left(at), QStringLiteral("cut at %1").arg(at));
    }
    return copies;
}

} // namespace

class TestDamagedCorpus final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCopyIsReadOrRefused_data();
    void everyCopyIsReadOrRefused();
};

void TestDamagedCorpus::everyCopyIsReadOrRefused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("Jet 3") << QStringLiteral("jackcess_test2V1997.mdb") << 3u;
    QTest::newRow("Jet 4") << QStringLiteral("orvane-sample.mdb") << 4u;
    QTest::newRow("ACE") << QStringLiteral("mdbreader_longtext.accdb") << 7u;
    QTest::newRow("SQLite") << QString() << 12u;
}

void TestDamagedCorpus::everyCopyIsReadOrRefused()
{
    QFETCH(QString, fixture);
    QFETCH(unsigned, seed);
    if (!fixture.isEmpty())
        REQUIRE_JET_FIXTURES();
    if (!QFileInfo(tool()).isExecutable())
        QSKIP("tessaly-book is not built in " TESSALY_BUILD_DIR ".");

    tessaly::test::FixtureBook sqlite;
    const QString source = fixture.isEmpty() ? sqlite.writeSampleLike(120) : jetFixture(fixture);
    QTemporaryDir dir;
    QTemporaryDir tmp; // the only temporary folder the command may use
    const std::vector<Copy> copies = damagedCopies(source, dir.path(), seed);
    QCOMPARE(copies.size(), std::size_t(kFlips + kCuts));

    int refused = 0;
    for (const Copy& c : copies) {
        try {
            std::unique_ptr<BookSource> book = openBookFileOnly(c.path);
            book->loadRows();
            book->headingTitles();
        } catch (const BookError& e) {
            ++refused;
            QVERIFY2(e.message().contains(c.path),
                qPrintable(c.what + QLatin1String(": ") + e.message()));
        }
        QVERIFY2(sha256(c.path) == c.hash, qPrintable(c.what + QLatin1String(" was written")));
    }
    QVERIFY2(refused > 0, "no copy was refused: the damage did not reach the reader");

    // The command, eight at a time.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    for (std::size_t first = 0; first < copies.size(); first += 8) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t i = first; i < qMin(copies.size(), first + 8); ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->start(tool(), { QStringLiteral("check"), copies[i].path });
            running.push_back(std::move(p));
        }
        for (std::size_t k = 0; k < running.size(); ++k) {
            QProcess& p = *running[k];
            const Copy& c = copies[first + k];
            const bool finished = p.waitForFinished(30000);
            if (!finished)
                p.kill();
            QVERIFY2(finished, qPrintable(c.what + QLatin1String(": check did not answer")));
            const QString said
                = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
            QVERIFY2(
                p.exitStatus() == QProcess::NormalExit && (p.exitCode() == 0 || p.exitCode() == 1),
                qPrintable(c.what + QLatin1String(": ") + said));
            if (p.exitCode() == 1)
                QVERIFY2(said.contains(QFileInfo(c.path).fileName()),
                    qPrintable(c.what + QLatin1String(": ") + said));
            QVERIFY2(sha256(c.path) == c.hash, qPrintable(c.what + QLatin1String(" was written")));
        }
    }
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

QTEST_GUILESS_MAIN(TestDamagedCorpus)
#include "test_damagedcorpus.moc"
