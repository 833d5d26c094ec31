#include "search/frmheaders.h"
#include "search/frmquery.h"
#include "searchfixture.h"
#include "support/windowpart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kEmptyResult = QStringLiteral(
    "There were no paragraphs with the text you chose. Try other text, or less text.");

std::vector<FixtureRow> queryRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, QStringLiteral("The book of Tessaly.")),
        row(2, 1, QStringLiteral("My son, keep the faith of thy father.")),
        row(3, 2, QStringLiteral("By faith, and by hope, the just shall live.")),
        row(4, 2, QStringLiteral("Wisdom is better than rubies.")),
        row(5, 3, QStringLiteral("Hope deferred maketh the heart sick.")),
        row(6, 3, QStringLiteral("Hope   with three blanks.")),
        row(7, 4, QStringLiteral("Love covereth all sins.")),
        row(8, 4, QStringLiteral("Faith and love abide.")),
        row(9, 5, QStringLiteral("The \"law\" of the wise, don't forget.")),
    };
    for (qint64 id = 10; id <= 21; ++id)
        rows.push_back(row(id, 5 + id / 2, QStringLiteral("Keep my statute number %1.").arg(id)));
    rows.push_back(row(22, 20, QStringLiteral("Hope again at the end.")));
    for (qint64 id = 23; id <= 30; ++id)
        rows.push_back(row(id, 21 + id / 4, QStringLiteral("Plain section %1.").arg(id)));
    rows[0].roman = QStringLiteral("Tessaly");
    return rows;
}

QString resultMessage(int count)
{
    return QStringLiteral("Query Results:\r\n\r\nThere were %1 paragraph/sections found.\r\n\r\n"
                          "To see a nice list of their headers choose the VIEW menu then the "
                          "HEADERS INDEX option.")
        .arg(count);
}

} // namespace

class TestQuery : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }
    ScriptedDialogs& dialogs() { return w->services.dialogs; }

    FrmQuery* openQuery()
    {
        QTest::mouseClick(
            main().findChild<QPushButton*>(QStringLiteral("cmdQuery_0")), Qt::LeftButton);
        auto* query = main().findChild<FrmQuery*>(QStringLiteral("frmQuery"));
        if (query && !QTest::qWaitForWindowExposed(query))
            return nullptr;
        return query;
    }
    static QLineEdit* term(FrmQuery& q, int i)
    {
        return q.findChild<QLineEdit*>(QStringLiteral("txtQuery_%1").arg(i));
    }
    static QComboBox* connector(FrmQuery& q, int i)
    {
        return q.findChild<QComboBox*>(QStringLiteral("cboAndOr_%1").arg(i));
    }
    static void press(FrmQuery& q, int i)
    {
        QTest::mouseClick(
            q.findChild<QPushButton*>(QStringLiteral("cmdQuery_%1").arg(i)), Qt::LeftButton);
    }
    // Runs a query typed into a fresh window; the window is gone afterwards.
    void run(const QStringList& terms, const QList<int>& orConnectors = {}, bool headers = false)
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        for (int i = 0; i < terms.size(); ++i) {
            term(*q, i)->clear();
            QTest::keyClicks(term(*q, i), terms[i]);
        }
        for (int i : orConnectors)
            connector(*q, i)->setCurrentIndex(1);
        if (headers)
            QTest::mouseClick(
                q->findChild<QCheckBox*>(QStringLiteral("chkHeader")), Qt::LeftButton);
        QPointer<FrmQuery> guard(q);
        press(*q, 0);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
    }
    QList<qint64> resultIds()
    {
        QList<qint64> ids;
        const Recordset& rs = main().data().recordset();
        for (qint64 at = 0; at < rs.recordCount(); ++at)
            ids.append(rs.rowAt(at).id);
        return ids;
    }
    QString statement() { return main().data().recordSource().toText(); }
    QString barCaption() { return part<QLabel>(main(), QStringLiteral("lblCaption"))->text(); }

private Q_SLOTS:
    void init() { w = std::make_unique<SearchWindow>(queryRows()); }
    void cleanup()
    {
        w.reset();
        SearchWindow::settle();
    }

    void onlyTheFirstTerm()
    {
        run({ QStringLiteral("statute") });
        QCOMPARE(
            statement(), QStringLiteral("SELECT * FROM tblMain WHERE body like \"*statute*\""));
        QVERIFY(w->state.queryActive);
        QCOMPARE(barCaption(), QStringLiteral("Query: 12 sections"));
        QCOMPARE(dialogs().messageTexts(), QStringList { resultMessage(12) });
        QCOMPARE(dialogs().messages.first().title, QStringLiteral("Tessaly"));
        QCOMPARE(dialogs().messages.first().icon, MessageIcon::Information);
        QCOMPARE(w->currentId(), qint64(10));
        QVERIFY(part<TextBox>(main(), QStringLiteral("txtMain"))
                    ->text()
                    .startsWith(QStringLiteral("Keep my statute number 10.")));
        QCOMPARE(
            part<QLineEdit>(main(), QStringLiteral("txtFind"))->text(), QStringLiteral("statute"));
        QCOMPARE(resultIds().size(), 12);
    }

    void termsShareOneHistory()
    {
        run({ QStringLiteral("hope") });
        run({ QStringLiteral(" faith "), {}, QStringLiteral("love"), QStringLiteral("hope") });
        // The first term newest, the repeat moved to the front, blanks left out.
        const QStringList expected { QStringLiteral("faith"), QStringLiteral("love"),
            QStringLiteral("hope") };
        QCOMPARE(w->state.currentSettings.queryHistory, expected);
        FrmQuery* q = openQuery();
        QVERIFY(q);
        for (int i : { 0, 6 }) {
            QCompleter* offer = term(*q, i)->completer();
            QVERIFY(offer);
            QCOMPARE(offer->model()->rowCount(), 3);
            QCOMPARE(offer->model()->index(0, 0).data().toString(), QStringLiteral("faith"));
        }
        // The find box's own history is apart from it.
        QVERIFY(!w->state.currentSettings.findHistory.contains(QStringLiteral("love")));
        press(*q, 2);
    }

    void termsZeroAndSix()
    {
        run({ QStringLiteral("wisdom"), {}, {}, {}, {}, {}, QStringLiteral("love") }, { 5 });
        QCOMPARE(statement(),
            QStringLiteral(
                "SELECT * FROM tblMain WHERE body like \"*wisdom*\" OR BODY LIKE \"*love*\""));
        QCOMPARE(resultIds(), QList<qint64>({ 4, 7, 8 }));
        QCOMPARE(dialogs().messageTexts(), QStringList { resultMessage(3) });
    }

    // Enter in a term box is OK (the default button).
    void blanksOnlyTermCounts()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QVERIFY(SearchWindow::activate(*q));
        QTest::keyClicks(term(*q, 0), QStringLiteral("hope"));
        QTest::keyClicks(term(*q, 1), QStringLiteral("   "));
        QPointer<FrmQuery> guard(q);
        QTest::keyClick(term(*q, 1), Qt::Key_Return);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QCOMPARE(resultIds(), QList<qint64>({ 6 }));
        QCOMPARE(dialogs().messageTexts(), QStringList { resultMessage(1) });
    }

    void andBindsTighterThanOr()
    {
        run({ QStringLiteral("faith"), QStringLiteral("hope"), QStringLiteral("love") }, { 1 });
        QCOMPARE(statement(),
            QStringLiteral(
                "SELECT * FROM tblMain WHERE body like \"*faith*\" AND BODY LIKE \"*hope*\" OR "
                "BODY LIKE \"*love*\""));
        QCOMPARE(resultIds(), QList<qint64>({ 3, 7, 8 }));
    }

    // The connectors' lists and the reach of NEAR, all by keyboard: the reach is kept for the
    // next opening as the terms are.
    void notAndNearByKeyboard_data()
    {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<int>("downs"); // on the first connector: 2 AND NOT, 3 NEAR
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sections");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<qint64>>("ids"); // empty: nothing kept
        QTest::newRow("and not") << QStringList { u"hope"_s, u"deferred"_s } << 2 << u"10"_s
                                 << u"0"_s
                                 << u"body like \"*hope*\" AND NOT BODY LIKE \"*deferred*\""_s
                                 << QList<qint64> { 3, 6, 22 };
        QTest::newRow("near, words enough")
            << QStringList { u"faith"_s, u"hope"_s } << 3 << u"3"_s << u"0"_s
            << u"body like \"*faith*\" NEAR 3 WORDS BODY LIKE \"*hope*\""_s << QList<qint64> { 3 };
        QTest::newRow("near, words too few") << QStringList { u"faith"_s, u"hope"_s } << 3 << u"2"_s
                                             << u"0"_s << QString() << QList<qint64>();
        QTest::newRow("near, neighbouring sections")
            << QStringList { u"faith"_s, u"wisdom"_s } << 3 << u"10"_s << u"1"_s
            << u"body like \"*faith*\" NEAR 1 SECTIONS BODY LIKE \"*wisdom*\""_s
            << QList<qint64> { 3, 4 };
    }
    void notAndNearByKeyboard()
    {
        QFETCH(QStringList, terms);
        QFETCH(int, downs);
        QFETCH(QString, words);
        QFETCH(QString, sections);
        QFETCH(QString, where);
        QFETCH(QList<qint64>, ids);
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QVERIFY(SearchWindow::activate(*q));
        QVERIFY(q->lblPrecedence->text().startsWith(u"NEAR binds tightest"_s));
        term(*q, 0)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(term(*q, 0), terms[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), connector(*q, 0));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(connector(*q, 0), Qt::Key_Down);
        QCOMPARE(connector(*q, 0)->currentText(), downs == 2 ? u"AND NOT"_s : u"NEAR"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), terms[1]);
        QCOMPARE(term(*q, 1)->text(), terms[1]);
        // Alt+W and Alt+S reach the two reaches through their labels.
        QTest::keyClick(q, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), q->spnNearWords);
        QTest::keyClick(q->spnNearWords, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(q->spnNearWords, words);
        QTest::keyClick(q, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), q->spnNearSections);
        QTest::keyClick(q->spnNearSections, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(q->spnNearSections, sections);
        QPointer<FrmQuery> guard(q);
        QTest::keyClick(q->spnNearSections, Qt::Key_Return);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        if (ids.isEmpty()) {
            QCOMPARE(dialogs().messageTexts(), QStringList { kEmptyResult });
        } else {
            QCOMPARE(statement(), u"SELECT * FROM tblMain WHERE "_s + where);
            QCOMPARE(resultIds(), ids);
        }
        QCOMPARE(w->state.queryTerms.near, (NearReach { words.toInt(), sections.toInt() }));
        q = openQuery();
        QVERIFY(q);
        QCOMPARE(q->spnNearWords->value(), words.toInt());
        QCOMPARE(q->spnNearSections->value(), sections.toInt());
        q->close();
    }

    // Quotes of either kind are text to look for, not the end of a pattern.
    void quotesInTermsAreText()
    {
        run({ QStringLiteral("\"law\""), QStringLiteral("don't") });
        QCOMPARE(resultIds(), QList<qint64>({ 9 }));
        QCOMPARE(statement(),
            QStringLiteral(
                "SELECT * FROM tblMain WHERE body like \"*\"law\"*\" AND BODY LIKE \"*don't*\""));
        QCOMPARE(dialogs().messageTexts(), QStringList { resultMessage(1) });
    }

    void clearFormSetsOrConnectors()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(connector(*q, i)->currentText(), QStringLiteral("AND"));
        QTest::keyClicks(term(*q, 3), QStringLiteral("left over"));
        press(*q, 1);
        for (int i = 0; i < 7; ++i)
            QVERIFY(term(*q, i)->text().isEmpty());
        for (int i = 0; i < 6; ++i)
            QCOMPARE(connector(*q, i)->currentText(), QStringLiteral("OR"));
        QTest::keyClicks(term(*q, 0), QStringLiteral("wisdom"));
        QTest::keyClicks(term(*q, 1), QStringLiteral("love"));
        press(*q, 0);
        QCOMPARE(resultIds(), QList<qint64>({ 4, 7, 8 }));
    }

    void emptyResultBringsTheBookBack()
    {
        w->goToId(9);
        run({ QStringLiteral("unicorn") });
        QCOMPARE(dialogs().messageTexts(), QStringList { kEmptyResult });
        QVERIFY(main().data().recordSource().isTable());
        QVERIFY(!w->state.queryActive);
        QCOMPARE(barCaption(), QStringLiteral("Click to move around"));
        QCOMPARE(w->currentId(), qint64(1));
        QVERIFY(part<TextBox>(main(), QStringLiteral("txtMain"))
                    ->text()
                    .startsWith(QStringLiteral("The book of Tessaly.")));
        QCOMPARE(resultIds().size(), 30);

        // The headers index then lists the book as without a query.
        w->goToId(25);
        QTest::mouseClick(
            main().findChild<QPushButton*>(QStringLiteral("cmdGoTo")), Qt::LeftButton);
        auto* headers = main().findChild<FrmHeaders*>(QStringLiteral("frmHeaders"));
        QVERIFY(headers);
        QCOMPARE(headers->windowTitle(),
            QStringLiteral("All headers from current page onward (6 displayed)"));
        headers->close();
    }

    // The check box with an empty result: the reset comes first, the index lists the book.
    void emptyResultWithTheCheckBox()
    {
        run({ QStringLiteral("unicorn") }, {}, true);
        QCOMPARE(dialogs().messageTexts(), QStringList { kEmptyResult });
        auto* headers = main().findChild<FrmHeaders*>(QStringLiteral("frmHeaders"));
        QVERIFY(headers);
        QCOMPARE(headers->windowTitle(),
            QStringLiteral("All headers from current page onward (30 displayed)"));
        QCOMPARE(w->currentId(), qint64(1));
        headers->close();
    }

    void emptyFirstTermIsRefused()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QVERIFY(SearchWindow::activate(*q));
        QTest::keyClicks(term(*q, 1), QStringLiteral("love"));
        press(*q, 0);
        QCOMPARE(dialogs().messageTexts(),
            QStringList { QStringLiteral(
                "Please enter some text to look for in at least the first text box.") });
        QCOMPARE(dialogs().messages.first().title, QString());
        QVERIFY(q->isVisible());
        QCOMPARE(QApplication::focusWidget(), term(*q, 0));
        QVERIFY(main().data().recordSource().isTable());
        QVERIFY(!w->state.queryActive);
    }

    // The terms ignore accents and apostrophes unless the reader matches exactly; the headers
    // index lists what the query kept.
    void foldedTerms_data()
    {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QList<int>>("orConnectors");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QList<qint64>>("ids"); // empty: nothing kept
        QTest::newRow("plain letters") << QStringList { QStringLiteral("bahai") } << QList<int>()
                                       << false << QList<qint64> { 2, 4 };
        QTest::newRow("and over folded terms")
            << QStringList { QStringLiteral("cafe"), QStringLiteral("lords") } << QList<int>()
            << false << QList<qint64> { 3 };
        QTest::newRow("or over folded terms")
            << QStringList { QStringLiteral("strasse"), QStringLiteral("lords") }
            << QList<int> { 0 } << false << QList<qint64> { 3, 5 };
        QTest::newRow("exact") << QStringList { QStringLiteral("bahai") } << QList<int>() << true
                               << QList<qint64> { 4 };
        QTest::newRow("exact finds nothing")
            << QStringList { QStringLiteral("strasse") } << QList<int>() << true << QList<qint64>();
    }
    void foldedTerms()
    {
        QFETCH(QStringList, terms);
        QFETCH(QList<int>, orConnectors);
        QFETCH(bool, exact);
        QFETCH(QList<qint64>, ids);
        w = std::make_unique<SearchWindow>(std::vector<FixtureRow> {
            row(1, 1, QStringLiteral("The book of Tessaly.")),
            row(2, 2, QStringLiteral("The Bah\u00e1\u2019\u00eds gathered.")),
            row(3, 3, QStringLiteral("Cafe\u0301 of the Lord\u2019s day.")),
            row(4, 4, QStringLiteral("Bahai, plainly.")),
            row(5, 5, QStringLiteral("Die Stra\u00dfe.")),
        });
        w->state.currentSettings.matchExactly = exact;
        run(terms, orConnectors, !ids.isEmpty());
        if (ids.isEmpty()) {
            QCOMPARE(dialogs().messageTexts(), QStringList { kEmptyResult });
            return;
        }
        QCOMPARE(resultIds(), ids);
        auto* headers = main().findChild<FrmHeaders*>(QStringLiteral("frmHeaders"));
        QVERIFY(headers);
        QCOMPARE(headers->windowTitle(),
            QStringLiteral("Headers from your 'Query' (%1 displayed)").arg(ids.size()));
        headers->close();
    }

    void checkBoxOpensTheHeadersIndex()
    {
        run({ QStringLiteral("statute") }, {}, true);
        QVERIFY(dialogs().messages.isEmpty());
        auto* headers = main().findChild<FrmHeaders*>(QStringLiteral("frmHeaders"));
        QVERIFY(headers);
        QVERIFY(headers->isVisible());
        QVERIFY(headers->windowTitle().startsWith(QStringLiteral("Headers from your 'Query' (")));
        QCOMPARE(
            headers->windowTitle(), QStringLiteral("Headers from your 'Query' (12 displayed)"));
        QCOMPARE(w->currentId(), qint64(10));
        // The query window handed over the front without a fight.
        QVERIFY(
            QTest::qWaitFor([headers] { return QApplication::activeWindow() == headers; }, 2000));
        SearchWindow::settle();
        QCOMPARE(dialogs().beeps, 0);
        headers->close();
    }

    void termsComeBackConnectorsDoNot()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QTest::keyClicks(term(*q, 0), QStringLiteral("faith"));
        QTest::keyClicks(term(*q, 4), QStringLiteral("hope"));
        connector(*q, 3)->setCurrentIndex(1);
        QTest::mouseClick(q->findChild<QCheckBox*>(QStringLiteral("chkHeader")), Qt::LeftButton);
        QPointer<FrmQuery> guard(q);
        press(*q, 2);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == &main(); }, 2000));
        QVERIFY(main().data().recordSource().isTable());
        QCOMPARE(w->state.queryTerms.terms[4], QStringLiteral("hope"));

        q = openQuery();
        QVERIFY(q);
        QCOMPARE(term(*q, 0)->text(), QStringLiteral("faith"));
        QCOMPARE(term(*q, 4)->text(), QStringLiteral("hope"));
        QCOMPARE(connector(*q, 3)->currentText(), QStringLiteral("AND"));
        QVERIFY(!q->findChild<QCheckBox*>(QStringLiteral("chkHeader"))->isChecked());
        // Esc is Cancel too.
        guard = q;
        QTest::keyClick(q, Qt::Key_Escape);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
    }

    void tabOrderAndSelectAllOnFocus()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QList<QWidget*> expected;
        for (int i = 0; i < 7; ++i) {
            expected.append(term(*q, i));
            if (i < 6)
                expected.append(connector(*q, i));
        }
        for (int i = 0; i < 3; ++i)
            expected.append(q->findChild<QPushButton*>(QStringLiteral("cmdQuery_%1").arg(i)));
        expected.append(q->findChild<QCheckBox*>(QStringLiteral("chkHeader")));
        for (int i = 0; i + 1 < expected.size(); ++i)
            QCOMPARE(expected[i]->nextInFocusChain(), expected[i + 1]);

        term(*q, 2)->setText(QStringLiteral("kept text"));
        QVERIFY(SearchWindow::activate(*q));
        term(*q, 2)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(term(*q, 2)->selectedText(), QStringLiteral("kept text"));
        q->close();
    }

    void keepsItselfInFrontReloaded()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QVERIFY(SearchWindow::activate(*q));
        term(*q, 1)->setText(QStringLiteral("kept"));
        q->findChild<QComboBox*>(QStringLiteral("cboAndOr_0"))->setCurrentIndex(1);
        q->findChild<QCheckBox*>(QStringLiteral("chkHeader"))->setChecked(true);
        main().activateWindow();
        QVERIFY(QTest::qWaitFor([q] { return QApplication::activeWindow() == q; }, 2000));
        SearchWindow::settle();
        // Back in front as freshly loaded: terms kept, connectors AND, box unticked, no beep.
        QCOMPARE(term(*q, 1)->text(), QStringLiteral("kept"));
        QCOMPARE(q->findChild<QComboBox*>(QStringLiteral("cboAndOr_0"))->currentIndex(), 0);
        QVERIFY(!q->findChild<QCheckBox*>(QStringLiteral("chkHeader"))->isChecked());
        QCOMPARE(w->state.queryTerms.terms[1], QStringLiteral("kept"));
        QCOMPARE(dialogs().beeps, 0);
        q->close();
    }

    // Coming back to the front is a fresh load: centred again, wherever the reader moved it.
    void reloadedWindowIsCentredAgain()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QVERIFY(SearchWindow::activate(*q));
        const QPoint moved = q->pos() + QPoint(120, 90);
        q->move(moved);
        QCOMPARE(q->pos(), moved);
        main().activateWindow();
        QVERIFY(QTest::qWaitFor([q] { return QApplication::activeWindow() == q; }, 2000));
        SearchWindow::settle();
        const QPoint middle = q->screen()->availableGeometry().center();
        const QPoint off = q->frameGeometry().center() - middle;
        QVERIFY2(off.manhattanLength() <= 4,
            qPrintable(QStringLiteral("%1,%2 from the middle").arg(off.x()).arg(off.y())));
        q->close();
    }

    // Enter on a focused button presses that button; only elsewhere is it "&OK".
    void enterOnAFocusedButtonPressesIt()
    {
        FrmQuery* q = openQuery();
        QVERIFY(q);
        QVERIFY(SearchWindow::activate(*q));
        QTest::keyClicks(term(*q, 0), QStringLiteral("statute"));
        QPointer<FrmQuery> guard(q);
        auto* clear = q->findChild<QPushButton*>(QStringLiteral("cmdQuery_1"));
        clear->setFocus(Qt::TabFocusReason);
        QTest::keyClick(clear, Qt::Key_Return);
        SearchWindow::settle();
        QVERIFY(guard && q->isVisible());
        QVERIFY(term(*q, 0)->text().isEmpty());
        QCOMPARE(connector(*q, 0)->currentText(), QStringLiteral("OR"));

        QTest::keyClicks(term(*q, 0), QStringLiteral("statute"));
        auto* cancelButton = q->findChild<QPushButton*>(QStringLiteral("cmdQuery_2"));
        cancelButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancelButton, Qt::Key_Return);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QVERIFY(main().data().recordSource().isTable());
        QVERIFY(!w->state.queryActive);
        QVERIFY(dialogs().messages.isEmpty());
        QCOMPARE(w->state.queryTerms.terms[0], QStringLiteral("statute"));
    }

    void findStaysInsideTheResult()
    {
        run({ QStringLiteral("hope"), QStringLiteral("deferred") });
        QCOMPARE(resultIds(), QList<qint64>({ 5 }));
        QCOMPARE(
            part<QLineEdit>(main(), QStringLiteral("txtFind"))->text(), QStringLiteral("hope"));
        dialogs().clear();
        // The hit on the result's page first, then no further.
        QTest::mouseClick(
            main().findChild<QPushButton*>(QStringLiteral("cmdFind_0")), Qt::LeftButton);
        QVERIFY(dialogs().messages.isEmpty());
        QCOMPARE(
            part<TextBox>(main(), QStringLiteral("txtMain"))->selText(), QStringLiteral("Hope"));
        QTest::mouseClick(
            main().findChild<QPushButton*>(QStringLiteral("cmdFind_0")), Qt::LeftButton);
        QVERIFY(dialogs().messageTexts().contains(
            QStringLiteral("There were no more paragraphs found containing your search text.")));
        QCOMPARE(w->currentId(), qint64(5));
    }

    void unQueryBringsTheWholeBook()
    {
        run({ QStringLiteral("rubies") });
        QCOMPARE(barCaption(), QStringLiteral("Query: 1 section"));
        dialogs().clear();
        run({ QStringLiteral("statute") });
        main().data().recordset().moveNext();
        QCOMPARE(w->currentId(), qint64(11));
        QTest::mouseClick(
            main().findChild<QPushButton*>(QStringLiteral("cmdQuery_1")), Qt::LeftButton);
        QVERIFY(main().data().recordSource().isTable());
        QVERIFY(!w->state.queryActive);
        QCOMPARE(barCaption(), QStringLiteral("Click to move around"));
        QCOMPARE(w->currentId(), qint64(1));
        QVERIFY(part<TextBox>(main(), QStringLiteral("txtMain"))
                    ->text()
                    .startsWith(QStringLiteral("The book of Tessaly.")));
        QCOMPARE(resultIds().size(), 30);
    }

    // A new query starts from the whole book, not from the last result.
    void queriesDoNotNarrowEachOther()
    {
        run({ QStringLiteral("statute") });
        dialogs().clear();
        run({ QStringLiteral("hope") });
        QCOMPARE(resultIds(), QList<qint64>({ 3, 5, 6, 22 }));
    }
};

QTEST_MAIN(TestQuery)
#include "test_query.moc"
