// What the program writes, on a file system that is full or read-only: the old file stays byte
// for byte and the reader is told the system's reason. The test runs in a mount namespace of
// its own, where it mounts small tmpfs disks.
#include "app/dispatch.h"
#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "feast/feastcalendar.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "notestore/studystore.h"
#include "platform/qtservices.h"
#include "support/filebytes.h"
#include "support/mainwindowharness.h"
#include "support/privatemount.h"
#include "support/scratchcurrentdir.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

QString g_noNamespace; // why the namespace could not be entered, if it could not

const QByteArray kOld = "the file as it was before\r\nsecond line\r\n";
const QString kFull = u"No space left on device"_s;
const QString kReadOnly = u"Read-only file system"_s;

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

enum class Obstacle { FullDisk, ReadOnlyFolder, ReadOnlyFile };

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestFullDisk : public QObject {
    Q_OBJECT

private:
    std::optional<ScratchCurrentDir> m_cwd;

    // A disk holding old.txt with kOld, made full; every test skips (or fails in CI) without one.
    static std::unique_ptr<SmallDisk> fullDiskWithOldFile()
    {
        auto disk = std::make_unique<SmallDisk>(64);
        if (!disk->error().isEmpty())
            return nullptr;
        writeFile(disk->filePath(u"old.txt"_s), kOld);
        if (!disk->fill().isEmpty())
            return nullptr;
        return disk;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (g_noNamespace.isEmpty())
            return;
        const QString why = u"no private mount namespace ("_s + g_noNamespace + u")"_s;
        if (mustNotSkip())
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }

    void init() { m_cwd.emplace(); }

    // A highlight that the full disk cannot take is refused with the reason, in the book file
    // and in the note store alike; those kept before stay, and the book is as it was.
    void highlightsOnAFullDiskAreRefusedAndTheOldOnesKept_data()
    {
        QTest::addColumn<bool>("inBook");
        QTest::newRow("book file") << true;
        QTest::newRow("note store") << false;
    }
    void highlightsOnAFullDiskAreRefusedAndTheOldOnesKept()
    {
        QFETCH(bool, inBook);
        SmallDisk disk(1024);
        QCOMPARE(disk.error(), QString());
        FixtureBook fixture;
        const QString book = disk.filePath(u"orvane.mdb"_s);
        QVERIFY(QFile::copy(fixture.writeSampleLike(30), book));
        const StudyStore::Place place = inBook
            ? StudyStore::Place { book, {} }
            : StudyStore::Place { disk.filePath(u"notes.sqlite"_s), u"the-book"_s };
        Highlight h;
        h.spans.push_back({ 3, 0, 7, u"Section"_s });
        QVERIFY(StudyStore(place).add(h).stored);
        const QByteArray before = readAll(place.path);
        QCOMPARE(disk.fill(), QString());

        StudyStore store(place);
        h.comment = QString(20000, u'x'); // more than any page left free
        const StudyWrite refused = store.add(h);
        QCOMPARE(refused.outcome, StudyWrite::Outcome::Failed);
        QVERIFY2(refused.reason.contains(shownPath(place.path)), qPrintable(refused.reason));
        QVERIFY2(refused.reason.contains(u"full"_s), qPrintable(refused.reason));
        QCOMPARE(readAll(place.path), before);
        QCOMPARE(StudyStore(place).load().highlights.size(), std::size_t(1));
    }

    void cleanup()
    {
        m_cwd.reset();
        setFeastTodayForTesting(QDate());
    }

    void exportOverAnOldFileOnAFullDisk()
    {
        const auto disk = fullDiskWithOldFile();
        QVERIFY(disk);
        MainWindowHarness h;
        h.openSampleLike(30);
        connectAll(*h.main, h.state, h.ts.services);
        h.main->show();
        const QString out = disk->filePath(u"old.txt"_s);
        h.ts.dialogs.fileNames.push_back(out);
        h.ts.dialogs.answers.push_back(MessageAnswer::Yes);

        part<QAction>(*h.main, QStringLiteral("mnuFile_2"))->trigger();

        QCOMPARE(h.ts.dialogs.messageTexts(),
            QStringList({ u"File Exists. Overwrite it?"_s,
                u"The page could not be saved to "_s + out + u": "_s + kFull
                    + u". Any earlier file there is unchanged."_s }));
        QCOMPARE(h.ts.dialogs.messages[1].icon, MessageIcon::Exclamation);
        QCOMPARE(readAll(out), kOld);
        QCOMPARE(entries(disk->path()), QStringList({ u"filler"_s, u"old.txt"_s }));
    }

    void feastSaveOverAnOldFileOnAFullDisk()
    {
        const auto disk = fullDiskWithOldFile();
        QVERIFY(disk);
        setFeastTodayForTesting(QDate(2026, 4, 29));
        MainWindowHarness h;
        fillFeastTable(h.state);
        std::vector<FixtureRow> rows = rowsOnPages({ 1, 1, 2, 2, 3 });
        rows[0].roman = u"Tessaly"_s;
        rows[2].body = u"A verse on unity."_s;
        h.open(rows, { u"Tessaly"_s });
        connectAll(*h.main, h.state, h.ts.services);
        h.main->show();
        part<QAction>(*h.main, QStringLiteral("mnuTools_6"))->trigger();
        auto* w = h.main->findChild<FrmFeast*>(u"frmFeast"_s);
        QVERIFY(w);
        w->communityNameBox->setText(u"The LSA of Lund"_s);
        QTest::mouseClick(w->nextButtons[0], Qt::LeftButton);
        QTest::mouseClick(w->nextButtons[1], Qt::LeftButton);
        QTest::mouseClick(w->nextButtons[2], Qt::LeftButton);
        w->themeBox->setText(u"unity"_s);
        QTest::mouseClick(w->nextButtons[3], Qt::LeftButton);
        FrmFeastSelect* s = w->selectionWindow();
        QVERIFY(s && s->feastList->count() > 0);
        s->feastList->item(0)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        QCOMPARE(h.state.feastWritings.size(), 2);

        const QString out = disk->filePath(u"old.txt"_s);
        h.ts.dialogs.clear();
        h.ts.dialogs.fileNames.push_back(out);
        h.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);

        QCOMPARE(h.ts.dialogs.messageTexts(),
            QStringList({ u"File Exists. Overwrite it?"_s,
                u"The writings could not be saved to "_s + out + u": "_s + kFull
                    + u". Any earlier file there is unchanged."_s }));
        QCOMPARE(readAll(out), kOld);
        QCOMPARE(entries(disk->path()), QStringList({ u"filler"_s, u"old.txt"_s }));
    }

    // The settings of a session cannot be kept: the old file stays, and the reader is told in a
    // message box on a normal exit, on stderr when a signal ends the program.
    void settingsThatCannotBeSavedAreTold_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<bool>("bySignal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk, close box") << Obstacle::FullDisk << false << kFull;
        QTest::newRow("full disk, SIGTERM") << Obstacle::FullDisk << true << kFull;
        QTest::newRow("read-only folder, close box")
            << Obstacle::ReadOnlyFolder << false << kReadOnly;
        QTest::newRow("read-only file, close box") << Obstacle::ReadOnlyFile << false << kReadOnly;
        QTest::newRow("read-only file, SIGTERM") << Obstacle::ReadOnlyFile << true << kReadOnly;
    }
    void settingsThatCannotBeSavedAreTold()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(bool, bySignal);
        QFETCH(QString, reason);
        SmallDisk disk(64);
        QCOMPARE(disk.error(), QString());
        QVERIFY(QDir(disk.path()).mkdir(u"orvane"_s));
        const QString ini = disk.filePath(u"orvane/orvane.ini"_s);
        const QByteArray before("[Settings]\nFontName=Arial\nFontSize=20\nBookMarkText0=kept\n");
        writeFile(ini, before);
        if (obstacle == Obstacle::FullDisk)
            QCOMPARE(disk.fill(), QString());
        if (obstacle == Obstacle::ReadOnlyFolder)
            QCOMPARE(bindReadOnly(disk.filePath(u"orvane"_s)), QString());
        if (obstacle == Obstacle::ReadOnlyFile)
            QCOMPARE(bindReadOnly(ini), QString());

        FixtureBook book;
        book.writeSampleLike(30);
        TestServices t;
        IniSettingsStore store(ini);
        Services services { t.dialogs, t.clipboard, t.printer, store };
        TessalyApp app(services, book.dir());
        SignalWatcher watcher;
        QVERIFY(watcher.isInstalled());
        connect(&watcher, &SignalWatcher::terminationRequested, &app,
            [&app](int) { app.requestClose(); });
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QCOMPARE(app.state().currentSettings.fontSize, 20);
        app.state().currentSettings.fontSize = 9;

        const QString told = u"Your settings could not be saved: "_s + ini + u": "_s + reason
            + u".\n\nThe settings file is left as it was, so the next start has the settings it "
              "had before this session."_s;
        if (bySignal) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(u"Tessaly: "_s + told));
            ::raise(SIGTERM);
            QTRY_VERIFY(app.hasShutDown());
            QVERIFY(t.dialogs.messages.isEmpty());
        } else {
            app.mainWindow()->close();
            QVERIFY(app.hasShutDown());
            QCOMPARE(t.dialogs.messageTexts(), QStringList { told });
            QCOMPARE(t.dialogs.messages[0].icon, MessageIcon::Exclamation);
        }
        QVERIFY(!app.settingsSaved());
        QCOMPARE(readAll(ini), before);
        QCOMPARE(entries(disk.filePath(u"orvane"_s)), QStringList { u"orvane.ini"_s });
    }

    // The program itself, ended by SIGTERM with its settings folder on a full disk.
    void programEndedBySignalTellsOnStderr()
    {
        const QString program = QStringLiteral(TESSALY_BUILD_DIR "/tessaly");
        QVERIFY2(QFileInfo(program).isExecutable(), "the tessaly program is not built");
        SmallDisk disk(64);
        QCOMPARE(disk.error(), QString());
        QVERIFY(QDir(disk.path()).mkdir(u"orvane"_s));
        const QString ini = disk.filePath(u"orvane/orvane.ini"_s);
        const QByteArray before("[Settings]\nFontName=Arial\n");
        writeFile(ini, before);
        QCOMPARE(disk.fill(), QString());

        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(h.mkpath(u".local/share/orvane"_s) && h.mkpath(u"cwd"_s));
        FixtureBook book;
        QVERIFY(
            QFile::copy(book.writeSampleLike(30), h.filePath(u".local/share/orvane/orvane.mdb"_s)));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, h.path());
        env.insert(u"XDG_CONFIG_HOME"_s, disk.path());
        env.insert(u"XDG_DATA_HOME"_s, h.filePath(u".local/share"_s));
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"TESSALY_READY_FILE"_s, h.filePath(u"ready"_s));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(h.filePath(u"cwd"_s));
        p.start(program, {});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(h.filePath(u"ready"_s)) || p.state() == QProcess::NotRunning, 60000);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(
            err.contains(u"Tessaly: Your settings could not be saved: "_s + ini + u": "_s + kFull),
            qPrintable(err));
        QCOMPARE(readAll(ini), before);
        QVERIFY(!QString::fromUtf8(readAll(h.filePath(u"ready"_s))).startsWith(u"message: "_s));
    }

    // Junk in the old file is no failure: it is rewritten with the settings, and nothing is told.
    void junkInTheSettingsFileIsNoFailure()
    {
        SmallDisk disk(256);
        QCOMPARE(disk.error(), QString());
        const QString ini = disk.filePath(u"orvane.ini"_s);
        writeFile(
            ini, QByteArrayLiteral("\x00\xff junk\n[Settings\n[Settings]\nFontSize=twelve\n"));
        FixtureBook book;
        book.writeSampleLike(30);
        TestServices t;
        IniSettingsStore store(ini);
        Services services { t.dialogs, t.clipboard, t.printer, store };
        TessalyApp app(services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QCOMPARE(app.state().currentSettings.fontSize, 12);
        app.mainWindow()->close();
        QVERIFY(app.hasShutDown());
        QVERIFY(app.settingsSaved());
        QVERIFY(t.dialogs.messages.isEmpty());
        QCOMPARE(IniSettingsStore(ini).read(u"orvane"_s, u"Settings"_s, u"fontsize"_s, QString()),
            u"12"_s);
    }

    // A note neither the book nor the note store can take: the exit tells the reason and asks
    // what becomes of the note, which the reader saves to a file of their own.
    void noteThatCannotBeStoredIsToldWithTheReason_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << Obstacle::FullDisk << u"database or disk is full"_s;
        QTest::newRow("read-only disk") << Obstacle::ReadOnlyFolder << kReadOnly;
    }
    void noteThatCannotBeStoredIsToldWithTheReason()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, reason);
        SmallDisk disk(1024);
        QCOMPARE(disk.error(), QString());
        FixtureBook fixture;
        const QString book = disk.filePath(u"orvane.mdb"_s);
        QVERIFY(QFile::copy(fixture.writeSampleLike(30), book));
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(disk.filePath(u"data"_s)));
        if (obstacle == Obstacle::ReadOnlyFolder)
            QCOMPARE(bindReadOnly(disk.path()), QString());
        const QByteArray bookBefore = readAll(book);
        QTemporaryDir elsewhere;
        const QString saved = elsewhere.filePath(u"note.txt"_s);
        {
            TestServices t;
            TessalyApp app(t.services, disk.path());
            QCOMPARE(app.start(), TessalyApp::StartResult::Running);
            if (obstacle == Obstacle::FullDisk)
                QCOMPARE(disk.fill(), QString());
            part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote"))->setFocus();
            QTest::keyClicks(part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote")),
                u"a note with nowhere to go"_s);
            t.dialogs.answers.push_back(MessageAnswer::SaveToFile);
            t.dialogs.fileNames.push_back(saved);
            app.mainWindow()->close();
            QVERIFY(app.hasShutDown());
            QCOMPARE(t.dialogs.messages.size(), 1);
            const QString text = t.dialogs.messages[0].text;
            QVERIFY2(text.startsWith(u"Your note on section 1 was not saved."_s), qPrintable(text));
            QVERIFY2(text.contains(reason), qPrintable(text));
            QCOMPARE(t.dialogs.messages[0].buttons, MessageButtons::TryAgainSaveDiscard);
        }
        qputenv("XDG_DATA_HOME", oldData);
        QCOMPARE(readAll(book), bookBefore);
        QCOMPARE(readAll(saved), QByteArray("a note with nowhere to go"));
    }
};

int main(int argc, char** argv)
{
    // Before Qt starts any thread: a user namespace takes a process with one.
    g_noNamespace = enterPrivateMountNamespace();
    QApplication app(argc, argv);
    TestFullDisk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_fulldisk.moc"
