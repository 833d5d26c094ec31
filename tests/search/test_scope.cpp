// Where the find, All Matches and the query look: chosen by keyboard, kept until changed, the
// whole book one click away.
#include "search/frmallmatches.h"
#include "search/frmquery.h"
#include "search/frmscope.h"
#include "searchfixture.h"
#include "support/windowpart.h"
#include "view/findbar.h"
#include "view/textbox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;
using namespace tessaly::test;

namespace {

// Heading II opens on page 3, so pages 3 to 3 are cut by it; XIX is the last heading.
std::vector<FixtureRow> scopeRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, u"The book of Tessaly, of wisdom."_s),
        row(2, 1, u"Wisdom one."_s),
        row(3, 2, u"wisdom two."_s),
        row(4, 3, u"wisdom three."_s),
        row(5, 3, u"wisdom four."_s),
        row(6, 4, u"Wisdom five."_s),
        row(7, 5, u"wisdom six."_s),
        row(8, 5, u"wisdom seven."_s),
    };
    rows[0].roman = u"Tessaly"_s;
    rows[1].roman = u"I"_s;
    rows[4].roman = u"II"_s;
    rows[6].roman = u"XIX"_s;
    return rows;
}

} // namespace

class TestScope : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }
    QLineEdit* findBox() { return part<QLineEdit>(main(), u"txtFind"_s); }
    TextBox* page() { return part<TextBox>(main(), u"txtMain"_s); }
    QAction* scopeAction() { return findBox()->findChild<QAction*>(u"actScope"_s); }
    QAction* wholeBookAction() { return findBox()->findChild<QAction*>(u"actWholeBook"_s); }

    FrmScope* openScope()
    {
        scopeAction()->trigger();
        auto* scope = shownWindow<FrmScope>(main());
        SearchWindow::settle();
        if (!scope || !SearchWindow::activate(*scope))
            return nullptr;
        return scope;
    }
    // Ticks the headings by keyboard (Down to each, Space), then the pages, then Enter.
    void chooseByKeyboard(FrmScope& s, const QStringList& headings, int first, int last)
    {
        QListWidget* list = s.lstScopeHeadings;
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->count(); ++i) {
            if (headings.contains(list->currentItem()->text()))
                QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(&s, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), s.spnScopeFirst);
        QTest::keyClick(s.spnScopeFirst, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.spnScopeFirst, QString::number(first));
        QTest::keyClick(&s, Qt::Key_O, Qt::AltModifier);
        QTest::keyClick(s.spnScopeLast, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.spnScopeLast, QString::number(last));
        QTest::keyClick(s.spnScopeLast, Qt::Key_Return);
        SearchWindow::settle();
    }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<SearchWindow>(scopeRows());
        w->state.currentSettings.paragraphsPerPage = 1;
    }
    void cleanup()
    {
        w.reset();
        SearchWindow::settle();
    }

    // All Matches lists the hits inside the scope, at the book's first and last headings and
    // with pages a heading cuts; the whole book comes back in one click.
    void allMatchesInTheScope_data()
    {
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("within");
        QTest::newRow("first heading")
            << QStringList { u"Tessaly"_s } << 0 << 0 << u"1 match in 1 section"_s << u"Tessaly"_s;
        QTest::newRow("last heading")
            << QStringList { u"XIX"_s } << 0 << 0 << u"2 matches in 2 sections"_s << u"XIX"_s;
        QTest::newRow("pages cut by a heading")
            << QStringList() << 3 << 3 << u"2 matches in 2 sections"_s << u"page 3"_s;
        QTest::newRow("heading and pages") << QStringList { u"II"_s } << 3 << 4
                                           << u"2 matches in 2 sections"_s << u"II; pages 3 to 4"_s;
        QTest::newRow("two headings, to the end")
            << QStringList { u"I"_s, u"XIX"_s } << 2 << 0 << u"4 matches in 4 sections"_s
            << u"I, XIX; pages 2 to the end"_s;
    }
    void allMatchesInTheScope()
    {
        QFETCH(QStringList, headings);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, count);
        QFETCH(QString, within);
        findBox()->setText(u"wisdom"_s);
        FrmScope* s = openScope();
        QVERIFY(s);
        chooseByKeyboard(*s, headings, first, last);
        QVERIFY(!shownWindow<FrmScope>(main()));
        QCOMPARE(w->state.scope.describe(), within);
        QVERIFY(wholeBookAction()->isVisible());
        QVERIFY(scopeAction()->toolTip().contains(within));

        part<QAction>(main(), u"mnuAllMatches"_s)->trigger();
        auto* matches = shownWindow<FrmAllMatches>(main());
        QVERIFY(matches);
        QCOMPARE(matches->lblCount->text(), count);
        QCOMPARE(matches->lblScope->text(), u"Looks in: "_s + within);
        QVERIFY(matches->lblScope->isVisibleTo(matches));

        // Kept for the next opening of the scope window.
        s = openScope();
        QVERIFY(s);
        int ticked = 0;
        for (int i = 0; i < s->lstScopeHeadings->count(); ++i)
            ticked += s->lstScopeHeadings->item(i)->checkState() == Qt::Checked;
        QCOMPARE(ticked, headings.size());
        QCOMPARE(s->spnScopeFirst->value(), first);
        s->close();
        SearchWindow::settle();

        wholeBookAction()->trigger();
        QVERIFY(w->state.scope.wholeBook());
        QVERIFY(!wholeBookAction()->isVisible());
        QTRY_COMPARE(matches->lblCount->text(), u"8 matches in 8 sections"_s);
        QVERIFY(!matches->lblScope->isVisibleTo(matches));
    }

    // Next, Previous, First and Last keep to the scope; a hit outside it is never selected.
    void findKeepsToTheScope()
    {
        w->state.scope = { { u"II"_s }, 0, 0 };
        main().findBar().showScope();
        findBox()->setText(u"wisdom"_s);
        const auto press = [this](int button) {
            QTest::mouseClick(
                part<QPushButton>(main(), u"cmdFind_%1"_s.arg(button)), Qt::LeftButton);
            SearchWindow::settle();
        };
        press(2); // First
        QCOMPARE(w->currentId(), qint64(5));
        QCOMPARE(page()->selText().toLower(), u"wisdom"_s);
        press(0); // Next
        QCOMPARE(w->currentId(), qint64(6));
        press(0);
        QCOMPARE(w->currentId(), qint64(6));
        QCOMPARE(w->services.dialogs.messageTexts(),
            QStringList { u"There were no more paragraphs found containing your search text."_s });
        press(3); // Last
        QCOMPARE(w->currentId(), qint64(6));
        press(1); // Previous
        QCOMPARE(w->currentId(), qint64(5));

        // With every section on one page, Next passes over the hits outside the scope.
        w->state.currentSettings.paragraphsPerPage = 8;
        w->goToId(1);
        w->state.scope = { { u"I"_s }, 0, 0 };
        main().findBar().showScope();
        press(2);
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(page()->selText(), u"Wisdom"_s);
    }

    // The query looks in the scope too, and says where.
    void queryInTheScope()
    {
        w->state.scope = { { u"II"_s }, 0, 0 };
        main().findBar().showScope();
        QTest::mouseClick(part<QPushButton>(main(), u"cmdQuery_0"_s), Qt::LeftButton);
        auto* q = shownWindow<FrmQuery>(main());
        QVERIFY(q);
        QCOMPARE(q->lblScope->text(), u"Looks in: II"_s);
        q->txtQuery[0]->setText(u"wisdom"_s);
        QTest::mouseClick(q->cmdQuery[0], Qt::LeftButton);
        SearchWindow::settle();
        QCOMPARE(main().data().recordSource().toText(),
            u"SELECT * FROM tblMain WHERE body like \"*wisdom*\" AND HEADING IN ('II')"_s);
        QCOMPARE(main().data().recordset().recordCount(), qint64(2));

        // The query window's own button opens the scope, and follows a change of it.
        QTest::mouseClick(part<QPushButton>(main(), u"cmdQuery_0"_s), Qt::LeftButton);
        q = shownWindow<FrmQuery>(main());
        QVERIFY(q);
        QTest::mouseClick(q->cmdQueryScope, Qt::LeftButton);
        FrmScope* s = nullptr;
        QTRY_VERIFY((s = shownWindow<FrmScope>(*q)) != nullptr);
        s->wholeBook();
        QCOMPARE(q->lblScope->text(), u"Looks in: the whole book"_s);
        q->close();
    }

    // The scope window's Whole Book and a page range that runs backwards.
    void wholeBookAndBackwardPages()
    {
        w->state.scope = { { u"II"_s }, 2, 3 };
        main().findBar().showScope();
        FrmScope* s = openScope();
        QVERIFY(s);
        s->spnScopeFirst->setValue(4);
        s->spnScopeLast->setValue(2);
        QTest::mouseClick(s->cmdScope[0], Qt::LeftButton);
        QCOMPARE(w->services.dialogs.messageTexts(),
            QStringList { u"The last page comes before the first."_s });
        QCOMPARE(w->state.scope, (SearchScope { { u"II"_s }, 2, 3 }));
        QVERIFY(SearchWindow::activate(*s));
        QTest::keyClick(s, Qt::Key_W, Qt::AltModifier);
        // A mnemonic clicks once the button's click animation is over.
        QTRY_VERIFY(w->state.scope.wholeBook());
        SearchWindow::settle();
        QVERIFY(!shownWindow<FrmScope>(main()));
    }
};

QTEST_MAIN(TestScope)
#include "test_scope.moc"
