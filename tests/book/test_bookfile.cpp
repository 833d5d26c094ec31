#include "formats/bookfile.h"
#include "formats/booksource.h"
#include "formats/sqlitebook.h"
#include "model/datacontrol.h"
#include "notestore/notestore.h"
#include "support/fixturebook.h"
#include "support/prerequisite.h"
#include "support/readonlypath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using tessaly::test::FixtureBook;
using tessaly::test::FixtureRow;

namespace {

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray jetHeader(const char* kind, char version)
{
    QByteArray head(4096, '\0');
    head[0] = 0;
    head.replace(4, 15, kind);
    head[0x14] = version;
    return head;
}

void runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sql failed: %s", error);
    sqlite3_close(db);
}

QString openError(const QString& path)
{
    try {
        openBook(path);
    } catch (const BookError& error) {
        return error.message();
    }
    return QString();
}

// chmod does not keep the superuser out; tests that rely on it say so and skip.
bool permissionsBind()
{
    return geteuid() != 0;
}

} // namespace

class TestBookFile final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detectsFormat_data();
    void detectsFormat();
    void detectsAndOpensShippedJetFiles();
    void refusesWhatIsNotABook_data();
    void refusesWhatIsNotABook();
    void readsFieldsWhateverTheirCase();
    void readThatRunsOnIsStoppedAtItsTimeLimit();
    void noteWriteFailuresAreReported();
    void fileExistsCountsRefusedAsPresent();
    void searchPathFollowsTheDataFolders_data();
    void searchPathFollowsTheDataFolders();
    void locateFollowsTheSearchPath();
    void missingMessage();
};

void TestBookFile::detectsFormat_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "-" = no file at all, "/" = a folder
    QTest::addColumn<BookFormat>("format");
    QByteArray sqlite("SQLite format 3", 16);
    QTest::newRow("sqlite header") << sqlite + QByteArray(84, '\1') << BookFormat::Sqlite;
    QTest::newRow("sqlite header only") << sqlite << BookFormat::Sqlite;
    QTest::newRow("cut inside the sqlite header") << sqlite.left(10) << BookFormat::Unknown;
    QTest::newRow("jet 3") << jetHeader("Standard Jet DB", 0) << BookFormat::Jet3;
    QTest::newRow("jet 4") << jetHeader("Standard Jet DB", 1) << BookFormat::Jet4;
    QTest::newRow("jet, ACE version") << jetHeader("Standard Jet DB", 2) << BookFormat::Ace;
    QTest::newRow("ace") << jetHeader("Standard ACE DB", 3) << BookFormat::Ace;
    QTest::newRow("jet cut before the version byte")
        << jetHeader("Standard Jet DB", 1).left(0x14) << BookFormat::Unknown;
    QTest::newRow("zeros") << QByteArray(8192, '\0') << BookFormat::Unknown;
    QTest::newRow("text") << QByteArray("ID,page,roman,body,note\n1,1,I,text,\n")
                          << BookFormat::Unknown;
    QTest::newRow("empty file") << QByteArray() << BookFormat::Unknown;
    QTest::newRow("no file") << QByteArray("-") << BookFormat::Missing;
    QTest::newRow("folder") << QByteArray("/") << BookFormat::Unreadable;
}

void TestBookFile::detectsFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(BookFormat, format);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("orvane.mdb"));
    if (bytes == "/")
        QDir().mkpath(path);
    else if (bytes != "-")
        writeBytes(path, bytes);
    QCOMPARE(detectBookFormat(path), format);
}

void TestBookFile::detectsAndOpensShippedJetFiles()
{
    const QDir fixtures(QStringLiteral(TESSALY_JET_FIXTURES));
    if (!fixtures.exists())
        SKIP_OR_FAIL_IN_CI(
            "the shared Jet fixtures are not beside this tree (" TESSALY_JET_FIXTURES ")");
    QCOMPARE(detectBookFormat(fixtures.filePath(QStringLiteral("jackcess_test2V1997.mdb"))),
        BookFormat::Jet3);
    QCOMPARE(
        detectBookFormat(fixtures.filePath(QStringLiteral("orvane-sample.mdb"))), BookFormat::Jet4);
    QCOMPARE(detectBookFormat(fixtures.filePath(QStringLiteral("mdbreader_longtext.accdb"))),
        BookFormat::Ace);
    // A Jet book opens through the same data control, in reading order.
    DataControl data;
    data.setDatabaseName(fixtures.filePath(QStringLiteral("orvane-sample.mdb")));
    data.refresh();
    QCOMPARE(data.format(), BookFormat::Jet4);
    QCOMPARE(data.recordset().recordCount(), 30);
    qint64 last = -1;
    for (Recordset& rs = data.recordset(); !rs.eof(); rs.moveNext()) {
        QVERIFY(rs.current().id > last);
        last = rs.current().id;
    }
}

void TestBookFile::refusesWhatIsNotABook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage") << "garbage"
                             << "is not a book file (neither SQLite nor Jet/Access)";
    QTest::newRow("zeros") << "zeros"
                           << "is not a book file (neither SQLite nor Jet/Access)";
    QTest::newRow("missing") << "missing"
                             << "there is no such file";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a book file";
    // Opened without a writer, a named pipe would keep the program waiting for ever.
    QTest::newRow("named pipe") << "fifo"
                                << "is not a book file";
    QTest::newRow("no tblMain") << "notable"
                                << "is not a Tessaly book: no table tblMain";
    QTest::newRow("no note field") << "nonote"
                                   << "is not a Tessaly book: table tblMain has no field note";
    QTest::newRow("truncated") << "truncated"
                               << "could not be";
}

void TestBookFile::refusesWhatIsNotABook()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FixtureBook book;
    QString path = book.dir() + QStringLiteral("/orvane.mdb");
    if (kind == u"garbage") {
        writeBytes(path, "This is a letter, not a book.\n");
    } else if (kind == u"zeros") {
        writeBytes(path, QByteArray(4096, '\0'));
    } else if (kind == u"folder") {
        QDir().mkpath(path);
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(fileExists(path));
    } else if (kind == u"notable") {
        runSql(path, "CREATE TABLE other(x);");
    } else if (kind == u"nonote") {
        runSql(path,
            "CREATE TABLE tblMain(ID INTEGER PRIMARY KEY, page INTEGER, roman TEXT, body TEXT);");
    } else if (kind == u"truncated") {
        std::vector<FixtureRow> rows;
        for (int i = 1; i <= 400; ++i)
            rows.push_back({ i, 1, std::nullopt, QString(200, u'x'), std::nullopt });
        book.write(rows);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(6000)); // header and schema kept, the table's pages gone
    }
    const QString message = openError(path);
    QVERIFY2(message.startsWith(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    if (kind != u"truncated")
        return;
    // A file this broken may open; reading the rows then fails, and says so.
    DataControl data;
    data.setDatabaseName(path);
    QVERIFY_THROWS_EXCEPTION(BookError, data.refresh());
}

void TestBookFile::readsFieldsWhateverTheirCase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane.mdb"));
    runSql(path,
        "CREATE TABLE TBLMAIN(id INTEGER PRIMARY KEY, PAGE INTEGER, Roman TEXT, BODY TEXT, NoTe "
        "TEXT);"
        "INSERT INTO TBLMAIN VALUES(2, 1, NULL, 'second', NULL), (1, 1, 'I', 'first', 'n');");
    DataControl data;
    data.setDatabaseName(path);
    data.refresh();
    QCOMPARE(data.recordset().current().body, std::optional<QString>(QStringLiteral("first")));
    QCOMPARE(data.headingTitles(), QStringList { QStringLiteral("I") });
    QCOMPARE(data.recordset().writeNote(QStringLiteral("changed")).reason, QString());
    QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>(QStringLiteral("changed")));
}

// The limit is what ends a read a damaged or hostile file makes endless; a write after it is free.
void TestBookFile::readThatRunsOnIsStoppedAtItsTimeLimit()
{
    FixtureBook fixture;
    const QString path = fixture.writeSampleLike(20);
    sql::Database db(path, sql::Database::Mode::Read);
    {
        const sql::TimeLimit limit(db, 200);
        auto endless = db.prepare(
            "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT max(n) FROM r");
        try {
            endless.step();
            QFAIL("an endless read ran to an end");
        } catch (const sql::Error& e) {
            QVERIFY2(sql::isTimeLimit(e), qPrintable(e.message()));
        }
    }
    QThread::msleep(250);
    db.exec("UPDATE tblMain SET note = 'after the limit' WHERE ID = 1");
    QCOMPARE(FixtureBook::noteInFile(path, 1),
        std::optional<QString>(QStringLiteral("after the limit")));
}

void TestBookFile::noteWriteFailuresAreReported()
{
    FixtureBook book;
    const QString path
        = book.write({ { 1, 1, QStringLiteral("I"), QStringLiteral("a"), QStringLiteral("old") } });
    const QString shown = QDir::toNativeSeparators(path);

    // The file's own refusals name it and the reason. (An opened book keeps such a note in the
    // note store instead, see test_notestore.)
    {
        SqliteBook source(path);
        sqlite3* other = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &other);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const QString error = source.writeNote(1, QStringLiteral("new")).reason;
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(error,
            QStringLiteral("The note could not be saved: %1 is locked by another program.")
                .arg(shown));
        QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>(QStringLiteral("old")));
        QCOMPARE(source.writeNote(1, QStringLiteral("new")).reason, QString()); // free again
    }

    // A section that is not there.
    QVERIFY(SqliteBook(path)
                .writeNote(99, QStringLiteral("x"))
                .reason.contains(QStringLiteral("no section 99")));

    // Removed while open: the note must not vanish into the deleted file unnoticed.
    {
        SqliteBook source(path);
        QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
        const QString error = source.writeNote(1, QStringLiteral("lost?")).reason;
        QCOMPARE(error,
            QStringLiteral(
                "The note could not be saved: %1 is no longer there (it was moved or removed).")
                .arg(shown));
        QVERIFY(QFile::rename(path + QStringLiteral(".moved"), path));
        QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>(QStringLiteral("new")));
    }

    // Without write permission the note goes to the per-user note store; the file is untouched.
    test::ReadOnlyPath readOnly(path);
    if (!readOnly.apply())
        SKIP_OR_FAIL_IN_CI(qPrintable(readOnly.whyNot()));
    QVERIFY(readOnly.holds());
    {
        DataControl data;
        data.setDatabaseName(path);
        data.refresh();
        QCOMPARE(data.recordset().writeNote(QStringLiteral("kept aside")).reason, QString());
    }
    QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>(QStringLiteral("new")));
    DataControl again;
    again.setDatabaseName(path);
    again.refresh();
    QCOMPARE(
        again.recordset().current().note, std::optional<QString>(QStringLiteral("kept aside")));
}

void TestBookFile::fileExistsCountsRefusedAsPresent()
{
    QTemporaryDir dir;
    const QString plain = writeBytes(dir.filePath(QStringLiteral("plain")), "x");
    QVERIFY(fileExists(plain));
    QVERIFY(!fileExists(dir.filePath(QStringLiteral("absent"))));
    QVERIFY(!fileExists(dir.filePath(QStringLiteral("absent/orvane.mdb"))));
    QVERIFY(!fileExists(dir.path())); // a folder is no file
    QVERIFY(!fileExists(QString()));

    // A file nobody may read still exists. (As the superuser it is simply readable; either way
    // the answer is true, and only a non-root run exercises the refusal itself.)
    const QString locked = writeBytes(dir.filePath(QStringLiteral("locked")), "x");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    QVERIFY(fileExists(locked));
    if (permissionsBind())
        QCOMPARE(detectBookFormat(locked), BookFormat::Unreadable);
    QVERIFY(openError(locked).startsWith(QDir::toNativeSeparators(locked)));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

// Sets the variables of the test's environment for as long as it lives; a null value unsets one.
class Environment final {
public:
    Environment(std::initializer_list<std::pair<const char*, QByteArray>> values)
    {
        for (const auto& [name, value] : values) {
            m_old.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~Environment()
    {
        for (const auto& [name, wasSet, value] : m_old) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    Q_DISABLE_COPY_MOVE(Environment)

private:
    std::vector<std::tuple<const char*, bool, QByteArray>> m_old;
};

} // namespace

void TestBookFile::searchPathFollowsTheDataFolders_data()
{
    QTest::addColumn<QByteArray>("dataHome"); // relative to the scratch folder; null: unset
    QTest::addColumn<QByteArray>("dataDirs");
    QTest::addColumn<QStringList>("folders"); // ~ is the home, @ the scratch folder
    QTest::newRow("neither set") << QByteArray() << QByteArray()
                                 << QStringList { QStringLiteral("~/.local/share"),
                                        QStringLiteral("/usr/local/share"),
                                        QStringLiteral("/usr/share") };
    QTest::newRow("both empty") << QByteArray("") << QByteArray("")
                                << QStringList { QStringLiteral("~/.local/share"),
                                       QStringLiteral("/usr/local/share"),
                                       QStringLiteral("/usr/share") };
    QTest::newRow("both set") << QByteArray("@/data") << QByteArray("@/sys1:@/sys2/")
                              << QStringList { QStringLiteral("@/data"), QStringLiteral("@/sys1"),
                                     QStringLiteral("@/sys2") };
    QTest::newRow("a relative folder is no data folder")
        << QByteArray("@/data") << QByteArray("relative:@/sys1")
        << QStringList { QStringLiteral("@/data"), QStringLiteral("@/sys1") };
}

void TestBookFile::searchPathFollowsTheDataFolders()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, dataDirs);
    QFETCH(QStringList, folders);
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString program = root.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(program));
    const QByteArray scratch = QFile::encodeName(root.path());
    const auto placed
        = [&](QByteArray value) { return value.isNull() ? value : value.replace("@", scratch); };
    const Environment env { { "HOME", QFile::encodeName(home) },
        { "XDG_DATA_HOME", placed(dataHome) }, { "XDG_DATA_DIRS", placed(dataDirs) } };

    QStringList expected;
    for (QString folder : folders)
        expected << folder.replace(QLatin1Char('~'), home).replace(QLatin1Char('@'), root.path())
                + QStringLiteral("/orvane/orvane.mdb");
    expected << QStringLiteral("orvane.mdb") << QDir::currentPath() + QStringLiteral("/orvane.mdb")
             << program + QStringLiteral("/orvane.mdb")
             << root.filePath(QStringLiteral("share/orvane/orvane.mdb"));
    QCOMPARE(databaseCandidates(program), expected);
}

void TestBookFile::locateFollowsTheSearchPath()
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data/orvane"));
    const QString system1 = root.filePath(QStringLiteral("sys1/orvane"));
    const QString system2 = root.filePath(QStringLiteral("sys2/orvane"));
    const QString cwd = root.filePath(QStringLiteral("cwd"));
    const QString program = root.filePath(QStringLiteral("bin"));
    const QString installed = root.filePath(QStringLiteral("share/orvane"));
    for (const QString& d : QStringList { data, system1, system2, cwd, program, installed })
        QVERIFY(QDir().mkpath(d));
    // The reader's own book under ~/.local/share is not theirs once XDG_DATA_HOME says otherwise.
    const QString home = root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.local/share/orvane")));
    writeBytes(home + QStringLiteral("/.local/share/orvane/orvane.mdb"), "x");
    const Environment env { { "HOME", QFile::encodeName(home) },
        { "XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))) },
        { "XDG_DATA_DIRS",
            QFile::encodeName(root.filePath(QStringLiteral("sys1")) + QLatin1Char(':')
                + root.filePath(QStringLiteral("sys2"))) } };
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd));
    auto restore = qScopeGuard([&] { QDir::setCurrent(oldCwd); });

    const QString book = QStringLiteral("/orvane.mdb");
    QCOMPARE(locateDatabase(program), QString());
    // Each later hit found, then each earlier one taking its place.
    const QList<std::pair<QString, QString>> hits { { installed, installed + book },
        { program, program + book }, { cwd, QStringLiteral("orvane.mdb") }, // the bare name
        { system2, system2 + book }, { system1, system1 + book }, { data, data + book } };
    for (const auto& [folder, found] : hits) {
        writeBytes(folder + book, "x");
        QCOMPARE(locateDatabase(program), found);
    }
    QCOMPARE(locateDatabase(program + QStringLiteral("/")), data + book);
}

void TestBookFile::missingMessage()
{
    QCOMPARE(databaseMissingMessage(),
        QStringLiteral("Unable to find: orvane.mdb\r\n\r\nPlease make sure it is in the same "
                       "directory as this program."));
}

QTEST_MAIN(TestBookFile)
#include "test_bookfile.moc"
