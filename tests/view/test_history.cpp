// Back and Forward over the jumps of every feature, with the application's wiring.
#include "app/dispatch.h"
#include "notes/frmnotesearch.h"
#include "search/allmatchesmodel.h"
#include "search/frmallmatches.h"
#include "search/frmheaders.h"
#include "search/frmquery.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/findbar.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// Sections 1..60, two to a page; "lantern" in 30 and 50, a note on 45, headings on 20 and 40.
std::vector<FixtureRow> bookRows()
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= 60; ++id) {
        const std::optional<QString> roman = id == 1 ? std::optional<QString>(u"Tessaly"_s)
            : id == 20                               ? std::optional<QString>(u"I"_s)
            : id == 40                               ? std::optional<QString>(u"II"_s)
                                                     : std::nullopt;
        const QString body = id == 30 || id == 50 ? u"Section %1, a lantern."_s.arg(id)
                                                  : u"Section %1 body."_s.arg(id);
        const std::optional<QString> note
            = id == 45 ? std::optional<QString>(u"remember this"_s) : std::nullopt;
        rows.push_back({ id, (id + 1) / 2, roman, body, note });
    }
    return rows;
}

struct Reader {
    TestServices ts;
    AppState state;
    FixtureBook book;
    std::unique_ptr<FrmMain> main;

    Reader()
    {
        state.bookmarks.text[2] = u"kept"_s;
        state.bookmarks.id[2] = u"50"_s;
        main = std::make_unique<FrmMain>(state, ts.services);
        main->load(book.write(bookRows(), { u"Tessaly"_s, u"I"_s, u"II"_s }));
        connectAll(*main, state, ts.services);
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    qint64 id() { return main->data().recordset().current().id; }
    QAction* item(const QString& name) { return part<QAction>(*main, name); }
    void click(const QObject& window, const QString& name)
    {
        QTest::mouseClick(part<QAbstractButton>(window, name), Qt::LeftButton);
    }
};

using Jump = std::function<void(Reader&)>;

} // namespace

Q_DECLARE_METATYPE(Jump)

class TestHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyJumpGoesBackAndForward_data()
    {
        QTest::addColumn<Jump>("jump");
        QTest::addColumn<qint64>("lands");

        QTest::newRow("find Next") << Jump([](Reader& r) {
            r.main->findBar().setText(u"lantern"_s);
            r.click(*r.main, u"cmdFind_0"_s);
        }) << qint64(30);
        QTest::newRow("section list")
            << Jump([](Reader& r) { Q_EMIT part<QComboBox>(*r.main, u"cmbGoto"_s)->activated(2); })
            << qint64(40);
        QTest::newRow("go-to dialog") << Jump([](Reader& r) {
            auto* goTo = openByMenu<FrmGoto>(*r.main, u"mnuTools_4"_s);
            QVERIFY(goTo);
            part<QComboBox>(*goTo, u"cmbPage"_s)->setCurrentText(u"20"_s);
            r.click(*goTo, u"cmdGoto_0"_s);
        }) << qint64(39);
        QTest::newRow("headers index") << Jump([](Reader& r) {
            auto* headers = openByMenu<FrmHeaders>(*r.main, u"mnuView_1"_s);
            QVERIFY(headers);
            auto* list = part<QListWidget>(*headers, u"lstAll"_s);
            list->setCurrentRow(32); // from the page shown onward: section 8 is row 0
            r.click(*headers, u"cmdOk"_s);
        }) << qint64(40);
        QTest::newRow("bookmark") << Jump([](Reader& r) { r.item(u"mnuBookMark_5"_s)->trigger(); })
                                  << qint64(50);
        QTest::newRow("All Matches") << Jump([](Reader& r) {
            r.main->findBar().setText(u"lantern"_s);
            auto* matches = openByMenu<FrmAllMatches>(*r.main, u"mnuAllMatches"_s);
            QVERIFY(matches);
            auto* list = part<QListView>(*matches, u"lstMatches"_s);
            QTRY_VERIFY(!matches->model().gathering());
            list->setCurrentIndex(list->model()->index(1, 0));
            QTest::keyClick(list, Qt::Key_Return);
        }) << qint64(50);
        QTest::newRow("note search") << Jump([](Reader& r) {
            auto* search = openByMenu<FrmNoteSearch>(*r.main, u"mnuTools_3"_s);
            QVERIFY(search);
            part<QLineEdit>(*search, u"txtNoteSearch"_s)->setText(u"remember"_s);
            r.click(*search, u"cmdNoteSearch_0"_s);
        }) << qint64(45);
    }
    void everyJumpGoesBackAndForward()
    {
        QFETCH(Jump, jump);
        QFETCH(qint64, lands);
        Reader r;
        // The scroll bar, page turns and the record buttons are not jumps.
        part<QScrollBar>(*r.main, u"hsbMain"_s)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(r.id(), qint64(11)); // page 6
        r.item(u"mnuPreviousPage"_s)->trigger();
        r.click(*r.main, u"cmdNext"_s);
        QCOMPARE(r.id(), qint64(8));
        QVERIFY(!r.item(u"mnuBack"_s)->isEnabled());

        jump(r);
        QCOMPARE(r.id(), lands);
        QVERIFY(r.item(u"mnuBack"_s)->isEnabled());
        QVERIFY(!r.item(u"mnuForward"_s)->isEnabled());

        r.item(u"mnuBack"_s)->trigger();
        QCOMPARE(r.id(), qint64(8));
        QCOMPARE(r.main->windowTitle(), u"Tessaly  pp.4-6"_s);
        QVERIFY(!r.item(u"mnuBack"_s)->isEnabled());
        r.item(u"mnuForward"_s)->trigger();
        QCOMPARE(r.id(), lands);
        QVERIFY(!r.item(u"mnuForward"_s)->isEnabled());
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    void backKeepsWhereTheReaderTurnedTo()
    {
        Reader r;
        r.main->findBar().setText(u"lantern"_s);
        r.click(*r.main, u"cmdFind_0"_s); // 1 -> 30
        r.click(*r.main, u"cmdFind_0"_s); // 30 -> 50
        QCOMPARE(r.id(), qint64(50));
        r.item(u"mnuNextPage"_s)->trigger(); // 54, no jump
        r.item(u"mnuBack"_s)->trigger();
        QCOMPARE(r.id(), qint64(30));
        // Forward comes back to the page turned to, not to where the jump had landed.
        r.item(u"mnuForward"_s)->trigger();
        QCOMPARE(r.id(), qint64(54));
        r.item(u"mnuBack"_s)->trigger();
        r.item(u"mnuBack"_s)->trigger();
        QCOMPARE(r.id(), qint64(1));

        // A new jump after going back drops what lay ahead.
        r.item(u"mnuBookMark_5"_s)->trigger();
        QCOMPARE(r.id(), qint64(50));
        QVERIFY(!r.item(u"mnuForward"_s)->isEnabled());
        r.item(u"mnuBack"_s)->trigger();
        QCOMPARE(r.id(), qint64(1));
        QVERIFY(!r.item(u"mnuBack"_s)->isEnabled());
    }

    void jumpToWhereOneIsRecordsNothing()
    {
        Reader r;
        r.item(u"mnuBookMark_5"_s)->trigger();
        QCOMPARE(r.id(), qint64(50));
        // The bookmark again, and a find that stays on the page: no new place to go back to.
        r.item(u"mnuBookMark_5"_s)->trigger();
        r.main->findBar().setText(u"lantern"_s);
        r.click(*r.main, u"cmdFind_0"_s);
        QCOMPARE(r.id(), qint64(50));
        r.item(u"mnuBack"_s)->trigger();
        QCOMPARE(r.id(), qint64(1));
        QVERIFY(!r.item(u"mnuBack"_s)->isEnabled());
    }

    void queryAndUnQueryAreJumpsInAndOutOfTheResult()
    {
        Reader r;
        r.item(u"mnuNextPage"_s)->trigger(); // 5
        r.ts.dialogs.clear();
        r.click(*r.main, u"cmdQuery_0"_s);
        auto* query = shownWindow<FrmQuery>(*r.main);
        QVERIFY(query);
        part<QLineEdit>(*query, u"txtQuery_0"_s)->setText(u"lantern"_s);
        r.click(*query, u"cmdQuery_0"_s);
        QVERIFY(r.state.queryActive);
        QCOMPARE(r.id(), qint64(30));
        // Within the result a page turn steps through the result's rows.
        r.item(u"mnuNextPage"_s)->trigger();
        QCOMPARE(r.id(), qint64(30)); // both rows are on the one page of four
        QCOMPARE(r.main->data().recordset().recordCount(), 2);

        r.item(u"mnuBack"_s)->trigger();
        QVERIFY(!r.state.queryActive);
        QVERIFY(r.main->data().recordSource().isTable());
        QCOMPARE(r.id(), qint64(5));
        QCOMPARE(r.main->windowTitle(), u"Tessaly  pp.3-5"_s);

        r.item(u"mnuForward"_s)->trigger();
        QVERIFY(r.state.queryActive);
        QCOMPARE(r.main->data().recordset().recordCount(), 2);
        QCOMPARE(r.id(), qint64(30));
        QCOMPARE(r.main->windowTitle(), u"Tessaly  p.15"_s);

        r.click(*r.main, u"cmdQuery_1"_s); // UnQuery: the book from its first section
        QVERIFY(!r.state.queryActive);
        QCOMPARE(r.id(), qint64(1));
        r.item(u"mnuBack"_s)->trigger();
        QVERIFY(r.state.queryActive);
        QCOMPARE(r.id(), qint64(30));
    }

    void keysAndMouseButtonsGoBackAndForward()
    {
        Reader r;
        r.item(u"mnuBookMark_5"_s)->trigger();
        auto* page = part<TextBox>(*r.main, u"txtMain"_s);
        auto* find = part<QLineEdit>(*r.main, u"txtFind"_s);
        find->setFocus();
        QTest::keyClick(find, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(r.id(), qint64(1));
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(r.id(), qint64(50));

        // The pointer's buttons over the page pane, whatever has the focus.
        QTest::mouseClick(page->viewport(), Qt::BackButton);
        QCOMPARE(r.id(), qint64(1));
        QTest::mouseClick(page->viewport(), Qt::ForwardButton);
        QCOMPARE(r.id(), qint64(50));
        QTest::mouseClick(part<QWidget>(*r.main, u"cmdBar"_s), Qt::BackButton);
        QCOMPARE(r.id(), qint64(1));
        QCOMPARE(page->text(),
            u"Section 1 body.\r\n\r\nSection 2 body.\r\n\r\nSection 3 body."
            "\r\n\r\nSection 4 body.\r\n\r\n"_s);
    }
};

QTEST_MAIN(TestHistory)
#include "test_history.moc"
