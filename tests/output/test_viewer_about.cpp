#include "app/dispatch.h"
#include "output/frmabout.h"
#include "output/frmtempwindow.h"
#include "platform/dialogs.h"
#include "platform/version.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/textbox.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Reading : MainWindowHarness {
    Reading()
    {
        state.currentSettings.fontName = QStringLiteral("Liberation Sans");
        state.currentSettings.fontSize = 16;
        state.currentSettings.fontItalic = true;
        state.currentSettings.foreColor = 0x0000FF;
        openSampleLike();
        connectAll(*main, state, ts.services);
        main->show();
        main->activateWindow();
    }
};

FrmTempWindow* openViewer(FrmMain& main)
{
    FrmTempWindow* viewer = openByMenu<FrmTempWindow>(main, QStringLiteral("mnuView_0"));
    return viewer && QTest::qWaitForWindowExposed(viewer) ? viewer : nullptr;
}

QPushButton* tempButton(QWidget& viewer, int index)
{
    return viewer.findChild<QPushButton*>(QStringLiteral("cmdTemp_%1").arg(index));
}

TextBox* viewerText(QWidget& viewer)
{
    return viewer.findChild<TextBox*>(QStringLiteral("txtTempWindow"));
}

} // namespace

class TestViewerAbout final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void viewerIsASnapshotInTheReadingFont();
    void copyNeedsMoreThanOneCharacter_data();
    void copyNeedsMoreThanOneCharacter();
    void copiesTheSelection();
    void selectAllThenCopyTakesTheEditedText();
    void enterCopies_data();
    void enterCopies();
    void oneViewerAtATime();
    void viewerCloses_data();
    void viewerCloses();
    void aboutShowsTheTitle();
    void aboutClosesWhenMainIsActivated();
    void menusOpenTheirWindows();
};

void TestViewerAbout::viewerIsASnapshotInTheReadingFont()
{
    Reading r;
    const QString page = part<TextBox>(*r.main, QStringLiteral("txtMain"))->text();
    QVERIFY(!page.isEmpty());
    FrmTempWindow* viewer = openViewer(*r.main);
    QCOMPARE(viewer->objectName(), QStringLiteral("frmTempWindow"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Temporary Window"));
    QCOMPARE(viewer->parentWidget(), r.main.get());

    TextBox* text = viewerText(*viewer);
    QVERIFY(text);
    QCOMPARE(text->text(), page);
    QVERIFY(!text->isReadOnly());
    QCOMPARE(text->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(text->font().pointSize(), 16);
    QVERIFY(text->font().italic());
    QVERIFY(!text->font().bold());
    // The reading colours stay with the main window.
    QVERIFY(text->palette().color(QPalette::Text) != QColor(255, 0, 0));

    QCOMPARE(tempButton(*viewer, 0)->text(), QStringLiteral("Cl&ose"));
    QCOMPARE(tempButton(*viewer, 1)->text(), QStringLiteral("&Copy"));
    QCOMPARE(tempButton(*viewer, 2)->text(), QStringLiteral("Select &All"));
    QVERIFY(tempButton(*viewer, 1)->isDefault());

    // Later changes of the page or of the font leave it as it was.
    r.main->data().recordset().moveLast();
    QVERIFY(part<TextBox>(*r.main, QStringLiteral("txtMain"))->text() != page);
    r.state.currentSettings.fontSize = 30;
    r.main->applyDisplaySettings();
    QCOMPARE(text->text(), page);
    QCOMPARE(text->font().pointSize(), 16);
    // Edits in it do not reach the book's page.
    const QString shown = part<TextBox>(*r.main, QStringLiteral("txtMain"))->text();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("scribble"));
    QCOMPARE(part<TextBox>(*r.main, QStringLiteral("txtMain"))->text(), shown);
}

void TestViewerAbout::copyNeedsMoreThanOneCharacter_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("nothing selected") << 0;
    QTest::newRow("one character") << 1;
}

void TestViewerAbout::copyNeedsMoreThanOneCharacter()
{
    QFETCH(int, length);
    Reading r;
    r.ts.clipboard.setText(QStringLiteral("before"));
    FrmTempWindow* viewer = openViewer(*r.main);
    viewerText(*viewer)->setSelection(3, length);
    QTest::mouseClick(tempButton(*viewer, 1), Qt::LeftButton);

    QCOMPARE(r.ts.clipboard.text(), QStringLiteral("before"));
    QCOMPARE(r.ts.dialogs.messages.size(), 1);
    const RecordedMessage& m = r.ts.dialogs.messages[0];
    QCOMPARE(m.text, QStringLiteral("Please highlight some test first"));
    QVERIFY(m.title.isEmpty());
    QCOMPARE(m.icon, MessageIcon::Information);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QVERIFY(viewer->isVisible());
}

void TestViewerAbout::copiesTheSelection()
{
    Reading r;
    FrmTempWindow* viewer = openViewer(*r.main);
    TextBox* text = viewerText(*viewer);
    text->setSelection(0, 2);
    QTest::mouseClick(tempButton(*viewer, 1), Qt::LeftButton);
    QCOMPARE(r.ts.clipboard.text(), text->text().left(2));
    QVERIFY(r.ts.dialogs.messages.isEmpty());

    // Across the blank line between two sections, line ends as the reader's text has them.
    const int end = static_cast<int>(text->text().indexOf(QStringLiteral("\r\n\r\n")));
    QVERIFY(end > 0);
    text->setSelection(end - 3, 8);
    QTest::mouseClick(tempButton(*viewer, 1), Qt::LeftButton);
    QCOMPARE(r.ts.clipboard.text(), text->text().mid(end - 3, 8));
}

void TestViewerAbout::selectAllThenCopyTakesTheEditedText()
{
    Reading r;
    FrmTempWindow* viewer = openViewer(*r.main);
    TextBox* text = viewerText(*viewer);
    text->setFocus();
    text->setSelection(0, 0);
    QTest::keyClicks(text, QStringLiteral("My words. "));
    const QString edited = text->text();
    QVERIFY(edited.startsWith(QStringLiteral("My words. ")));

    QTest::mouseClick(tempButton(*viewer, 2), Qt::LeftButton);
    QCOMPARE(text->selStart(), 0);
    QCOMPARE(text->selLength(), edited.size());
    QTest::mouseClick(tempButton(*viewer, 1), Qt::LeftButton);
    QCOMPARE(r.ts.clipboard.text(), edited);
}

void TestViewerAbout::enterCopies_data()
{
    QTest::addColumn<int>("focus"); // -1 the text, else the button of that index
    QTest::newRow("text") << -1;
    QTest::newRow("Close focused") << 0;
    QTest::newRow("Select All focused") << 2;
}

// Copy is the default button: Enter copies wherever the focus is, and never edits the text.
void TestViewerAbout::enterCopies()
{
    QFETCH(int, focus);
    Reading r;
    FrmTempWindow* viewer = openViewer(*r.main);
    TextBox* text = viewerText(*viewer);
    const QString page = text->text();
    QTest::mouseClick(tempButton(*viewer, 2), Qt::LeftButton);
    if (focus >= 0)
        tempButton(*viewer, focus)->setFocus();
    QWidget* target = focus >= 0 ? static_cast<QWidget*>(tempButton(*viewer, focus)) : text;
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(r.ts.clipboard.text(), page);
    QCOMPARE(text->text(), page);
    QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(text->text(), page);
    QVERIFY(r.ts.dialogs.messages.isEmpty());
    QVERIFY(viewer->isVisible());

    // Shift+Enter and Ctrl+Enter still break a line, with the text's own line end.
    text->setFocus();
    text->setSelection(0, 0);
    QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(text->text(), QStringLiteral("\r\n\r\n") + page);
}

void TestViewerAbout::oneViewerAtATime()
{
    Reading r;
    FrmTempWindow* first = openViewer(*r.main);
    QPointer<FrmTempWindow> watchFirst(first);
    r.main->data().recordset().moveLast();
    r.state.currentSettings.fontSize = 20;
    const QString second = part<TextBox>(*r.main, QStringLiteral("txtMain"))->text();

    FrmTempWindow* next = openViewer(*r.main);
    QVERIFY(watchFirst.isNull());
    QCOMPARE(r.main->findChildren<FrmTempWindow*>().size(), 1);
    QCOMPARE(viewerText(*next)->text(), second);
    QCOMPARE(viewerText(*next)->font().pointSize(), 20);
}

void TestViewerAbout::viewerCloses_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close button") << false;
    QTest::newRow("Esc") << true;
}

void TestViewerAbout::viewerCloses()
{
    QFETCH(bool, escape);
    Reading r;
    const QString page = part<TextBox>(*r.main, QStringLiteral("txtMain"))->text();
    QPointer<FrmTempWindow> viewer(openViewer(*r.main));
    QTest::keyClicks(viewerText(*viewer), QStringLiteral("gone"));
    if (escape)
        QTest::keyClick(viewer.data(), Qt::Key_Escape);
    else
        QTest::mouseClick(tempButton(*viewer, 0), Qt::LeftButton);
    QTRY_VERIFY(viewer.isNull());
    QCOMPARE(part<TextBox>(*r.main, QStringLiteral("txtMain"))->text(), page);
}

void TestViewerAbout::aboutShowsTheTitle()
{
    Reading r;
    QPointer<FrmAbout> about(openByMenu<FrmAbout>(*r.main, QStringLiteral("mnuHelp")));
    QVERIFY(QTest::qWaitForWindowExposed(about.data()));
    QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about->windowTitle(), QStringLiteral("About..."));
    auto* title = about->findChild<QLabel*>(QStringLiteral("lblTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Tessaly: Study Tool"));
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(openByMenu<FrmAbout>(*r.main, QStringLiteral("mnuHelp")), about.data());

    // The version sits under the title, inside the box.
    auto* version = about->findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Version ") + QString::fromLatin1(tessaly::kVersion));
    QVERIFY(version->isVisible());
    QVERIFY(version->geometry().top() >= title->geometry().bottom());
    QVERIFY(about->rect().contains(version->geometry()));
    QVERIFY(version->sizeHint().width() <= version->width());

    // The licence, whole, between the version and the button.
    auto* licence = about->findChild<QLabel*>(QStringLiteral("lblLicence"));
    QVERIFY(licence);
    QVERIFY(licence->text().contains(QStringLiteral("GNU General Public License, version 3 or "
                                                    "any later version")));
    QVERIFY(licence->geometry().top() >= version->geometry().bottom());
    QVERIFY(licence->heightForWidth(licence->width()) <= licence->height());

    auto* close = about->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    QVERIFY(licence->geometry().bottom() < close->geometry().top());
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(about.isNull());
}

void TestViewerAbout::aboutClosesWhenMainIsActivated()
{
    Reading r;
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));
    QPointer<FrmAbout> about(openByMenu<FrmAbout>(*r.main, QStringLiteral("mnuHelp")));
    QVERIFY(QTest::qWaitForWindowActive(about.data()));
    r.main->activateWindow();
    QTRY_VERIFY(about.isNull());
    QCOMPARE(r.ts.dialogs.beeps, 0);
}

void TestViewerAbout::menusOpenTheirWindows()
{
    Reading r;
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));

    QTest::keyClick(r.main.get(), Qt::Key_N, Qt::ControlModifier);
    QPointer<FrmTempWindow> viewer(r.main->findChild<FrmTempWindow*>());
    QVERIFY(viewer);
    QCOMPARE(
        viewerText(*viewer)->text(), part<TextBox>(*r.main, QStringLiteral("txtMain"))->text());
    QVERIFY(QTest::qWaitForWindowActive(viewer.data()));
    QTest::mouseClick(tempButton(*viewer, 0), Qt::LeftButton);
    QTRY_VERIFY(viewer.isNull());
    r.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));

    QTest::keyClick(r.main.get(), Qt::Key_O, Qt::ControlModifier);
    QPointer<FrmOptions> options(r.main->findChild<FrmOptions*>());
    QVERIFY(options);
    QVERIFY(QTest::qWaitForWindowActive(options.data()));
    QTest::keyClick(options.data(), Qt::Key_Escape);
    QTRY_VERIFY(options.isNull());
    r.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));

    QTest::keyClick(r.main.get(), Qt::Key_F5);
    QPointer<FrmGoto> go(r.main->findChild<FrmGoto*>());
    QVERIFY(go);
    QVERIFY(QTest::qWaitForWindowActive(go.data()));
    QTest::keyClick(go.data(), Qt::Key_Escape);
    QTRY_VERIFY(go.isNull());

    part<QAction>(*r.main, QStringLiteral("mnuHelp"))->trigger();
    QPointer<FrmAbout> about(r.main->findChild<FrmAbout*>());
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about.data()));
    about->close();
    QTRY_VERIFY(about.isNull());

    part<QAction>(*r.main, QStringLiteral("mnuFont_3"))->trigger();
    QCOMPARE(int(r.state.currentSettings.fontSize), 24);
    QCOMPARE(part<TextBox>(*r.main, QStringLiteral("txtNote"))->font().pointSize(), 24);
    r.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));
    QTest::keyClick(r.main.get(), Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(int(r.state.currentSettings.paragraphsPerPage), 10);
}

QTEST_MAIN(TestViewerAbout)
#include "test_viewer_about.moc"
