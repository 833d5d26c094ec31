// The built program, launched as a reader would (headless), stopped by a signal.
#include "notestore/notestore.h"
#include "support/fixturebook.h"
#include "support/prerequisite.h"
#include "support/settingskeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(TESSALY_BUILD_DIR "/tessaly");
const QString kSampleBook = QStringLiteral(TESSALY_BUILD_DIR "/orvane.mdb");

// Starts program as a reader would, headless (or on an X display of the test's own): home is its
// HOME with the settings and data folders, home/cwd its current folder, and home/ready gets the
// caption (or the message) once it is shown.
bool startReader(QProcess& p, const QString& program, const QDir& home,
    const QString& display = QString(), const QStringList& args = {},
    const QString& dataHome = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    env.insert(
        u"XDG_DATA_HOME"_s, dataHome.isEmpty() ? home.filePath(u".local/share"_s) : dataHome);
    env.insert(u"QT_QPA_PLATFORM"_s, display.isEmpty() ? u"offscreen"_s : u"xcb"_s);
    if (!display.isEmpty())
        env.insert(u"DISPLAY"_s, display);
    env.insert(u"TESSALY_READY_FILE"_s, home.filePath(u"ready"_s));
    // A bus where nothing listens, as the desktop suite names one: else libdbus launches a bus,
    // forking from Qt's D-Bus thread while the program's threads read the book, and under
    // AddressSanitizer that child can wait for ever on a lock another thread held at the fork.
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + home.filePath(u"no-bus"_s));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.filePath(u"cwd"_s));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    return p.waitForStarted();
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home with a book like the sample in the reader's data folder, and a current folder.
bool prepareHome(const QDir& h, FixtureBook& fixture)
{
    return h.mkpath(u"cwd"_s) && h.mkpath(u".local/share/orvane"_s)
        && QFile::copy(fixture.writeSampleLike(), h.filePath(u".local/share/orvane/orvane.mdb"_s));
}

// A home for prepareHome, with the file the program reports to.
struct ReaderHome {
    QTemporaryDir home;
    QDir dir { home.path() };
    FixtureBook fixture;
    QString ready = dir.filePath(u"ready"_s);
    bool prepared = home.isValid() && prepareHome(dir, fixture);
};

// Waits until the program has shown its first page (the caption in the ready file).
bool shownFirstPage(QProcess& p, const QString& ready)
{
    const bool answered = QTest::qWaitFor(
        [&] { return !readAll(ready).isEmpty() || p.state() == QProcess::NotRunning; }, 60000);
    return answered && p.state() == QProcess::Running
        && readAll(ready).startsWith(u"Tessaly - Section:"_s);
}

bool endedBy(QProcess& p, int signalNumber)
{
    ::kill(static_cast<pid_t>(p.processId()), signalNumber);
    return p.waitForFinished(60000);
}

// An X server of its own for real input events; stopped with the object.
struct OwnXServer {
    QProcess server;
    QString display;

    bool start()
    {
        server.start(u"Xvfb"_s,
            { u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s, u"-nolisten"_s,
                u"tcp"_s });
        if (!server.waitForStarted())
            return false;
        const bool told = QTest::qWaitFor(
            [&] { return server.canReadLine() || server.state() != QProcess::Running; }, 20000);
        if (!told || server.state() != QProcess::Running)
            return false;
        display = u":"_s + QString::fromLatin1(server.readLine().trimmed());
        return display.size() > 1;
    }

    ~OwnXServer()
    {
        server.terminate();
        server.waitForFinished(10000);
    }

    int xdotool(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DISPLAY"_s, display);
        p.setProcessEnvironment(env);
        p.start(u"xdotool"_s, args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode()
                                                                                  : -1;
    }
};

} // namespace

class TestSmoke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo(kProgram).isExecutable())
            QFAIL("the tessaly program is not built; build the tessaly target first");
    }

    void launchShowFirstPageStopBySignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void launchShowFirstPageStopBySignal()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QDir h(home.path());
        QVERIFY(h.mkpath(u"cwd"_s));

        // The sample book beside the program when the build made one, else a book like it in
        // the reader's own data folder (the first place looked in).
        FixtureBook fixture;
        const bool sample = QFileInfo::exists(kSampleBook);
        if (!sample) {
            QVERIFY(h.mkpath(u".local/share/orvane"_s));
            QVERIFY(QFile::copy(
                fixture.writeSampleLike(), h.filePath(u".local/share/orvane/orvane.mdb"_s)));
        }

        const QString ready = h.filePath(u"ready"_s);
        QProcess program;
        QVERIFY2(startReader(program, kProgram, h), qPrintable(program.errorString()));

        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(ready) || program.state() == QProcess::NotRunning, 60000);
        QCOMPARE(program.state(), QProcess::Running);
        QFile readyFile(ready);
        QVERIFY(readyFile.open(QIODevice::ReadOnly));
        const QString caption = QString::fromUtf8(readyFile.readAll());
        QVERIFY2(caption.startsWith(u"Tessaly - Section: Tessaly  p"_s), qPrintable(caption));
        if (sample)
            QCOMPARE(caption, u"Tessaly - Section: Tessaly  p.1"_s);

        ::kill(static_cast<pid_t>(program.processId()), signalNumber);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QString ini = h.filePath(u".config/orvane/orvane.ini"_s);
        QVERIFY2(QFileInfo::exists(ini), qPrintable(ini));
        QSettings stored(ini, QSettings::IniFormat);
        stored.beginGroup(u"Settings"_s);
        QStringList written = stored.childKeys();
        for (QString& k : written)
            k = k.toLower();
        for (const QString& key : everySettingsKey())
            QVERIFY2(written.contains(key.toLower()), qPrintable(key));
        QCOMPARE(stored.value(u"NoteHeight"_s).toString(), u"700"_s);
    }

    // Held up where the orderly way cannot run, a program still ends soon after a signal, and
    // at once on a second one, saying why.
    void heldUpProgramEndsOnASignal_data()
    {
        QTest::addColumn<int>("sent");
        QTest::newRow("one signal: after the grace") << 1;
        QTest::newRow("a second signal: at once") << 2;
    }

    void heldUpProgramEndsOnASignal()
    {
        QFETCH(int, sent);
        QProcess p;
        p.start(QStringLiteral(TESSALY_SIGNAL_STALL), QStringList());
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine() || p.state() != QProcess::Running, 60000);
        QCOMPARE(p.readLine().trimmed(), QByteArray("ready"));
        for (int i = 0; i < sent; ++i)
            ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
        QVERIFY(p.readAllStandardError().contains("did not answer in time"));
    }

    // A named pipe in the book's place is no book: the start says so instead of waiting for a
    // writer that never comes.
    void namedPipeInTheBooksPlaceIsRefused()
    {
        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(h.mkpath(u"cwd"_s) && h.mkpath(u".local/share/orvane"_s));
        const QString pipe = h.filePath(u".local/share/orvane/orvane.mdb"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString ready = h.filePath(u"ready"_s);
        QProcess p;
        QVERIFY2(startReader(p, kProgram, h), qPrintable(p.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(
            !readAll(ready).isEmpty() || p.state() != QProcess::Running, 60000);
        const QString said = readAll(ready);
        QVERIFY2(said.startsWith(u"message: "_s) && said.contains(u"not a book file"_s),
            qPrintable(said));
        QVERIFY(endedBy(p, SIGTERM));
        QCOMPARE(p.exitCode(), 1);
    }

    void missingBookMessageEndsOnASignalToo()
    {
        // A copy of the program in a folder of its own has no book beside it.
        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(h.mkpath(u"bin"_s) && h.mkpath(u"cwd"_s));
        const QString program = h.filePath(u"bin/tessaly"_s);
        QVERIFY(QFile::copy(kProgram, program));

        const QString ready = h.filePath(u"ready"_s);
        QProcess p;
        QVERIFY2(startReader(p, program, h), qPrintable(p.errorString()));

        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(ready) || p.state() == QProcess::NotRunning, 60000);
        QFile readyFile(ready);
        QVERIFY(readyFile.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(readyFile.readAll())
                    .startsWith(u"message: Unable to find: orvane.mdb"_s));
        QCOMPARE(p.state(), QProcess::Running); // the message waits for the reader

        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(!QFileInfo::exists(h.filePath(u".config/orvane/orvane.ini"_s)));
    }

    // One copy per book: a second start brings the running window to the front and ends.
    // Its socket is in the session's runtime folder, or without one in the temporary folder; a
    // clean end leaves neither the socket nor the lock file behind.
    void secondStartBringsTheRunningCopyToTheFront_data()
    {
        QTest::addColumn<QString>("socketFolder");
        QTest::newRow("runtime folder") << u"runtime"_s;
        QTest::newRow("temporary folder as given") << u"temporary"_s;
        // Deeper than a socket's path has room for.
        QTest::newRow("long temporary folder") << u"long"_s;
    }
    void secondStartBringsTheRunningCopyToTheFront()
    {
        QFETCH(QString, socketFolder);
        ReaderHome r;
        QVERIFY(r.prepared);
        const QDir& h = r.dir;
        const QString& ready = r.ready;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto restoreTemp = qScopeGuard([&] {
            qputenv("TMPDIR", oldTemp);
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
        });
        QString sockets = h.filePath(u"tmp"_s);
        if (socketFolder == u"runtime"_s)
            sockets = h.filePath(u"run"_s);
        else if (socketFolder == u"long"_s)
            sockets = h.filePath(QString(120, u't'));
        QVERIFY(QDir().mkpath(sockets));
        QVERIFY(QFile::setPermissions(
            sockets, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        if (socketFolder == u"runtime"_s) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sockets));
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("TMPDIR", QFile::encodeName(sockets));
        }
        const QDir locks(h.filePath(u".local/share/orvane/running"_s));
        const auto socketsThere
            = [&] { return QDir(sockets).entryList(QDir::System | QDir::NoDotAndDotDot); };

        QProcess first;
        QVERIFY2(startReader(first, kProgram, h), qPrintable(first.errorString()));
        QVERIFY2(shownFirstPage(first, ready), qPrintable(readAll(ready)));
        QVERIFY(QFile::remove(ready));

        QProcess second;
        QVERIFY2(startReader(second, kProgram, h), qPrintable(second.errorString()));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            readAll(ready).startsWith(u"in front: Tessaly - Section:"_s), 60000);
        QCOMPARE(first.state(), QProcess::Running);
        if (socketFolder != u"long"_s)
            QCOMPARE(socketsThere().size(), 1);
        QCOMPARE(locks.entryList(QDir::Files).size(), 1);

        QVERIFY(endedBy(first, SIGTERM));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(socketsThere(), QStringList());
        QCOMPARE(locks.entryList(QDir::Files), QStringList());
    }

    // The book is looked for where XDG_DATA_HOME, then XDG_DATA_DIRS, say: a file at the usual
    // place (here one that is no book) is not the reader's then.
    void findsTheBookInTheDataFoldersTheDesktopNames_data()
    {
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("dataDirs");
        QTest::addColumn<QString>("book");
        QTest::newRow("data home") << u"mine"_s << u"none"_s << u"mine"_s;
        QTest::newRow("second of the data folders") << u"mine"_s << u"none:system"_s << u"system"_s;
    }
    void findsTheBookInTheDataFoldersTheDesktopNames()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, dataDirs);
        QFETCH(QString, book);
        ReaderHome r;
        QVERIFY(r.prepared);
        const QDir& h = r.dir;
        QVERIFY(h.mkpath(book + u"/orvane"_s) && h.mkpath(dataHome));
        QVERIFY(QFile::rename(h.filePath(u".local/share/orvane/orvane.mdb"_s),
            h.filePath(book + u"/orvane/orvane.mdb"_s)));
        QFile notABook(h.filePath(u".local/share/orvane/orvane.mdb"_s));
        QVERIFY(notABook.open(QIODevice::WriteOnly) && notABook.write("not a book") > 0);
        notABook.close();
        QStringList dirs;
        for (const QString& d : dataDirs.split(u':'))
            dirs << h.filePath(d);
        const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", oldDirs); });
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dirs.join(u':')));

        QProcess reader;
        QVERIFY2(startReader(reader, kProgram, h, {}, {}, h.filePath(dataHome)),
            qPrintable(reader.errorString()));
        QVERIFY2(shownFirstPage(reader, r.ready), qPrintable(readAll(r.ready)));
        QVERIFY(endedBy(reader, SIGTERM));
        QCOMPARE(reader.exitCode(), 0);
        // The lock was taken in the same data folder as the book, not at the usual place.
        QVERIFY(QFileInfo::exists(h.filePath(dataHome + u"/orvane/running"_s)));
        QVERIFY(!QFileInfo::exists(h.filePath(u".local/share/orvane/running"_s)));
    }

    // A copy killed outright leaves its lock behind; the next start takes it over.
    void lockOfAKilledCopyDoesNotStopTheNextStart()
    {
        ReaderHome r;
        QVERIFY(r.prepared);
        const QDir& h = r.dir;
        const QString& ready = r.ready;

        QProcess killed;
        QVERIFY2(startReader(killed, kProgram, h), qPrintable(killed.errorString()));
        QVERIFY2(shownFirstPage(killed, ready), qPrintable(readAll(ready)));
        QVERIFY(endedBy(killed, SIGKILL));
        QVERIFY(!QDir(h.filePath(u".local/share/orvane/running"_s)).isEmpty());
        QVERIFY(QFile::remove(ready));

        QProcess next;
        QVERIFY2(startReader(next, kProgram, h), qPrintable(next.errorString()));
        QVERIFY2(shownFirstPage(next, ready), qPrintable(readAll(ready)));
        QVERIFY(endedBy(next, SIGTERM));
        QCOMPARE(next.exitCode(), 0);
    }

    // The note being typed when the program is killed outright is offered at the next start.
    void draftOfAKilledCopyIsOfferedAtTheNextStart()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty()
            || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            SKIP_OR_FAIL_IN_CI(
                "Xvfb and xdotool are needed to type into the program (scripts/install-deps).");
        OwnXServer x;
        QVERIFY2(x.start(), "Xvfb did not start");

        ReaderHome r;
        QVERIFY(r.prepared);
        const QDir& h = r.dir;
        const QString& ready = r.ready;
        const QString book = h.filePath(u".local/share/orvane/orvane.mdb"_s);
        NoteStore store(h.filePath(u".local/share/orvane/notes.sqlite"_s));
        const QString key = NoteStore::bookKey(book);

        QProcess killed;
        QVERIFY2(startReader(killed, kProgram, h, x.display), qPrintable(killed.errorString()));
        QVERIFY2(shownFirstPage(killed, ready), qPrintable(readAll(ready)));

        // The note pane lies across the window above the search and navigation boxes; the
        // window is at the top left of the screen, the program's own placing.
        QCOMPARE(
            x.xdotool({ u"mousemove"_s, u"--sync"_s, u"300"_s, u"620"_s, u"click"_s, u"1"_s }), 0);
        QCOMPARE(x.xdotool({ u"type"_s, u"--delay"_s, u"20"_s, u"typed before the crash"_s }), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            store.draft(key) && store.draft(key)->note.endsWith(u"typed before the crash"_s),
            30000);
        QVERIFY(endedBy(killed, SIGKILL));
        QCOMPARE(FixtureBook::noteInFile(book, 1), std::optional<QString>());
        QVERIFY(QFile::remove(ready));

        QProcess next;
        QVERIFY2(startReader(next, kProgram, h), qPrintable(next.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(
            !readAll(ready).isEmpty() || next.state() != QProcess::Running, 60000);
        const QString offer = readAll(ready);
        QVERIFY2(offer.startsWith(u"message: When Tessaly last ended, the note you were typing on "
                                  "section 1 had not been saved:"_s),
            qPrintable(offer));
        QVERIFY2(offer.contains(u"typed before the crash"_s), qPrintable(offer));
        // Ended before it was answered: the draft waits for the start after.
        QVERIFY(endedBy(next, SIGTERM));
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(store.draft(key));
    }

    void installedLayoutFindsItsBookAndIgnoresUnknownArguments()
    {
        // prefix/bin/tessaly and prefix/share/orvane/orvane.mdb, as an install to any prefix
        // lays them out; an argument it does not know leaves the window to open as always.
        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(
            h.mkpath(u"prefix/bin"_s) && h.mkpath(u"prefix/share/orvane"_s) && h.mkpath(u"cwd"_s));
        const QString program = h.filePath(u"prefix/bin/tessaly"_s);
        QVERIFY(QFile::copy(kProgram, program));
        FixtureBook fixture;
        QVERIFY(QFile::copy(
            fixture.writeSampleLike(), h.filePath(u"prefix/share/orvane/orvane.mdb"_s)));

        const QString ready = h.filePath(u"ready"_s);
        QProcess p;
        QVERIFY2(startReader(p, program, h, QString(), { u"--no-such-option"_s, u"book.mdb"_s }),
            qPrintable(p.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(ready) || p.state() == QProcess::NotRunning, 60000);
        QFile readyFile(ready);
        QVERIFY(readyFile.open(QIODevice::ReadOnly));
        const QString caption = QString::fromUtf8(readyFile.readAll());
        QVERIFY2(caption.startsWith(u"Tessaly - Section: Tessaly  p"_s), qPrintable(caption));

        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_MAIN(TestSmoke)
#include "test_smoke.moc"
