#include "platform/windowactivation.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace tessaly;
using tessaly::test::ScriptedDialogs;

namespace {

bool activate(QWidget& w)
{
    w.activateWindow();
    return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 2000);
}

// Lets queued reactions run.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestWindowActivation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_main = new QWidget;
        m_main->setObjectName(u"main"_s);
        m_main->resize(400, 300);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_dialog = new QWidget;
        m_dialog->setObjectName(u"dialog"_s);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->resize(200, 100);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        QVERIFY(activate(*m_dialog));
        m_dialogs.clear();
    }
    void cleanup()
    {
        delete m_dialog;
        delete m_main;
    }

    // The headless platform must move activation between top-level windows, or nothing below
    // would prove anything.
    void headlessPlatformMovesActivation()
    {
        QVERIFY(activate(*m_main));
        QCOMPARE(QGuiApplication::focusWindow(), m_main->windowHandle());
        QVERIFY(activate(*m_dialog));
    }

    void keepInFrontBeepsAndComesBack()
    {
        installActivationPolicy(*m_dialog, OnOtherWindowActive::KeepInFront, m_dialogs);
        QVERIFY(activate(*m_main));
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_dialog; }, 2000));
        QCOMPARE(m_dialogs.beeps, 1);
        QVERIFY(m_dialog->isVisible());

        // Hidden (closed without deletion) it no longer fights.
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dialog->hide();
        QVERIFY(activate(*m_main));
        settle();
        QCOMPARE(m_dialogs.beeps, 1);
        QCOMPARE(QApplication::activeWindow(), m_main.data());
    }

    void closeOnDeactivation()
    {
        installActivationPolicy(*m_dialog, OnOtherWindowActive::Close, m_dialogs);
        QVERIFY(activate(*m_main));
        QVERIFY(QTest::qWaitFor([this] { return m_dialog.isNull(); }, 2000));
        QCOMPARE(m_dialogs.beeps, 0);
        QCOMPARE(QApplication::activeWindow(), m_main.data());
    }

    // A menu that opened the window hands the focus back to the main window as it closes, and
    // that can come before the new window was ever active: the reader has not moved on.
    void focusBackBeforeFirstActivationIsIgnored_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("close") << true;
        QTest::newRow("keep in front") << false;
    }
    void focusBackBeforeFirstActivationIsIgnored()
    {
        QFETCH(bool, close);
        QVERIFY(activate(*m_main));
        QPointer<QWidget> fresh = new QWidget;
        fresh->setAttribute(Qt::WA_DeleteOnClose);
        fresh->setAttribute(Qt::WA_ShowWithoutActivating);
        fresh->show();
        QVERIFY(QTest::qWaitForWindowExposed(fresh));
        installActivationPolicy(*fresh,
            close ? OnOtherWindowActive::Close : OnOtherWindowActive::KeepInFront, m_dialogs);
        Q_EMIT qApp->focusWindowChanged(m_main->windowHandle());
        settle();
        QVERIFY(!fresh.isNull());
        QCOMPARE(m_dialogs.beeps, 0);

        // Once it has been active, the same change is the reader moving on.
        QVERIFY(activate(*fresh));
        QVERIFY(activate(*m_main));
        if (close)
            QVERIFY(QTest::qWaitFor([&] { return fresh.isNull(); }, 2000));
        else
            QVERIFY(QTest::qWaitFor([&] { return m_dialogs.beeps == 1; }, 2000));
        delete fresh;
    }

    // A message box or common dialog of the program is part of the work, not another window.
    void commonDialogIsIgnored()
    {
        installActivationPolicy(*m_dialog, OnOtherWindowActive::Close, m_dialogs);
        QWidget box;
        box.setWindowTitle(u"box"_s);
        m_dialogs.onMessage = [&](const test::RecordedMessage&) {
            QVERIFY(m_dialogs.inCommonDialog());
            box.show();
            QVERIFY(activate(box));
            settle();
        };
        m_dialogs.message(u"Notice"_s, QString(), MessageIcon::Information, MessageButtons::Ok);
        QVERIFY(!m_dialogs.inCommonDialog());
        settle();
        QVERIFY(!m_dialog.isNull());
        QVERIFY(m_dialog->isVisible());
    }

    void ownDialogIsIgnored()
    {
        installActivationPolicy(*m_dialog, OnOtherWindowActive::KeepInFront, m_dialogs);
        auto* child = new QDialog(m_dialog);
        child->show();
        QVERIFY(activate(*child));
        settle();
        QCOMPARE(m_dialogs.beeps, 0);
        QCOMPARE(QApplication::activeWindow(), child);
    }

    // The program losing the focus to another program is no reason to react.
    void programLosingFocusIsIgnored()
    {
        installActivationPolicy(*m_dialog, OnOtherWindowActive::Close, m_dialogs);
        // What the window system reports when another program takes the focus.
        Q_EMIT qApp->focusWindowChanged(nullptr);
        settle();
        QVERIFY(!m_dialog.isNull());
        QVERIFY(m_dialog->isVisible());
    }

    // Two windows that keep themselves in front leave the front to the one just chosen.
    void twoKeepInFrontWindowsDoNotFight()
    {
        installActivationPolicy(*m_dialog, OnOtherWindowActive::KeepInFront, m_dialogs);
        QWidget second;
        second.show();
        installActivationPolicy(second, OnOtherWindowActive::KeepInFront, m_dialogs);
        QVERIFY(activate(second));
        settle();
        QCOMPARE(QApplication::activeWindow(), &second);
        QCOMPARE(m_dialogs.beeps, 0);

        // The main window still gets the beep, from one of them.
        QVERIFY(activate(*m_main));
        QVERIFY(
            QTest::qWaitFor([&] { return QApplication::activeWindow() != m_main.data(); }, 2000));
        settle();
        QVERIFY(m_dialogs.beeps >= 1);
        QVERIFY(m_dialogs.beeps <= 2);
    }

    void ownReaction()
    {
        int reactions = 0;
        installActivationPolicy(
            *m_dialog, [&reactions] { ++reactions; }, m_dialogs);
        QVERIFY(activate(*m_main));
        QVERIFY(QTest::qWaitFor([&] { return reactions == 1; }, 2000));
        QCOMPARE(m_dialogs.beeps, 0);
    }

private:
    ScriptedDialogs m_dialogs;
    QPointer<QWidget> m_main;
    QPointer<QWidget> m_dialog;
};

QTEST_MAIN(TestWindowActivation)
#include "test_windowactivation.moc"
