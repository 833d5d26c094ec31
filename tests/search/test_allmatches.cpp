#include "reading/matchlist.h"
#include "search/allmatchesmodel.h"
#include "search/frmallmatches.h"
#include "search/headingcountlist.h"
#include "searchfixture.h"
#include "support/windowpart.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// "the" stands 9 times in 4 sections, once of them inside "then"; "lamb" twice in section 4.
std::vector<FixtureRow> matchRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, QStringLiteral("The book of Tessaly.")),
        row(2, 1, QStringLiteral("In the beginning the word, and then the end.")),
        row(3, 2, QStringLiteral("Nothing here.")),
        row(4, 3, QStringLiteral("Behold the Lamb of God, the lamb.")),
        row(5, 4, QStringLiteral("More words.")),
        row(6, 5, QStringLiteral("The end of the matter.")),
    };
    rows[0].roman = QStringLiteral("Tessaly");
    return rows;
}

} // namespace

class TestAllMatches : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }
    QLineEdit* findBox() { return part<QLineEdit>(main(), QStringLiteral("txtFind")); }
    TextBox* page() { return part<TextBox>(main(), QStringLiteral("txtMain")); }

    FrmAllMatches* open(const QString& text)
    {
        findBox()->setText(text);
        part<QAction>(main(), QStringLiteral("mnuAllMatches"))->trigger();
        auto* matches = shownWindow<FrmAllMatches>(main());
        if (!matches || !QTest::qWaitForWindowActive(matches) || !listed(*matches))
            return nullptr;
        return matches;
    }
    // The list is made on a thread of its own: every hit is in once it says so.
    static bool listed(FrmAllMatches& m)
    {
        return QTest::qWaitFor([&m] { return !m.model().gathering(); }, 10000);
    }
    static QListView* list(FrmAllMatches& m)
    {
        return part<QListView>(m, QStringLiteral("lstMatches"));
    }
    static QString countLine(FrmAllMatches& m)
    {
        return part<QLabel>(m, QStringLiteral("lblCount"))->text();
    }
    static QStringList lines(FrmAllMatches& m)
    {
        QStringList out;
        const QAbstractItemModel* model = list(m)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString();
        return out;
    }
    // Each hit as "ID@start".
    static QStringList places(FrmAllMatches& m)
    {
        QStringList out;
        for (const MatchPlace& p : m.model().matches().hits)
            out << QStringLiteral("%1@%2").arg(p.id).arg(p.start);
        return out;
    }
    static void choose(FrmAllMatches& m, int row)
    {
        list(m)->setCurrentIndex(list(m)->model()->index(row, 0));
    }
    static void pressEnter(FrmAllMatches& m) { QTest::keyClick(list(m), Qt::Key_Return); }
    static void doubleClick(FrmAllMatches& m, int row)
    {
        QListView* view = list(m);
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        // The first click of a double-click is a press and release of its own.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    void wholeWord(bool on)
    {
        QTest::mouseClick(part<QRadioButton>(main(), QStringLiteral("optFind_%1").arg(on ? 0 : 1)),
            Qt::LeftButton);
    }
    // A query typed into the query window, which then closes.
    void query(const QString& term)
    {
        QTest::mouseClick(part<QPushButton>(main(), QStringLiteral("cmdQuery_0")), Qt::LeftButton);
        QWidget* q = main().findChild<QWidget*>(QStringLiteral("frmQuery"));
        QVERIFY(q && QTest::qWaitForWindowExposed(q));
        auto* box = part<QLineEdit>(*q, QStringLiteral("txtQuery_0"));
        box->clear();
        QTest::keyClicks(box, term);
        QTest::mouseClick(part<QPushButton>(*q, QStringLiteral("cmdQuery_0")), Qt::LeftButton);
        SearchWindow::settle();
        w->services.dialogs.clear();
    }

private Q_SLOTS:
    void cleanup()
    {
        w.reset();
        SearchWindow::settle();
        QLocale::setDefault(QLocale::system());
    }

    // The side list says how the hits spread over the headings; choosing one by keyboard
    // narrows the list to it, and it stays chosen while the text changes.
    void countsByHeadingNarrowTheList()
    {
        std::vector<FixtureRow> rows {
            row(1, 1, QStringLiteral("At the start.")),
            row(2, 1, QStringLiteral("The book of Tessaly.")),
            row(3, 2, QStringLiteral("In the beginning, the word.")),
            row(4, 2, QStringLiteral("And then.")),
            row(5, 3, QStringLiteral("Nothing here.")),
            row(6, 4, QStringLiteral("At the end.")),
        };
        rows[1].roman = QStringLiteral("Tessaly");
        rows[2].roman = QStringLiteral("I");
        rows[4].roman = QStringLiteral("II");
        rows[5].roman = QStringLiteral("III");
        w = std::make_unique<SearchWindow>(rows);
        FrmAllMatches* m = open(QStringLiteral("the"));
        QVERIFY(m);
        HeadingCountList* side = m->lstHeadingCounts;
        QStringList lines;
        for (int i = 0; i < side->count(); ++i)
            lines << side->item(i)->text();
        QCOMPARE(lines,
            (QStringList { QStringLiteral("All headings: 6 hits in 5 sections"),
                QStringLiteral("Before the first heading: 1 hit in 1 section"),
                QStringLiteral("Tessaly: 1 hit in 1 section"),
                QStringLiteral("I: 3 hits in 2 sections"),
                QStringLiteral("III: 1 hit in 1 section") }));

        side->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(side, Qt::Key_Down);
        QTest::keyClick(side, Qt::Key_Down);
        QTest::keyClick(side, Qt::Key_Down);
        QCOMPARE(m->lblCount->text(), QStringLiteral("3 matches in 2 sections"));
        QCOMPARE(m->model().rowCount(), 3);
        QCOMPARE(m->model().place(0).id, qint64(3));
        QCOMPARE(m->model().place(2).id, qint64(4));

        // Another text: the heading keeps its place in the side list while it has hits.
        findBox()->setText(QStringLiteral("in"));
        QTRY_COMPARE(m->lblCount->text(), QStringLiteral("3 matches in 1 section"));
        QCOMPARE(side->currentItem()->text(), QStringLiteral("I: 3 hits in 1 section"));
        findBox()->setText(QStringLiteral("end"));
        QTRY_COMPARE(m->lblCount->text(), QStringLiteral("1 match in 1 section"));
        QCOMPARE(side->currentRow(), 0);

        // Enter on a narrowed list goes to its hit.
        findBox()->setText(QStringLiteral("the"));
        QTRY_COMPARE(m->lblCount->text(), QStringLiteral("6 matches in 5 sections"));
        side->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(side, Qt::Key_End);
        QCOMPARE(m->model().rowCount(), 1);
        list(*m)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list(*m), Qt::Key_Return);
        QCOMPARE(w->currentId(), qint64(6));
    }

    void lineAroundTheHit_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("hit");
        QTest::addColumn<QString>("line");
        QTest::newRow("short body, whole")
            << QStringLiteral("Keep my statute, and live.") << QStringLiteral("statute")
            << QStringLiteral("Page 3:  Keep my statute, and live.");
        QTest::newRow("hit opens the body")
            << QStringLiteral("  Faith, hope.  ") << QStringLiteral("Faith")
            << QStringLiteral("Page 3:  Faith, hope.");
        QTest::newRow("cut words dropped, ellipsis both sides")
            << QStringLiteral("one two three four five six seven eight nine ten lamb alpha beta "
                              "gamma delta epsilon zeta eta theta iota kappa")
            << QStringLiteral("lamb")
            << QStringLiteral("Page 3:  \u2026four five six seven eight nine ten lamb alpha "
                              "beta gamma delta epsilon zeta eta\u2026");
        QTest::newRow("line ends and runs of blanks are one blank")
            << QStringLiteral("Lamb of God\r\n\r\nthe \t lamb.") << QStringLiteral("lamb.")
            << QStringLiteral("Page 3:  Lamb of God the lamb.");
    }
    void lineAroundTheHit()
    {
        QFETCH(QString, body);
        QFETCH(QString, hit);
        QFETCH(QString, line);
        SectionRecord r;
        r.page = 3;
        r.body = body;
        const int start = int(body.lastIndexOf(hit));
        const MatchLine made = matchLine(r, start, int(hit.size()));
        QCOMPARE(made.text, line);
        // The bold part is the hit itself, wherever the context cut the line.
        QCOMPARE(made.text.mid(made.hitStart, made.hitLength), hit);
    }

    void everyHitInReadingOrder()
    {
        std::vector<FixtureRow> rows = matchRows();
        rows[3].roman = QStringLiteral("The Lamb");
        w = std::make_unique<SearchWindow>(rows);
        w->goToId(4);
        FrmAllMatches* m = open(QStringLiteral("the"));
        QVERIFY(m);
        QCOMPARE(m->objectName(), QStringLiteral("frmAllMatches"));
        QCOMPARE(countLine(*m), QStringLiteral("9 matches in 4 sections"));
        // Every hit of the book, wherever the reader stands; "then" holds one too.
        QCOMPARE(places(*m),
            QStringList({ QStringLiteral("1@0"), QStringLiteral("2@3"), QStringLiteral("2@17"),
                QStringLiteral("2@31"), QStringLiteral("2@36"), QStringLiteral("4@7"),
                QStringLiteral("4@24"), QStringLiteral("6@0"), QStringLiteral("6@11") }));
        const QStringList all = lines(*m);
        // Each hit names the heading of the part it lies in.
        QCOMPARE(all.first(), QStringLiteral("Page 1, Tessaly:  The book of Tessaly."));
        QCOMPARE(all.at(4),
            QStringLiteral("Page 1, Tessaly:  In the beginning the word, and then the end."));
        QCOMPARE(all.at(5), QStringLiteral("Page 3, The Lamb:  Behold the Lamb of God, the lamb."));
        QCOMPARE(all.last(), QStringLiteral("Page 5, The Lamb:  The end of the matter."));
        // The list opens at the first hit of the section read.
        QCOMPARE(list(*m)->currentIndex().row(), 5);
        // Listing moved nothing.
        QCOMPARE(w->currentId(), qint64(4));
        QVERIFY(w->services.dialogs.messages.isEmpty());
    }

    // The hit chosen first is the one at or after the reading place, else the last before it.
    void opensAtTheHitNearestTheReadingPlace_data()
    {
        QTest::addColumn<qint64>("readId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("the first section") << qint64(1) << QStringLiteral("the") << 0;
        QTest::newRow("a section with no hit") << qint64(3) << QStringLiteral("the") << 5;
        QTest::newRow("the section read") << qint64(6) << QStringLiteral("the") << 7;
        QTest::newRow("past every hit") << qint64(5) << QStringLiteral("lamb") << 1;
        QTest::newRow("before every hit") << qint64(1) << QStringLiteral("matter") << 0;
    }
    void opensAtTheHitNearestTheReadingPlace()
    {
        QFETCH(qint64, readId);
        QFETCH(QString, text);
        QFETCH(int, row);
        w = std::make_unique<SearchWindow>(matchRows());
        w->goToId(readId);
        FrmAllMatches* m = open(text);
        QVERIFY(m);
        QCOMPARE(list(*m)->currentIndex().row(), row);
        QCOMPARE(w->currentId(), readId);
        // Enter goes to the hit chosen so.
        pressEnter(*m);
        QCOMPARE(w->currentId(), m->model().place(row).id);
    }

    // Whole phrases for each count, the digits grouped as the reader's locale does.
    void theCountLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("one hit") << QStringLiteral("behold")
                                 << QStringLiteral("1 match in 1 section");
        QTest::newRow("hits in one section")
            << QStringLiteral("lamb") << QStringLiteral("2 matches in 1 section");
        QTest::newRow("hits in sections")
            << QStringLiteral("end") << QStringLiteral("2 matches in 2 sections");
        QTest::newRow("nothing") << QStringLiteral("zarathustra")
                                 << QStringLiteral("No matches for \u201czarathustra\u201d.");
    }
    void theCountLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        w = std::make_unique<SearchWindow>(matchRows());
        FrmAllMatches* m = open(text);
        QVERIFY(m);
        QCOMPARE(countLine(*m), line);
    }

    void opensByItsKeyAndOnce()
    {
        w = std::make_unique<SearchWindow>(matchRows());
        findBox()->setText(QStringLiteral("lamb"));
        QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        auto* m = shownWindow<FrmAllMatches>(main());
        QVERIFY(m && listed(*m));
        QCOMPARE(countLine(*m), QStringLiteral("2 matches in 1 section"));
        QCOMPARE(part<QAction>(main(), QStringLiteral("mnuAllMatches"))->text(),
            QStringLiteral("All &Matches..."));
        QVERIFY(SearchWindow::activate(main()));
        QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(main().findChildren<FrmAllMatches*>().size(), 1);
    }

    void followsTheFindBoxAndItsWordRule()
    {
        w = std::make_unique<SearchWindow>(matchRows());
        FrmAllMatches* m = open(QStringLiteral("the"));
        QVERIFY(m);
        wholeWord(true);
        QTRY_COMPARE(countLine(*m), QStringLiteral("8 matches in 4 sections"));
        QVERIFY(!places(*m).contains(QStringLiteral("2@31")));
        wholeWord(false);
        QTRY_COMPARE(countLine(*m), QStringLiteral("9 matches in 4 sections"));

        findBox()->clear();
        QTest::keyClicks(findBox(), QStringLiteral("lamb"));
        QTRY_COMPARE(countLine(*m), QStringLiteral("2 matches in 1 section"));
        QCOMPARE(places(*m), QStringList({ QStringLiteral("4@11"), QStringLiteral("4@28") }));
        // Blanks around the text are not part of it, for a whole word neither.
        findBox()->setText(QStringLiteral("  end "));
        wholeWord(true);
        QTRY_COMPARE(places(*m), QStringList({ QStringLiteral("2@40"), QStringLiteral("6@4") }));
        findBox()->clear();
        QTRY_COMPARE(countLine(*m), QStringLiteral("Type the text to look for in the find box."));
        QCOMPARE(list(*m)->model()->rowCount(), 0);
        QVERIFY(m->isVisible());
    }

    void withinTheQueryResult()
    {
        w = std::make_unique<SearchWindow>(matchRows());
        FrmAllMatches* m = open(QStringLiteral("the"));
        QVERIFY(m);
        query(QStringLiteral("end"));
        findBox()->setText(QStringLiteral("the"));
        QTRY_COMPARE(countLine(*m), QStringLiteral("6 matches in 2 sections"));
        QCOMPARE(places(*m),
            QStringList({ QStringLiteral("2@3"), QStringLiteral("2@17"), QStringLiteral("2@31"),
                QStringLiteral("2@36"), QStringLiteral("6@0"), QStringLiteral("6@11") }));
        QCOMPARE(lines(*m).last(), QStringLiteral("Page 5:  The end of the matter."));

        choose(*m, 4);
        pressEnter(*m);
        QCOMPARE(w->currentId(), qint64(6));
        QCOMPARE(page()->selStart(), 0);

        // UnQuery brings the whole book back, and with it every hit.
        QTest::mouseClick(part<QPushButton>(main(), QStringLiteral("cmdQuery_1")), Qt::LeftButton);
        QTRY_COMPARE(countLine(*m), QStringLiteral("9 matches in 4 sections"));
        QCOMPARE(lines(*m).size(), 9);
    }

    void goesThereWithTheHitSelected_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("selected");
        // The second hit of a section, which a find on the page would not pick.
        QTest::newRow("second in its section, Enter")
            << QStringLiteral("lamb") << 1 << false << qint64(4) << 28 << QStringLiteral("lamb");
        QTest::newRow("first, double-click")
            << QStringLiteral("lamb") << 0 << true << qint64(4) << 11 << QStringLiteral("Lamb");
        QTest::newRow("inside a word, double-click")
            << QStringLiteral("the") << 3 << true << qint64(2) << 31 << QStringLiteral("the");
        QTest::newRow("the section shown already, Enter")
            << QStringLiteral("the") << 2 << false << qint64(2) << 17 << QStringLiteral("the");
    }
    void goesThereWithTheHitSelected()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(bool, byDoubleClick);
        QFETCH(qint64, id);
        QFETCH(int, start);
        QFETCH(QString, selected);
        w = std::make_unique<SearchWindow>(matchRows());
        w->goToId(2);
        FrmAllMatches* m = open(text);
        QVERIFY(m);
        if (byDoubleClick) {
            doubleClick(*m, line);
        } else {
            choose(*m, line);
            pressEnter(*m);
        }
        QCOMPARE(w->currentId(), id);
        QVERIFY(page()->text().startsWith(main().data().recordset().current().body.value()));
        QCOMPARE(page()->selStart(), start);
        QCOMPARE(page()->selText(), selected);
        // The list stays for the next hit.
        QVERIFY(m->isVisible());
        QCOMPARE(list(*m)->currentIndex().row(), line);
        QVERIFY(w->services.dialogs.messages.isEmpty());
    }

    // A page is cut at 31500 characters: a hit beyond the cut is not there to select, and the
    // warning that ends the page must not be selected in its place.
    void aHitBeyondThePageCut()
    {
        const QString body = QString(31510, u'x') + QStringLiteral(" lamb ") + QString(10, u'y');
        w = std::make_unique<SearchWindow>(
            std::vector<FixtureRow> { row(1, 1, QStringLiteral("The lamb.")), row(2, 2, body) });
        FrmAllMatches* m = open(QStringLiteral("lamb"));
        QVERIFY(m);
        // A word longer than the context is kept, cut, rather than leaving nothing before.
        QCOMPARE(lines(*m).at(1),
            QStringLiteral("Page 2:  \u2026") + QString(39, u'x')
                + QStringLiteral(" lamb yyyyyyyyyy"));
        choose(*m, 1);
        pressEnter(*m);
        QCOMPARE(w->currentId(), qint64(2));
        QVERIFY(page()->text().contains(QStringLiteral("WARNING")));
        QCOMPARE(page()->selLength(), 0);
        QVERIFY(m->isVisible());
    }

    void escapeCloses()
    {
        w = std::make_unique<SearchWindow>(matchRows());
        QPointer<FrmAllMatches> m = open(QStringLiteral("the"));
        QVERIFY(m);
        QTest::keyClick(list(*m), Qt::Key_Down);
        QTest::keyClick(list(*m), Qt::Key_Escape);
        SearchWindow::settle();
        QVERIFY(m.isNull());
        QCOMPARE(w->currentId(), qint64(1));
    }

    void aTextTheBookDoesNotHold()
    {
        w = std::make_unique<SearchWindow>(matchRows());
        FrmAllMatches* m = open(QStringLiteral("zarathustra"));
        QVERIFY(m);
        QCOMPARE(countLine(*m), QStringLiteral("No matches for \u201czarathustra\u201d."));
        QCOMPARE(list(*m)->model()->rowCount(), 0);
        const QString before = page()->text();
        pressEnter(*m);
        QTest::keyClick(list(*m), Qt::Key_End);
        pressEnter(*m);
        QCOMPARE(w->currentId(), qint64(1));
        QCOMPARE(page()->text(), before);
        QVERIFY(w->services.dialogs.messages.isEmpty());
        QVERIFY(m->isVisible());
    }

    // A list of a common word on a big book takes a while; a new text, a query or closing the
    // window meanwhile ends it, and nothing of it is mixed into what follows.
    void whatEndsAListUnderWay_data()
    {
        QTest::addColumn<int>("change"); // 0 new text, 1 query, 2 close
        QTest::addColumn<QString>("count");
        QTest::newRow("a new text") << 0 << QStringLiteral("20,000 matches in 20,000 sections");
        // The query's term comes to the find box, and the list follows it.
        QTest::newRow("a query") << 1 << QStringLiteral("10 matches in 10 sections");
        QTest::newRow("closing") << 2 << QString();
    }
    void whatEndsAListUnderWay()
    {
        QFETCH(int, change);
        QFETCH(QString, count);
        std::vector<FixtureRow> rows;
        for (qint64 id = 1; id <= 20000; ++id)
            rows.push_back(row(id, 1 + id / 12,
                QStringLiteral("Verse %1: the word and the deed, %2.")
                    .arg(id)
                    .arg(id % 2000 == 0 ? QStringLiteral("the end") : QStringLiteral("amen"))));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        w = std::make_unique<SearchWindow>(rows);
        findBox()->setText(QStringLiteral("the"));
        part<QAction>(main(), QStringLiteral("mnuAllMatches"))->trigger();
        QPointer<FrmAllMatches> m = shownWindow<FrmAllMatches>(main());
        QVERIFY(m);
        if (change == 0) {
            findBox()->setText(QStringLiteral("deed"));
            m->fill();
        } else if (change == 1) {
            query(QStringLiteral("the end"));
        } else {
            m->close();
            SearchWindow::settle();
            QVERIFY(m.isNull());
            // The book the list was read from is whole.
            QCOMPARE(collectMatches(
                         main().data().recordset(), QStringLiteral("end"), true, MatchMode::Folded)
                         .hits.size(),
                std::size_t(10));
            return;
        }
        QVERIFY(listed(*m));
        QCOMPARE(countLine(*m), count);
        const std::vector<MatchPlace>& hits = m->model().matches().hits;
        QCOMPARE(qsizetype(hits.size()), list(*m)->model()->rowCount());
        const QString text = change == 0 ? QStringLiteral("deed") : QStringLiteral("the end");
        QCOMPARE(findBox()->text(), text);
        const QStringList all = lines(*m);
        for (qsizetype i = 0; i < all.size(); ++i)
            QCOMPARE(
                all[i].mid(
                    list(*m)->model()->index(int(i), 0).data(AllMatchesModel::HitStartRole).toInt(),
                    text.size()),
                text);
    }

    // A common word of a big book: every hit is a row of the model, and the view holds no
    // widget per row; the keys still reach both ends.
    // Far into a big book the line the list opens at is found late and laid out later still;
    // the list shows it once it is laid out.
    void opensShowingTheNearestHitFarIntoABigBook()
    {
        std::vector<FixtureRow> rows;
        for (qint64 id = 1; id <= 30000; ++id)
            rows.push_back(row(id, 1 + id / 12, QStringLiteral("Verse %1: the word.").arg(id)));
        w = std::make_unique<SearchWindow>(rows);
        w->goToId(29000);
        FrmAllMatches* m = open(QStringLiteral("the"));
        QVERIFY(m);
        QListView* view = list(*m);
        QCOMPARE(view->currentIndex().row(), 28999);
        QTRY_VERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    }

    void aLargeBookAndTheKeys()
    {
        std::vector<FixtureRow> rows;
        constexpr int kSections = 30000;
        rows.reserve(kSections);
        for (qint64 id = 1; id <= kSections; ++id)
            rows.push_back(
                row(id, 1 + id / 12, QStringLiteral("Verse %1: the word and the deed.").arg(id)));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        w = std::make_unique<SearchWindow>(rows);
        wholeWord(true);
        FrmAllMatches* m = open(QStringLiteral("the"));
        QVERIFY(m);
        QListView* view = list(*m);
        QCOMPARE(view->model()->rowCount(), 2 * kSections);
        QCOMPARE(countLine(*m), QStringLiteral("60,000 matches in 30,000 sections"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m->fill();
        QVERIFY(listed(*m));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(countLine(*m), QStringLiteral("60.000 matches in 30.000 sections"));
        QVERIFY(m->findChildren<QWidget*>().size() < 20);
        QVERIFY(view->viewport()->findChildren<QWidget*>().isEmpty());

        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentIndex().row(), 2 * kSections - 1);
        QCOMPARE(view->currentIndex().data().toString(),
            QStringLiteral("Page 2501:  Verse 30000: the word and the deed."));
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(view->currentIndex().row(), 2 * kSections - 2);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(w->currentId(), qint64(kSections));
        QCOMPARE(page()->selStart(), int(QStringLiteral("Verse 30000: ").size()));
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->currentIndex().row(), 0);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(w->currentId(), qint64(1));
        QCOMPARE(page()->selStart(), int(QStringLiteral("Verse 1: the word and ").size()));
        QCOMPARE(page()->selLength(), 3);
    }
};

QTEST_MAIN(TestAllMatches)
#include "test_allmatches.moc"
