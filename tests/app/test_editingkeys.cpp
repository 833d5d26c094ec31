// The editing keys belong to the text box the reader types into, in every window; a menu key
// of the main window must never act from there (Ctrl+X would end the program).
#include "app/dispatch.h"
#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Opener {
    std::function<void(FrmMain&)> open;
    QString window;
    QString box;
};

QString boxText(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

QWidget* typingTarget(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return w;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestEditingKeys final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editingKeysStayInTheBox_data()
    {
        QTest::addColumn<Opener>("opener");
        QTest::newRow("query term") << Opener { [](FrmMain& m) { part<QPushButton>(m, QStringLiteral("cmdQuery_0"))->click(); },
            QStringLiteral("frmQuery"), QStringLiteral("txtQuery_0") };
        QTest::newRow("go-to entry") << Opener { [](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuTools_4"))->trigger(); },
            QStringLiteral("frmGoto"), QStringLiteral("cmbPage") };
        QTest::newRow("bookmark description") << Opener {
            [](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuBookMark_0"))->trigger(); }, QStringLiteral("frmAddBookMark"),
            QStringLiteral("txtAddBookMark") };
        QTest::newRow("note search") << Opener { [](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuTools_3"))->trigger(); },
            QStringLiteral("frmNoteSearch"), QStringLiteral("txtNoteSearch") };
        QTest::newRow("community name") << Opener { [](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuTools_6"))->trigger(); },
            QStringLiteral("frmFeast"), QStringLiteral("txtCommunityName") };
        QTest::newRow("viewer text") << Opener { [](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuView_0"))->trigger(); },
            QStringLiteral("frmTempWindow"), QStringLiteral("txtTempWindow") };
    }

    void editingKeysStayInTheBox()
    {
        QFETCH(Opener, opener);
        MainWindowHarness h;
        h.openSampleLike();
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        QList<QSignalSpy*> menus;
        for (QAction* a : { part<QAction>(*h.main, QStringLiteral("mnuFile_4")), part<QAction>(*h.main, QStringLiteral("mnuEdit_0")), part<QAction>(*h.main, QStringLiteral("mnuBookMark_0")) })
            menus.append(new QSignalSpy(a, &QAction::triggered));

        opener.open(*h.main);
        for (QSignalSpy* spy : menus)
            spy->clear();
        QWidget* window = nullptr;
        QTRY_VERIFY((window = h.main->findChild<QWidget*>(opener.window)) && window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* box = window->findChild<QWidget*>(opener.box);
        QVERIFY2(box, qPrintable(opener.box));
        QWidget* target = typingTarget(box);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());

        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, QStringLiteral("grace"));
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(boxText(box), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("grace"));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(boxText(box), QString());

        for (QSignalSpy* spy : menus)
            QCOMPARE(spy->size(), 0);
        qDeleteAll(menus);
        QVERIFY(h.main->isVisible());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestEditingKeys)
#include "test_editingkeys.moc"
