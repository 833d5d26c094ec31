// Damaged copies of every kind of book file, made the same way on every run: single-byte flips
// and truncations, and for Jet books flipped copies grown to 1 GiB with a hole (truncate -s 1G),
// which claim a size they do not hold. Each must be read to rows or refused with a message naming
// it, by the readers and by `tessaly-book check`, within its limits and without writing anything.
#include "formats/booksource.h"
#include "notestore/notestore.h"
#include "support/fixturebook.h"
#include "support/jetfixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <random>

using namespace tessaly;
using tessaly::test::jetFixture;

namespace {

constexpr int kFlips = 24;
constexpr int kCuts = 6;
constexpr int kGrown = 4;
constexpr qint64 kGrownSize = qint64(1) << 30;

QString tool()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
}

struct Copy {
    QString path;
    QString what; // how it was damaged, for failure messages
    qint64 written = 0; // the bytes before any hole
    QByteArray hash;
};

// The bytes before the hole and the size: hashing the hole would read a GiB of zeros.
QByteArray stateOf(const Copy& c)
{
    QFile f(c.path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.read(c.written), QCryptographicHash::Sha256)
        + QByteArray::number(f.size());
}

// Half the flips fall in the first pages, where the header, the list of tables and the table
// definitions are; the rest anywhere.
std::vector<Copy> damagedCopies(const QString& source, const QString& dir, unsigned seed, int grown)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray whole = in.readAll();
    std::mt19937 random(seed);
    const auto below
        = [&](qsizetype n) { return qsizetype(random() % quint64(qMax<qsizetype>(n, 1))); };
    std::vector<Copy> copies;
    const auto write = [&](const QByteArray& bytes, const QString& what, qint64 size) {
        Copy c;
        c.path = QStringLiteral("%1/copy%2.mdb").arg(dir).arg(copies.size());
        c.what = what;
        c.written = bytes.size();
        QFile out(c.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()
            || !out.resize(qMax(size, c.written)))
            return;
        out.close();
        c.hash = stateOf(c);
        copies.push_back(c);
    };
    const auto flipped = [&](bool inFirstPages, QString& what) {
        const qsizetype at
            = below(inFirstPages ? qMin<qsizetype>(whole.size(), 8 * 4096) : whole.size());
        const char mask = char(1 + below(255));
        QByteArray bytes = whole;
        bytes[at] = char(bytes[at] ^ mask);
        what = QStringLiteral("byte %1 ^ 0x%2").arg(at).arg(quint8(mask), 2, 16, QLatin1Char('0'));
        return bytes;
    };
    QString what;
    for (int i = 0; i < kFlips; ++i) {
        const QByteArray bytes = flipped(i % 2 == 0, what);
        write(bytes, what, 0);
    }
    for (int i = 0; i < kCuts; ++i) {
        const qsizetype at = below(whole.size());
        write(whole.left(at), QStringLiteral("cut at %1").arg(at), 0);
    }
    for (int i = 0; i < grown; ++i) {
        const QByteArray bytes = flipped(true, what);
        write(bytes, what + QStringLiteral(", grown to 1 GiB"), kGrownSize);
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
    const int grown = fixture.isEmpty() ? 0 : kGrown;
    const std::vector<Copy> copies = damagedCopies(source, dir.path(), seed, grown);
    QCOMPARE(copies.size(), std::size_t(kFlips + kCuts + grown));

    // The message a reading gives, or empty when the rows were read.
    const auto refusal = [](const std::function<std::unique_ptr<BookSource>()>& open) {
        try {
            std::unique_ptr<BookSource> book = open();
            book->loadRows();
            book->headingTitles();
        } catch (const BookError& e) {
            return e.message();
        }
        return QString();
    };
    int refused = 0;
    for (const Copy& c : copies) {
        const QString message = refusal([&] { return openBookFileOnly(c.path); });
        if (!message.isEmpty()) {
            ++refused;
            QVERIFY2(message.contains(c.path), qPrintable(c.what + QLatin1String(": ") + message));
            // In the reader's words: the reading library's own text stays out of it.
            QVERIFY2(!message.contains(QLatin1String("libmdb"))
                    && !message.contains(QLatin1String("mdb_")),
                qPrintable(c.what + QLatin1String(": ") + message));
        }
        // With the reader's notes (their key made from the rows, or the file) the same.
        QCOMPARE(refusal([&] { return openBook(c.path); }), message);
        QVERIFY2(stateOf(c) == c.hash, qPrintable(c.what + QLatin1String(" was written")));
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
                QVERIFY2(said.contains(QFileInfo(c.path).fileName())
                        && !said.contains(QLatin1String("libmdb")),
                    qPrintable(c.what + QLatin1String(": ") + said));
            QVERIFY2(stateOf(c) == c.hash, qPrintable(c.what + QLatin1String(" was written")));
        }
    }
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

QTEST_GUILESS_MAIN(TestDamagedCorpus)
#include "test_damagedcorpus.moc"
