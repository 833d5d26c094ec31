// What a screen reader hears: every control a reader can reach by keyboard has a name.
#include "app/dispatch.h"
#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace tessaly;
using namespace tessaly::test;

namespace {

using Open = std::function<void(FrmMain&)>;

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// The controls of a window that take the keyboard focus and have no name to be heard by.
QStringList unnamedControls(QWidget& window)
{
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || w->focusPolicy() == Qt::NoFocus)
            continue;
        // Parts of a compound control (the view inside a combo box, a viewport) speak for it;
        // the entry of an editable combo box takes the focus itself and needs its own name.
        if (w->parentWidget() && w->parentWidget()->focusProxy() == w)
            continue;
        if (accessibleName(w).isEmpty())
            out << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Open)

class TestAccessibility final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyReachableControlHasAName_data()
    {
        QTest::addColumn<Open>("open");
        QTest::addColumn<QString>("window");
        QTest::newRow("main") << Open([](FrmMain&) {}) << QStringLiteral("frmMain");
        QTest::newRow("options") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuTools_1"))->trigger();
        }) << QStringLiteral("frmoptions");
        QTest::newRow("go-to") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuTools_4"))->trigger();
        }) << QStringLiteral("frmGoto");
        QTest::newRow("note search")
            << Open([](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuTools_3"))->trigger(); })
            << QStringLiteral("frmNoteSearch");
        QTest::newRow("feast") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuTools_6"))->trigger();
        }) << QStringLiteral("frmFeast");
        QTest::newRow("query") << Open([](FrmMain& m) {
            part<QPushButton>(m, QStringLiteral("cmdQuery_0"))->click();
        }) << QStringLiteral("frmQuery");
        QTest::newRow("headers") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuView_1"))->trigger();
        }) << QStringLiteral("frmHeaders");
        QTest::newRow("all matches") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuAllMatches"))->trigger();
        }) << QStringLiteral("frmAllMatches");
        QTest::newRow("search scope") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuSearchScope"))->trigger();
        }) << QStringLiteral("frmScope");
        QTest::newRow("word list")
            << Open([](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuWordList"))->trigger(); })
            << QStringLiteral("frmWordList");
        QTest::newRow("viewer") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuView_0"))->trigger();
        }) << QStringLiteral("frmTempWindow");
        QTest::newRow("add bookmark") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuBookMark_0"))->trigger();
        }) << QStringLiteral("frmAddBookMark");
        QTest::newRow("edit bookmarks") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuBookMark_1"))->trigger();
        }) << QStringLiteral("frmBookMark");
        QTest::newRow("about") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuHelp"))->trigger();
        }) << QStringLiteral("frmAbout");
        QTest::newRow("all notes")
            << Open([](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuAllNotes"))->trigger(); })
            << QStringLiteral("frmAllNotes");
    }

    void everyReachableControlHasAName()
    {
        QFETCH(Open, open);
        QFETCH(QString, window);
        MainWindowHarness h;
        h.openSampleLike();
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        open(*h.main);
        QWidget* w = window == QStringLiteral("frmMain") ? h.main.get()
                                                         : h.main->findChild<QWidget*>(window);
        QTRY_VERIFY(w && w->isVisible());
        const QStringList unnamed = unnamedControls(*w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // The reading controls say what they are and where the reader is.
    void readingControlsSayWhereTheReaderIs()
    {
        MainWindowHarness h;
        h.openSampleLike();
        QVERIFY(h.show());
        FrmMain& m = *h.main;
        const auto name
            = [&m](const QString& object) { return accessibleName(m.findChild<QWidget*>(object)); };
        QCOMPARE(name(QStringLiteral("txtMain")), QStringLiteral("Book page"));
        QCOMPARE(name(QStringLiteral("hsbMain")), QStringLiteral("Page"));
        QCOMPARE(name(QStringLiteral("cmdFirst")), QStringLiteral("First section"));
        QCOMPARE(name(QStringLiteral("cmdPrevious")), QStringLiteral("Previous section"));
        QCOMPARE(name(QStringLiteral("cmdNext")), QStringLiteral("Next section"));
        QCOMPARE(name(QStringLiteral("cmdLast")), QStringLiteral("Last section"));
        QCOMPARE(name(QStringLiteral("txtNote")), QStringLiteral("Note on section 1"));
        QAccessibleInterface* page
            = QAccessible::queryAccessibleInterface(part<TextBox>(m, QStringLiteral("txtMain")));
        QVERIFY(m.windowTitle().endsWith(page->text(QAccessible::Description)));
        QVERIFY(page->text(QAccessible::Description).contains(QStringLiteral("p.")));

        m.findChild<QAbstractButton*>(QStringLiteral("cmdNext"))->click();
        QCOMPARE(name(QStringLiteral("txtNote")),
            QStringLiteral("Note on section %1").arg(h.currentId()));
        QVERIFY(m.windowTitle().endsWith(page->text(QAccessible::Description)));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
