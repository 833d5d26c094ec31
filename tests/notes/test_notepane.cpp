#include "notes/bookmarkmenu.h"
#include "notesfixture.h"
#include "notestore/notestore.h"
#include "support/bookobstacle.h"
#include "support/jetfixtures.h"
#include "support/ownnotestore.h"
#include "support/windowpart.h"
#include "view/notebinding.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace tessaly;
using namespace tessaly::test;

namespace {

std::vector<FixtureRow> rows()
{
    std::vector<FixtureRow> r;
    r.push_back({ 1, 1, QStringLiteral("Tessaly"), QStringLiteral("The first section."),
        QStringLiteral("first note") });
    r.push_back({ 2, 1, std::nullopt, QStringLiteral("Second."), std::nullopt });
    r.push_back({ 3, 2, QString(), QStringLiteral("Third."), QString() });
    r.push_back(
        { 4, 2, std::nullopt, QStringLiteral("Fourth."), QStringLiteral("line one\r\nline two") });
    r.push_back({ 5, 2, std::nullopt, QStringLiteral("Fifth."), QStringLiteral("lone\nfeed") });
    for (qint64 id = 6; id <= 12; ++id)
        r.push_back(
            { id, 3 + id / 4, std::nullopt, QStringLiteral("Body %1.").arg(id), std::nullopt });
    return r;
}

} // namespace

class TestNotePane : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Copies of one test book are one book to the note store: each test starts without notes.
    void init() { CLEAR_OWN_NOTE_STORE(); }

    void showsTheCurrentRowsNote()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        QCOMPARE(r.note().text(), QStringLiteral("first note"));
        QVERIFY(!r.note().document()->isModified());
        r.next();
        QCOMPARE(r.currentId(), 2);
        QCOMPARE(r.note().text(), QString()); // Null
        r.next();
        QCOMPARE(r.note().text(), QString()); // empty
        r.next();
        QCOMPARE(r.note().text(), QStringLiteral("line one\r\nline two"));
        r.next();
        QVERIFY(!r.note().document()->isModified());
        // Looking at notes writes nothing: the stored forms stay exactly as they were.
        r.first();
        QCOMPARE(FixtureBook::noteInFile(path, 2), std::nullopt);
        QCOMPARE(FixtureBook::noteInFile(path, 3), QString());
        QCOMPARE(FixtureBook::noteInFile(path, 4), QStringLiteral("line one\r\nline two"));
        QCOMPARE(FixtureBook::noteInFile(path, 5), QStringLiteral("lone\nfeed"));
    }

    void typedNoteIsWrittenWhenTheRowIsLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::newRow("plain") << QStringLiteral("A note of mine") << false;
        QTest::newRow("quotes") << QStringLiteral("It's \"so\"; DROP TABLE tblMain; --") << false;
        QTest::newRow("unicode") << QStringLiteral(
            "Gr\u00fc\u00dfe \u2014 \u65e5\u672c\u8a9e \U0001F642 \u05e9\u05dc\u05d5\u05dd")
                                 << true;
        QTest::newRow("lines") << QStringLiteral("one\r\ntwo\r\n\r\nthree") << true;
        QTest::newRow("long") << QString(200000, QLatin1Char('x')) + QStringLiteral("end") << true;
    }
    void typedNoteIsWrittenWhenTheRowIsLeft()
    {
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        FixtureBook book;
        const QString path = book.write(rows());
        {
            Reader r;
            QVERIFY(r.open(path));
            r.next(); // row 2, Null note
            if (paste) {
                r.note().setFocus();
                r.note().insertPlainText(
                    QString(typed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            } else {
                r.type(typed);
            }
            r.next();
            QCOMPARE(FixtureBook::noteInFile(path, 2), typed);
            QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note"));
            r.previous();
            QCOMPARE(r.note().text(), typed);
        }
        Reader again;
        QVERIFY(again.open(path));
        again.next();
        QCOMPARE(again.note().text(), typed);
    }

    void clearedNoteIsStoredAsOneSpace()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        r.note().setFocus();
        r.note().selectAll();
        QTest::keyClick(&r.note(), Qt::Key_Delete);
        r.next();
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral(" "));
    }

    void placeholderOnFocusOutAndPointer()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));

        // Pointer over a pane with a note: nothing changes.
        QTest::mouseMove(r.note().viewport(), QPoint(5, 5));
        QCOMPARE(r.note().text(), QStringLiteral("first note"));
        QVERIFY(!r.note().document()->isModified());

        r.next(); // Null note
        QTest::mouseMove(r.note().viewport(), QPoint(10, 8));
        QCOMPARE(r.note().text(), QStringLiteral(" "));
        r.next(); // empty note: focus in and out
        QCOMPARE(r.note().text(), QString());
        r.note().setFocus();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&r.note(), &out);
        QCOMPARE(r.note().text(), QStringLiteral(" "));
        r.next();
        QCOMPARE(FixtureBook::noteInFile(path, 2), QStringLiteral(" "));
        QCOMPARE(FixtureBook::noteInFile(path, 3), QStringLiteral(" "));
        // A row merely passed by keeps its Null.
        QCOMPARE(FixtureBook::noteInFile(path, 6), std::nullopt);
    }

    // The placeholder only shows an empty note: what the reader then types takes its place,
    // wherever the cursor stood, in the pane and in the book.
    void typedNoteNeverKeepsThePlaceholder_data()
    {
        QTest::addColumn<bool>("byPointer"); // else the focus leaving the pane
        QTest::addColumn<bool>("atStart"); // the cursor before the blank, else after it
        QTest::newRow("pointer, typed after") << true << false;
        QTest::newRow("pointer, typed before") << true << true;
        QTest::newRow("focus out, typed after") << false << false;
    }

    void typedNoteNeverKeepsThePlaceholder()
    {
        QFETCH(bool, byPointer);
        QFETCH(bool, atStart);
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        r.next(); // Null note
        if (byPointer) {
            QEnterEvent enter(
                QPointF(10, 8), QPointF(10, 8), r.note().viewport()->mapToGlobal(QPointF(10, 8)));
            QApplication::sendEvent(r.note().viewport(), &enter);
        } else {
            r.note().setFocus();
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&r.note(), &out);
        }
        QCOMPARE(r.note().text(), QStringLiteral(" "));
        r.note().setFocus();
        r.note().moveCursor(atStart ? QTextCursor::Start : QTextCursor::End);
        QTest::keyClicks(&r.note(), QStringLiteral("First note"));
        QCOMPARE(r.note().text(), QStringLiteral("First note"));
        r.next();
        QCOMPARE(FixtureBook::noteInFile(path, 2), QStringLiteral("First note"));
        // A space the reader types is theirs.
        r.previous();
        r.type(QStringLiteral(" more"));
        r.next();
        QCOMPARE(FixtureBook::noteInFile(path, 2), QStringLiteral("First note more"));
    }

    // A Jet book's notes live in the note store: the pointer passing over an empty pane puts
    // nothing there; a typed note goes there without the blank.
    void jetBookPlaceholderWritesNothing()
    {
        REQUIRE_JET_FIXTURES();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orvane.mdb"));
        QVERIFY(QFile::copy(jetFixture(QStringLiteral("orvane-sample.mdb")), path));
        const QString key = NoteStore::bookKey(path);
        Reader r;
        QVERIFY(r.open(path));
        for (int i = 0; i < 50 && !r.note().text().isEmpty(); ++i)
            r.next();
        QVERIFY(r.note().text().isEmpty());
        const qint64 id = r.currentId();
        QEnterEvent enter(
            QPointF(10, 8), QPointF(10, 8), r.note().viewport()->mapToGlobal(QPointF(10, 8)));
        QApplication::sendEvent(r.note().viewport(), &enter);
        QCOMPARE(r.note().text(), QStringLiteral(" "));
        QTest::qWait(1000); // past the draft's moment
        QVERIFY(!NoteStore().draft(key));
        r.next();
        QVERIFY(!NoteStore().notes(key).contains(id));

        r.previous();
        QCOMPARE(r.currentId(), id);
        QApplication::sendEvent(r.note().viewport(), &enter);
        r.type(QStringLiteral("First note"));
        r.next();
        QCOMPARE(NoteStore().notes(key).value(id), QStringLiteral("First note"));
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    // Two copies of the program on one book: a note is written only over the one that copy
    // last showed; a note changed under it is never overwritten unseen.
    void secondCopyNeverOverwritesUnseen_data()
    {
        QTest::addColumn<QString>("second"); // what the second copy does on section 2
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("told");
        QTest::newRow("pointer over the empty pane")
            << QString() << QStringLiteral("from the first") << false;
        QTest::newRow("both typed") << QStringLiteral("from the second")
                                    << QStringLiteral("from the second\n\nfrom the first") << true;
        QTest::newRow("the same text")
            << QStringLiteral("from the first") << QStringLiteral("from the first") << false;
    }

    void secondCopyNeverOverwritesUnseen()
    {
        QFETCH(QString, second);
        QFETCH(QString, stored);
        QFETCH(bool, told);
        FixtureBook book;
        const QString path = book.write(rows());
        Reader a;
        Reader b;
        QVERIFY(a.open(path));
        QVERIFY(b.open(path));
        a.next();
        b.next();
        QCOMPARE(b.note().text(), QString());

        a.type(QStringLiteral("from the first"));
        a.next();
        QCOMPARE(FixtureBook::noteInFile(path, 2), QStringLiteral("from the first"));

        if (second.isEmpty()) {
            // Sent, not moved: the pointer of a headless test reaches one window of two.
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 8),
                b.note().viewport()->mapToGlobal(QPointF(10, 8)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
            QApplication::sendEvent(b.note().viewport(), &move);
            QCOMPARE(b.note().text(), QStringLiteral(" "));
        } else {
            b.type(second);
        }
        b.next();
        QCOMPARE(FixtureBook::noteInFile(path, 2), stored);
        QCOMPARE(b.ts.dialogs.messages.size(), told ? 1 : 0);
        if (told)
            QVERIFY2(b.ts.dialogs.messages[0].text.contains(QStringLiteral("changed elsewhere")),
                qPrintable(b.ts.dialogs.messages[0].text));
        b.previous();
        QCOMPARE(b.note().text(), stored);

        // The first copy shows what is stored now when it comes back, and adds to that.
        a.previous();
        QCOMPARE(a.note().text(), stored);
        a.type(QStringLiteral(" and more"));
        a.next();
        // An edited note's line ends are the pane's.
        QString added = stored + QStringLiteral(" and more");
        added.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QCOMPARE(FixtureBook::noteInFile(path, 2), added);
        QVERIFY(a.ts.dialogs.messages.isEmpty());
    }

    void noteSurvivesRefreshAndClose()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        {
            Reader r;
            QVERIFY(r.open(path));
            r.type(QStringLiteral(" and more"));
            // A query reopens the recordset: the edit goes in first.
            r.main->data().setRecordSource(
                RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*Body*"))));
            r.main->data().refresh();
            QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note and more"));
            QCOMPARE(r.currentId(), 6);
            r.type(QStringLiteral("typed before closing"));
            QVERIFY(r.main->noteBinding().hasPendingEdit());
            r.main->close();
        }
        QCOMPARE(FixtureBook::noteInFile(path, 6), QStringLiteral("typed before closing"));
    }

    // Every road that moves the reading position leaves the row with its note written.
    void noNoteLostAlongEveryPath()
    {
        FixtureBook book;
        const QString path = book.writeSampleLike(120);
        QMap<qint64, QString> typed;
        {
            Reader r;
            QVERIFY(r.open(path));
            auto write = [&](const QString& what) {
                const qint64 id = r.currentId();
                r.type(what);
                typed[id] = r.note().text();
            };
            write(QStringLiteral("on the first page"));
            r.next();
            write(QStringLiteral("after a record button"));
            part<QScrollBar>(*r.main, QStringLiteral("hsbMain"))->setValue(30);
            write(QStringLiteral("after the scroll bar"));
            Q_EMIT part<QComboBox>(*r.main, QStringLiteral("cmbGoto"))->activated(5);
            write(QStringLiteral("after the section list"));
            r.state.bookmarks.text[0] = QStringLiteral("Mark");
            r.state.bookmarks.id[0] = QString::number(typed.firstKey());
            buildBookmarkMenu(*r.main, r.state.bookmarks);
            part<QAction>(*r.main, QStringLiteral("mnuBookMark_3"))->trigger();
            write(QStringLiteral(" again, after a bookmark jump"));
            part<QAction>(*r.main, QStringLiteral("mnuTools_3"))->trigger();
            auto* search = r.main->findChild<QDialog*>(QStringLiteral("frmNoteSearch"));
            QVERIFY(search);
            search->findChild<QLineEdit*>(QStringLiteral("txtNoteSearch"))
                ->setText(QStringLiteral("scroll"));
            r.click(QStringLiteral("cmdNoteSearch_0"), search);
            write(QStringLiteral(" and a note search"));
            r.main->data().setRecordSource(
                RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*7*"))));
            r.main->data().refresh();
            write(QStringLiteral("in a query"));
            r.main->close();
            QCOMPARE(typed.size(), 5); // the jump and the note search return to rows written before
            QVERIFY(r.ts.dialogs.messages.isEmpty());
        }
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            QCOMPARE(FixtureBook::noteInFile(path, it.key()), it.value());
    }

    void commitWritesForShutDown()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        r.type(QStringLiteral("!"));
        NoteBinding* binding = &r.main->noteBinding();
        QVERIFY(binding);
        QVERIFY(binding->commit());
        QVERIFY(!binding->hasPendingEdit());
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note!"));
        QVERIFY(binding->commit()); // nothing pending
    }

    void unwritableBookKeepsTheNoteInYourOwnNotes_data()
    {
        QTest::addColumn<BookObstacle::Kind>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("locked") << BookObstacle::Kind::Lock
                                << QStringLiteral(" is locked by another program.");
        QTest::newRow("removed") << BookObstacle::Kind::Removal
                                 << QStringLiteral(
                                        " is no longer there (it was moved or removed).");
        QTest::newRow("read-only folder") << BookObstacle::Kind::ReadOnlyFolder << QString();
    }

    // The book file stops taking notes while the program runs: what the reader types goes to
    // their own note store, they are told once, and the next opening of the writable file
    // writes it there.
    void unwritableBookKeepsTheNoteInYourOwnNotes()
    {
        QFETCH(BookObstacle::Kind, kind);
        QFETCH(QString, reason);
        FixtureBook book;
        const QString path = book.write(rows());
        const QString key = NoteStore::bookKey(path);
        {
            Reader r;
            QVERIFY(r.open(path));
            BookObstacle obstacle(kind, path);
            RAISE_OBSTACLE(obstacle);

            r.type(QStringLiteral(" kept"));
            r.next();
            QCOMPARE(r.ts.dialogs.messages.size(), 1);
            const RecordedMessage& m = r.ts.dialogs.messages[0];
            QCOMPARE(m.icon, MessageIcon::Exclamation);
            QCOMPARE(m.buttons, MessageButtons::Ok);
            const QString told = QStringLiteral(
                "Your note on section 1 could not be written into the book file: %1")
                                     .arg(QDir::toNativeSeparators(path));
            const QString kept = QStringLiteral(
                "\n\nIt is kept in your own notes (%1) and will be written into the book when "
                "the book file can be written again. Notes you write meanwhile are kept there too.")
                                     .arg(QDir::toNativeSeparators(NoteStore::defaultPath()));
            if (!reason.isEmpty())
                QCOMPARE(m.text, told + reason + kept);
            QVERIFY2(m.text.startsWith(told) && m.text.endsWith(kept), qPrintable(m.text));

            // Kept safe, so the pane goes on as usual.
            QCOMPARE(r.currentId(), 2);
            QCOMPARE(r.note().text(), QString());
            QVERIFY(!r.note().isReadOnly());
            r.type(QStringLiteral("second"));
            r.next();
            r.first();
            QCOMPARE(r.note().text(), QStringLiteral("first note kept"));

            // The note search finds what is kept aside.
            part<QAction>(*r.main, QStringLiteral("mnuTools_3"))->trigger();
            auto* search = r.main->findChild<QDialog*>(QStringLiteral("frmNoteSearch"));
            QVERIFY(search);
            search->findChild<QLineEdit*>(QStringLiteral("txtNoteSearch"))
                ->setText(QStringLiteral("second"));
            r.click(QStringLiteral("cmdNoteSearch_0"), search);
            QCOMPARE(r.currentId(), 2);
            search->close();

            r.type(QStringLiteral(" and at the close"));
            r.main->close();
            QCOMPARE(r.ts.dialogs.messages.size(), 1);
            const QHash<qint64, QString> aside { { 1, QStringLiteral("first note kept") },
                { 2, QStringLiteral("second and at the close") } };
            QCOMPARE(NoteStore().notes(key), aside);
        }
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note"));
        QCOMPARE(FixtureBook::noteInFile(path, 2), std::nullopt);

        Reader again;
        QVERIFY(again.open(path));
        QCOMPARE(again.note().text(), QStringLiteral("first note kept"));
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note kept"));
        QCOMPARE(FixtureBook::noteInFile(path, 2), QStringLiteral("second and at the close"));
        QVERIFY(NoteStore().notes(key).isEmpty());
        QCOMPARE(FixtureBook::noteInFile(path, 3), QString());
        QCOMPARE(FixtureBook::noteInFile(path, 4), QStringLiteral("line one\r\nline two"));
        QCOMPARE(FixtureBook::noteInFile(path, 5), QStringLiteral("lone\nfeed"));
        QVERIFY(again.ts.dialogs.messages.isEmpty());
    }

    // Neither the book file nor the reader's note store can take the note: it is kept unsaved on
    // its own section, told once, shown only there, and written at a later move (one that leaves
    // it out of a query too) once the book can be written again.
    void unsavedNoteStaysWithItsSection()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        BookObstacle lock(BookObstacle::Kind::Lock, path);
        QVERIFY(lock.raise());
        // A folder where the store would be: it can be neither made nor written.
        const QString store = NoteStore::defaultPath();
        const QString putAside = store + QStringLiteral(".aside");
        QFile::remove(putAside);
        const bool hadStore = QFile::rename(store, putAside);
        QVERIFY(QDir().mkpath(store));
        const auto restore = qScopeGuard([&] {
            QDir().rmdir(store);
            if (hadStore)
                QFile::rename(putAside, store);
        });
        NoteBinding& binding = r.main->noteBinding();

        r.type(QStringLiteral(" kept"));
        r.next();
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        const RecordedMessage& m = r.ts.dialogs.messages[0];
        QCOMPARE(m.icon, MessageIcon::Exclamation);
        QCOMPARE(m.buttons, MessageButtons::Ok);
        const QString reason = binding.unsavedNotes().value(1).reason;
        QVERIFY2(reason.contains(QStringLiteral("locked by another program"))
                && reason.contains(QDir::toNativeSeparators(store)),
            qPrintable(reason));
        QCOMPARE(m.text,
            QStringLiteral("Your note on section 1 was not saved.\n\n") + reason
                + QStringLiteral("\n\nTessaly keeps it and tries again each time you go to "
                                 "another section, and when you exit: it is saved as soon as the "
                                 "book file can be written again. Until then section 1 shows it "
                                 "in the note pane."));
        // The pane is the shown section's own.
        QCOMPARE(r.currentId(), 2);
        QCOMPARE(r.note().text(), QString());
        QVERIFY(!r.note().isReadOnly());
        QVERIFY(binding.hasPendingEdit());

        // Tried again at each move, and told no more.
        r.next();
        r.next();
        QCOMPARE(r.currentId(), 4);
        QCOMPARE(r.note().text(), QStringLiteral("line one\r\nline two"));
        r.type(QStringLiteral(" too"));
        r.next();
        QCOMPARE(r.currentId(), 5);
        QCOMPARE(r.note().text(), QStringLiteral("lone\nfeed"));
        QCOMPARE(r.ts.dialogs.messages.size(), 2); // the note on section 4 is another
        QVERIFY2(r.ts.dialogs.messages[1].text.startsWith(
                     QStringLiteral("Your note on section 4 was not saved.")),
            qPrintable(r.ts.dialogs.messages[1].text));
        QCOMPARE(binding.unsavedNotes().keys(), QList<qint64>({ 1, 4 }));

        // Its own section shows it, and takes more typing.
        r.first();
        QCOMPARE(r.note().text(), QStringLiteral("first note kept"));
        r.type(QStringLiteral(", and more"));
        r.next();
        QCOMPARE(r.note().text(), QString());
        QCOMPARE(r.ts.dialogs.messages.size(), 2);
        QCOMPARE(binding.unsavedNotes().value(1).note, QStringLiteral("first note kept, and more"));

        // Once the book can be written, the next move writes both, though a query leaves them out.
        lock.lift();
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note"));
        r.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*Body*"))));
        r.main->data().refresh();
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note kept, and more"));
        QCOMPARE(FixtureBook::noteInFile(path, 4), QStringLiteral("line one\r\nline two too"));
        QVERIFY(binding.unsavedNotes().isEmpty());
        QVERIFY(!binding.hasPendingEdit());
        QCOMPARE(r.ts.dialogs.messages.size(), 2);
        QCOMPARE(r.currentId(), 6);
        QCOMPARE(r.note().text(), QString());
        r.main->data().setRecordSource(RecordSource::table());
        r.main->data().refresh();
        QCOMPARE(r.note().text(), QStringLiteral("first note kept, and more"));
        QVERIFY(!r.note().document()->isModified());
    }

    void readOnlyFileKeepsNotes()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        {
            Reader r;
            QVERIFY(r.open(path));
            r.type(QStringLiteral(" on a read-only book"));
            r.next();
            r.main->close();
            QVERIFY(r.ts.dialogs.messages.isEmpty());
        }
        {
            Reader again;
            QVERIFY(again.open(path));
            QCOMPARE(again.note().text(), QStringLiteral("first note on a read-only book"));
        }
        // Once the file can be written, its next opening takes the note in.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Reader writable;
        QVERIFY(writable.open(path));
        QCOMPARE(writable.note().text(), QStringLiteral("first note on a read-only book"));
        QCOMPARE(
            FixtureBook::noteInFile(path, 1), QStringLiteral("first note on a read-only book"));
        QVERIFY(NoteStore().notes(NoteStore::bookKey(path)).isEmpty());
        QVERIFY(writable.ts.dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestNotePane)
#include "test_notepane.moc"
