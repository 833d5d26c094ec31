// The note typed last, when the program ends while the book file cannot be written.
#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "notestore/notestore.h"
#include "support/bookobstacle.h"
#include "support/fixturebook.h"
#include "support/scratchcurrentdir.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QAbstractButton>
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
            part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote"))->setFocus();
            QTest::keyClicks(part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote")),
                u"typed as the program ends"_s);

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
        QCOMPARE(part<TextBox>(*again.mainWindow(), QStringLiteral("txtNote"))->text(),
            u"typed as the program ends"_s);
        QCOMPARE(FixtureBook::noteInFile(path, 1),
            std::optional<QString>(u"typed as the program ends"_s));
        QVERIFY(NoteStore().notes(key).isEmpty());
        QVERIFY(t.dialogs.messages.isEmpty());
        again.mainWindow()->close();
        QVERIFY(again.hasShutDown());
    }

    // The note being typed has a draft shortly after the last keystroke, none on the keystroke
    // itself, and none once the note is written, by leaving the section or by a clean exit.
    void draftFollowsTheTypingAndGoesWithTheNote_data()
    {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("section left") << false;
        QTest::newRow("clean exit") << true;
    }

    void draftFollowsTheTypingAndGoesWithTheNote()
    {
        QFETCH(bool, byExit);
        FixtureBook book;
        const QString path = book.writeSampleLike(40);
        const QString key = NoteStore::bookKey(path);
        TestServices t;
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        TextBox* pane = part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote"));
        pane->setFocus();
        QTest::keyClicks(pane, u"half a thought"_s);
        QVERIFY(!NoteStore().draft(key)); // nothing written while typing
        QTRY_VERIFY(NoteStore().draft(key));
        QCOMPARE(NoteStore().draft(key)->id, 1);
        QCOMPARE(NoteStore().draft(key)->note, u"half a thought"_s);
        QTest::keyClicks(pane, u", finished"_s);
        QTRY_COMPARE(NoteStore().draft(key)->note, u"half a thought, finished"_s);

        if (byExit) {
            app.mainWindow()->close();
            QVERIFY(app.hasShutDown());
        } else {
            QTest::mouseClick(
                app.mainWindow()->findChild<QAbstractButton*>(u"cmdNext"_s), Qt::LeftButton);
        }
        QCOMPARE(FixtureBook::noteInFile(path, 1),
            std::optional<QString>(u"half a thought, finished"_s));
        QVERIFY(!NoteStore().draft(key));
        QVERIFY(t.dialogs.messages.isEmpty());
        if (!byExit)
            app.mainWindow()->close();
    }

    // A draft an earlier run left is offered at the start: Yes puts it back on its section as an
    // edit that is saved like a typed one; No throws it away; a draft the book holds already is
    // not offered.
    void leftoverDraftIsOfferedAtTheStart_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QString>("stored"); // the note on section 5 after the run
        QTest::newRow("Yes") << u"typed before the crash"_s << MessageAnswer::Yes
                             << u"typed before the crash"_s;
        QTest::newRow("No") << u"typed before the crash"_s << MessageAnswer::No << u"own note"_s;
        QTest::newRow("saved after all") << u"own note"_s << MessageAnswer::No << u"own note"_s;
    }

    void leftoverDraftIsOfferedAtTheStart()
    {
        QFETCH(QString, draft);
        QFETCH(MessageAnswer, answer);
        QFETCH(QString, stored);
        FixtureBook book;
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(40);
        rows[4].note = u"own note"_s;
        const QString path = book.write(rows, FixtureBook::sampleLikeHeadings());
        const QString key = NoteStore::bookKey(path);
        QCOMPARE(NoteStore().writeDraft(key, 5, draft), QString());
        const bool offered = draft != stored || answer == MessageAnswer::Yes;

        TestServices t;
        t.dialogs.answers.push_back(answer);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QCOMPARE(t.dialogs.messages.size(), offered ? 1 : 0);
        if (offered) {
            const RecordedMessage& m = t.dialogs.messages.first();
            QVERIFY2(m.text.startsWith(u"When Tessaly last ended, the note you were typing on "
                                       "section 5 had not been saved:\n\n"_s
                         + draft),
                qPrintable(m.text));
            QCOMPARE(m.buttons, MessageButtons::YesNo);
        }
        if (answer == MessageAnswer::Yes) {
            QCOMPARE(app.mainWindow()->data().recordset().current().id, 5);
            QCOMPARE(part<TextBox>(*app.mainWindow(), QStringLiteral("txtNote"))->text(), draft);
            QVERIFY(NoteStore().draft(key)); // until the note is written
        } else {
            QVERIFY(!NoteStore().draft(key));
        }
        app.mainWindow()->close();
        QVERIFY(app.hasShutDown());
        QCOMPARE(FixtureBook::noteInFile(path, 5), std::optional<QString>(stored));
        QVERIFY(!NoteStore().draft(key));
    }

    // A draft of the blank placeholder is a note the reader emptied: the offer says so and shows
    // what the note still holds; over no note at all there is nothing to offer.
    void blankDraftIsOfferedAsAnEmptying_data()
    {
        QTest::addColumn<std::optional<QString>>("own");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::newRow("emptied, Yes") << std::optional<QString>(u"own note"_s) << MessageAnswer::Yes
                                      << std::optional<QString>(u" "_s);
        QTest::newRow("emptied, No") << std::optional<QString>(u"own note"_s) << MessageAnswer::No
                                     << std::optional<QString>(u"own note"_s);
        QTest::newRow("no note") << std::optional<QString>() << MessageAnswer::Yes
                                 << std::optional<QString>();
    }

    void blankDraftIsOfferedAsAnEmptying()
    {
        QFETCH(std::optional<QString>, own);
        QFETCH(MessageAnswer, answer);
        QFETCH(std::optional<QString>, stored);
        FixtureBook book;
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(40);
        rows[4].note = own;
        const QString path = book.write(rows, FixtureBook::sampleLikeHeadings());
        const QString key = NoteStore::bookKey(path);
        QCOMPARE(NoteStore().writeDraft(key, 5, u" "_s), QString());

        TestServices t;
        t.dialogs.answers.push_back(answer);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QCOMPARE(t.dialogs.messages.size(), own ? 1 : 0);
        if (own) {
            const QString& text = t.dialogs.messages.first().text;
            QVERIFY2(text.startsWith(u"When Tessaly last ended, you had emptied the note on "
                                     "section 5, and that had not been saved. The note still "
                                     "holds:\n\nown note\n\nEmpty it now?"_s),
                qPrintable(text));
        }
        app.mainWindow()->close();
        QVERIFY(app.hasShutDown());
        QCOMPARE(FixtureBook::noteInFile(path, 5), stored);
        QVERIFY(!NoteStore().draft(key));
    }
};

QTEST_MAIN(TestShutDownNotes)
#include "test_shutdownnotes.moc"
