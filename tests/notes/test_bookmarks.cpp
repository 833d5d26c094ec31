#include "notes/bookmarkmenu.h"
#include "notes/frmaddbookmark.h"
#include "notes/frmbookmark.h"
#include "notesfixture.h"
#include "settings/settingsio.h"
#include "support/windowpart.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

using namespace tessaly;
using namespace tessaly::test;

namespace {

std::vector<FixtureRow> rows()
{
    std::vector<FixtureRow> r;
    r.push_back({ 1, 1, QStringLiteral("Tessaly"), QStringLiteral("Title."), std::nullopt });
    r.push_back({ 2, 12, std::nullopt, QStringLiteral("Null label."), std::nullopt });
    r.push_back({ 3, 13, QString(), QStringLiteral("Empty label."), std::nullopt });
    r.push_back({ 4, 14, QStringLiteral("  xii "), QStringLiteral("Labelled."), std::nullopt });
    for (qint64 id = 5; id <= 40; ++id)
        r.push_back(
            { id, 14 + id, std::nullopt, QStringLiteral("Body %1.").arg(id), std::nullopt });
    return r;
}

void setSlot(BookmarkTable& t, int s, const QString& text, qint64 id,
    const QString& section = QStringLiteral(" "))
{
    t.text[s] = text;
    t.id[s] = QString::number(id);
    t.page[s] = QString::number(id + 14);
    t.section[s] = section;
}

QStringList menuCaptions(FrmMain& main)
{
    QStringList out;
    for (int i = 3; i <= 11; ++i)
        out << (part<QAction>(main, QStringLiteral("mnuBookMark_%1").arg(i))->isVisible()
                ? part<QAction>(main, QStringLiteral("mnuBookMark_%1").arg(i))->text()
                : QStringLiteral("<hidden>"));
    return out;
}

} // namespace

class TestBookmarks : public QObject {
    Q_OBJECT

    FixtureBook m_book;
    QString m_path;

    FrmAddBookMark* openAdd(Reader& r)
    {
        part<QAction>(*r.main, QStringLiteral("mnuBookMark_0"))->trigger();
        return r.window<FrmAddBookMark>(QStringLiteral("frmAddBookMark"));
    }
    FrmBookMark* openEdit(Reader& r)
    {
        part<QAction>(*r.main, QStringLiteral("mnuBookMark_1"))->trigger();
        return r.window<FrmBookMark>(QStringLiteral("frmBookMark"));
    }
    void goToId(Reader& r, qint64 id)
    {
        while (r.currentId() < id)
            r.next();
        QCOMPARE(r.currentId(), id);
    }
    const QString pleaseDescribe
        = QStringLiteral("Please enter a description for this section's bookmark.");

private Q_SLOTS:
    void init() { m_path = m_book.write(rows()); }

    void addRefusesEmptyAndBlankDescriptions_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void addRefusesEmptyAndBlankDescriptions()
    {
        QFETCH(QString, description);
        Reader r;
        QVERIFY(r.open(m_path));
        FrmAddBookMark* w = openAdd(r);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Add BookMark to Section: Tessaly, page 1"));
        w->descriptionBox->setText(description);
        r.click(QStringLiteral("cmdAddBookMark_0"), w);
        QCOMPARE(r.ts.dialogs.messageTexts(), QStringList { pleaseDescribe });
        QCOMPARE(r.ts.dialogs.messages[0].title, QStringLiteral("Tessaly"));
        QCOMPARE(r.ts.dialogs.messages[0].icon, MessageIcon::Information);
        QVERIFY(w->isVisible());
        QCOMPARE(r.state.bookmarks.text[0], QString());
        QCOMPARE(r.state.bookmarks.id[0], QString());
        QCOMPARE(::menuCaptions(*r.main).count(QStringLiteral("<hidden>")), 9);
    }

    void addStoresTheSectionCurrentAtOk()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        goToId(r, 2);
        FrmAddBookMark* w = openAdd(r);
        QCOMPARE(w->windowTitle(), QStringLiteral("Add BookMark to Section: , page 12"));
        goToId(r, 4); // moved while the dialog is open
        QCOMPARE(w->windowTitle(), QStringLiteral("Add BookMark to Section: , page 12"));
        QTest::keyClicks(w->descriptionBox, QStringLiteral("  Prayer "));
        QPointer<FrmAddBookMark> guard(w);
        r.click(QStringLiteral("cmdAddBookMark_0"), w);
        QVERIFY(r.ts.dialogs.messages.isEmpty());
        QTRY_VERIFY(guard.isNull());
        const BookmarkTable& t = r.state.bookmarks;
        QCOMPARE(t.text[0], QStringLiteral("Prayer"));
        QCOMPARE(t.section[0], QStringLiteral("xii"));
        QCOMPARE(t.page[0], QStringLiteral("14"));
        QCOMPARE(t.id[0], QStringLiteral("4"));
        QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuBookMark_3"))->text(),
            QStringLiteral("xii Prayer"));
        QVERIFY(part<QAction>(*r.main, QStringLiteral("mnuBookMark_3"))->isVisible());
        QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuBookMark_4"))->isVisible());

        // Cancel leaves the table alone.
        w = openAdd(r);
        w->descriptionBox->setText(QStringLiteral("Other"));
        guard = w;
        r.click(QStringLiteral("cmdAddBookMark_1"), w);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(r.state.bookmarks.text[1], QString());
    }

    void fullTableRefusesATenth()
    {
        Reader r;
        for (int s = 0; s < 9; ++s)
            setSlot(r.state.bookmarks, s, QStringLiteral("Mark %1").arg(s), 10 + s);
        QVERIFY(r.open(m_path));
        const BookmarkTable before = r.state.bookmarks;
        FrmAddBookMark* w = openAdd(r);
        w->descriptionBox->setText(QStringLiteral("Tenth"));
        r.click(QStringLiteral("cmdAddBookMark_0"), w);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("There are no more free spaces for your bookmarks. Use "
                                         "the BOOKMARK menu to delete one.") });
        QCOMPARE(r.ts.dialogs.messages[0].title, QString());
        QVERIFY(w->isVisible());
        QCOMPARE(r.state.bookmarks.text, before.text);
        QCOMPARE(r.state.bookmarks.id, before.id);
        QCOMPARE(r.state.bookmarks.text[9], QString());
    }

    void menuCaptionsForLabels()
    {
        Reader r;
        BookmarkTable& t = r.state.bookmarks;
        setSlot(t, 0, QStringLiteral("Prayer"), 4, QStringLiteral("xii"));
        setSlot(t, 1, QStringLiteral("Null label"), 2, QStringLiteral(" "));
        setSlot(t, 2, QStringLiteral("Empty label"), 3, QString());
        setSlot(t, 3, QStringLiteral("x"), 5); // one character: listed too
        QVERIFY(r.open(m_path));
        QCOMPARE(::menuCaptions(*r.main),
            (QStringList { QStringLiteral("xii Prayer"), QStringLiteral("  Null label"),
                QStringLiteral(" Empty label"), QStringLiteral("  x"), QStringLiteral("<hidden>"),
                QStringLiteral("<hidden>"), QStringLiteral("<hidden>"), QStringLiteral("<hidden>"),
                QStringLiteral("<hidden>") }));
        // Rebuilding after a removal hides the item and drops its caption.
        t.text[3].clear();
        buildBookmarkMenu(*r.main, t);
        QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuBookMark_6"))->text(), QString());
        QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuBookMark_6"))->isVisible());
    }

    void everyItemJumps()
    {
        Reader r;
        const std::array<qint64, 9> ids { 30, 2, 17, 4, 25, 9, 40, 33, 21 };
        for (int s = 0; s < 9; ++s)
            setSlot(r.state.bookmarks, s, QStringLiteral("Mark %1").arg(s), ids[s]);
        QVERIFY(r.open(m_path));
        for (int s = 0; s < 9; ++s) {
            part<QAction>(*r.main, QStringLiteral("mnuBookMark_%1").arg(s + 3))->trigger();
            QCOMPARE(r.currentId(), ids[s]);
        }
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    void jumpOutsideAQueryResultStays()
    {
        Reader r;
        setSlot(r.state.bookmarks, 0, QStringLiteral("Outside"), 30);
        setSlot(r.state.bookmarks, 1, QStringLiteral("Inside"), 3);
        QVERIFY(r.open(m_path));
        r.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*label*"))));
        r.main->data().refresh();
        r.state.queryActive = true;
        part<QAction>(*r.main, QStringLiteral("mnuBookMark_4"))->trigger();
        QCOMPARE(r.currentId(), 3);
        part<QAction>(*r.main, QStringLiteral("mnuBookMark_3"))->trigger();
        QCOMPARE(r.currentId(), 3);
        QVERIFY(r.ts.dialogs.messageTexts().contains(
            QStringLiteral("No more text found with your attributes.")));
    }

    void addDialogEnterAndEsc()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        FrmAddBookMark* w = openAdd(r);
        QTest::keyClicks(w->descriptionBox, QStringLiteral("By Enter"));
        QPointer<FrmAddBookMark> guard(w);
        QTest::keyClick(w->descriptionBox, Qt::Key_Return);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(r.state.bookmarks.text[0], QStringLiteral("By Enter"));

        w = openAdd(r);
        QTest::keyClicks(w->descriptionBox, QStringLiteral("Dropped"));
        guard = w;
        QTest::keyClick(w->descriptionBox, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(r.state.bookmarks.text[1], QString());
    }

    void editShowsRowsAndClearWithOkPacks()
    {
        Reader r;
        BookmarkTable& t = r.state.bookmarks;
        setSlot(t, 0, QStringLiteral("Zero"), 10);
        setSlot(t, 1, QStringLiteral("One"), 11, QStringLiteral("xii"));
        setSlot(t, 2, QStringLiteral("Two"), 12);
        QVERIFY(r.open(m_path));
        FrmBookMark* w = openEdit(r);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Bookmarks"));
        QVERIFY(r.ts.dialogs.messages.isEmpty());
        for (int row = 0; row < 9; ++row) {
            QCOMPARE(w->descriptionBoxes[row]->isVisibleTo(w), row < 3);
            QCOMPARE(w->clearButtons[row]->isVisibleTo(w), row < 3);
            QCOMPARE(w->sectionLabels[row]->isVisibleTo(w), row < 3);
            QCOMPARE(w->Label1[row]->isVisibleTo(w), row < 3);
        }
        QCOMPARE(w->descriptionBoxes[1]->text(), QStringLiteral("One"));
        QCOMPARE(w->sectionLabels[1]->text(), QStringLiteral("xii"));
        QCOMPARE(w->Label1[1]->text(), QStringLiteral("25"));

        r.click(QStringLiteral("cmdClear_0"), w);
        QVERIFY(!w->descriptionBoxes[0]->isVisibleTo(w));
        QVERIFY(!w->clearButtons[0]->isVisibleTo(w));
        QCOMPARE(w->sectionLabels[0]->text(), QString());
        r.click(QStringLiteral("cmdClear_2"), w);
        QCOMPARE(t.text[0], QStringLiteral("Zero")); // nothing before Ok
        QPointer<FrmBookMark> guard(w);
        r.click(QStringLiteral("cmdBookmark_1"), w);
        QTRY_VERIFY(guard.isNull());

        QCOMPARE(t.text[0], QStringLiteral("One"));
        QCOMPARE(t.section[0], QStringLiteral("xii"));
        QCOMPARE(t.page[0], QStringLiteral("25"));
        QCOMPARE(t.id[0], QStringLiteral("11"));
        for (int s = 1; s < 9; ++s) {
            QCOMPARE(t.text[s], QString());
            QCOMPARE(t.id[s], QStringLiteral("-1"));
        }
        QCOMPARE(::menuCaptions(*r.main).first(), QStringLiteral("xii One"));
        QCOMPARE(::menuCaptions(*r.main).count(QStringLiteral("<hidden>")), 8);
        part<QAction>(*r.main, QStringLiteral("mnuBookMark_3"))->trigger();
        QCOMPARE(r.currentId(), 11);
    }

    void editCancelAndErasedDescription()
    {
        Reader r;
        BookmarkTable& t = r.state.bookmarks;
        setSlot(t, 0, QStringLiteral("Zero"), 10);
        setSlot(t, 1, QStringLiteral("One"), 11);
        QVERIFY(r.open(m_path));
        const BookmarkTable before = t;

        FrmBookMark* w = openEdit(r);
        r.click(QStringLiteral("cmdClear_0"), w);
        QPointer<FrmBookMark> guard(w);
        r.click(QStringLiteral("cmdBookmark_0"), w);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(t.text, before.text);
        QCOMPARE(t.id, before.id);

        w = openEdit(r);
        w->descriptionBoxes[0]->clear(); // erased by hand
        w->descriptionBoxes[1]->setText(QStringLiteral(" Renamed "));
        r.click(QStringLiteral("cmdBookmark_1"), w);
        QCOMPARE(t.text[0], QStringLiteral(" Renamed ")); // kept as typed
        QCOMPARE(t.id[0], QStringLiteral("11"));
        QCOMPARE(t.id[1], QStringLiteral("-1"));
    }

    // Enter presses the button that has the focus; from a description box it is Ok.
    void editDialogEnterOnAFocusedButton()
    {
        Reader r;
        BookmarkTable& t = r.state.bookmarks;
        setSlot(t, 0, QStringLiteral("Zero"), 10);
        setSlot(t, 1, QStringLiteral("One"), 11);
        QVERIFY(r.open(m_path));
        const BookmarkTable before = t;

        FrmBookMark* w = openEdit(r);
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QPointer<FrmBookMark> guard(w);
        w->clearButtons[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->clearButtons[0], Qt::Key_Return);
        QVERIFY(guard && w->isVisible());
        QVERIFY(!w->descriptionBoxes[0]->isVisibleTo(w));
        QCOMPARE(t.text, before.text); // cleared in the dialog only

        w->cancelOkButtons[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cancelOkButtons[0], Qt::Key_Return);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(t.text, before.text);
        QCOMPARE(t.id, before.id);

        w = openEdit(r);
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        guard = w;
        w->descriptionBoxes[1]->setFocus(Qt::TabFocusReason);
        w->descriptionBoxes[1]->setText(QStringLiteral("Renamed"));
        QTest::keyClick(w->descriptionBoxes[1], Qt::Key_Return);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(t.text[1], QStringLiteral("Renamed"));
    }

    void editWithNoBookmarks()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        FrmBookMark* w = openEdit(r);
        QVERIFY(w);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral(
                " There are no Bookmarks to edit/remove. Please add at least one.") });
        QCOMPARE(r.ts.dialogs.messages[0].title, QString());
        QVERIFY(w->isVisible());
        for (int row = 0; row < 9; ++row)
            QVERIFY(!w->descriptionBoxes[row]->isVisibleTo(w));
        r.click(QStringLiteral("cmdBookmark_1"), w);
        for (int s = 0; s < 9; ++s)
            QCOMPARE(r.state.bookmarks.id[s], QStringLiteral("-1"));
        QCOMPARE(r.state.bookmarks.id[9], QString()); // slot 9 untouched
    }

    // A menu drops a separator at its end unless told otherwise; this one stays drawn.
    void separatorShowsWithoutBookmarks()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        QMenu* menu = part<QMenu>(*r.main, QStringLiteral("mnuMain_4"));
        for (int i = 3; i <= 11; ++i)
            QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuBookMark_%1").arg(i))->isVisible());
        menu->popup(r.main->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(part<QAction>(*r.main, QStringLiteral("mnuBookMark_2"))->isSeparator());
        QVERIFY(
            menu->actionGeometry(part<QAction>(*r.main, QStringLiteral("mnuBookMark_2"))).height()
            > 0);
        menu->close();
    }

    void addWhileEditIsOpenIsKept()
    {
        Reader r;
        BookmarkTable& t = r.state.bookmarks;
        setSlot(t, 0, QStringLiteral("Zero"), 10);
        setSlot(t, 1, QStringLiteral("One"), 11);
        QVERIFY(r.open(m_path));
        FrmBookMark* edit = openEdit(r);
        goToId(r, 4);
        FrmAddBookMark* add = openAdd(r);
        add->descriptionBox->setText(QStringLiteral("Added"));
        r.click(QStringLiteral("cmdAddBookMark_0"), add);
        QCOMPARE(t.text[2], QStringLiteral("Added"));

        r.click(QStringLiteral("cmdClear_0"), edit);
        r.click(QStringLiteral("cmdBookmark_1"), edit);
        QCOMPARE(t.text[0], QStringLiteral("One"));
        QCOMPARE(t.text[1], QStringLiteral("Added"));
        QCOMPARE(t.id[1], QStringLiteral("4"));
        QCOMPARE(t.id[2], QStringLiteral("-1"));
        QCOMPARE(::menuCaptions(*r.main).mid(0, 3),
            (QStringList { QStringLiteral("  One"), QStringLiteral("xii Added"),
                QStringLiteral("<hidden>") }));
    }

    void keptThroughTheSettingsStore()
    {
        MemorySettingsStore store;
        {
            Reader r;
            r.state.bookmarks = loadSettings(store).bookmarks;
            QVERIFY(r.open(m_path));
            goToId(r, 4);
            FrmAddBookMark* w = openAdd(r);
            w->descriptionBox->setText(QStringLiteral("Prayer"));
            r.click(QStringLiteral("cmdAddBookMark_0"), w);
            goToId(r, 7);
            w = openAdd(r);
            w->descriptionBox->setText(QStringLiteral("Later"));
            r.click(QStringLiteral("cmdAddBookMark_0"), w);
            QVERIFY(saveSettings(
                store, r.state.currentSettings, r.state.communityName, r.state.bookmarks));
        }
        QCOMPARE(store.value(QStringLiteral("BookMarkID1")), QStringLiteral("7"));
        QCOMPARE(store.value(QStringLiteral("BookMarkText9")), QString());

        Reader again;
        again.state.bookmarks = loadSettings(store).bookmarks;
        QVERIFY(again.open(m_path));
        QCOMPARE(::menuCaptions(again.main.operator*()).mid(0, 2),
            (QStringList { QStringLiteral("xii Prayer"), QStringLiteral("  Later") }));
        part<QAction>(*again.main, QStringLiteral("mnuBookMark_4"))->trigger();
        QCOMPARE(again.currentId(), 7);
    }
};

QTEST_MAIN(TestBookmarks)
#include "test_bookmarks.moc"
