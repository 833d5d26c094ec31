// The note typed last, when the program ends while the book file cannot be written.
#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "book/notestore.h"
#include "support/bookobstacle.h"
#include "support/fixturebook.h"
#include "support/scratchcurrentdir.h"
#include "support/testservices.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QtTest>

#include <csignal>
#include <optional>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

class TestShutDownNotes : public QObject {
    Q_OBJECT

private:
    std::optional<ScratchCurrentDir> m_cwd;

private Q_SLOTS:
    void init() { m_cwd.emplace(); }
    void cleanup() { m_cwd.reset(); }

    void lockedBookKeepsTheLastNoteAside_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("SIGTERM") << true;
        QTest::newRow("close box") << false;
    }

    // The ending commits the pane into the note store; the next start writes it into the file.
    void lockedBookKeepsTheLastNoteAside()
    {
        QFETCH(bool, bySignal);
        FixtureBook book;
        const QString path = book.writeSampleLike(40);
        const QString key = NoteStore::bookKey(path);
        {
            TestServices t;
            TessalyApp app(t.services, book.dir());
            SignalWatcher watcher;
            QVERIFY(watcher.isInstalled());
            connect(&watcher, &SignalWatcher::terminationRequested, &app,
                [&app](int) { app.requestClose(); });
            QCOMPARE(app.start(), TessalyApp::StartResult::Running);
            QCOMPARE(app.databasePath(), path);
            BookObstacle lock(BookObstacle::Kind::Lock, path);
            QVERIFY(lock.raise());
            app.mainWindow()->txtNote->setFocus();
            QTest::keyClicks(app.mainWindow()->txtNote, u"typed as the program ends"_s);

            if (bySignal) {
                ::raise(SIGTERM);
                QTRY_VERIFY(app.hasShutDown());
                // Nobody may be there to answer a message box: the note is safe, so none holds
                // the ending up.
                QVERIFY(t.dialogs.messages.isEmpty());
            } else {
                app.mainWindow()->close();
                QVERIFY(app.hasShutDown());
                QCOMPARE(t.dialogs.messages.size(), 1);
                QVERIFY2(t.dialogs.messages[0].text.startsWith(
                             u"Your note on section 1 could not be written into the book file"_s),
                    qPrintable(t.dialogs.messages[0].text));
            }
            QVERIFY(!app.mainWindow()->isVisible());
            QVERIFY(app.settingsSaved());
            QCOMPARE(NoteStore().notes(key).value(1), u"typed as the program ends"_s);
        }
        QCOMPARE(FixtureBook::noteInFile(path, 1), std::optional<QString>());

        TestServices t;
        TessalyApp again(t.services, book.dir());
        QCOMPARE(again.start(), TessalyApp::StartResult::Running);
        QCOMPARE(again.mainWindow()->txtNote->text(), u"typed as the program ends"_s);
        QCOMPARE(FixtureBook::noteInFile(path, 1),
            std::optional<QString>(u"typed as the program ends"_s));
        QVERIFY(NoteStore().notes(key).isEmpty());
        QVERIFY(t.dialogs.messages.isEmpty());
        again.mainWindow()->close();
        QVERIFY(again.hasShutDown());
    }
};

QTEST_MAIN(TestShutDownNotes)
#include "test_shutdownnotes.moc"
