// Start-up and shut-down driven in-process with scripted dialogs and a settings store in memory.
#include "app/bookstart.h"
#include "app/frmsplash.h"
#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "formats/bookfile.h"
#include "formats/sqlitedb.h"
#include "model/datacontrol.h"
#include "notestore/notestore.h"
#include "support/crashmidwrite.h"
#include "support/fixturebook.h"
#include "support/jetfixtures.h"
#include "support/prerequisite.h"
#include "support/scratchcurrentdir.h"
#include "support/settingskeys.h"
#include "support/stoppedholder.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "toolrunner.h"
#include "view/frmmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// A window of another part of the program, to see whether its closing logic runs.
class OtherWindow final : public QWidget {
public:
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closeEvents;
        QWidget::closeEvent(e);
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private:
    // A home and a current folder of their own, so no book is found but the one a test places.
    std::unique_ptr<QTemporaryDir> m_home;
    std::optional<ScratchCurrentDir> m_cwd;
    QByteArray m_oldHome;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home->path()));
        m_cwd.emplace();
    }

    void cleanup()
    {
        m_cwd.reset();
        qputenv("HOME", m_oldHome);
        m_home.reset();
    }

    void missingBookEndsWithTheMessageAndSavesNothing()
    {
        TestServices t;
        QTemporaryDir programDir;
        TessalyApp app(t.services, programDir.path());
        bool splashShownUnderMessage = false;
        bool mainShownUnderMessage = true;
        t.dialogs.onMessage = [&](const RecordedMessage&) {
            splashShownUnderMessage = app.splash() && app.splash()->isVisible();
            mainShownUnderMessage = app.mainWindow() && app.mainWindow()->isVisible();
        };

        QCOMPARE(app.start(), TessalyApp::StartResult::BookMissing);

        QCOMPARE(t.dialogs.messages.size(), 1);
        const RecordedMessage& m = t.dialogs.messages.first();
        QCOMPARE(m.text,
            u"Unable to find: orvane.mdb\r\n\r\nPlease make sure it is in the same directory as "
            "this program."_s);
        QCOMPARE(m.title, u"Tessaly"_s);
        QCOMPARE(m.icon, MessageIcon::Critical);
        QCOMPARE(m.buttons, MessageButtons::Ok);
        QVERIFY(splashShownUnderMessage);
        QVERIFY(!mainShownUnderMessage);

        // Everything is gone and nothing was written, also when the application then quits.
        QVERIFY(!app.mainWindow());
        QVERIFY(!app.splash() || !app.splash()->isVisible());
        app.shutDown();
        QCOMPARE(t.settings.writes, 0);
        QCOMPARE(t.settings.syncs, 0);
        QVERIFY(!app.settingsSaved());
    }

    void bookThatCannotBeOpenedIsNamedInTheMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << QByteArray("not a book at all\n") << u"is not a book file"_s;
        QTest::newRow("empty file") << QByteArray() << u"is not a book file"_s;
        QTest::newRow("SQLite without tblMain")
            << QByteArray("DROP TABLE tblMain") << u"no table tblMain"_s;
        QTest::newRow("no sections") << QByteArray("DELETE FROM tblMain") << u"no sections"_s;
        // Read, an endless view would hold the program for ever.
        QTest::newRow("tblMain an endless view")
            << QByteArray("DROP TABLE tblMain; CREATE VIEW tblMain AS WITH RECURSIVE "
                          "r(ID, page, roman, body, note) AS (SELECT 1, 1, NULL, 'x', NULL "
                          "UNION ALL SELECT ID + 1, 1, NULL, 'x', NULL FROM r) SELECT * FROM r")
            << u"tblMain is a view, not a table"_s;
        QTest::newRow("tblHeadings an endless view") << QByteArray(
            "DROP TABLE tblHeadings; CREATE VIEW tblHeadings AS WITH RECURSIVE "
            "r(position, title) AS (SELECT 1, 'x' UNION ALL SELECT position + 1, "
            "'x' FROM r) SELECT * FROM r") << u"tblHeadings is a view, not a table"_s;
    }

    void bookThatCannotBeOpenedIsNamedInTheMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TestServices t;
        QTemporaryDir programDir;
        const QString path = programDir.filePath(u"orvane.mdb"_s);
        if (content.startsWith("DROP") || content.startsWith("DELETE")) {
            FixtureBook book;
            QVERIFY(QFile::copy(book.writeSampleLike(20), path));
            sql::Database(path, sql::Database::Mode::ReadWrite).exec(content.constData());
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }

        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::BookUnreadable);
        QCOMPARE(t.dialogs.messages.size(), 1);
        const RecordedMessage& m = t.dialogs.messages.first();
        QVERIFY2(m.text.contains(path) || m.text.contains(QDir::toNativeSeparators(path)),
            qPrintable(m.text));
        QVERIFY2(m.text.contains(reason), qPrintable(m.text));
        QCOMPARE(m.icon, MessageIcon::Critical);
        QCOMPARE(m.title, u"Tessaly"_s);
        QVERIFY(!app.mainWindow());
        app.shutDown();
        QCOMPARE(t.settings.writes, 0);
    }

    void bookThatCheckRejectsIsRefusedWithTheSameFindings_data()
    {
        // Run on the sample-like book; tblMain is rebuilt without its key where the change
        // needs that.
        QTest::addColumn<QString>("sql");
        const QString rebuilt = u"CREATE TABLE t AS SELECT * FROM tblMain; %1; DROP TABLE tblMain; "
                                "ALTER TABLE t RENAME TO tblMain"_s;
        QTest::newRow("duplicate ID")
            << rebuilt.arg(u"INSERT INTO t SELECT * FROM tblMain WHERE ID = 5"_s);
        QTest::newRow("text ID") << rebuilt.arg(u"UPDATE t SET ID = 'five' WHERE ID = 5"_s);
        QTest::newRow("text page") << u"UPDATE tblMain SET page = 'two' WHERE ID = 3"_s;
        QTest::newRow("NULL page") << rebuilt.arg(u"UPDATE t SET page = NULL WHERE ID = 3"_s);
        QTest::newRow("page zero") << u"UPDATE tblMain SET page = 0 WHERE ID = 3"_s;
    }

    void bookThatCheckRejectsIsRefusedWithTheSameFindings()
    {
        QFETCH(QString, sql);
        TestServices t;
        QTemporaryDir programDir;
        const QString path = programDir.filePath(u"orvane.mdb"_s);
        FixtureBook book;
        QVERIFY(QFile::copy(book.writeSampleLike(), path));
        sql::Database(path, sql::Database::Mode::ReadWrite).exec(sql.toUtf8().constData());
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        const ToolRun check = runTool(bookTool(), { u"check"_s, path });
        QCOMPARE(check.exitCode, 1);
        QStringList findings;
        for (const QString& line : check.out.split(u'\n')) {
            if (line.startsWith(u"error: "_s))
                findings << line.mid(7);
        }
        QVERIFY2(!findings.isEmpty(), qPrintable(check.out));

        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::BookUnreadable);
        QCOMPARE(t.dialogs.messages.size(), 1);
        const RecordedMessage& m = t.dialogs.messages.first();
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
        for (const QString& finding : findings)
            QVERIFY2(m.text.contains(finding), qPrintable(finding + u" | "_s + m.text));
        QVERIFY(!app.mainWindow());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Pages that go down are odd but lose nothing: a warning for check, and the book opens.
    void pagesGoingDownOnlyWarn()
    {
        TestServices t;
        QTemporaryDir programDir;
        const QString path = programDir.filePath(u"orvane.mdb"_s);
        FixtureBook book;
        QVERIFY(QFile::copy(book.writeSampleLike(), path));
        sql::Database(path, sql::Database::Mode::ReadWrite)
            .exec("UPDATE tblMain SET page = 9 WHERE ID = 2");

        const ToolRun check = runTool(bookTool(), { u"check"_s, path });
        QCOMPARE(check.exitCode, 0);
        QVERIFY2(
            check.out.contains(u"warning: page goes down from 9 (section 2) to 1 (section 3)"_s),
            qPrintable(check.out));

        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY2(t.dialogs.messages.isEmpty(), qPrintable(t.dialogs.messages.value(0).text));
        app.mainWindow()->close();
    }

    void damagedNoteStoreIsMovedAsideAndStartUpGoesOn_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("mustBeSeen"); // false: a flip SQLite may not notice
        QTest::newRow("not a database") << u"text"_s << true;
        QTest::newRow("header") << u"header"_s << true;
        QTest::newRow("cut short") << u"cut"_s << true;
        for (int seed = 1; seed <= 12; ++seed)
            QTest::addRow("flip %d", seed) << u"flip %1"_s.arg(seed) << false;
    }

    void damagedNoteStoreIsMovedAsideAndStartUpGoesOn()
    {
        QFETCH(QString, damage);
        QFETCH(bool, mustBeSeen);
        const QString store = NoteStore::defaultPath();
        const QDir storeDir = QFileInfo(store).absoluteDir();
        auto tidy = qScopeGuard([&] {
            const QStringList files = storeDir.entryList({ u"notes*"_s }, QDir::Files);
            for (const QString& name : files)
                QFile::remove(storeDir.filePath(name));
        });
        {
            NoteStore filled(store);
            for (int id = 1; id <= 60; ++id)
                QCOMPARE(filled.write(u"/elsewhere/orvane.mdb"_s, id, QString(300, u'n')).reason,
                    QString());
        }
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (damage == u"text"_s) {
            bytes = "this is no database\n";
        } else if (damage == u"header"_s) {
            bytes[3] = 'X';
        } else if (damage == u"cut"_s) {
            bytes.truncate(bytes.size() / 2 + 100);
        } else {
            QRandomGenerator random(damage.mid(5).toUInt());
            const qsizetype at = 100 + random.bounded(bytes.size() - 100);
            bytes[at] = static_cast<char>(bytes[at] ^ (1 + random.bounded(255)));
        }
        QVERIFY(file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size());
        file.close();

        TestServices t;
        FixtureBook book;
        book.writeSampleLike(20);
        TessalyApp app(t.services, book.dir());
        // Found before the splash is up, the message waits for it, and for nothing else.
        bool splashUnderMessage = false;
        bool mainUnderMessage = true;
        t.dialogs.onMessage = [&](const RecordedMessage&) {
            splashUnderMessage = app.splash() && app.splash()->isVisible();
            mainUnderMessage = app.mainWindow() && app.mainWindow()->isVisible();
        };
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY(t.dialogs.messages.size() <= 1);
        if (mustBeSeen)
            QCOMPARE(t.dialogs.messages.size(), 1);
        if (!t.dialogs.messages.isEmpty()) {
            QVERIFY(splashUnderMessage);
            QVERIFY(!mainUnderMessage);
            const RecordedMessage& m = t.dialogs.messages.first();
            QVERIFY2(m.text.startsWith(u"The note store "_s + QDir::toNativeSeparators(store)),
                qPrintable(m.text));
            QCOMPARE(m.icon, MessageIcon::Exclamation);
            const QStringList aside
                = storeDir.entryList({ u"notes-damaged-*.sqlite"_s }, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QVERIFY2(m.text.contains(QDir::toNativeSeparators(storeDir.filePath(aside.first()))),
                qPrintable(m.text));
            QFile kept(storeDir.filePath(aside.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes);
            // The new store takes notes.
            NoteStore fresh(store);
            QCOMPARE(fresh.write(u"/elsewhere/orvane.mdb"_s, 1, u"after"_s).reason, QString());
            QCOMPARE(fresh.notes(u"/elsewhere/orvane.mdb"_s).size(), 1);
        }
        app.mainWindow()->close();
    }

    // A crash in the middle of a write leaves a journal beside the file; the next start rolls it
    // back and opens as if the write never began, whichever file it was.
    void fileLeftMidWriteByACrashIsRolledBack_data()
    {
        QTest::addColumn<QString>("crashed"); // "store" or "book"
        QTest::addColumn<bool>("jet");
        QTest::newRow("note store, SQLite book") << u"store"_s << false;
        QTest::newRow("note store, Jet book") << u"store"_s << true;
        QTest::newRow("the book itself") << u"book"_s << false;
    }

    void fileLeftMidWriteByACrashIsRolledBack()
    {
        QFETCH(QString, crashed);
        QFETCH(bool, jet);
        if (jet)
            REQUIRE_JET_FIXTURES();
        QTemporaryDir programDir;
        const QString path = programDir.filePath(u"orvane.mdb"_s);
        FixtureBook fixture;
        if (jet) {
            QVERIFY(QFile::copy(jetFixture(u"orvane-sample.mdb"_s), path));
        } else {
            QVERIFY(QFile::copy(fixture.writeSampleLike(60), path));
            sql::Database(path, sql::Database::Mode::ReadWrite)
                .exec("UPDATE tblMain SET note = 'before ' || ID");
        }
        const QString store = NoteStore::defaultPath();
        const QString key = NoteStore::bookKey(path);
        auto tidy = qScopeGuard([&] {
            for (const char* suffix : { "", "-journal" })
                QFile::remove(store + QLatin1String(suffix));
        });
        const bool storeCrashed = crashed == u"store"_s;
        if (storeCrashed) {
            NoteStore filled(store);
            for (int id = 1; id <= 60; ++id)
                QCOMPARE(filled.write(key, id, u"kept %1"_s.arg(id)).reason, QString());
        }
        const QString crashedFile = storeCrashed ? store : path;
        const char* write = storeCrashed ? "UPDATE tblNotes SET note = printf('%.*c', 3000, 'x')"
                                         : "UPDATE tblMain SET note = printf('%.*c', 3000, 'x')";
        QVERIFY(crashMidWrite(crashedFile, write));

        TestServices t;
        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        for (const RecordedMessage& m : t.dialogs.messages)
            QFAIL(qPrintable(m.text));
        QVERIFY(!QFileInfo::exists(crashedFile + u"-journal"_s));
        const QString note = app.mainWindow()->data().recordset().field(u"note"_s).toString();
        QCOMPARE(note, storeCrashed ? u"kept 1"_s : u"before 1"_s);
        // A writable book takes the notes the store held for it; a Jet book leaves them there.
        const QString tenth = jet ? NoteStore(store).notes(key).value(10)
                                  : FixtureBook::noteInFile(path, 10).value_or(QString());
        QCOMPARE(tenth, storeCrashed ? u"kept 10"_s : u"before 10"_s);
        sql::Database check(crashedFile, sql::Database::Mode::ReadOnly);
        sql::Statement integrity = check.prepare("PRAGMA integrity_check");
        QVERIFY(integrity.step());
        QCOMPARE(integrity.text(0), u"ok"_s);
        app.mainWindow()->close();
    }

    // A folder on the search path that the reader may not look into holds no book as far as
    // anyone can tell: the search goes on to the book beside the program. (As the superuser
    // the folder is open anyway, and the outcome is the same.)
    void closedFolderOnTheSearchPathDoesNotStopTheSearch()
    {
        const QString closed = m_home->filePath(u".local/share/orvane"_s);
        QVERIFY(QDir().mkpath(closed));
        QVERIFY(QFile::setPermissions(closed, QFileDevice::Permissions()));
        auto reopen = qScopeGuard([&] {
            QFile::setPermissions(
                closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        TestServices t;
        FixtureBook book;
        const QString path = book.writeSampleLike(40);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY2(t.dialogs.messages.isEmpty(), qPrintable(t.dialogs.messages.value(0).text));
        QCOMPARE(app.databasePath(), path);
        QVERIFY(app.mainWindow()->windowTitle().startsWith(u"Tessaly - Section: Tessaly  p"_s));
        app.mainWindow()->close();
    }

    void startUpShowsTheFirstPageWithTheStoredSettings()
    {
        TestServices t;
        t.settings.write(u"orvane"_s, u"Settings"_s, u"ParagraphsPerPage"_s, u"2"_s);
        t.settings.write(u"orvane"_s, u"Settings"_s, u"NoteHeight"_s, u"1234"_s);
        t.settings.write(u"orvane"_s, u"Settings"_s, u"FontName"_s, u"Arial"_s);
        t.settings.writes = 0;

        FixtureBook book;
        auto rows = FixtureBook::sampleLikeRows();
        rows[0].note = u"The note of section 1."_s;
        const QString path = book.write(rows, FixtureBook::sampleLikeHeadings());

        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        FrmMain* main = app.mainWindow();
        QVERIFY(main && main->isVisible());
        QCOMPARE(app.databasePath(), path);
        QVERIFY(!app.splash() || !app.splash()->isVisible());

        // The stored settings were in place before the window composed its first page.
        QCOMPARE(part<TextBox>(*main, QStringLiteral("txtMain"))->text(),
            u"Tessaly. Selected readings, arranged for quiet study.\r\n\r\n"
            "Section 2 body.\r\n\r\n"_s);
        QCOMPARE(main->windowTitle(), u"Tessaly - Section: Tessaly  p.1"_s);
        QCOMPARE(
            part<TextBox>(*main, QStringLiteral("txtNote"))->text(), u"The note of section 1."_s);
        QCOMPARE(part<TextBox>(*main, QStringLiteral("txtMain"))->font().family(), u"Arial"_s);
        QCOMPARE(app.state().currentSettings.noteHeight, int16_t(700));

        // The first heading is selected and the book did not move.
        auto* goTo = main->findChild<QComboBox*>(u"cmbGoto"_s);
        QVERIFY(goTo);
        QCOMPARE(goTo->count(), 20);
        QCOMPARE(goTo->currentIndex(), 0);
        QCOMPARE(goTo->currentText(), u"Tessaly"_s);
        QCOMPARE(main->data().recordset().current().id, qint64(1));

        // Starting wrote nothing.
        QCOMPARE(t.settings.writes, 0);

        // The program's own icon, drawn at every size the desktop asks for.
        const QIcon icon = main->windowIcon();
        for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY2(
                qAlpha(image.pixel(size / 2, size / 2)) == 255, qPrintable(QString::number(size)));
        }
        main->close();
    }

    void startsOnAJetBookToo()
    {
        const QString jet = QStringLiteral(TESSALY_JET_FIXTURES "/orvane-sample.mdb");
        if (!QFileInfo::exists(jet))
            SKIP_OR_FAIL_IN_CI("no Jet fixtures beside the repository (" TESSALY_JET_FIXTURES ")");
        QTemporaryDir programDir;
        QVERIFY(QFile::copy(jet, programDir.filePath(u"orvane.mdb"_s)));
        TestServices t;
        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY(t.dialogs.messages.isEmpty());
        QVERIFY2(app.mainWindow()->windowTitle().startsWith(u"Tessaly - Section: i  p"_s),
            qPrintable(app.mainWindow()->windowTitle()));
        QCOMPARE(app.mainWindow()->data().recordset().current().id, qint64(1));
        QVERIFY(!app.state().headingTitles.isEmpty());
        app.mainWindow()->close();
        QVERIFY(app.settingsSaved());
    }

    // Section IDs are any unique whole numbers; zero and negative ones must not lose the row
    // that a page or a record button returns to.
    void bookWithZeroAndNegativeIdsReadsInOrder()
    {
        TestServices t;
        FixtureBook book;
        std::vector<FixtureRow> rows;
        for (int i = 0; i < 10; ++i) {
            const int id = i - 5; // -5 .. 4, two sections a page
            rows.push_back({ id, i / 2 + 1, i == 0 ? std::optional<QString>(u"I"_s) : std::nullopt,
                u"Body %1."_s.arg(id), u"Note %1."_s.arg(id) });
        }
        book.write(rows);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        FrmMain* main = app.mainWindow();

        QCOMPARE(part<TextBox>(*main, QStringLiteral("txtMain"))->text(),
            u"Body -5.\r\n\r\nBody -4.\r\n\r\nBody -3.\r\n\r\nBody -2.\r\n\r\n"_s);
        QCOMPARE(main->windowTitle(), u"Tessaly - Section: I  pp.1-3"_s);
        QCOMPARE(main->data().recordset().current().id, qint64(-5));
        QCOMPARE(part<TextBox>(*main, QStringLiteral("txtNote"))->text(), u"Note -5."_s);

        auto* next = main->findChild<QAbstractButton*>(u"cmdNext"_s);
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(main->data().recordset().current().id, qint64(-4));
        QCOMPARE(part<TextBox>(*main, QStringLiteral("txtNote"))->text(), u"Note -4."_s);
        QVERIFY(part<TextBox>(*main, QStringLiteral("txtMain"))
                    ->text()
                    .startsWith(u"Body -4.\r\n\r\nBody -3."_s));
        main->close();
    }

    // main() finds, locks and begins reading the book before Qt is up; the start uses that
    // reading, and the lock taken first keeps any other copy off the book meanwhile. To see which
    // reading is shown, the text's bytes are patched behind SQLite's back once it is read.
    void bookBegunBeforeTheStartIsTheOneShown()
    {
        TestServices t;
        FixtureBook book;
        const QString file = book.write({ { 1, 1, u"I"_s, u"Body 1."_s, u"Old note."_s },
            { 2, 1, std::nullopt, u"Body 2."_s, std::nullopt } });
        BookStart begun = BookStart::begin(book.dir());
        QCOMPARE(begun.path, file);
        QCOMPARE(begun.locked, InstanceLock::Outcome::Acquired);
        QVERIFY(begun.read);
        QCOMPARE(InstanceLock(file).acquire(), InstanceLock::Outcome::HeldElsewhere);
        begun.read->wait();
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadWrite));
        QByteArray bytes = raw.readAll();
        QCOMPARE(bytes.count("Body 1."), 1);
        bytes.replace("Body 1.", "Body X.");
        QVERIFY(raw.seek(0) && raw.write(bytes) == bytes.size());
        raw.close();

        TessalyApp app(t.services, book.dir());
        app.useBookStart(std::move(begun));
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY(part<TextBox>(*app.mainWindow(), u"txtMain"_s)->text().startsWith(u"Body 1."_s));
        QCOMPARE(part<TextBox>(*app.mainWindow(), u"txtNote"_s)->text(), u"Old note."_s);
        app.mainWindow()->close();
    }

    // The copy that holds the book does not answer: the reader is asked, and may read the book
    // with the note pane read-only or quit.
    void heldBookThatDoesNotAnswerOffersReadOnly_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("read-only") << MessageAnswer::Yes;
        QTest::newRow("quit") << MessageAnswer::No;
    }
    void heldBookThatDoesNotAnswerOffersReadOnly()
    {
        QFETCH(MessageAnswer, answer);
        TestServices t;
        FixtureBook book;
        const QString file = book.write({ { 1, 1, u"I"_s, u"Body 1."_s, u"Old note."_s },
            { 2, 1, std::nullopt, u"Body 2."_s, std::nullopt } });
        test::StoppedHolder holder(file);
        QVERIFY(holder.isStopped());
        t.dialogs.answers.push_back(answer);

        TessalyApp app(t.services, book.dir());
        const TessalyApp::StartResult started = app.start();
        QCOMPARE(t.dialogs.messages.size(), 1);
        const RecordedMessage& asked = t.dialogs.messages.first();
        QVERIFY2(asked.text.contains(u"does not answer"_s) && asked.text.contains(shownPath(file))
                && asked.text.contains(u"Open the book read-only?"_s),
            qPrintable(asked.text));
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        if (answer == MessageAnswer::No) {
            QCOMPARE(started, TessalyApp::StartResult::HeldElsewhere);
            return;
        }
        QCOMPARE(started, TessalyApp::StartResult::Running);
        auto* note = part<TextBox>(*app.mainWindow(), u"txtNote"_s);
        QCOMPARE(note->text(), u"Old note."_s);
        QVERIFY(note->isReadOnly());
        QTest::keyClicks(note, u"typed"_s);
        app.mainWindow()->close();
        QCOMPARE(FixtureBook::noteInFile(file, 1), std::optional<QString>(u"Old note."_s));
    }

    // A reading begun before the translations were in that failed is read again: the reader is
    // told why in the reader's words.
    void failedReadBeforeTheStartIsReadAgain()
    {
        TestServices t;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"orvane.mdb"_s);
        {
            QFile junk(file);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray(4096, 'x'));
        }
        BookStart begun = BookStart::begin(dir.path());
        QVERIFY(begun.read);
        TessalyApp app(t.services, dir.path());
        app.useBookStart(std::move(begun));
        QCOMPARE(app.start(), TessalyApp::StartResult::BookUnreadable);
        QCOMPARE(t.dialogs.messages.size(), 1);
        QVERIFY2(t.dialogs.messages.first().text.contains(u"is not a book file"_s),
            qPrintable(t.dialogs.messages.first().text));
    }

    void splashIsTheProgramsOwnWindow()
    {
        FrmSplash splash;
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        auto* title = splash.findChild<QLabel*>(u"lblTitle"_s);
        QVERIFY(title);
        QCOMPARE(title->text(), u"Tessaly"_s);
        QCOMPARE(title->alignment(), Qt::AlignCenter);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 128, 128));
        QCOMPARE(title->font().pointSize(), 18);
        QVERIFY(!title->autoFillBackground());
        QVERIFY(title->parentWidget() == splash.picture);
        QVERIFY(splash.picture->geometry().right() < splash.width());
        QVERIFY(splash.picture->geometry().bottom() < splash.height());
        // It paints its picture without help.
        const QImage shot = splash.grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.pixelColor(shot.width() / 2, shot.height() / 5) != shot.pixelColor(2, 2));
    }

    void closingSavesTheNoteAndEverySettingOnce_data()
    {
        QTest::addColumn<bool>("byExitItem");
        QTest::newRow("close box") << false;
        QTest::newRow("File > Exit") << true;
    }

    void closingSavesTheNoteAndEverySettingOnce()
    {
        QFETCH(bool, byExitItem);
        TestServices t;
        FixtureBook book;
        const QString path = book.writeSampleLike(40);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QSignalSpy finished(&app, &TessalyApp::finished);
        FrmMain* main = app.mainWindow();
        app.state().currentSettings.paragraphsPerPage = 7;
        app.state().bookmarks.text[3] = u"kept"_s;

        OtherWindow other;
        other.show();

        part<TextBox>(*main, QStringLiteral("txtNote"))->setFocus();
        QTest::keyClicks(part<TextBox>(*main, QStringLiteral("txtNote")), u"written at the end"_s);
        if (byExitItem)
            part<QAction>(*main, QStringLiteral("mnuFile_4"))->trigger();
        else
            main->close();
        QVERIFY(!main->isVisible());
        QCOMPARE(t.settings.writes, qsizetype(everySettingsKey().size()));

        QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>(u"written at the end"_s));
        for (const QString& key : everySettingsKey())
            QVERIFY2(t.settings.contains(key), qPrintable(key));
        QCOMPARE(t.settings.value(u"ParagraphsPerPage"_s), u"7"_s);
        QCOMPARE(t.settings.value(u"BookMarkText3"_s), u"kept"_s);
        QVERIFY(app.settingsSaved());
        QCOMPARE(finished.size(), 1);
        QVERIFY(!other.isVisible());
        QCOMPARE(other.closeEvents, 0);

        // Whatever else asks to close afterwards (Exit, a signal, the quit), nothing runs twice.
        const int writes = t.settings.writes;
        main->close();
        app.requestClose();
        app.shutDown();
        QCOMPARE(t.settings.writes, writes);
        QCOMPARE(finished.size(), 1);
    }

    // The desktop logging out saves at once and leaves the window up (the logout may be
    // cancelled); a quit that did not come through the window ends the program. Both save the
    // note being typed and every setting.
    void desktopEndingSavesTheNoteAndTheSettings_data()
    {
        QTest::addColumn<bool>("loggingOut");
        QTest::newRow("the desktop logging out") << true;
        QTest::newRow("the application quitting") << false;
    }

    void desktopEndingSavesTheNoteAndTheSettings()
    {
        QFETCH(bool, loggingOut);
        TestServices t;
        FixtureBook book;
        const QString path = book.writeSampleLike(40);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QSignalSpy finished(&app, &TessalyApp::finished);
        FrmMain* main = app.mainWindow();
        app.state().currentSettings.paragraphsPerPage = 7;
        auto* note = part<TextBox>(*main, QStringLiteral("txtNote"));
        note->setFocus();
        QTest::keyClicks(note, u"typed before the end"_s);

        if (loggingOut)
            app.desktopLoggingOut();
        else
            app.quitting();

        QCOMPARE(
            FixtureBook::noteInFile(path, 1), std::optional<QString>(u"typed before the end"_s));
        QVERIFY(app.settingsSaved());
        QCOMPARE(t.settings.value(u"ParagraphsPerPage"_s), u"7"_s);
        QVERIFY(t.dialogs.messages.isEmpty());
        QCOMPARE(finished.size(), loggingOut ? 0 : 1);
        if (loggingOut) {
            QVERIFY(main->isVisible());
            main->close();
        }
    }

    void terminationSignalsCloseTheOrderlyWay_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP (a terminal closed)") << SIGHUP;
    }

    void terminationSignalsCloseTheOrderlyWay()
    {
        QFETCH(int, signalNumber);
        TestServices t;
        FixtureBook book;
        const QString path = book.writeSampleLike(40);
        TessalyApp app(t.services, book.dir());
        // Time enough for a slow machine: the orderly way must be the one taken.
        SignalWatcher watcher(nullptr, 60);
        QVERIFY(watcher.isInstalled());
        connect(&watcher, &SignalWatcher::terminationRequested, &app,
            [&app](int) { app.requestClose(); });
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote"))->setFocus();
        QTest::keyClicks(
            part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote")), u"kept on a signal"_s);

        ::raise(signalNumber);
        QTRY_VERIFY(app.hasShutDown());
        QVERIFY(!app.mainWindow()->isVisible());
        QVERIFY(app.settingsSaved());
        QVERIFY(t.settings.contains(u"BookMarkID9"_s));
        QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>(u"kept on a signal"_s));
    }

    void closeAskedForDuringStartUpWaitsForTheMainWindow()
    {
        TestServices t;
        FixtureBook book;
        book.writeSampleLike(40);
        TessalyApp app(t.services, book.dir());
        app.requestClose(); // e.g. a signal handled while the splash paints
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY(app.mainWindow()->isVisible());
        QTRY_VERIFY(app.hasShutDown());
        QVERIFY(app.settingsSaved());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
