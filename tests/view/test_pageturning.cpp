// Turning pages by keys and from the View menu.
#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// Ten sections on pages 1 to 10, or long ones that fill more than the pane.
std::vector<FixtureRow> rows(int count, bool longBodies)
{
    std::vector<FixtureRow> result;
    for (qint64 id = 1; id <= count; ++id) {
        const QString body = longBodies
            ? u"Section %1: %2"_s.arg(id).arg(u"many words "_s.repeated(400))
            : u"Section %1."_s.arg(id);
        result.push_back({ id, id, std::nullopt, body, std::nullopt });
    }
    return result;
}

} // namespace

class TestPageTurning : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageKeysTurnAtTheEndsOfTheShownText_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QList<int>>("keys"); // Key_PageDown or Key_PageUp, in turn
        QTest::addColumn<QList<qint64>>("ids"); // the current section after each

        const int down = Qt::Key_PageDown;
        const int up = Qt::Key_PageUp;
        QTest::newRow("forward to the last page and no further")
            << 4 << QList<int> { down, down, down, down } << QList<qint64> { 5, 9, 9, 9 };
        QTest::newRow("back to the first and no further")
            << 4 << QList<int> { down, down, up, up, up } << QList<qint64> { 5, 9, 5, 1, 1 };
        QTest::newRow("one section a page")
            << 1 << QList<int> { down, down, up } << QList<qint64> { 2, 3, 2 };
        QTest::newRow("a page that fills the book")
            << 10 << QList<int> { down, up } << QList<qint64> { 1, 1 };
    }
    void pageKeysTurnAtTheEndsOfTheShownText()
    {
        QFETCH(int, perPage);
        QFETCH(QList<int>, keys);
        QFETCH(QList<qint64>, ids);
        MainWindowHarness h;
        h.state.currentSettings.paragraphsPerPage = int16_t(perPage);
        h.open(rows(10, false));
        QVERIFY(h.show());
        auto* pane = part<TextBox>(*h.main, u"txtMain"_s);
        pane->setFocus();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QTest::keyClick(pane, Qt::Key(keys[i]));
            QCOMPARE(h.currentId(), ids[i]);
        }
        // What is shown is that section's page, from its first section.
        QVERIFY(h.pageText().startsWith(u"Section %1.\r\n"_s.arg(ids.last())));
        QVERIFY(h.ts.dialogs.messages.isEmpty());
    }

    void pageDownScrollsALongPageBeforeItTurns()
    {
        MainWindowHarness h;
        h.state.currentSettings.paragraphsPerPage = 2;
        h.open(rows(6, true));
        h.main->resize(640, 480);
        QVERIFY(h.show());
        auto* pane = part<TextBox>(*h.main, u"txtMain"_s);
        QScrollBar* bar = pane->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        pane->setFocus();
        int presses = 0;
        while (bar->value() < bar->maximum() && presses < 1000) {
            const int before = bar->value();
            QTest::keyClick(pane, Qt::Key_PageDown);
            ++presses;
            QCOMPARE(h.currentId(), qint64(1));
            QVERIFY(bar->value() > before);
        }
        QVERIFY(presses > 1);
        QTest::keyClick(pane, Qt::Key_PageDown);
        QCOMPARE(h.currentId(), qint64(3));
        QCOMPARE(bar->value(), 0);

        // PageUp away from the top scrolls; only at the top does it turn back.
        QTest::keyClick(pane, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(pane, Qt::Key_PageUp);
        QCOMPARE(h.currentId(), qint64(3));
        QCOMPARE(bar->value(), 0);
        // At the top PageUp turns back, the reverse of PageDown: the previous page's end shows.
        QTest::keyClick(pane, Qt::Key_PageUp);
        QCOMPARE(h.currentId(), qint64(1));
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(pane->selStart(), int(pane->text().size()));

        // Shift+PageUp keeps selecting text, as in any text box.
        QTest::keyClick(pane, Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(h.currentId(), qint64(1));
        QVERIFY(pane->selLength() > 0);
    }

    // With text in the find box a page turned to shows from its top, its hits marked where
    // they stand and the focus left in the box.
    void aTurnShowsThePageFromItsTop()
    {
        MainWindowHarness h;
        h.state.currentSettings.paragraphsPerPage = 2;
        std::vector<FixtureRow> book = rows(6, true);
        book[3].body = u"many words "_s.repeated(400) + u"the hidden unicorn."_s;
        h.open(book);
        h.main->resize(640, 480);
        QVERIFY(h.show());
        auto* find = part<QLineEdit>(*h.main, u"txtFind"_s);
        auto* pane = part<TextBox>(*h.main, u"txtMain"_s);
        find->setFocus();
        find->setText(u"unicorn"_s);
        QTest::keyClick(find, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(h.currentId(), qint64(3));
        QCOMPARE(pane->verticalScrollBar()->value(), 0);
        QCOMPARE(pane->selLength(), 0);
        QVERIFY(find->hasFocus());
        QCOMPARE(pane->extraSelections().size(), 1);
        QCOMPARE(pane->extraSelections().first().cursor.selectedText(), u"unicorn"_s);

        // The record buttons and the menu turn the same way.
        h.click(u"cmdNext"_s);
        QCOMPARE(h.currentId(), qint64(4));
        QCOMPARE(pane->verticalScrollBar()->value(), 0);
        QCOMPARE(pane->selLength(), 0);
        part<QAction>(*h.main, u"mnuPreviousPage"_s)->trigger();
        QCOMPARE(h.currentId(), qint64(2));
        QCOMPARE(pane->selLength(), 0);
        QTest::keyClick(find, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(h.currentId(), qint64(4));
        QCOMPARE(pane->verticalScrollBar()->value(), 0);
        QVERIFY(find->hasFocus());
    }

    void ctrlPageKeysTurnAtOnceFromAnywhere()
    {
        MainWindowHarness h;
        h.state.currentSettings.paragraphsPerPage = 2;
        h.open(rows(6, true));
        h.main->resize(640, 480);
        QVERIFY(h.show());
        auto* find = part<QLineEdit>(*h.main, u"txtFind"_s);
        auto* pane = part<TextBox>(*h.main, u"txtMain"_s);
        auto* note = part<TextBox>(*h.main, u"txtNote"_s);
        find->setFocus();
        QTest::keyClick(find, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(h.currentId(), qint64(3));
        // In the page pane too, though its text is not scrolled to the end.
        pane->setFocus();
        QCOMPARE(pane->verticalScrollBar()->value(), 0);
        QTest::keyClick(pane, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(h.currentId(), qint64(5));
        note->setFocus();
        QTest::keyClick(note, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(h.currentId(), qint64(3));

        // From a page that begins between the pages, back means a page's worth, not to row 0.
        h.click(u"cmdNext"_s);
        QCOMPARE(h.currentId(), qint64(4));
        part<QAction>(*h.main, u"mnuPreviousPage"_s)->trigger();
        QCOMPARE(h.currentId(), qint64(2));
        part<QAction>(*h.main, u"mnuPreviousPage"_s)->trigger();
        QCOMPARE(h.currentId(), qint64(1));
        QCOMPARE(h.main->windowTitle(), u"Tessaly  pp.1-3"_s);
    }

    void inAQueryTheKeysStepThroughTheResult()
    {
        MainWindowHarness h;
        h.state.currentSettings.paragraphsPerPage = 2;
        h.open(rows(10, false));
        QVERIFY(h.show());
        h.state.queryActive = true;
        h.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, u"Section [2468]."_s)));
        h.main->data().refresh();
        auto* pane = part<TextBox>(*h.main, u"txtMain"_s);
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_PageDown);
        QCOMPARE(h.currentId(), qint64(6));
        QCOMPARE(h.pageText(), u"Section 6.\r\n\r\nSection 8.\r\n\r\n"_s);
        QTest::keyClick(pane, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(h.currentId(), qint64(6));
        QTest::keyClick(pane, Qt::Key_PageUp);
        QCOMPARE(h.currentId(), qint64(2));
        QVERIFY(h.ts.dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestPageTurning)
#include "test_pageturning.moc"
