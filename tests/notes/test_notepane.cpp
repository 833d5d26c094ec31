#include "notesfixture.h"

#include "view/notebinding.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QTextDocument>

#include <sqlite3.h>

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
    r.push_back({ 4, 2, std::nullopt, QStringLiteral("Fourth."), QStringLiteral("line one\r\nline two") });
    r.push_back({ 5, 2, std::nullopt, QStringLiteral("Fifth."), QStringLiteral("lone\nfeed") });
    for (qint64 id = 6; id <= 12; ++id)
        r.push_back({ id, 3 + id / 4, std::nullopt, QStringLiteral("Body %1.").arg(id), std::nullopt });
    return r;
}

// Holds an exclusive lock on a book file, as another program writing it would.
class FileLock {
public:
    explicit FileLock(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        m_ok = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~FileLock() { release(); sqlite3_close(m_db); }
    bool ok() const { return m_ok; }
    void release()
    {
        if (m_ok)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_ok = false;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

} // namespace

class TestNotePane : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("unicode") << QStringLiteral("Gr\u00fc\u00dfe \u2014 \u65e5\u672c\u8a9e \U0001F642 \u05e9\u05dc\u05d5\u05dd") << true;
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
                r.note().insertPlainText(QString(typed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
            QVERIFY(r.main->findChild<NoteBinding*>()->hasPendingEdit());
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
            r.main->hsbMain->setValue(30);
            write(QStringLiteral("after the scroll bar"));
            Q_EMIT r.main->cmbGoto->activated(5);
            write(QStringLiteral("after the section list"));
            r.state.bookmarks.text[0] = QStringLiteral("Mark");
            r.state.bookmarks.id[0] = QString::number(typed.firstKey());
            buildBookmarkMenu(*r.main, r.state.bookmarks);
            r.main->mnuBookMark[3]->trigger();
            write(QStringLiteral(" again, after a bookmark jump"));
            r.main->mnuTools[3]->trigger();
            auto* search = r.main->findChild<QDialog*>(QStringLiteral("frmNoteSearch"));
            QVERIFY(search);
            search->findChild<QLineEdit*>(QStringLiteral("txtNoteSearch"))->setText(QStringLiteral("scroll"));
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
        auto* binding = r.main->findChild<NoteBinding*>();
        QVERIFY(binding);
        QVERIFY(binding->commit());
        QVERIFY(!binding->hasPendingEdit());
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note!"));
        QVERIFY(binding->commit()); // nothing pending
    }

    void lockedFileKeepsTheNoteAndTellsOnce()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        FileLock lock(path);
        QVERIFY(lock.ok());

        r.type(QStringLiteral(" kept"));
        r.next();
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY(r.ts.dialogs.messages[0].text.contains(QStringLiteral("was not saved")));
        QCOMPARE(r.note().text(), QStringLiteral("first note kept"));
        QVERIFY(r.note().isReadOnly()); // it belongs to section 1, not to the one shown
        r.next();
        r.next();
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QCOMPARE(r.note().text(), QStringLiteral("first note kept"));

        // Back on its own row it can be edited and is saved once the file can be written.
        r.first();
        QVERIFY(!r.note().isReadOnly());
        r.next(); // still locked: told no more
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        lock.release();
        r.first();
        r.next();
        QCOMPARE(FixtureBook::noteInFile(path, 1), QStringLiteral("first note kept"));
        QCOMPARE(r.note().text(), QString()); // row 2 again shows its own note
        QVERIFY(!r.note().isReadOnly());
    }

    void removedFileIsToldOnce()
    {
        FixtureBook book;
        const QString path = book.write(rows());
        Reader r;
        QVERIFY(r.open(path));
        QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
        r.type(QStringLiteral(" typed after the move"));
        r.next();
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        const RecordedMessage& m = r.ts.dialogs.messages[0];
        QVERIFY2(m.text.contains(QStringLiteral("no longer there")), qPrintable(m.text));
        QCOMPARE(m.icon, MessageIcon::Exclamation);
        QCOMPARE(r.note().text(), QStringLiteral("first note typed after the move"));
        r.main->close();
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QCOMPARE(FixtureBook::noteInFile(path + QStringLiteral(".moved"), 1), QStringLiteral("first note"));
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
        Reader again;
        QVERIFY(again.open(path));
        QCOMPARE(again.note().text(), QStringLiteral("first note on a read-only book"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_MAIN(TestNotePane)
#include "test_notepane.moc"
