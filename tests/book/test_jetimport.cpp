// tessaly-book import: a Jet book, its notes and the note store's, into the SQLite format.
#include "formats/booksource.h"
#include "formats/jetbook.h"
#include "notestore/notestore.h"
#include "support/jetfixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using tessaly::test::jetFixture;
using tessaly::test::sha256;

namespace {

QString tool()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
}

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList& args)
{
    QProcess p;
    p.start(tool(), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class TestJetImport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void importGivesTheSameRowsWithTheStoresNotes();
    void importRefusesWhatItCannotConvert();
    void everyCommandNamesADamagedBook_data();
    void everyCommandNamesADamagedBook();
};

void TestJetImport::init()
{
    REQUIRE_JET_FIXTURES();
    if (!QFileInfo(tool()).isExecutable())
        SKIP_OR_FAIL_IN_CI("tessaly-book is not built in " TESSALY_BUILD_DIR ".");
}

void TestJetImport::importGivesTheSameRowsWithTheStoresNotes()
{
    QTemporaryDir dir;
    const QString jet = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(QStringLiteral("orvane-sample.mdb")), jet));
    const QByteArray before = sha256(jet);
    {
        // Notes typed on the Jet book go to the per-user store, which the tool also reads.
        std::unique_ptr<BookSource> book = openJetBook(jet, BookFormat::Jet4);
        QCOMPARE(book->writeNote(2, QStringLiteral("typed on the Jet book")).reason, QString());
        QCOMPARE(book->writeNote(13, QStringLiteral("replaces the Arabic note")).reason, QString());
    }
    const std::vector<SectionRecord> expected
        = openJetBook(jet, BookFormat::Jet4)->loadRows().records();

    const QString out = dir.filePath(QStringLiteral("book.sqlite"));
    const Run r = runTool({ QStringLiteral("import"), jet, out });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QLatin1String("30 sections"))
            && r.out.contains(QLatin1String("2 from the note store")),
        qPrintable(r.out));
    QCOMPARE(sha256(jet), before);

    std::unique_ptr<BookSource> imported = openBook(out);
    QCOMPARE(imported->format(), BookFormat::Sqlite);
    const std::vector<SectionRecord> rows = imported->loadRows().records();
    QCOMPARE(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].id, expected[i].id);
        QCOMPARE(rows[i].page, expected[i].page);
        QCOMPARE(rows[i].roman, expected[i].roman); // Null and empty kept apart
        QCOMPARE(rows[i].body, expected[i].body);
        QCOMPARE(rows[i].note, expected[i].note);
    }
    QCOMPARE(rows[1].note, std::optional<QString>(QStringLiteral("typed on the Jet book")));
    QVERIFY(rows[17].body && rows[17].body->size() == 40000);
    QCOMPARE(imported->headingTitles(), openJetFile(jet, BookFormat::Jet4)->headingTitles());

    const Run check = runTool({ QStringLiteral("check"), jet });
    QVERIFY2(check.out.contains(QLatin1String("Jet 4")), qPrintable(check.out + check.err));
}

void TestJetImport::importRefusesWhatItCannotConvert()
{
    QTemporaryDir dir;
    const QString jet = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(QStringLiteral("orvane-sample.mdb")), jet));
    // The copy keeps the shared file's permissions, which may be read-only.
    QVERIFY(QFile::setPermissions(jet, QFile::permissions(jet) | QFileDevice::WriteOwner));
    const QByteArray before = sha256(jet);

    const Run same = runTool({ QStringLiteral("import"), jet, jet });
    QCOMPARE(same.code, 1);
    QVERIFY2(same.err.contains(QLatin1String("never written")), qPrintable(same.err));
    QCOMPARE(sha256(jet), before);

    QFile cut(jet);
    QVERIFY(cut.open(QIODevice::ReadWrite));
    QVERIFY(cut.resize(30 * 4096));
    cut.close();
    const QString out = dir.filePath(QStringLiteral("out.sqlite"));
    const Run damaged = runTool({ QStringLiteral("import"), jet, out });
    QCOMPARE(damaged.code, 1);
    QVERIFY2(damaged.err.contains(jet) && damaged.err.contains(QLatin1String("is damaged")),
        qPrintable(damaged.err));
    QVERIFY(!QFileInfo::exists(out));

    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("not a book\n");
    t.close();
    const Run wrong = runTool({ QStringLiteral("import"), text, out });
    QCOMPARE(wrong.code, 1);
    QVERIFY2(wrong.err.contains(QLatin1String("is not a Jet/Access file")), qPrintable(wrong.err));
    QVERIFY(!QFileInfo::exists(out));
}

void TestJetImport::everyCommandNamesADamagedBook_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("command");
    const QStringList fixtures { QStringLiteral("jet4-libmdb-segv.mdb"),
        QStringLiteral("jet4-numrows-abort.mdb") };
    for (const QString& f : fixtures) {
        for (const QStringList& c : { QStringList { QStringLiteral("check") },
                 QStringList {
                     QStringLiteral("show"), QStringLiteral("--page"), QStringLiteral("1") },
                 QStringList { QStringLiteral("find"), QStringLiteral("faith") },
                 QStringList { QStringLiteral("import") } })
            QTest::newRow(qPrintable(f + QLatin1Char(' ') + c.first())) << f << c;
    }
}

void TestJetImport::everyCommandNamesADamagedBook()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, command);
    QTemporaryDir dir;
    const QString jet = dir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(QStringLiteral("damaged/") + fixture), jet));
    const QByteArray before = sha256(jet);
    QStringList args { command.first(), jet };
    args += command.mid(1);
    const QString out = dir.filePath(QStringLiteral("out.sqlite"));
    if (command.first() == QLatin1String("import"))
        args << out;

    const Run r = runTool(args);
    QCOMPARE(r.code, 1);
    const QString said = r.out + r.err; // check lists its findings on standard output
    QVERIFY2(said.contains(jet) && said.contains(QLatin1String("is damaged")), qPrintable(said));
    QCOMPARE(sha256(jet), before);
    QVERIFY(!QFileInfo::exists(out));
}

QTEST_MAIN(TestJetImport)
#include "test_jetimport.moc"
