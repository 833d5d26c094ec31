// History... of the note pane's context menu and of All Notes: a section's earlier texts, newest
// first, any of which Restore makes the note again; an emptied note comes back the same way.
#include "notes/frmallnotes.h"
#include "notes/frmnotehistory.h"
#include "notesfixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

struct Reading : Reader {
    FixtureBook book;
    QString path;

    Reading()
    {
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(20);
        rows[0].note = u"the first text"_s;
        rows[2].note = u"another section's"_s;
        path = book.write(rows, FixtureBook::sampleLikeHeadings());
    }

    // Replaces the pane's text as the reader does, and leaves the section so that it is saved.
    void retype(const QString& text)
    {
        note().setFocus();
        note().selectAll();
        if (text.isEmpty())
            QTest::keyClick(&note(), Qt::Key_Delete);
        else
            QTest::keyClicks(&note(), text);
        next();
        previous();
    }

    FrmNoteHistory* historyFromThePane()
    {
        // The action the pane's context menu offers, as the menu would trigger it.
        openContextMenu();
        part<QAction>(*main, u"mnuNoteHistory"_s)->trigger();
        return main->findChild<FrmNoteHistory*>(u"frmNoteHistory"_s);
    }

    void openContextMenu()
    {
        note().setFocus();
        Q_EMIT note().customContextMenuRequested(QPoint(5, 5));
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QVERIFY(menu->actions().contains(part<QAction>(*main, u"mnuNoteHistory"_s)));
        menu->close();
    }

    static QStringList listed(const FrmNoteHistory& w)
    {
        QStringList out;
        for (int i = 0; i < w.lstHistory->count(); ++i)
            out << w.lstHistory->item(i)->text().section(u"  "_s, 1);
        return out;
    }
};

} // namespace

class TestNoteHistoryWindow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restoreMakesAnEarlierTextTheNoteAgain()
    {
        Reading r;
        QVERIFY(r.open(r.path));
        QCOMPARE(r.currentId(), 1);
        r.retype(u"the second text"_s);
        r.retype(u"the third text"_s);

        FrmNoteHistory* w = r.historyFromThePane();
        QVERIFY(w);
        QCOMPARE(w->sectionId(), 1);
        QCOMPARE(Reading::listed(*w), QStringList({ u"the second text"_s, u"the first text"_s }));
        QCOMPARE(w->txtHistoryNote->toPlainText(), u"the second text"_s);
        w->lstHistory->setCurrentRow(1);
        QCOMPARE(w->txtHistoryNote->toPlainText(), u"the first text"_s);
        r.click(u"cmdRestore"_s, w);

        QCOMPARE(r.note().text(), u"the first text"_s);
        QCOMPARE(FixtureBook::noteInFile(r.path, 1), std::optional<QString>(u"the first text"_s));
        // What it replaced is history now.
        QCOMPARE(Reading::listed(*w),
            QStringList({ u"the third text"_s, u"the second text"_s, u"the first text"_s }));
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    void anEmptiedNoteIsRestoredTheSameWay()
    {
        Reading r;
        QVERIFY(r.open(r.path));
        r.retype(QString());
        QVERIFY(FixtureBook::noteInFile(r.path, 1).value_or(QString()).trimmed().isEmpty());

        FrmNoteHistory* w = r.historyFromThePane();
        QVERIFY(w);
        QCOMPARE(Reading::listed(*w), QStringList { u"the first text"_s });
        r.click(u"cmdRestore"_s, w);
        QCOMPARE(FixtureBook::noteInFile(r.path, 1), std::optional<QString>(u"the first text"_s));
        QCOMPARE(r.note().text(), u"the first text"_s);
    }

    // All Notes asks for the history of the note chosen in its list; a section without one says
    // so and offers nothing to restore.
    void allNotesOpensTheChosenNotesHistory()
    {
        Reading r;
        QVERIFY(r.open(r.path));
        part<QAction>(*r.main, u"mnuAllNotes"_s)->trigger();
        auto* all = r.main->findChild<FrmAllNotes*>(u"frmAllNotes"_s);
        QVERIFY(all);
        all->lstNotes->setCurrentIndex(all->lstNotes->model()->index(1, 0));
        r.click(u"cmdHistory"_s, all);
        FrmNoteHistory* w = r.main->findChild<FrmNoteHistory*>(u"frmNoteHistory"_s);
        QVERIFY(w);
        QCOMPARE(w->sectionId(), 3);
        QCOMPARE(w->lstHistory->count(), 0);
        QVERIFY(w->lblHistory->text().contains(u"no earlier texts"_s));
        QVERIFY(!w->cmdRestore->isEnabled());
    }

    // A window opened read-only shows the history and restores nothing.
    void aReadOnlyWindowRestoresNothing()
    {
        Reading r;
        QVERIFY(r.open(r.path));
        r.retype(u"the second text"_s);
        r.main->setNotesReadOnly();
        FrmNoteHistory* w = r.historyFromThePane();
        QVERIFY(w);
        QCOMPARE(w->lstHistory->count(), 1);
        QVERIFY(!w->cmdRestore->isEnabled());
        QVERIFY(r.note().isReadOnly());
    }
};

QTEST_MAIN(TestNoteHistoryWindow)
#include "test_notehistory.moc"
