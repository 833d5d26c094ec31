#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

double top(const QWidget* w) { return twipsY(w->y()); }
double left(const QWidget* w) { return twipsX(w->x()); }
double height(const QWidget* w) { return twipsY(w->height()); }
double width(const QWidget* w) { return twipsX(w->width()); }
double bottom(const QWidget* w) { return top(w) + height(w); }

// Layout values are read back from pixels step by step, so allow a little rounding.
bool nearY(double actual, double expected) { return std::abs(actual - expected) <= 2 * pixelsToTwipsY(1) + 0.01; }
bool nearX(double actual, double expected) { return std::abs(actual - expected) <= 2 * pixelsToTwipsX(1) + 0.01; }

#define VERIFY_NEAR_Y(actual, expected)                                                              \
    QVERIFY2(nearY((actual), (expected)),                                                         \
        qPrintable(QStringLiteral("%1 is %2, expected %3").arg(QStringLiteral(#actual)).arg(actual).arg(expected)))
#define VERIFY_NEAR_X(actual, expected)                                                              \
    QVERIFY2(nearX((actual), (expected)),                                                         \
        qPrintable(QStringLiteral("%1 is %2, expected %3").arg(QStringLiteral(#actual)).arg(actual).arg(expected)))

void sendMouse(QWidget* target, QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local(10, y);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private:
    // The window on a small book at a fixed size.
    void openAt(MainWindowHarness& h, QSize size)
    {
        h.open(rowsOnPages({ 1, 1, 2, 2, 3, 3 }));
        QVERIFY(h.show());
        h.main->resize(size);
        QTRY_COMPARE(h.main->size(), size);
        m_client = h.main->centralWidget();
    }

    // Drags the splitter with the left button until its top is at y (twips, in famHidden).
    void dragBarTo(MainWindowHarness& h, double y)
    {
        QPushButton* bar = part<QPushButton>(*h.main, QStringLiteral("cmdBar"));
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        sendMouse(bar, QEvent::MouseMove, twipsToPixelsY(y) - bar->y(), Qt::NoButton, Qt::LeftButton);
    }

    QWidget* m_client = nullptr;

private Q_SLOTS:
    void noteShown();
    void noteHidden();
    void bottomFramesMoveOnlyVertically();
    void minimumSize();
    void splitterToTheTop();
    void splitterToTheBottom();
    void splitterWithTheRightButton();
    void splitterReleasedAtY();
    void noteToggle();
};

void TestLayout::noteShown()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const double innerHeight = height(m_client);

    VERIFY_NEAR_Y(top(part<QGroupBox>(m, QStringLiteral("famTextToLookFor"))), innerHeight - 1095 - 50);
    QCOMPARE(part<QGroupBox>(m, QStringLiteral("famMove"))->y(), part<QGroupBox>(m, QStringLiteral("famTextToLookFor"))->y());
    QCOMPARE(part<QGroupBox>(m, QStringLiteral("famQuery"))->y(), part<QGroupBox>(m, QStringLiteral("famTextToLookFor"))->y());
    QCOMPARE(part<QGroupBox>(m, QStringLiteral("famGoTo"))->y(), part<QGroupBox>(m, QStringLiteral("famTextToLookFor"))->y());
    QCOMPARE(part<QWidget>(m, QStringLiteral("famHidden"))->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(part<QWidget>(m, QStringLiteral("famHidden"))->width(), m_client->width());
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))), innerHeight - 1095 - 100);

    // 150 twips margin, page pane, bar (195), note pane (700), 75 twips margin.
    VERIFY_NEAR_X(left(part<TextBox>(m, QStringLiteral("txtMain"))), 50);
    VERIFY_NEAR_X(width(part<TextBox>(m, QStringLiteral("txtMain"))), width(part<QWidget>(m, QStringLiteral("famHidden"))) - 100);
    VERIFY_NEAR_Y(top(part<TextBox>(m, QStringLiteral("txtMain"))), 150);
    VERIFY_NEAR_Y(height(part<QPushButton>(m, QStringLiteral("cmdBar"))), 195);
    VERIFY_NEAR_Y(height(part<TextBox>(m, QStringLiteral("txtNote"))), 700);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->y(), part<TextBox>(m, QStringLiteral("txtMain"))->y() + part<TextBox>(m, QStringLiteral("txtMain"))->height());
    QCOMPARE(part<TextBox>(m, QStringLiteral("txtNote"))->y(), part<QPushButton>(m, QStringLiteral("cmdBar"))->y() + part<QPushButton>(m, QStringLiteral("cmdBar"))->height());
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtNote"))), 75);
    QCOMPARE(part<TextBox>(m, QStringLiteral("txtNote"))->x(), part<TextBox>(m, QStringLiteral("txtMain"))->x());
    QCOMPARE(part<TextBox>(m, QStringLiteral("txtNote"))->width(), part<TextBox>(m, QStringLiteral("txtMain"))->width());
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->x(), part<TextBox>(m, QStringLiteral("txtMain"))->x());
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->width(), part<TextBox>(m, QStringLiteral("txtMain"))->width());
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->text(), QStringLiteral("Enter note here"));
}

void TestLayout::noteHidden()
{
    MainWindowHarness h;
    h.state.currentSettings.viewNote = false;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;

    QVERIFY(!part<QAction>(m, QStringLiteral("mnuView_2"))->isChecked());
    VERIFY_NEAR_Y(top(part<TextBox>(m, QStringLiteral("txtMain"))), 150);
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtMain"))), 75);
    VERIFY_NEAR_X(left(part<TextBox>(m, QStringLiteral("txtNote"))), -20000);
    VERIFY_NEAR_X(left(part<QPushButton>(m, QStringLiteral("cmdBar"))), -20000);
    VERIFY_NEAR_Y(height(part<TextBox>(m, QStringLiteral("txtNote"))), 700);
    // Out of sight, but still part of the window.
    QCOMPARE(part<TextBox>(m, QStringLiteral("txtNote"))->parentWidget(), part<QWidget>(m, QStringLiteral("famHidden")));
    QVERIFY(!part<QWidget>(m, QStringLiteral("famHidden"))->rect().intersects(part<TextBox>(m, QStringLiteral("txtNote"))->geometry()));
    QVERIFY(!part<QWidget>(m, QStringLiteral("famHidden"))->rect().intersects(part<QPushButton>(m, QStringLiteral("cmdBar"))->geometry()));

    // At any width, nothing of it can be seen, clicked or tabbed into.
    QVERIFY(part<TextBox>(m, QStringLiteral("txtNote"))->isHidden());
    QVERIFY(part<QPushButton>(m, QStringLiteral("cmdBar"))->isHidden());
    QVERIFY(h.show());
    m.resize(4000, 700);
    QTRY_COMPARE(m.width(), 4000);
    part<QLineEdit>(m, QStringLiteral("txtFind"))->setFocus();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != part<TextBox>(m, QStringLiteral("txtNote")));
        QVERIFY(QApplication::focusWidget() != part<QPushButton>(m, QStringLiteral("cmdBar")));
    }
    const QWidget* client = m.centralWidget();
    for (int x = 0; x < client->width(); x += 50) {
        const QWidget* hit = client->childAt(x, client->height() - 300);
        QVERIFY(hit != part<TextBox>(m, QStringLiteral("txtNote")) && hit != part<QPushButton>(m, QStringLiteral("cmdBar")));
        QVERIFY(!hit || !part<TextBox>(m, QStringLiteral("txtNote"))->isAncestorOf(hit));
    }
}

void TestLayout::bottomFramesMoveOnlyVertically()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const double innerHeight = height(m_client);
    m.resize(400, 500);
    QTRY_COMPARE(m.size(), QSize(400, 500));

    struct Frame { QGroupBox* box; double left, width, height; };
    for (const Frame& f : { Frame { part<QGroupBox>(m, QStringLiteral("famTextToLookFor")), 0, 3510, 1095 }, Frame { part<QGroupBox>(m, QStringLiteral("famMove")), 3570, 3045, 1095 },
             Frame { part<QGroupBox>(m, QStringLiteral("famQuery")), 6720, 1110, 1095 }, Frame { part<QGroupBox>(m, QStringLiteral("famGoTo")), 7920, 2415, 1095 } }) {
        VERIFY_NEAR_X(left(f.box), f.left);
        VERIFY_NEAR_X(width(f.box), f.width);
        VERIFY_NEAR_Y(height(f.box), f.height);
    }
    QVERIFY(height(m_client) < innerHeight);
    VERIFY_NEAR_Y(top(part<QGroupBox>(m, QStringLiteral("famGoTo"))), height(m_client) - 1095 - 50);
}

void TestLayout::minimumSize()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    m.resize(20, 20);
    QTRY_VERIFY(twipsX(m.width()) >= 1000 && twipsY(m.height()) >= 1000);
    QTRY_VERIFY(std::abs(twipsX(m.width()) - 1000) <= pixelsToTwipsX(1));
    QTRY_VERIFY(std::abs(twipsY(m.height()) - 1000) <= pixelsToTwipsY(1));
    // Too small for the panes: the placements that make no sense are skipped, the rest done.
    VERIFY_NEAR_X(left(part<TextBox>(m, QStringLiteral("txtMain"))), 50);
    VERIFY_NEAR_Y(top(part<TextBox>(m, QStringLiteral("txtMain"))), 150);

    // Back to a usable size, everything is in place again.
    m.resize(900, 700);
    QTRY_COMPARE(m.size(), QSize(900, 700));
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtNote"))), 75);
}

void TestLayout::splitterToTheTop()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const double frameHeight = height(part<QWidget>(m, QStringLiteral("famHidden")));

    dragBarTo(h, -2000);
    // While dragging only the bar follows the pointer.
    VERIFY_NEAR_Y(top(part<QPushButton>(m, QStringLiteral("cmdBar"))), -2000);
    VERIFY_NEAR_Y(height(part<TextBox>(m, QStringLiteral("txtNote"))), 700);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseRelease(part<QPushButton>(m, QStringLiteral("cmdBar")), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    QVERIFY(std::abs(h.state.currentSettings.noteHeight - (frameHeight - 500)) <= 1);
    VERIFY_NEAR_Y(height(part<TextBox>(m, QStringLiteral("txtNote"))), frameHeight - 500);
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtNote"))), 75);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->y(), part<TextBox>(m, QStringLiteral("txtMain"))->y() + part<TextBox>(m, QStringLiteral("txtMain"))->height());
    QVERIFY(!part<QPushButton>(m, QStringLiteral("cmdBar"))->testAttribute(Qt::WA_SetCursor));
    QVERIFY(part<TextBox>(m, QStringLiteral("txtNote"))->hasFocus());
}

void TestLayout::splitterToTheBottom()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;

    dragBarTo(h, height(part<QWidget>(m, QStringLiteral("famHidden"))) + 3000);
    QVERIFY(h.state.currentSettings.noteHeight < 0);
    QTest::mouseRelease(part<QPushButton>(m, QStringLiteral("cmdBar")), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    QCOMPARE(h.state.currentSettings.noteHeight, int16_t(500));
    VERIFY_NEAR_Y(height(part<TextBox>(m, QStringLiteral("txtNote"))), 500);
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtNote"))), 75);
}

void TestLayout::splitterWithTheRightButton()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const QRect barBefore = part<QPushButton>(m, QStringLiteral("cmdBar"))->geometry();
    const QRect noteBefore = part<TextBox>(m, QStringLiteral("txtNote"))->geometry();

    QVERIFY(!part<QPushButton>(m, QStringLiteral("cmdBar"))->testAttribute(Qt::WA_SetCursor));
    QTest::mousePress(part<QPushButton>(m, QStringLiteral("cmdBar")), Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
    sendMouse(part<QPushButton>(m, QStringLiteral("cmdBar")), QEvent::MouseMove, -100, Qt::NoButton, Qt::RightButton);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->geometry(), barBefore);
    QTest::mouseRelease(part<QPushButton>(m, QStringLiteral("cmdBar")), Qt::RightButton, Qt::NoModifier, QPoint(10, -100));

    QCOMPARE(h.state.currentSettings.noteHeight, int16_t(700));
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->geometry(), barBefore);
    QCOMPARE(part<TextBox>(m, QStringLiteral("txtNote"))->geometry(), noteBefore);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->cursor().shape(), Qt::SizeVerCursor);
    QVERIFY(part<TextBox>(m, QStringLiteral("txtNote"))->hasFocus());

    // A move with no button down shows the sizing arrow too.
    part<QPushButton>(m, QStringLiteral("cmdBar"))->unsetCursor();
    sendMouse(part<QPushButton>(m, QStringLiteral("cmdBar")), QEvent::MouseMove, 3, Qt::NoButton, Qt::NoButton);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->geometry(), barBefore);
}

void TestLayout::splitterReleasedAtY()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const double frameHeight = height(part<QWidget>(m, QStringLiteral("famHidden")));
    const double y = std::round(frameHeight / 2);

    dragBarTo(h, y);
    QTest::mouseRelease(part<QPushButton>(m, QStringLiteral("cmdBar")), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    // The drag measures from the bar's top, the layout puts margins around it.
    VERIFY_NEAR_Y(top(part<QPushButton>(m, QStringLiteral("cmdBar"))), y - 120);
    VERIFY_NEAR_Y(top(part<TextBox>(m, QStringLiteral("txtNote"))), y + 75);
    VERIFY_NEAR_Y(frameHeight - bottom(part<TextBox>(m, QStringLiteral("txtNote"))), 75);
    QVERIFY(std::abs(h.state.currentSettings.noteHeight - (frameHeight - 150 - y)) <= pixelsToTwipsY(1));
}

void TestLayout::noteToggle()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    QAction* item = m.findChild<QAction*>(QStringLiteral("mnuView_2"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("&Note Window"));
    QVERIFY(item->isChecked());

    item->trigger();
    QVERIFY(!h.state.currentSettings.viewNote);
    QVERIFY(!item->isChecked());
    QVERIFY(part<TextBox>(m, QStringLiteral("txtNote"))->isHidden());
    VERIFY_NEAR_X(left(part<TextBox>(m, QStringLiteral("txtNote"))), -20000);
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtMain"))), 75);

    item->trigger();
    QVERIFY(h.state.currentSettings.viewNote);
    QVERIFY(item->isChecked());
    VERIFY_NEAR_X(left(part<TextBox>(m, QStringLiteral("txtNote"))), 50);
    QVERIFY(!part<TextBox>(m, QStringLiteral("txtNote"))->isHidden());
    QVERIFY(!part<QPushButton>(m, QStringLiteral("cmdBar"))->isHidden());
    VERIFY_NEAR_Y(height(part<QWidget>(m, QStringLiteral("famHidden"))) - bottom(part<TextBox>(m, QStringLiteral("txtNote"))), 75);
    QCOMPARE(part<QPushButton>(m, QStringLiteral("cmdBar"))->y(), part<TextBox>(m, QStringLiteral("txtMain"))->y() + part<TextBox>(m, QStringLiteral("txtMain"))->height());
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
