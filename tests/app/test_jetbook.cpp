// The program on a Jet orvane.mdb: it reads like the native book, notes typed on it survive a
// restart in the per-user note store while the Jet file stays as it was, and a limit the program
// is held to is a message, never the end of it.
#include "app/tessalyapp.h"
#include "notes/frmnotesearch.h"
#include "notestore/notestore.h"
#include "support/jetfixtures.h"
#include "support/ownnotestore.h"
#include "support/scratchcurrentdir.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

void click(QWidget* root, const QString& name)
{
    auto* button = root->findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestJetBookWindow final : public QObject {
    Q_OBJECT

    std::optional<ScratchCurrentDir> m_cwd;

private Q_SLOTS:
    void init()
    {
        REQUIRE_JET_FIXTURES();
        m_cwd.emplace(); // only the book a test places is on the search path
        // Copies of one test book are one book to the note store: each test starts without notes.
        CLEAR_OWN_NOTE_STORE();
    }
    void cleanup() { m_cwd.reset(); }

    void jetBookReadsAndKeepsTypedNotes();
    void notesFollowABookMovedAlongTheSearchPath();
    void damagedJetBookIsNamedAtStartUp_data();
    void damagedJetBookIsNamedAtStartUp();
    void fileSizeLimitIsAMessage_data();
    void fileSizeLimitIsAMessage();
};

void TestJetBookWindow::jetBookReadsAndKeepsTypedNotes()
{
    QTemporaryDir programDir;
    const QString book = programDir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(QStringLiteral("orvane-sample.mdb")), book));
    const QByteArray before = sha256(book);
    const QString typed = QStringLiteral("My note on a Jet book");

    {
        TestServices t;
        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QVERIFY2(t.dialogs.messages.isEmpty(),
            qPrintable(t.dialogs.messageTexts().join(QLatin1Char('\n'))));
        FrmMain* main = app.mainWindow();
        QVERIFY(main && main->isVisible());
        QCOMPARE(app.databasePath(), book);

        // The first page is the first sections by ID, not in the file's storage order.
        const QString page = part<TextBox>(*main, QStringLiteral("txtMain"))->text();
        QVERIFY2(page.startsWith(
                     QStringLiteral("Paragraph 1 on page 1.\r\n\r\nParagraph 12 on page 6.")),
            qPrintable(page.left(200)));
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Tessaly")));
        QCOMPARE(main->data().recordset().current().id, qint64(1));
        QCOMPARE(part<TextBox>(*main, QStringLiteral("txtNote"))->text(),
            QString()); // section 1 has a Null note

        part<TextBox>(*main, QStringLiteral("txtNote"))->setFocus();
        QTest::keyClicks(part<TextBox>(*main, QStringLiteral("txtNote")), typed);
        main->close();
        QTRY_VERIFY(app.hasShutDown());
        QVERIFY2(t.dialogs.messages.isEmpty(),
            qPrintable(t.dialogs.messageTexts().join(QLatin1Char('\n'))));
    }
    QCOMPARE(sha256(book), before);
    QVERIFY(QFileInfo::exists(NoteStore::defaultPath()));

    TestServices t;
    TessalyApp app(t.services, programDir.path());
    QCOMPARE(app.start(), TessalyApp::StartResult::Running);
    FrmMain* main = app.mainWindow();
    QVERIFY(main);
    QCOMPARE(part<TextBox>(*main, QStringLiteral("txtNote"))->text(), typed);

    // A text find moves to section 13, whose own note in the file shows.
    part<QLineEdit>(*main, QStringLiteral("txtFind"))->setText(QStringLiteral("Paragraph 13"));
    click(main, QStringLiteral("cmdFind_2"));
    QCOMPARE(main->data().recordset().current().id, qint64(13));
    QVERIFY(part<TextBox>(*main, QStringLiteral("txtNote"))
                ->text()
                .startsWith(QStringLiteral("Arabic note: \u0628\u0633\u0645")));

    // The note search finds the typed note from there.
    part<QAction>(*main, QStringLiteral("mnuTools_3"))->trigger();
    auto* search = main->findChild<FrmNoteSearch*>(QStringLiteral("frmNoteSearch"));
    QVERIFY(search);
    search->txtNoteSearch->setText(QStringLiteral("Jet book"));
    click(search, QStringLiteral("cmdNoteSearch_0"));
    QCOMPARE(main->data().recordset().current().id, qint64(1));
    QCOMPARE(part<TextBox>(*main, QStringLiteral("txtNote"))->text(), typed);
    QCOMPARE(
        part<TextBox>(*main, QStringLiteral("txtNote"))->selText(), QStringLiteral("Jet book"));
    QVERIFY2(
        t.dialogs.messages.isEmpty(), qPrintable(t.dialogs.messageTexts().join(QLatin1Char('\n'))));

    main->close();
    QTRY_VERIFY(app.hasShutDown());
    QCOMPARE(sha256(book), before);
}

// The book is moved from the program's folder to the current one, both on the search path.
void TestJetBookWindow::notesFollowABookMovedAlongTheSearchPath()
{
    QTemporaryDir programDir;
    const QString book = programDir.filePath(QStringLiteral("orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(QStringLiteral("orvane-sample.mdb")), book));
    const QString typed = QStringLiteral("Typed before the move");
    const auto run = [&](const QString& expectedPath, const QString& shown, const QString& type) {
        TestServices t;
        TessalyApp app(t.services, programDir.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        FrmMain* main = app.mainWindow();
        QVERIFY(main);
        QCOMPARE(QFileInfo(app.databasePath()).canonicalFilePath(),
            QFileInfo(expectedPath).canonicalFilePath());
        auto* note = part<TextBox>(*main, QStringLiteral("txtNote"));
        QCOMPARE(note->text(), shown);
        if (!type.isEmpty()) {
            note->setFocus();
            note->moveCursor(QTextCursor::End);
            QTest::keyClicks(note, type);
        }
        main->close();
        QTRY_VERIFY(app.hasShutDown());
        QVERIFY2(t.dialogs.messages.isEmpty(),
            qPrintable(t.dialogs.messageTexts().join(QLatin1Char('\n'))));
    };
    run(book, QString(), typed);
    const QString moved = m_cwd->path() + QStringLiteral("/orvane.mdb");
    QVERIFY(QFile::rename(book, moved));
    run(moved, typed, QStringLiteral(", and after it"));
    QVERIFY(QFile::rename(moved, book));
    run(book, typed + QStringLiteral(", and after it"), QString());
}

void TestJetBookWindow::damagedJetBookIsNamedAtStartUp_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<qint64>("keep");
    // Cut off in the middle of its table definitions.
    QTest::newRow("cut short") << QStringLiteral("orvane-sample.mdb") << qint64(20 * 4096);
    // The reading library crashes on the first and trusts an impossible row count in the second.
    QTest::newRow("broken page map")
        << QStringLiteral("damaged/jet4-libmdb-segv.mdb") << qint64(-1);
    QTest::newRow("impossible row count")
        << QStringLiteral("damaged/jet4-numrows-abort.mdb") << qint64(-1);
}

void TestJetBookWindow::damagedJetBookIsNamedAtStartUp()
{
    QFETCH(QString, source);
    QFETCH(qint64, keep);
    QTemporaryDir programDir;
    const QString book = programDir.filePath(QStringLiteral("orvane.mdb"));
    QFile in(jetFixture(source));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QFile out(book);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(keep < 0 ? in.readAll() : in.read(keep));
    out.close();
    const QByteArray before = sha256(book);

    TestServices t;
    TessalyApp app(t.services, programDir.path());
    QCOMPARE(app.start(), TessalyApp::StartResult::BookUnreadable);
    QCOMPARE(t.dialogs.messages.size(), 1);
    const RecordedMessage& m = t.dialogs.messages.first();
    QVERIFY2(
        m.text.contains(book) && m.text.contains(QLatin1String("is damaged")), qPrintable(m.text));
    QCOMPARE(m.icon, MessageIcon::Critical);
    QVERIFY(!app.mainWindow());
    app.shutDown();
    QCOMPARE(sha256(book), before);
}

void TestJetBookWindow::fileSizeLimitIsAMessage_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<qint64>("limitKiB");
    QTest::addColumn<QString>("shown"); // the caption, or the message, it reports
    QTest::newRow("sound book, 100000 KiB") << QStringLiteral("orvane-sample.mdb") << qint64(100000)
                                            << QStringLiteral("Tessaly - Section: i  p");
    QTest::newRow("damaged book, 100000 KiB")
        << QStringLiteral("damaged/jet4-libmdb-segv.mdb") << qint64(100000)
        << QStringLiteral("message: %1 is damaged: ");
    QTest::newRow("text past the limit, 1000 KiB")
        << QStringLiteral("kjv-book.mdb") << qint64(1000)
        << QStringLiteral("message: %1 could not be read: the limit on file size (1000 KiB) is "
                          "below the ");
}

// The program itself, started under a limit on file size (ulimit -f), as a reader would start it.
void TestJetBookWindow::fileSizeLimitIsAMessage()
{
    QFETCH(QString, source);
    QFETCH(qint64, limitKiB);
    QFETCH(QString, shown);
    QTemporaryDir home;
    const QDir h(home.path());
    QVERIFY(h.mkpath(QStringLiteral("cwd")) && h.mkpath(QStringLiteral(".local/share/orvane")));
    const QString book = h.filePath(QStringLiteral(".local/share/orvane/orvane.mdb"));
    QVERIFY(QFile::copy(jetFixture(source), book));
    const QString ready = h.filePath(QStringLiteral("ready"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), h.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), h.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TESSALY_READY_FILE"), ready);
    // A bus where nothing listens (see the smoke test).
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=") + h.filePath(QStringLiteral("no-bus")));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(h.filePath(QStringLiteral("cwd")));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setChildProcessModifier([limitKiB] {
        const rlim_t bytes = rlim_t(limitKiB) * 1024;
        const struct rlimit r {
            bytes, bytes
        };
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    program.start(QStringLiteral(TESSALY_BUILD_DIR "/tessaly"));
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });

    QTRY_VERIFY_WITH_TIMEOUT(
        !readAll(ready).isEmpty() || program.state() == QProcess::NotRunning, 60000);
    QVERIFY2(program.state() == QProcess::Running,
        qPrintable(QStringLiteral("ended (%1) before it showed anything")
                       .arg(program.exitStatus() == QProcess::CrashExit
                               ? QStringLiteral("by a signal")
                               : QString::number(program.exitCode()))));
    const QString said = readAll(ready);
    const QString expected = shown.contains(QLatin1String("%1")) ? shown.arg(book) : shown;
    QVERIFY2(said.startsWith(expected), qPrintable(said));

    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), said.startsWith(QLatin1String("message: ")) ? 1 : 0);
}

QTEST_MAIN(TestJetBookWindow)
#include "test_jetbook.moc"
