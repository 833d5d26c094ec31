// View > Word List: every word of the book, folded, with its counts and its spread over the
// headings; filtered as typed, sorted either way, Enter lists its matches.
#include "model/bookdata.h"
#include "reading/wordlist.h"
#include "search/frmallmatches.h"
#include "search/frmwordlist.h"
#include "searchfixture.h"
#include "support/memorybook.h"
#include "support/windowpart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;
using namespace tessaly::test;

namespace {

std::vector<FixtureRow> wordRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, u"The book."_s),
        row(2, 1, u"The Lord\u2019s day; the LORDS."_s),
        row(3, 2, u"Caf\u00e9 and cafe, the lords."_s),
        row(4, 3, u"Lords 12 and 12."_s),
    };
    rows[0].roman = u"Tessaly"_s;
    rows[2].roman = u"I"_s;
    return rows;
}

} // namespace

class TestWordList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsAreCountedFolded()
    {
        std::vector<SectionRecord> rows;
        for (const FixtureRow& r : wordRows())
            rows.push_back({ r.id, r.page, r.roman, r.body, r.note });
        rows.insert(rows.begin(), SectionRecord { 0, 1, std::nullopt, u"lords before"_s, {} });
        BookData data(std::make_unique<MemoryBook>(rows));
        const WordList folded = buildWordList(data, MatchMode::Folded);
        QCOMPARE(folded.headings, (QStringList { u"Tessaly"_s, u"I"_s }));
        QStringList words;
        for (const WordEntry& e : folded.words)
            words << QString::fromStdString(e.word);
        QCOMPARE(words,
            (QStringList { u"12"_s, u"and"_s, u"before"_s, u"book"_s, u"cafe"_s, u"day"_s,
                u"lords"_s, u"the"_s }));
        const WordEntry& lords = folded.words[6];
        QCOMPARE(lords.hits, qint64(5));
        QCOMPARE(lords.sections, qint64(4));
        QCOMPARE(lords.headings,
            (std::vector<std::pair<int, qint64>> { { -1, 1 }, { 0, 2 }, { 1, 2 } }));
        QCOMPARE(folded.words[0].hits, qint64(2)); // "12" twice in one section
        QCOMPARE(folded.words[0].sections, qint64(1));

        // Matching exactly keeps the accent and the apostrophe.
        QStringList exact;
        for (const WordEntry& e : buildWordList(data, MatchMode::Exact).words)
            exact << QString::fromStdString(e.word);
        QVERIFY(exact.contains(u"caf\u00e9"_s));
        QVERIFY(exact.contains(u"cafe"_s));
        QVERIFY(exact.contains(u"lord"_s)); // "Lord’s" is two words when the apostrophe stays
    }

    void byKeyboardToAllMatches()
    {
        SearchWindow w(wordRows());
        QTest::keyClick(w.main.get(), Qt::Key_V, Qt::AltModifier);
        QMenu* view = part<QMenu>(*w.main, u"mnuMain_2"_s);
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_L);
        FrmWordList* list = nullptr;
        QTRY_VERIFY((list = shownWindow<FrmWordList>(*w.main)) != nullptr);
        QVERIFY(SearchWindow::activate(*list));
        QCOMPARE(list->lblWordCount->text(), u"7 words"_s);
        // Most frequent first: "the" (4), then "lords" (4 too, after it alphabetically).
        QCOMPARE(list->lstWords->topLevelItem(0)->text(0), u"lords"_s);
        QCOMPARE(list->lstWords->topLevelItem(0)->text(1), u"4"_s);
        QCOMPARE(list->lstWords->topLevelItem(0)->text(3), u"Tessaly: 2, I: 2"_s);

        list->txtWordFilter->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(list->txtWordFilter, u"CA"_s);
        QCOMPARE(list->lblWordCount->text(), u"1 word"_s);
        QTest::keyClick(list->txtWordFilter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(list->txtWordFilter, Qt::Key_Backspace);
        QTest::keyClick(list, Qt::Key_O, Qt::AltModifier);
        QTest::keyClick(list->cboWordOrder, Qt::Key_Down);
        QCOMPARE(list->lstWords->topLevelItem(0)->text(0), u"12"_s);
        list->txtWordFilter->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(list->txtWordFilter, u"d"_s);
        QTest::keyClick(list->txtWordFilter, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), list->lstWords);
        QTest::keyClick(list->lstWords, Qt::Key_Return);
        auto* matches = shownWindow<FrmAllMatches>(*w.main);
        QVERIFY(matches);
        QCOMPARE(part<QLineEdit>(*w.main, u"txtFind"_s)->text(), u"day"_s);
        // The list is made on a thread of its own.
        QTRY_COMPARE_WITH_TIMEOUT(matches->lblCount->text(), u"1 match in 1 section"_s, 10000);
    }
};

QTEST_MAIN(TestWordList)
#include "test_wordlist.moc"
