#include "support/mainwindowharness.h"
#include "support/windowpart.h"
#include "view/pagelocator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kNoMore = QStringLiteral("No more text found with your attributes.");
const QString kEmptyQuery = QStringLiteral(
    "There were no paragraphs with the text you chose. Try other text, or less text.");
const QString kUnQueryNotice = QStringLiteral(
    "Please press the UnQuery button to return all the paragraphs back before using this tool.");
const QString kQueryRefusal
    = QStringLiteral("You can't use this tool in a query. Press the UnQuery button if need be.");

Criterion bodyLike(const QString& pattern)
{
    return Criterion::like(Field::Body, pattern);
}

// Where the scroll bar's thumb stands for a value, in the bar's coordinates.
QPoint thumbCentre(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    return bar.style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
        .center();
}

// Walks the pointer, button held, along the groove until the thumb stands on value.
QPoint moveThumbTo(QScrollBar& bar, QPoint at, int value)
{
    const int direction = value >= bar.sliderPosition() ? 1 : -1;
    for (int step = 0; step < bar.width() && bar.sliderPosition() != value; ++step) {
        at.rx() += direction;
        QTest::mouseMove(&bar, at);
    }
    return at;
}

// Picks the thumb up with the mouse and drags it to value; the button stays down.
QPoint dragThumbTo(QScrollBar& bar, int value)
{
    const QPoint start = thumbCentre(bar);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, start);
    return moveThumbTo(bar, start, value);
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordButtonsStopAtTheEnds();
    void failedFindKeepsThePageAndTellsNothingItself();
    void failedFindDuringPageSearchIsSilent();
    void emptyQueryRestoresTheBook();
    void scrollBarDragShowsTheIndicator();
    void scrollBarPageSearchWithGaps_data();
    void scrollBarPageSearchWithGaps();
    void scrollBarSteps();
    void scrollBarEndsOnTheHighestPage();
    void scrollBarInAQueryShowsTheNotice();
    void sectionListAtStartUp();
    void sectionListMovesToTheHeading();
    void sectionListInAQueryIsRefused();
    void sectionListHeadingWithoutRow();
};

void TestNavigation::recordButtonsStopAtTheEnds()
{
    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 1, 2, 2, 3, 3 }));

    h.click(QStringLiteral("cmdPrevious"));
    QCOMPARE(h.currentId(), 1);
    QVERIFY(!h.main->data().recordset().bof());

    h.click(QStringLiteral("cmdNext"));
    QCOMPARE(h.currentId(), 2);
    QVERIFY(h.pageText().startsWith(QStringLiteral("Body 2.")));

    h.click(QStringLiteral("cmdLast"));
    QCOMPARE(h.currentId(), 6);
    h.click(QStringLiteral("cmdNext"));
    QCOMPARE(h.currentId(), 6);
    QVERIFY(!h.main->data().recordset().eof());
    QCOMPARE(h.pageText(), QStringLiteral("Body 6.\r\n\r\n"));

    h.click(QStringLiteral("cmdPrevious"));
    QCOMPARE(h.currentId(), 5);
    h.click(QStringLiteral("cmdFirst"));
    QCOMPARE(h.currentId(), 1);
    QVERIFY(h.pageText().startsWith(QStringLiteral("Body 1.")));
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::failedFindKeepsThePageAndTellsNothingItself()
{
    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 1, 2, 2, 3, 3 }));
    Recordset& rs = h.main->data().recordset();
    h.click(QStringLiteral("cmdNext"));
    part<TextBox>(*h.main, QStringLiteral("txtMain"))->setSelection(3, 2);

    // The reader's commands tell a failed find (see the find frame and the bookmarks); the
    // recordset alone neither moves nor composes the page again.
    QVERIFY(!rs.findNext(bodyLike(QStringLiteral("*nowhere*"))));
    QVERIFY(rs.noMatch());
    QVERIFY(h.ts.dialogs.messages.isEmpty());
    QCOMPARE(h.currentId(), 2);
    QVERIFY(h.pageText().startsWith(QStringLiteral("Body 2.")));
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selStart(), 3);

    // A find that lands on a row shows its page, the row shown too (afresh: no selection kept).
    QVERIFY(rs.findFirst(bodyLike(QStringLiteral("Body 4."))));
    QVERIFY(!rs.noMatch());
    QCOMPARE(h.currentId(), 4);
    QVERIFY(h.pageText().startsWith(QStringLiteral("Body 4.")));
    part<TextBox>(*h.main, QStringLiteral("txtMain"))->setSelection(2, 1);
    QVERIFY(rs.findFirst(bodyLike(QStringLiteral("Body 4."))));
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selLength(), 0);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::failedFindDuringPageSearchIsSilent()
{
    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 1, 2, 2, 30 }));
    h.click(QStringLiteral("cmdNext"));

    // Pages 3 to 13: eleven failed Finds, no message, the page as it was.
    const QString before = h.pageText();
    h.main->locator().pageSearch(3);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
    QCOMPARE(h.currentId(), 2);
    QCOMPARE(h.pageText(), before);

    // Page 20 has no row, but 30 is the tenth after it.
    h.main->locator().pageSearch(20);
    QCOMPARE(h.currentId(), 5);
    QCOMPARE(h.pageText(), QStringLiteral("Body 5.\r\n\r\n"));
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly  p.30"));
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::emptyQueryRestoresTheBook()
{
    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 1, 2, 2, 3, 3 }));
    h.click(QStringLiteral("cmdLast"));

    h.state.queryActive = true;
    h.main->data().setRecordSource(RecordSource::selection(bodyLike(QStringLiteral("*nowhere*"))));
    h.main->data().refresh();

    QCOMPARE(h.ts.dialogs.messageTexts(), QStringList { kEmptyQuery });
    QVERIFY(!h.state.queryActive);
    QVERIFY(h.main->data().recordSource().isTable());
    QCOMPARE(h.currentId(), 1);
    QVERIFY(h.pageText().startsWith(QStringLiteral("Body 1.")));
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly  pp.1-3"));

    // A book without any rows has nothing to go back to: no endless reset, no page.
    MainWindowHarness empty;
    empty.open({});
    QVERIFY(empty.ts.dialogs.messages.isEmpty());
    QVERIFY(empty.main->data().recordSource().isTable());
    QCOMPARE(empty.pageText(), QString());
}

void TestNavigation::scrollBarDragShowsTheIndicator()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    QScrollBar& bar = *part<QScrollBar>(*h.main, QStringLiteral("hsbMain"));
    QPushButton& locate = *part<QPushButton>(*h.main, QStringLiteral("cmdLocate"));
    QCOMPARE(bar.minimum(), 1);
    QCOMPARE(bar.maximum(), 76);
    QVERIFY(locate.isHidden());
    QCOMPARE(locate.text(), QStringLiteral("LOCATE"));

    dragThumbTo(bar, 12);
    QCOMPARE(bar.sliderPosition(), 12);
    QVERIFY(locate.isVisible());
    QCOMPARE(locate.text(), QStringLiteral("Page  12"));
    // Nothing moves while the thumb is held.
    QCOMPARE(h.currentId(), 1);

    const double famLeft = twipsX(part<QGroupBox>(*h.main, QStringLiteral("famMove"))->x());
    const double famTop = twipsY(part<QGroupBox>(*h.main, QStringLiteral("famMove"))->y());
    const double width = twipsX(locate.width());
    const double height = twipsY(locate.height());
    QVERIFY(nearTwipsX(twipsX(locate.x()), famLeft + width * 1.15 * 12 / 76));
    QVERIFY(nearTwipsY(twipsY(locate.y()), famTop + twipsY(bar.y()) - height + 20));

    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, thumbCentre(bar));
    QVERIFY(locate.isHidden());
    QCOMPARE(bar.value(), 12);
    QCOMPARE(h.main->data().recordset().current().page, 12);
    const qint64 id = h.currentId();
    h.main->data().recordset().movePrevious();
    QVERIFY(h.main->data().recordset().current().page < 12);
    h.main->data().recordset().moveNext();

    // Let go where it was picked up: no change, and the indicator goes all the same.
    const QPoint at = dragThumbTo(bar, 20);
    QCOMPARE(locate.text(), QStringLiteral("Page  20"));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, moveThumbTo(bar, at, 12));
    QVERIFY(locate.isHidden());
    QCOMPARE(h.currentId(), id);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::scrollBarPageSearchWithGaps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<qint64>("id"); // 0: stays where it was

    // Pages of the rows 1..6: 1, 1, 2, 5, 5, 30.
    QTest::newRow("page with rows") << 2 << qint64(3);
    QTest::newRow("first row of its page") << 5 << qint64(4);
    QTest::newRow("gap, next page") << 3 << qint64(4);
    QTest::newRow("gap of ten") << 20 << qint64(6);
    QTest::newRow("eleven failures") << 19 << qint64(0);
}

void TestNavigation::scrollBarPageSearchWithGaps()
{
    QFETCH(int, value);
    QFETCH(qint64, id);

    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 1, 2, 5, 5, 30 }));
    QCOMPARE(part<QScrollBar>(*h.main, QStringLiteral("hsbMain"))->maximum(), 30);
    h.click(QStringLiteral("cmdNext"));
    const QString before = h.pageText();

    part<QScrollBar>(*h.main, QStringLiteral("hsbMain"))->setValue(value);
    if (id == 0) {
        QCOMPARE(h.currentId(), 2);
        QCOMPARE(h.pageText(), before);
    } else {
        QCOMPARE(h.currentId(), id);
        QVERIFY(h.pageText().startsWith(QStringLiteral("Body %1.").arg(id)));
    }
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::scrollBarSteps()
{
    MainWindowHarness h;
    h.openSampleLike();
    QScrollBar& bar = *part<QScrollBar>(*h.main, QStringLiteral("hsbMain"));
    QCOMPARE(bar.value(), 1);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(bar.value(), 6);
    QCOMPARE(h.main->data().recordset().current().page, 6);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar.value(), 7);
    QCOMPARE(h.main->data().recordset().current().page, 7);

    // Reached by Tab from the last record button, and moved by the keys a slider takes.
    QVERIFY(h.show());
    h.main->findChild<QWidget*>(QStringLiteral("cmdLast"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &bar);
    const std::vector<std::pair<Qt::Key, int>> keys { { Qt::Key_Right, 8 }, { Qt::Key_Left, 7 },
        { Qt::Key_PageDown, 12 }, { Qt::Key_End, 76 }, { Qt::Key_PageUp, 71 },
        { Qt::Key_Home, 1 } };
    for (const auto& [key, page] : keys) {
        QTest::keyClick(&bar, key);
        QCOMPARE(bar.value(), page);
        QCOMPARE(h.main->data().recordset().current().page, page);
    }
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

// Pages may go down in a book (a warning only): the bar still reaches its highest page.
void TestNavigation::scrollBarEndsOnTheHighestPage()
{
    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 2, 9, 3, 3 }));
    QVERIFY(h.show());
    auto* bar = part<QScrollBar>(*h.main, QStringLiteral("hsbMain"));
    QVERIFY(bar);
    QCOMPARE(bar->maximum(), 9);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(bar->value(), 9);
    QVERIFY(part<TextBox>(*h.main, QStringLiteral("txtMain"))
                ->text()
                .startsWith(QStringLiteral("Body 3.")));
    QVERIFY(h.main->windowTitle().startsWith(QStringLiteral("Tessaly  pp.9-")));
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::scrollBarInAQueryShowsTheNotice()
{
    MainWindowHarness h;
    h.open(rowsOnPages({ 1, 1, 2, 5, 5, 30 }));
    h.state.queryActive = true;
    h.main->data().setRecordSource(
        RecordSource::selection(bodyLike(QStringLiteral("Body [345]."))));
    h.main->data().refresh();
    QCOMPARE(h.currentId(), 3);

    QScrollBar& bar = *part<QScrollBar>(*h.main, QStringLiteral("hsbMain"));
    const int before = bar.value();
    bar.setValue(5);
    QCOMPARE(h.ts.dialogs.messageTexts(), QStringList { kUnQueryNotice });
    QCOMPARE(h.ts.dialogs.messages.first().icon, MessageIcon::Information);
    QCOMPARE(h.currentId(), 3);
    QVERIFY(part<QPushButton>(*h.main, QStringLiteral("cmdLocate"))->isHidden());
    // The thumb stays where it was.
    QCOMPARE(bar.value(), before);

    // One press on an arrow held long enough to repeat, one key, one wheel turn: one notice
    // each, and the thumb never moves.
    QVERIFY(h.show());
    h.ts.dialogs.messages.clear();
    const QPoint arrow(bar.width() - 3, bar.height() / 2);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, arrow);
    QTest::qWait(700);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, arrow);
    QCOMPARE(h.ts.dialogs.messageTexts(), QStringList { kUnQueryNotice });
    QCOMPARE(bar.value(), before);

    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_Tab);
    QCOMPARE(h.ts.dialogs.messageTexts(), QStringList(2, kUnQueryNotice));
    QCOMPARE(bar.value(), before);
    QCOMPARE(h.currentId(), 3);
}

void TestNavigation::sectionListAtStartUp()
{
    MainWindowHarness h;
    h.openSampleLike();
    QComboBox& list = *part<QComboBox>(*h.main, QStringLiteral("cmbGoto"));
    QCOMPARE(list.count(), 20);
    QCOMPARE(list.itemText(0), QStringLiteral("Tessaly"));
    QCOMPARE(list.itemText(19), QStringLiteral("XIX"));
    QCOMPARE(list.currentIndex(), 0);
    QVERIFY(!list.isEditable());
    QCOMPARE(h.currentId(), 1);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::sectionListMovesToTheHeading()
{
    MainWindowHarness h;
    std::vector<FixtureRow> rows = rowsOnPages({ 1, 1, 2, 2, 3, 3 });
    rows[0].roman = QStringLiteral("Tessaly");
    rows[2].roman = QStringLiteral("I");
    rows[4].roman = QStringLiteral("II");
    // The list shows the titles as the book gives them; the look-up takes them trimmed.
    h.open(rows, { QStringLiteral("Tessaly"), QStringLiteral("I"), QStringLiteral(" II ") });
    QVERIFY(h.show());

    QComboBox& list = *part<QComboBox>(*h.main, QStringLiteral("cmbGoto"));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentIndex(), 1);
    QCOMPARE(h.currentId(), 3);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly - Section: I  pp.2-3"));

    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(h.currentId(), 5);
    QVERIFY(h.pageText().startsWith(QStringLiteral("Body 5.")));

    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(h.currentId(), 1);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestNavigation::sectionListInAQueryIsRefused()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    h.click(QStringLiteral("cmdNext"));
    h.state.queryActive = true;

    QComboBox& list = *part<QComboBox>(*h.main, QStringLiteral("cmbGoto"));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(h.ts.dialogs.messageTexts(), QStringList { kQueryRefusal });
    QCOMPARE(h.ts.dialogs.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(h.ts.dialogs.messages.first().buttons, MessageButtons::Ok);
    QCOMPARE(h.currentId(), 2);
}

void TestNavigation::sectionListHeadingWithoutRow()
{
    MainWindowHarness h;
    std::vector<FixtureRow> rows = rowsOnPages({ 1, 1, 2 });
    rows[0].roman = QStringLiteral("Tessaly");
    h.open(rows, { QStringLiteral("Tessaly"), QStringLiteral("I"), QStringLiteral("II") });
    QVERIFY(h.show());

    QComboBox& list = *part<QComboBox>(*h.main, QStringLiteral("cmbGoto"));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(h.ts.dialogs.messageTexts(), QStringList { kNoMore });
    QCOMPARE(h.currentId(), 1);

    // The next heading is missing too: a second failed Find straight after the first.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentIndex(), 2);
    QCOMPARE(h.ts.dialogs.messageTexts(), (QStringList { kNoMore, kNoMore }));
    QCOMPARE(h.currentId(), 1);
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
