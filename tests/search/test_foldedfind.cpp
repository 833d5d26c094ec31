#include "searchfixture.h"
#include "support/windowpart.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kNoMore = u"There were no more paragraphs found containing your search text."_s;

// The spellings readers of this book meet, one section each, a page apart.
std::vector<FixtureRow> spellingRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, u"The book of Tessaly."_s),
        row(2, 2, u"The Bah\u00e1\u2019\u00eds gathered."_s),
        row(3, 3, u"Bah\u00e1'u'll\u00e1h wrote."_s),
        row(4, 4, u"A caf\u00e9 on the corner."_s),
        row(5, 5, u"Die Stra\u00dfe ist lang."_s),
        row(6, 6, u"The Lord\u2019s prayer."_s),
        row(7, 7, u"Cafe\u0301 au lait."_s),
        row(8, 8, u"Of Bah\u00e1\u2019\u00ed, Baha'i and BAHAI."_s),
    };
    rows[0].roman = u"Tessaly"_s;
    return rows;
}

} // namespace

class TestFoldedFind : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }
    TextBox& page() { return *part<TextBox>(main(), u"txtMain"_s); }
    void type(const QString& text) { part<QLineEdit>(main(), u"txtFind"_s)->setText(text); }
    void click(int index)
    {
        QTest::mouseClick(part<QPushButton>(main(), u"cmdFind_%1"_s.arg(index)), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<SearchWindow>(spellingRows());
        w->state.currentSettings.paragraphsPerPage = 1;
    }
    void cleanup() { w.reset(); }

    // First and Last through the find frame: the section each lands on and what it selects.
    void firstAndLast_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<qint64>("first"); // 0: nothing found
        QTest::addColumn<QString>("firstSelected");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QString>("lastSelected");
        const auto row
            = [](const char* name, const QString& text, bool exact, bool wholeWord, qint64 first,
                  const QString& firstSelected, qint64 last, const QString& lastSelected) {
                  QTest::newRow(name) << text << exact << wholeWord << first << firstSelected
                                      << last << lastSelected;
              };
        const QString bahai = u"Bah\u00e1\u2019\u00ed"_s;
        row("Bahai", u"Bahai"_s, false, false, 2, bahai, 8, u"Bah\u00e1\u2019\u00ed"_s);
        row("Bahaullah", u"Bahaullah"_s, false, false, 3, u"Bah\u00e1'u'll\u00e1h"_s, 3,
            u"Bah\u00e1'u'll\u00e1h"_s);
        row("Lord's", u"Lord's"_s, false, false, 6, u"Lord\u2019s"_s, 6, u"Lord\u2019s"_s);
        row("Lords, whole word", u"Lords"_s, false, true, 6, u"Lord\u2019s"_s, 6, u"Lord\u2019s"_s);
        row("cafe, both spellings", u"cafe"_s, false, false, 4, u"caf\u00e9"_s, 7, u"Cafe\u0301"_s);
        row("strasse", u"strasse"_s, false, false, 5, u"Stra\u00dfe"_s, 5, u"Stra\u00dfe"_s);
        row("accented text", u"bah\u00e1'\u00ed"_s, false, true, 8, bahai, 8, bahai);
        row("part of a word is no whole word", u"bahai"_s, false, true, 8, bahai, 8, bahai);
        // Exact: today's find, letter case ignored and nothing else.
        row("exact Bahai", u"Bahai"_s, true, false, 8, u"BAHAI"_s, 8, u"BAHAI"_s);
        row("exact Bahaullah", u"Bahaullah"_s, true, false, 0, QString(), 0, QString());
        row("exact Lord's", u"Lord's"_s, true, false, 0, QString(), 0, QString());
        row("exact cafe", u"cafe"_s, true, false, 7, u"Cafe"_s, 7, u"Cafe"_s);
        row("exact strasse", u"strasse"_s, true, false, 0, QString(), 0, QString());
        row("exact accented", u"caf\u00e9"_s, true, false, 4, u"caf\u00e9"_s, 4, u"caf\u00e9"_s);
    }
    void firstAndLast()
    {
        QFETCH(QString, text);
        QFETCH(bool, exact);
        QFETCH(bool, wholeWord);
        QFETCH(qint64, first);
        QFETCH(QString, firstSelected);
        QFETCH(qint64, last);
        QFETCH(QString, lastSelected);
        w->state.currentSettings.matchExactly = exact;
        if (wholeWord)
            QTest::mouseClick(part<QRadioButton>(main(), u"optFind_0"_s), Qt::LeftButton);
        w->goToId(1);
        type(text);
        click(2);
        if (first == 0) {
            QVERIFY(w->services.dialogs.messageTexts().contains(kNoMore));
            QCOMPARE(w->currentId(), qint64(1));
            click(3);
            QCOMPARE(w->currentId(), qint64(1));
            return;
        }
        QVERIFY(w->services.dialogs.messages.isEmpty());
        QCOMPARE(w->currentId(), first);
        QCOMPARE(page().selText(), firstSelected);
        click(3);
        QCOMPARE(w->currentId(), last);
        QCOMPARE(page().selText(), lastSelected);
    }

    // Next walks the hits on the page, each selected whole, whatever its length.
    void nextWalksFoldedHitsOnThePage()
    {
        w->goToId(7);
        type(u"bahai"_s);
        const QStringList expected { u"Bah\u00e1\u2019\u00ed"_s, u"Baha'i"_s, u"BAHAI"_s };
        click(0);
        for (const QString& hit : expected) {
            QCOMPARE(w->currentId(), qint64(8));
            QCOMPARE(page().selText(), hit);
            click(0);
        }
        QCOMPARE(w->currentId(), qint64(8));
        QVERIFY(w->services.dialogs.messageTexts().contains(kNoMore));
    }
};

QTEST_MAIN(TestFoldedFind)
#include "test_foldedfind.moc"
