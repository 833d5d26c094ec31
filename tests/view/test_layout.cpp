#include "support/mainwindowharness.h"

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
        QPushButton* bar = h.main->cmdBar;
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

    VERIFY_NEAR_Y(top(m.famTextToLookFor), innerHeight - 1095 - 50);
    QCOMPARE(m.famMove->y(), m.famTextToLookFor->y());
    QCOMPARE(m.famQuery->y(), m.famTextToLookFor->y());
    QCOMPARE(m.famGoTo->y(), m.famTextToLookFor->y());
    QCOMPARE(m.famHidden->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(m.famHidden->width(), m_client->width());
    VERIFY_NEAR_Y(height(m.famHidden), innerHeight - 1095 - 100);

    // 150 twips margin, page pane, bar (195), note pane (700), 75 twips margin.
    VERIFY_NEAR_X(left(m.txtMain), 50);
    VERIFY_NEAR_X(width(m.txtMain), width(m.famHidden) - 100);
    VERIFY_NEAR_Y(top(m.txtMain), 150);
    VERIFY_NEAR_Y(height(m.cmdBar), 195);
    VERIFY_NEAR_Y(height(m.txtNote), 700);
    QCOMPARE(m.cmdBar->y(), m.txtMain->y() + m.txtMain->height());
    QCOMPARE(m.txtNote->y(), m.cmdBar->y() + m.cmdBar->height());
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtNote), 75);
    QCOMPARE(m.txtNote->x(), m.txtMain->x());
    QCOMPARE(m.txtNote->width(), m.txtMain->width());
    QCOMPARE(m.cmdBar->x(), m.txtMain->x());
    QCOMPARE(m.cmdBar->width(), m.txtMain->width());
    QCOMPARE(m.cmdBar->text(), QStringLiteral("Enter note here"));
}

void TestLayout::noteHidden()
{
    MainWindowHarness h;
    h.state.currentSettings.viewNote = false;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;

    QVERIFY(!m.mnuView[2]->isChecked());
    VERIFY_NEAR_Y(top(m.txtMain), 150);
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtMain), 75);
    VERIFY_NEAR_X(left(m.txtNote), -20000);
    VERIFY_NEAR_X(left(m.cmdBar), -20000);
    VERIFY_NEAR_Y(height(m.txtNote), 700);
    // Out of sight, but still part of the window.
    QCOMPARE(m.txtNote->parentWidget(), m.famHidden);
    QVERIFY(!m.famHidden->rect().intersects(m.txtNote->geometry()));
    QVERIFY(!m.famHidden->rect().intersects(m.cmdBar->geometry()));

    // At any width, nothing of it can be seen, clicked or tabbed into.
    QVERIFY(m.txtNote->isHidden());
    QVERIFY(m.cmdBar->isHidden());
    QVERIFY(h.show());
    m.resize(4000, 700);
    QTRY_COMPARE(m.width(), 4000);
    m.txtFind->setFocus();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m.txtNote);
        QVERIFY(QApplication::focusWidget() != m.cmdBar);
    }
    const QWidget* client = m.centralWidget();
    for (int x = 0; x < client->width(); x += 50) {
        const QWidget* hit = client->childAt(x, client->height() - 300);
        QVERIFY(hit != m.txtNote && hit != m.cmdBar);
        QVERIFY(!hit || !m.txtNote->isAncestorOf(hit));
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
    for (const Frame& f : { Frame { m.famTextToLookFor, 0, 3510, 1095 }, Frame { m.famMove, 3570, 3045, 1095 },
             Frame { m.famQuery, 6720, 1110, 1095 }, Frame { m.famGoTo, 7920, 2415, 1095 } }) {
        VERIFY_NEAR_X(left(f.box), f.left);
        VERIFY_NEAR_X(width(f.box), f.width);
        VERIFY_NEAR_Y(height(f.box), f.height);
    }
    QVERIFY(height(m_client) < innerHeight);
    VERIFY_NEAR_Y(top(m.famGoTo), height(m_client) - 1095 - 50);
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
    VERIFY_NEAR_X(left(m.txtMain), 50);
    VERIFY_NEAR_Y(top(m.txtMain), 150);

    // Back to a usable size, everything is in place again.
    m.resize(900, 700);
    QTRY_COMPARE(m.size(), QSize(900, 700));
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtNote), 75);
}

void TestLayout::splitterToTheTop()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const double frameHeight = height(m.famHidden);

    dragBarTo(h, -2000);
    // While dragging only the bar follows the pointer.
    VERIFY_NEAR_Y(top(m.cmdBar), -2000);
    VERIFY_NEAR_Y(height(m.txtNote), 700);
    QCOMPARE(m.cmdBar->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseRelease(m.cmdBar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    QVERIFY(std::abs(h.state.currentSettings.noteHeight - (frameHeight - 500)) <= 1);
    VERIFY_NEAR_Y(height(m.txtNote), frameHeight - 500);
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtNote), 75);
    QCOMPARE(m.cmdBar->y(), m.txtMain->y() + m.txtMain->height());
    QVERIFY(!m.cmdBar->testAttribute(Qt::WA_SetCursor));
    QVERIFY(m.txtNote->hasFocus());
}

void TestLayout::splitterToTheBottom()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;

    dragBarTo(h, height(m.famHidden) + 3000);
    QVERIFY(h.state.currentSettings.noteHeight < 0);
    QTest::mouseRelease(m.cmdBar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    QCOMPARE(h.state.currentSettings.noteHeight, int16_t(500));
    VERIFY_NEAR_Y(height(m.txtNote), 500);
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtNote), 75);
}

void TestLayout::splitterWithTheRightButton()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const QRect barBefore = m.cmdBar->geometry();
    const QRect noteBefore = m.txtNote->geometry();

    QVERIFY(!m.cmdBar->testAttribute(Qt::WA_SetCursor));
    QTest::mousePress(m.cmdBar, Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
    sendMouse(m.cmdBar, QEvent::MouseMove, -100, Qt::NoButton, Qt::RightButton);
    QCOMPARE(m.cmdBar->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(m.cmdBar->geometry(), barBefore);
    QTest::mouseRelease(m.cmdBar, Qt::RightButton, Qt::NoModifier, QPoint(10, -100));

    QCOMPARE(h.state.currentSettings.noteHeight, int16_t(700));
    QCOMPARE(m.cmdBar->geometry(), barBefore);
    QCOMPARE(m.txtNote->geometry(), noteBefore);
    QCOMPARE(m.cmdBar->cursor().shape(), Qt::SizeVerCursor);
    QVERIFY(m.txtNote->hasFocus());

    // A move with no button down shows the sizing arrow too.
    m.cmdBar->unsetCursor();
    sendMouse(m.cmdBar, QEvent::MouseMove, 3, Qt::NoButton, Qt::NoButton);
    QCOMPARE(m.cmdBar->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(m.cmdBar->geometry(), barBefore);
}

void TestLayout::splitterReleasedAtY()
{
    MainWindowHarness h;
    openAt(h, QSize(900, 700));
    FrmMain& m = *h.main;
    const double frameHeight = height(m.famHidden);
    const double y = std::round(frameHeight / 2);

    dragBarTo(h, y);
    QTest::mouseRelease(m.cmdBar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    // The drag measures from the bar's top, the layout puts margins around it.
    VERIFY_NEAR_Y(top(m.cmdBar), y - 120);
    VERIFY_NEAR_Y(top(m.txtNote), y + 75);
    VERIFY_NEAR_Y(frameHeight - bottom(m.txtNote), 75);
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
    QVERIFY(m.txtNote->isHidden());
    VERIFY_NEAR_X(left(m.txtNote), -20000);
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtMain), 75);

    item->trigger();
    QVERIFY(h.state.currentSettings.viewNote);
    QVERIFY(item->isChecked());
    VERIFY_NEAR_X(left(m.txtNote), 50);
    QVERIFY(!m.txtNote->isHidden());
    QVERIFY(!m.cmdBar->isHidden());
    VERIFY_NEAR_Y(height(m.famHidden) - bottom(m.txtNote), 75);
    QCOMPARE(m.cmdBar->y(), m.txtMain->y() + m.txtMain->height());
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
