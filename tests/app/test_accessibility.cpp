// What a screen reader hears: every control a reader can reach by keyboard has a name.
#include "app/dispatch.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

QString accessibleValue(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Value).trimmed() : QString();
}

// A list view answers with its name when asked its value; these controls hold one of their own.
bool holdsAValue(QWidget* w)
{
    return qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)
        || qobject_cast<QAbstractSpinBox*>(w);
}

// The controls of a window that take the keyboard focus and have no name to be heard by, or
// only the value they hold ("4", "AND"), which says nothing of what they are for.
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
        const QString what
            = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        const QString name = accessibleName(w);
        if (name.isEmpty())
            out << what;
        else if (holdsAValue(w) && name == accessibleValue(w))
            out << what + QStringLiteral(" (heard by its value \"") + name + QStringLiteral("\")");
        // The list that drops down is heard as a window of its own.
        if (auto* box = qobject_cast<QComboBox*>(w); box && accessibleName(box->view()).isEmpty())
            out << what + QStringLiteral(" (its list)");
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
        QTest::newRow("read aloud says names") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuTools_1"))->trigger();
            part<QPushButton>(*m.findChild<QWidget*>(QStringLiteral("frmoptions")),
                QStringLiteral("cmdPronunciations"))
                ->click();
        }) << QStringLiteral("frmPronunciations");
        QTest::newRow("all notes")
            << Open([](FrmMain& m) { part<QAction>(m, QStringLiteral("mnuAllNotes"))->trigger(); })
            << QStringLiteral("frmAllNotes");
        QTest::newRow("reading plan") << Open([](FrmMain& m) {
            part<QAction>(m, QStringLiteral("mnuReadingPlan"))->trigger();
            part<QPushButton>(m, QStringLiteral("cmdMake"))->click(); // days and bars to name
        }) << QStringLiteral("frmPlan");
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

    // The feast wizard and its selection window are heard as windows, by their titles, and
    // their lists by what they hold.
    void feastWindowsAreWindows()
    {
        MainWindowHarness h;
        h.openSampleLike();
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        part<QAction>(*h.main, QStringLiteral("mnuTools_6"))->trigger();
        auto* wizard = h.main->findChild<FrmFeast*>(QStringLiteral("frmFeast"));
        QTRY_VERIFY(wizard && wizard->isVisible());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(wizard);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), wizard->windowTitle());
        QCOMPARE(accessibleName(wizard->cmbFeastname), QStringLiteral("Feast Name"));
        QCOMPARE(accessibleName(wizard->cmbNumber), QStringLiteral("How Many Writings to Use"));
        QCOMPARE(accessibleValue(wizard->cmbNumber), wizard->cmbNumber->currentText());

        wizard->goToStep(4);
        wizard->themeBox->setText(QStringLiteral("e"));
        QTest::mouseClick(wizard->nextButtons[3], Qt::LeftButton);
        QWidget* select = wizard->selectionWindow();
        QTRY_VERIFY(select && select->isVisible());
        QAccessibleInterface* selectIface = QAccessible::queryAccessibleInterface(select);
        QCOMPARE(selectIface->role(), QAccessible::Window);
        QCOMPARE(selectIface->text(QAccessible::Name), select->windowTitle());
        const QStringList unnamed = unnamedControls(*select);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        wizard->close();
    }

    // A drop-down list keeps what Qt's own interface offers a screen reader: its list as a
    // child, its entry when it takes typing, and the action that opens the list.
    void dropDownListsKeepTheirParts()
    {
        MainWindowHarness h;
        h.openSampleLike();
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        auto* sections = part<QComboBox>(*h.main, QStringLiteral("cmbGoto"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sections);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("To Section"));
        QCOMPARE(iface->text(QAccessible::Value), sections->currentText());
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->object(), sections->view());
        QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("To Section"));
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(sections->view()->isVisible());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!sections->view()->isVisible());

        part<QAction>(*h.main, QStringLiteral("mnuTools_4"))->trigger();
        QWidget* goTo = h.main->findChild<QWidget*>(QStringLiteral("frmGoto"));
        QTRY_VERIFY(goTo && goTo->isVisible());
        auto* page = part<QComboBox>(*goTo, QStringLiteral("cmbPage"));
        QAccessibleInterface* pageIface = QAccessible::queryAccessibleInterface(page);
        QCOMPARE(pageIface->childCount(), 2);
        QCOMPARE(pageIface->child(1)->object(), page->lineEdit());
        QCOMPARE(pageIface->text(QAccessible::Value), page->lineEdit()->text());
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
