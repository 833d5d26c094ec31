// Match Word Forms: the find, All Matches and the query find a word in its forms, and the hit is
// selected where it stands.
#include "search/frmallmatches.h"
#include "search/frmquery.h"
#include "searchfixture.h"
#include "support/windowpart.h"
#include "view/textbox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;
using namespace tessaly::test;

namespace {

std::vector<FixtureRow> formRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, u"The book of Tessaly."_s),
        row(2, 1, u"And they prayed, praying all night."_s),
        row(3, 2, u"Hear my prayer, O Lord."_s),
        row(4, 2, u"The sea spray."_s),
        row(5, 3, u"The lords of the Bah\u00e1\u2019\u00eds."_s),
    };
    rows[0].roman = u"Tessaly"_s;
    return rows;
}

} // namespace

class TestWordForms : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }
    QLineEdit* findBox() { return part<QLineEdit>(main(), u"txtFind"_s); }
    TextBox* page() { return part<TextBox>(main(), u"txtMain"_s); }
    void press(int button)
    {
        QTest::mouseClick(part<QPushButton>(main(), u"cmdFind_%1"_s.arg(button)), Qt::LeftButton);
        SearchWindow::settle();
    }
    void wholeWord() { part<QRadioButton>(main(), u"optFind_0"_s)->setChecked(true); }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<SearchWindow>(formRows());
        w->state.currentSettings.paragraphsPerPage = 1;
        // View > Match Word Forms by keyboard: the menu, then its item's letter.
        QTest::keyClick(&main(), Qt::Key_V, Qt::AltModifier);
        QMenu* view = part<QMenu>(main(), u"mnuMain_2"_s);
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_R);
        QTRY_VERIFY(w->state.wordForms);
        QVERIFY(part<QAction>(main(), u"mnuWordForms"_s)->isChecked());
    }
    void cleanup()
    {
        w.reset();
        SearchWindow::settle();
    }

    // Whole Word compares stems; every hit is the word where it stands.
    void findSelectsTheWordItFinds()
    {
        findBox()->setText(u"pray"_s);
        wholeWord();
        press(2);
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(page()->selText(), u"prayed"_s);
        // The page marks the forms it finds, not the letters typed.
        QStringList marked;
        for (const QTextEdit::ExtraSelection& mark : page()->extraSelections())
            marked << mark.cursor.selectedText();
        QCOMPARE(marked, (QStringList { u"prayed"_s, u"praying"_s }));
        press(0);
        QCOMPARE(page()->selText(), u"praying"_s);
        press(0); // "prayer" is another stem; "spray" no form at all
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(w->services.dialogs.messageTexts(),
            QStringList { u"There were no more paragraphs found containing your search text."_s });

        // Any Part: a word whose stem goes on from the word's.
        part<QRadioButton>(main(), u"optFind_1"_s)->setChecked(true);
        press(3);
        QCOMPARE(w->currentId(), qint64(3));
        QCOMPARE(page()->selText(), u"prayer"_s);

        // Folded: the lords and the Baha'is, selected as the book spells them.
        findBox()->setText(u"lord"_s);
        wholeWord();
        press(2);
        QCOMPARE(w->currentId(), qint64(3));
        QCOMPARE(page()->selText(), u"Lord"_s);
        press(0);
        QCOMPARE(w->currentId(), qint64(5));
        QCOMPARE(page()->selText(), u"lords"_s);
        findBox()->setText(u"bahai"_s);
        press(2);
        QCOMPARE(page()->selText(), u"Bah\u00e1\u2019\u00eds"_s);
    }

    void allMatchesAndQueryFindTheForms()
    {
        findBox()->setText(u"pray"_s);
        part<QAction>(main(), u"mnuAllMatches"_s)->trigger();
        auto* matches = shownWindow<FrmAllMatches>(main());
        QVERIFY(matches);
        QCOMPARE(matches->lblCount->text(), u"3 matches in 2 sections"_s);

        QTest::mouseClick(part<QPushButton>(main(), u"cmdQuery_0"_s), Qt::LeftButton);
        auto* q = shownWindow<FrmQuery>(main());
        QVERIFY(q);
        q->txtQuery[0]->setText(u"praying"_s);
        QTest::mouseClick(q->cmdQuery[0], Qt::LeftButton);
        SearchWindow::settle();
        QCOMPARE(main().data().recordSource().toText(),
            u"SELECT * FROM tblMain WHERE body HAS FORMS OF 'praying'"_s);
        QCOMPARE(main().data().recordset().recordCount(), qint64(2));
    }
};

QTEST_MAIN(TestWordForms)
#include "test_wordforms.moc"
