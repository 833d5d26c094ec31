// `tessaly-book check` and the program reach the same verdict on every file, and the check
// never writes one: seeded mutants of a small book, each also put to SQLite's own
// integrity_check, and books with a journal or a WAL beside them.
#include "formats/booksource.h"
#include "support/filebytes.h"
#include "support/fixturebook.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <random>
#include <sqlite3.h>

using namespace tessaly;
using tessaly::test::readAll;
using tessaly::test::writeFile;
using namespace Qt::StringLiterals;

namespace {

constexpr int kMutants = 200;

QString tool()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
}

// What SQLite says of the file, read without touching it (immutable: no journal, no lock).
bool integrityOk(const QString& path)
{
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW
        && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

bool programOpens(const QString& path, QString& why)
{
    try {
        std::unique_ptr<BookSource> book = openBookFileOnly(path);
        book->loadRows();
        book->headingTitles();
        return true;
    } catch (const BookError& e) {
        why = e.message();
        return false;
    }
}

struct Mutant {
    QString path;
    QString what;
    QByteArray bytes;
};

// Flips anywhere and in the first pages (header, schema), and the header's freelist count and
// the schema's root pages on purpose, which a reading of the rows alone does not notice.
std::vector<Mutant> mutants(const QByteArray& whole, const QString& dir)
{
    std::mt19937 random(30);
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint64(n)); };
    std::vector<Mutant> made;
    for (int i = 0; i < kMutants; ++i) {
        QByteArray bytes = whole;
        qsizetype at = 0;
        switch (i % 4) {
        case 0:
            at = 32 + below(8); // first freelist page and the freelist count
            break;
        case 1:
            at = 100 + below(4096 - 100); // the schema's page
            break;
        default:
            at = below(whole.size());
        }
        const char mask = char(1 + below(255));
        bytes[at] = char(bytes[at] ^ mask);
        made.push_back({ QStringLiteral("%1/mutant%2.mdb").arg(dir).arg(i),
            QStringLiteral("byte %1 ^ 0x%2").arg(at).arg(quint8(mask), 2, 16, QLatin1Char('0')),
            bytes });
    }
    return made;
}

struct CheckRun {
    int exitCode = -1;
    QString said;
};

CheckRun runCheck(const QString& path)
{
    QProcess p;
    p.start(tool(), { QStringLiteral("check"), path });
    CheckRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return r;
}

} // namespace

class TestCheckAgreement final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo(tool()).isExecutable())
            QSKIP("tessaly-book is not built in " TESSALY_BUILD_DIR ".");
    }

    void checkAndProgramAgreeOnEveryMutant()
    {
        tessaly::test::FixtureBook fixture;
        const QByteArray whole = readAll(fixture.writeSampleLike(120));
        QTemporaryDir dir;
        const std::vector<Mutant> all = mutants(whole, dir.path());
        for (const Mutant& m : all)
            writeFile(m.path, m.bytes);

        int damaged = 0;
        for (std::size_t first = 0; first < all.size(); first += 8) {
            std::vector<std::unique_ptr<QProcess>> running;
            for (std::size_t i = first; i < qMin(all.size(), first + 8); ++i) {
                auto p = std::make_unique<QProcess>();
                p->start(tool(), { QStringLiteral("check"), all[i].path });
                running.push_back(std::move(p));
            }
            for (std::size_t k = 0; k < running.size(); ++k) {
                const Mutant& m = all[first + k];
                QProcess& p = *running[k];
                QVERIFY2(p.waitForFinished(60000), qPrintable(m.what));
                const QString said = QString::fromUtf8(p.readAllStandardOutput());
                const bool checkSound = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
                QVERIFY2(p.exitCode() == 0 || p.exitCode() == 1, qPrintable(m.what + said));
                QVERIFY2(readAll(m.path) == m.bytes, qPrintable(m.what + u" was written"_s));

                const bool sqliteOk = integrityOk(m.path);
                QString why;
                const bool opens = programOpens(m.path, why);
                QVERIFY2(readAll(m.path) == m.bytes, qPrintable(m.what + u" was written"_s));
                const QString context = m.what + u"\ncheck: "_s + said + u"\nprogram: "_s + why;
                if (!sqliteOk) {
                    ++damaged;
                    QVERIFY2(
                        !checkSound, qPrintable(u"SQLite refuses, check does not: "_s + context));
                    QVERIFY2(
                        !opens, qPrintable(u"SQLite refuses, the program does not: "_s + context));
                }
                QVERIFY2(
                    opens || !checkSound, qPrintable(u"only the program refuses: "_s + context));
                // The check asks more of a book than opening it does only of its heading titles;
                // a book without sections the window refuses once it is open.
                if (opens && !checkSound) {
                    const QStringList errors = said.split(QLatin1Char('\n')).filter(u"error: "_s);
                    QVERIFY2(!errors.isEmpty(), qPrintable(context));
                    for (const QString& e : errors)
                        QVERIFY2(e.startsWith(u"error: heading title "_s)
                                || e == u"error: tblMain holds no sections"_s,
                            qPrintable(u"only check refuses: "_s + context));
                }
            }
        }
        QVERIFY2(damaged > 0, "no mutant was one SQLite refuses");
    }

    // A journal the program plays back silently is no reason for check to refuse, and neither
    // plays it into the book when run as check.
    void aJournalBesideTheBookIsTreatedAlike_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::newRow("garbage") << QByteArray(2048, '\x5a');
        QTest::newRow("zeros") << QByteArray(512, '\0');
        QTest::newRow("one byte") << QByteArray("\x01");
    }

    void aJournalBesideTheBookIsTreatedAlike()
    {
        QFETCH(QByteArray, journal);
        tessaly::test::FixtureBook fixture;
        const QString book = fixture.writeSampleLike(80);
        writeFile(book + u"-journal"_s, journal);
        const QByteArray before = readAll(book);

        const CheckRun r = runCheck(book);
        QCOMPARE(readAll(book), before);
        QCOMPARE(readAll(book + u"-journal"_s), journal);
        QVERIFY2(!r.said.contains(QDir::tempPath() + u"/"_s) || r.said.contains(book),
            qPrintable(r.said));

        QString why;
        const bool opens = programOpens(book, why);
        QCOMPARE(r.exitCode == 0, opens);
        QVERIFY2(opens, qPrintable(why + r.said));
    }

    void aPendingWalStaysPending()
    {
        tessaly::test::FixtureBook fixture;
        const QString source = fixture.writeSampleLike(80);
        QTemporaryDir crashed;
        const QString book = crashed.filePath(u"orvane.mdb"_s);
        {
            // A writer that ends without its last checkpoint: its files copied while it runs.
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(source).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                         "UPDATE tblMain SET note = 'pending' WHERE ID = 2",
                         nullptr, nullptr, nullptr),
                SQLITE_OK);
            QVERIFY(QFile::copy(source, book));
            QVERIFY(QFile::copy(source + u"-wal"_s, book + u"-wal"_s));
            sqlite3_close(db);
        }
        const QByteArray before = readAll(book);
        const QByteArray wal = readAll(book + u"-wal"_s);
        QVERIFY(!wal.isEmpty());

        const CheckRun r = runCheck(book);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readAll(book), before);
        QCOMPARE(readAll(book + u"-wal"_s), wal);
        // The note the WAL holds is what the program reads, and so what check read.
        QCOMPARE(test::FixtureBook::noteInFile(book, 2), std::optional<QString>(u"pending"_s));
    }

    void aDamagedBookIsNamedWithSqlitesFinding()
    {
        tessaly::test::FixtureBook fixture;
        const QString book = fixture.writeSampleLike(80);
        QByteArray bytes = readAll(book);
        bytes[36] = '\x7f'; // a freelist count of nearly two billion pages
        writeFile(book, bytes);
        QVERIFY(!integrityOk(book));
        const CheckRun r = runCheck(book);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.said.contains(u"SQLite's own check finds it damaged"_s), qPrintable(r.said));
        QString why;
        QVERIFY(!programOpens(book, why));
        QVERIFY2(why.contains(shownPath(book)) && why.contains(u"SQLite's own check"_s),
            qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(TestCheckAgreement)
#include "test_checkagreement.moc"
