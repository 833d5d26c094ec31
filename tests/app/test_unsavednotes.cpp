// A note neither the book file nor the note store can take, as a full disk refuses it: kept on
// its own section, written once there is room, and never lost at the end. The book and the note
// store lie on a small tmpfs of their own, in a mount namespace of this test's own.
#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "notestore/notestore.h"
#include "platform/qtservices.h"
#include "support/filebytes.h"
#include "support/fixturebook.h"
#include "support/prerequisite.h"
#include "support/privatemount.h"
#include "support/scratchcurrentdir.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/notebinding.h"
#include "view/textbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

QString g_noNamespace; // why the namespace could not be entered, if it could not

const QString kFull = u"database or disk is full"_s;
const QString kKeys = u"Kept through a full disk: "_s;
const QString kPasted = u"\u00e9t\u00e9, \u65e5\u672c, \U0001F642"_s; // no keys type these
const QString kTyped = kKeys + kPasted;

// Where a note nobody could be asked about goes when the note store cannot take it.
QString keepFolder()
{
    return QFileInfo(IniSettingsStore::standardFileName(u"orvane"_s)).absolutePath();
}

QStringList keptFiles()
{
    return QDir(keepFolder()).entryList({ u"unsaved-notes-*"_s }, QDir::Files);
}

// The book (section 5 with a note of its own) and the reader's note store on a small disk.
struct NoteDisk {
    SmallDisk disk { 1024 };
    QString book;
    QByteArray oldData = qgetenv("XDG_DATA_HOME");

    NoteDisk()
    {
        if (!disk.error().isEmpty())
            return;
        FixtureBook fixture;
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(30);
        rows[4].note = u"the fifth's own note"_s;
        book = disk.filePath(u"orvane.mdb"_s);
        QFile::copy(fixture.write(rows, FixtureBook::sampleLikeHeadings()), book);
        qputenv("XDG_DATA_HOME", QFile::encodeName(disk.filePath(u"data"_s)));
    }
    ~NoteDisk() { qputenv("XDG_DATA_HOME", oldData); }
    NoteDisk(const NoteDisk&) = delete;
    NoteDisk& operator=(const NoteDisk&) = delete;

    QString key() const { return NoteStore::bookKey(book); }
    bool makeRoom() { return QFile::remove(disk.filePath(u"filler"_s)); }
};

TextBox* notePane(TessalyApp& app)
{
    return part<TextBox>(*app.mainWindow(), u"txtNote"_s);
}

void click(TessalyApp& app, const QString& button)
{
    QTest::mouseClick(part<QAbstractButton>(*app.mainWindow(), button), Qt::LeftButton);
}

qint64 currentId(TessalyApp& app)
{
    return app.mainWindow()->data().recordset().current().id;
}

void typeNote(TessalyApp& app)
{
    notePane(app)->setFocus();
    QTest::keyClicks(notePane(app), kKeys);
    notePane(app)->insertPlainText(kPasted);
}

// From section 1 to section 4, where the reader types with the disk already full.
void typeOnSectionFourOfAFullDisk(TessalyApp& app, NoteDisk& d)
{
    for (int i = 0; i < 3; ++i)
        click(app, u"cmdNext"_s);
    QCOMPARE(currentId(app), 4);
    QCOMPARE(d.disk.fill(), QString());
    typeNote(app);
}

QString question(const QString& reason)
{
    return u"Your note on section 4 was not saved.\n\n"_s + reason
        + u"\n\nTry Again to save it now, Save to File... to keep it in a text file, or Discard "
          "to exit without it."_s;
}

enum class Target { None, Elsewhere, OnTheFullDisk, Cancelled };

} // namespace

Q_DECLARE_METATYPE(Target)

class TestUnsavedNotes : public QObject {
    Q_OBJECT

private:
    std::optional<ScratchCurrentDir> m_cwd;

    static void removeKeptFiles()
    {
        for (const QString& name : keptFiles())
            QFile::remove(QDir(keepFolder()).filePath(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!g_noNamespace.isEmpty())
            SKIP_OR_FAIL_IN_CI(
                qPrintable(u"no private mount namespace ("_s + g_noNamespace + u")"_s));
    }

    void init()
    {
        m_cwd.emplace();
        removeKeptFiles();
    }
    void cleanup()
    {
        m_cwd.reset();
        removeKeptFiles();
    }

    // The reader moves on from a note the full disk refused: the pane shows each section's own
    // note, the refusal is told once, and a later move writes the note once there is room.
    void noteIsWrittenAtAMoveOnceThereIsRoom()
    {
        NoteDisk d;
        QCOMPARE(d.disk.error(), QString());
        TestServices t;
        TessalyApp app(t.services, d.disk.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        typeOnSectionFourOfAFullDisk(app, d);

        click(app, u"cmdNext"_s);
        QCOMPARE(currentId(app), 5);
        QCOMPARE(notePane(app)->text(), u"the fifth's own note"_s);
        QCOMPARE(t.dialogs.messages.size(), 1);
        const QString text = t.dialogs.messages[0].text;
        QVERIFY2(text.startsWith(u"Your note on section 4 was not saved.\n\n"_s)
                && text.contains(kFull)
                && text.endsWith(u"Until then section 4 shows it in the note pane."_s),
            qPrintable(text));
        click(app, u"cmdNext"_s);
        QCOMPARE(notePane(app)->text(), QString());
        QCOMPARE(t.dialogs.messages.size(), 1);
        QCOMPARE(FixtureBook::noteInFile(d.book, 4), std::nullopt);

        QVERIFY(d.makeRoom());
        click(app, u"cmdPrevious"_s);
        QCOMPARE(FixtureBook::noteInFile(d.book, 4), std::optional<QString>(kTyped));
        QCOMPARE(
            FixtureBook::noteInFile(d.book, 5), std::optional<QString>(u"the fifth's own note"_s));
        QVERIFY(!app.mainWindow()->noteBinding().hasPendingEdit());
        QVERIFY(!NoteStore().draft(d.key()));
        click(app, u"cmdPrevious"_s);
        QCOMPARE(notePane(app)->text(), kTyped);
        app.mainWindow()->close();
        QVERIFY(app.hasShutDown());
        QCOMPARE(t.dialogs.messages.size(), 1);
    }

    // An exit with the note still refused asks Try Again / Save to File... / Discard until one
    // of them settles it; the settings' own warning still follows.
    void exitAsksWhatBecomesOfTheNote_data()
    {
        QTest::addColumn<QList<int>>("answers"); // MessageAnswer, one a question
        QTest::addColumn<Target>("target"); // the save dialog's answer
        QTest::addColumn<int>("roomAt"); // the question at which the reader makes room (1-based)
        QTest::addColumn<bool>("byMenu"); // File > Exit, else the close box
        QTest::addColumn<bool>("settingsFail");
        QTest::addColumn<bool>("inBook");
        QTest::addColumn<bool>("inFile");
        const int again = int(MessageAnswer::TryAgain);
        const int save = int(MessageAnswer::SaveToFile);
        const int discard = int(MessageAnswer::Discard);
        QTest::newRow("Try Again, room made")
            << QList<int> { again } << Target::None << 1 << false << false << true << false;
        QTest::newRow("Try Again, still full, Discard")
            << QList<int> { again, discard } << Target::None << 0 << true << false << false
            << false;
        QTest::newRow("Try Again, still full, room made, Try Again")
            << QList<int> { again, again } << Target::None << 2 << true << false << true << false;
        QTest::newRow("Save to File")
            << QList<int> { save } << Target::Elsewhere << 0 << false << false << false << true;
        QTest::newRow("Save to File cancelled, Discard")
            << QList<int> { save, discard } << Target::Cancelled << 0 << true << false << false
            << false;
        QTest::newRow("Save to File on the full disk, Discard")
            << QList<int> { save, discard } << Target::OnTheFullDisk << 0 << false << false << false
            << false;
        QTest::newRow("Discard, settings not saved")
            << QList<int> { discard } << Target::None << 0 << true << true << false << false;
    }
    void exitAsksWhatBecomesOfTheNote()
    {
        QFETCH(QList<int>, answers);
        QFETCH(Target, target);
        QFETCH(int, roomAt);
        QFETCH(bool, byMenu);
        QFETCH(bool, settingsFail);
        QFETCH(bool, inBook);
        QFETCH(bool, inFile);
        NoteDisk d;
        QCOMPARE(d.disk.error(), QString());
        QTemporaryDir elsewhere;
        const QString chosen = target == Target::OnTheFullDisk ? d.disk.filePath(u"note.txt"_s)
                                                               : elsewhere.filePath(u"note.txt"_s);
        TestServices t;
        t.settings.failSync = settingsFail;
        TessalyApp app(t.services, d.disk.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        typeOnSectionFourOfAFullDisk(app, d);
        for (const int answer : answers) {
            t.dialogs.answers.push_back(MessageAnswer(answer));
            // The refusal of the file is told in a box of its own.
            if (answer == int(MessageAnswer::SaveToFile) && target == Target::OnTheFullDisk)
                t.dialogs.answers.push_back(MessageAnswer::Ok);
        }
        if (target != Target::None)
            t.dialogs.fileNames.push_back(
                target == Target::Cancelled ? std::nullopt : std::optional<QString>(chosen));
        int asked = 0;
        t.dialogs.onMessage = [&](const RecordedMessage& m) {
            if (m.buttons == MessageButtons::TryAgainSaveDiscard && ++asked == roomAt)
                QVERIFY(d.makeRoom());
        };

        if (byMenu)
            part<QAction>(*app.mainWindow(), u"mnuFile_4"_s)->trigger();
        else
            app.mainWindow()->close();
        QVERIFY(app.hasShutDown());

        // Asked once for each answer; the refusal itself is told in the question alone.
        QStringList questions;
        QStringList others;
        for (const RecordedMessage& m : t.dialogs.messages) {
            if (m.buttons != MessageButtons::TryAgainSaveDiscard) {
                others << m.text;
                continue;
            }
            QCOMPARE(m.icon, MessageIcon::Exclamation);
            QVERIFY2(m.text.contains(kFull), qPrintable(m.text));
            QCOMPARE(m.text, question(m.text.section(u"\n\n"_s, 1, -2)));
            questions << m.text;
        }
        QCOMPARE(questions.size(), answers.size());
        QStringList expected;
        if (target == Target::OnTheFullDisk)
            expected << u"The note could not be saved to "_s + chosen
                    + u": No space left on device. Any earlier file there is unchanged."_s;
        if (settingsFail) {
            // As before, and after the note is settled.
            QVERIFY(!others.isEmpty());
            QVERIFY2(others.last().startsWith(u"Your settings could not be saved: "_s),
                qPrintable(others.last()));
            QCOMPARE(t.dialogs.messages.last().text, others.last());
            others.removeLast();
        }
        QCOMPARE(others, expected);
        if (target != Target::None) {
            QCOMPARE(t.dialogs.saveRequests.size(), 1);
            QCOMPARE(t.dialogs.saveRequests[0].title, u"Save Your Note to a File"_s);
            QCOMPARE(t.dialogs.saveRequests[0].suggestedName, u"Note on section 4.txt"_s);
        }

        QCOMPARE(FixtureBook::noteInFile(d.book, 4),
            inBook ? std::optional<QString>(kTyped) : std::nullopt);
        QCOMPARE(readAll(chosen), inFile ? kTyped.toUtf8() : QByteArray());
        QVERIFY(app.mainWindow()->noteBinding().unsavedNotes().isEmpty());
        QVERIFY(!NoteStore().draft(d.key()));
        QVERIFY(keptFiles().isEmpty());
    }

    // Two notes refused: one question for both, and one file that names each one's section.
    void severalNotesAreSettledTogether()
    {
        NoteDisk d;
        QCOMPARE(d.disk.error(), QString());
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(u"notes.txt"_s);
        TestServices t;
        TessalyApp app(t.services, d.disk.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        typeOnSectionFourOfAFullDisk(app, d);
        click(app, u"cmdNext"_s);
        click(app, u"cmdNext"_s);
        notePane(app)->setFocus();
        QTest::keyClicks(notePane(app), u"one line"_s);
        QTest::keyClick(notePane(app), Qt::Key_Return);
        QTest::keyClicks(notePane(app), u"and another"_s);
        t.dialogs.answers = { MessageAnswer::Ok, MessageAnswer::SaveToFile };
        t.dialogs.fileNames.push_back(chosen);
        click(app, u"cmdNext"_s);
        QCOMPARE(t.dialogs.messages.size(), 2);
        QVERIFY(t.dialogs.messages[0].text.startsWith(u"Your note on section 4 was not saved."_s));
        QVERIFY(t.dialogs.messages[1].text.startsWith(u"Your note on section 6 was not saved."_s));
        QCOMPARE(app.mainWindow()->noteBinding().unsavedNotes().keys(), QList<qint64>({ 4, 6 }));

        app.mainWindow()->close();
        QVERIFY(app.hasShutDown());
        QCOMPARE(t.dialogs.messages.size(), 3);
        const RecordedMessage& asked = t.dialogs.messages[2];
        QCOMPARE(asked.buttons, MessageButtons::TryAgainSaveDiscard);
        QVERIFY2(asked.text.startsWith(u"Your notes on sections 4 and 6 were not saved.\n\n"_s),
            qPrintable(asked.text));
        QVERIFY2(asked.text.endsWith(u"\n\nTry Again to save them now, Save to File... to keep "
                                     "them in a text file, or Discard to exit without them."_s),
            qPrintable(asked.text));
        QCOMPARE(t.dialogs.saveRequests.size(), 1);
        QCOMPARE(t.dialogs.saveRequests[0].title, u"Save Your Notes to a File"_s);
        QCOMPARE(t.dialogs.saveRequests[0].suggestedName, u"Unsaved notes.txt"_s);
        QCOMPARE(readAll(chosen),
            (u"Section 4\r\n"_s + kTyped + u"\r\n\r\nSection 6\r\none line\r\nand another\r\n"_s)
                .toUtf8());
        QCOMPARE(FixtureBook::noteInFile(d.book, 4), std::nullopt);
        QCOMPARE(FixtureBook::noteInFile(d.book, 6), std::nullopt);
        QVERIFY(keptFiles().isEmpty());
    }

    // A signal while the question is up: the box goes without a choice, and the note is kept
    // next to the settings, since the note store has no room for a draft either.
    void signalWhileAskedKeepsTheNote()
    {
        NoteDisk d;
        QCOMPARE(d.disk.error(), QString());
        TestServices t;
        TessalyApp app(t.services, d.disk.path());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        typeOnSectionFourOfAFullDisk(app, d);
        t.dialogs.onMessage = [&](const RecordedMessage& m) {
            if (m.buttons == MessageButtons::TryAgainSaveDiscard)
                app.requestClose();
        };
        t.dialogs.answers.push_back(MessageAnswer::Cancel); // as the closed box answers
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Tessaly: no draft"_s));
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^Tessaly: Your note on section 4 was not saved\\.\n\n.*"_s + kFull
                    + u".*\n\nIt is kept in "_s
                    + QRegularExpression::escape(keepFolder() + u"/unsaved-notes-"_s)
                    + u"\\d{8}-\\d{6}\\.txt\\.$"_s,
                QRegularExpression::DotMatchesEverythingOption));

        app.mainWindow()->close();
        QVERIFY(app.hasShutDown());
        QCOMPARE(t.dialogs.messages.size(), 1);
        QCOMPARE(keptFiles().size(), 1);
        QCOMPARE(readAll(QDir(keepFolder()).filePath(keptFiles().first())),
            (u"Section 4\r\n"_s + kTyped + u"\r\n"_s).toUtf8());
        QVERIFY(app.settingsSaved());
    }

    // SIGTERM with the note refused: no message box, and the note is kept where it can be.
    void signalKeepsTheNote_data()
    {
        QTest::addColumn<QString>("where"); // draft, file, stderr, book
        QTest::newRow("a draft typed before the disk filled") << u"draft"_s;
        QTest::newRow("a file next to the settings") << u"file"_s;
        QTest::newRow("the error output") << u"stderr"_s;
        QTest::newRow("room again before the signal") << u"book"_s;
    }
    void signalKeepsTheNote()
    {
        QFETCH(QString, where);
        NoteDisk d;
        QCOMPARE(d.disk.error(), QString());
        // A file where the settings' folder would be: nothing can be made in it.
        const bool blockFolder = where == u"stderr"_s;
        if (blockFolder) {
            QDir().rmdir(keepFolder());
            QVERIFY(!QFileInfo::exists(keepFolder()));
            QVERIFY(QDir().mkpath(QFileInfo(keepFolder()).absolutePath()));
            writeFile(keepFolder(), "in the way");
        }
        const auto unblock = qScopeGuard([&] {
            if (blockFolder)
                QFile::remove(keepFolder());
        });
        {
            TestServices t;
            TessalyApp app(t.services, d.disk.path());
            SignalWatcher watcher;
            QVERIFY(watcher.isInstalled());
            connect(&watcher, &SignalWatcher::terminationRequested, &app,
                [&app](int) { app.requestClose(); });
            QCOMPARE(app.start(), TessalyApp::StartResult::Running);
            for (int i = 0; i < 3; ++i)
                click(app, u"cmdNext"_s);
            typeNote(app);
            if (where == u"draft"_s)
                QTRY_VERIFY(NoteStore().draft(d.key()));
            QCOMPARE(d.disk.fill(), QString());
            if (where != u"draft"_s)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Tessaly: no draft"_s));
            click(app, u"cmdNext"_s);
            QCOMPARE(t.dialogs.messages.size(), 1);
            t.dialogs.clear();

            const QString notSaved = u"^Tessaly: Your note on section 4 was not saved\\.\n\n.*"_s;
            const auto told = [&](const QString& end) {
                QTest::ignoreMessage(QtWarningMsg,
                    QRegularExpression(notSaved + kFull + u".*\n\n"_s + end,
                        QRegularExpression::DotMatchesEverythingOption));
            };
            if (where == u"draft"_s)
                told(u"It is kept as a draft in "_s
                    + QRegularExpression::escape(QDir::toNativeSeparators(NoteStore::defaultPath()))
                    + u" and offered back at the next start\\.$"_s);
            if (where == u"file"_s)
                told(u"It is kept in .*unsaved-notes-.*\\.txt\\.$"_s);
            if (where == u"stderr"_s)
                told(u"It could not be kept in a file in "_s
                    + QRegularExpression::escape(keepFolder())
                    + u" either \\(.+\\)\\. This is the note:\n\nSection 4\r\n"_s
                    + QRegularExpression::escape(kTyped) + u"\r\n$"_s);
            if (where == u"book"_s)
                QVERIFY(d.makeRoom());

            ::raise(SIGTERM);
            QTRY_VERIFY(app.hasShutDown());
            QVERIFY(t.dialogs.messages.isEmpty());
            QCOMPARE(keptFiles().size(), where == u"file"_s ? 1 : 0);
            if (where == u"file"_s)
                QCOMPARE(readAll(QDir(keepFolder()).filePath(keptFiles().first())),
                    (u"Section 4\r\n"_s + kTyped + u"\r\n"_s).toUtf8());
        }
        if (where != u"book"_s)
            QVERIFY(d.makeRoom());
        QCOMPARE(FixtureBook::noteInFile(d.book, 4),
            where == u"book"_s ? std::optional<QString>(kTyped) : std::nullopt);
        if (where != u"draft"_s) {
            QVERIFY(!NoteStore().draft(d.key()));
            return;
        }

        // The next start offers the draft back, and the note reaches the book.
        TestServices t;
        TessalyApp again(t.services, d.disk.path());
        QCOMPARE(again.start(), TessalyApp::StartResult::Running);
        QCOMPARE(t.dialogs.messages.size(), 1);
        QVERIFY2(t.dialogs.messages[0].text.startsWith(
                     u"When Tessaly last ended, the note you were typing on section 4"_s),
            qPrintable(t.dialogs.messages[0].text));
        QCOMPARE(currentId(again), 4);
        QCOMPARE(notePane(again)->text(), kTyped);
        again.mainWindow()->close();
        QVERIFY(again.hasShutDown());
        QCOMPARE(FixtureBook::noteInFile(d.book, 4), std::optional<QString>(kTyped));
        QVERIFY(!NoteStore().draft(d.key()));
    }
};

int main(int argc, char** argv)
{
    // Before Qt starts any thread: a user namespace takes a process with one.
    g_noNamespace = enterPrivateMountNamespace();
    QApplication app(argc, argv);
    TestUnsavedNotes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_unsavednotes.moc"
