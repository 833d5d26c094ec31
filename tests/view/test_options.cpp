#include "app/dispatch.h"
#include "platform/dialogs.h"
#include "settings/appstate.h"
#include "settings/settingsio.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/displaymenus.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/textbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
        openSampleLike();
        connectAll(*main, state, ts.services);
        main->show();
        main->activateWindow();
    }
};

int sectionsShown(const FrmMain& main)
{
    return static_cast<int>(
        part<TextBox>(main, QStringLiteral("txtMain"))->text().count(QStringLiteral("\r\n\r\n")));
}

QColor textColor(const TextBox& box)
{
    return box.palette().color(QPalette::Text);
}

QColor baseColor(const TextBox& box)
{
    return box.palette().color(QPalette::Base);
}

QFont paneFont(const TextBox& box)
{
    return box.font();
}

FrmOptions* openOptions(FrmMain& main)
{
    FrmOptions* dialog = openByMenu<FrmOptions>(main, QStringLiteral("mnuTools_1"));
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

QPushButton* button(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestOptions final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensFromCurrentSettings();
    void okAppliesEverythingChosen();
    void cancelLeavesTheReadingViewAlone_data();
    void cancelLeavesTheReadingViewAlone();
    void cancelledChoosersChangeNothing();
    void fontSizeIsRoundedHalfToEven_data();
    void fontSizeIsRoundedHalfToEven();
    void oneDialogAtATime();
    void fontSizeMenu_data();
    void fontSizeMenu();
    void optionsSizeLeavesFontMenuMark();
    void sectionsPerPageShortcuts_data();
    void sectionsPerPageShortcuts();
};

void TestOptions::opensFromCurrentSettings()
{
    Reading r;
    r.state.currentSettings.paragraphsPerPage = 6;
    r.state.currentSettings.fontName = QStringLiteral("Liberation Sans");
    r.state.currentSettings.fontSize = 15;
    r.state.currentSettings.fontItalic = true;
    r.state.currentSettings.foreColor = 0x0000FF; // red
    r.state.currentSettings.backColor = 0x00FF00; // green

    FrmOptions* dialog = openOptions(*r.main);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("frmoptions"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(dialog->pendingSettings(), r.state.currentSettings);

    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cboParagraphsPerPage"));
    QVERIFY(list);
    QVERIFY(!list->isEditable());
    QCOMPARE(list->count(), 10);
    QCOMPARE(list->itemText(0), QStringLiteral("1"));
    QCOMPARE(list->itemText(9), QStringLiteral("10"));
    QCOMPARE(list->currentText(), QStringLiteral("6"));

    auto* sample = dialog->findChild<TextBox*>(QStringLiteral("txtSample"));
    QVERIFY(sample);
    QCOMPARE(sample->text(), QStringLiteral("Sample"));
    QCOMPARE(paneFont(*sample).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(paneFont(*sample).pointSize(), 15);
    QVERIFY(paneFont(*sample).italic());
    QVERIFY(!paneFont(*sample).bold());
    QCOMPARE(textColor(*sample), QColor(255, 0, 0));
    QCOMPARE(baseColor(*sample), QColor(0, 255, 0));

    QCOMPARE(button(dialog, "cmdColor")->text(), QStringLiteral("Text C&olor"));
    QCOMPARE(button(dialog, "cmdBackColor")->text(), QStringLiteral("Back C&olor"));
    QCOMPARE(button(dialog, "cmdChangeFont")->text(), QStringLiteral("&Font"));
    QCOMPARE(button(dialog, "cmdOptions_0")->text(), QStringLiteral("&Ok"));
    QCOMPARE(button(dialog, "cmdOptions_1")->text(), QStringLiteral("&Cancel"));
    QVERIFY(button(dialog, "cmdOptions_0")->isDefault());
}

void TestOptions::okAppliesEverythingChosen()
{
    Reading r;
    QCOMPARE(sectionsShown(*r.main), 4);
    const DisplaySettings before = r.state.currentSettings;

    FrmOptions* dialog = openOptions(*r.main);
    QPointer<FrmOptions> watch(dialog);
    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("cboParagraphsPerPage"));
    auto* sample = dialog->findChild<TextBox*>(QStringLiteral("txtSample"));
    list->setCurrentIndex(6); // "7"
    QCOMPARE(sectionsShown(*r.main), 4); // nothing yet

    r.ts.dialogs.colors = { QColor(255, 0, 0), QColor(0, 0, 128) };
    r.ts.dialogs.fonts = { FontChoice { QStringLiteral("Liberation Sans"), 11.5, true, true } };
    QTest::mouseClick(button(dialog, "cmdColor"), Qt::LeftButton);
    QCOMPARE(r.ts.dialogs.colorRequests.value(0), colorFromStored(before.foreColor));
    QCOMPARE(textColor(*sample), QColor(255, 0, 0));
    QTest::mouseClick(button(dialog, "cmdBackColor"), Qt::LeftButton);
    QCOMPARE(r.ts.dialogs.colorRequests.value(1), colorFromStored(before.backColor));
    QCOMPARE(baseColor(*sample), QColor(0, 0, 128));
    QTest::mouseClick(button(dialog, "cmdChangeFont"), Qt::LeftButton);
    QCOMPARE(r.ts.dialogs.fontRequests.size(), 1);
    QCOMPARE(r.ts.dialogs.fontRequests[0].name, before.fontName);
    QCOMPARE(r.ts.dialogs.fontRequests[0].size, double(before.fontSize));
    QCOMPARE(paneFont(*sample).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(paneFont(*sample).pointSize(), 12);

    // The reading view waits for Ok.
    QCOMPARE(r.state.currentSettings, before);
    QCOMPARE(
        paneFont(*part<TextBox>(*r.main, QStringLiteral("txtMain"))).family(), before.fontName);

    QTest::mouseClick(button(dialog, "cmdOptions_0"), Qt::LeftButton);
    QTRY_VERIFY(watch.isNull());

    const DisplaySettings& now = r.state.currentSettings;
    QCOMPARE(now.paragraphsPerPage, 7);
    QCOMPARE(now.fontName, QStringLiteral("Liberation Sans"));
    QCOMPARE(now.fontSize, 12);
    QVERIFY(now.fontBold);
    QVERIFY(now.fontItalic);
    QCOMPARE(now.foreColor, 0x0000FF);
    QCOMPARE(now.backColor, 0x800000);
    QCOMPARE(now.noteHeight, before.noteHeight);
    QCOMPARE(now.viewNote, before.viewNote);

    QCOMPARE(sectionsShown(*r.main), 7);
    for (TextBox* pane : { part<TextBox>(*r.main, QStringLiteral("txtMain")),
             part<TextBox>(*r.main, QStringLiteral("txtNote")) }) {
        QCOMPARE(paneFont(*pane).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(paneFont(*pane).pointSize(), 12);
        QVERIFY(paneFont(*pane).bold());
        QVERIFY(paneFont(*pane).italic());
        QCOMPARE(textColor(*pane), QColor(255, 0, 0));
        QCOMPARE(baseColor(*pane), QColor(0, 0, 128));
    }
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuPara_%1").arg(n))->isChecked(), n == 7);
}

void TestOptions::cancelLeavesTheReadingViewAlone_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel button") << QStringLiteral("button");
    QTest::newRow("Esc") << QStringLiteral("escape");
    QTest::newRow("main window activated") << QStringLiteral("main");
}

void TestOptions::cancelLeavesTheReadingViewAlone()
{
    QFETCH(QString, way);
    Reading r;
    if (way == QStringLiteral("main"))
        QVERIFY(QTest::qWaitForWindowActive(r.main.get()));
    const DisplaySettings before = r.state.currentSettings;
    const QString pageBefore = part<TextBox>(*r.main, QStringLiteral("txtMain"))->text();
    const QFont fontBefore = paneFont(*part<TextBox>(*r.main, QStringLiteral("txtMain")));
    const QColor colorBefore = textColor(*part<TextBox>(*r.main, QStringLiteral("txtMain")));

    FrmOptions* dialog = openOptions(*r.main);
    QPointer<FrmOptions> watch(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("cboParagraphsPerPage"))->setCurrentIndex(1);
    r.ts.dialogs.colors = { QColor(1, 2, 3), QColor(4, 5, 6) };
    r.ts.dialogs.fonts = { FontChoice { QStringLiteral("Liberation Mono"), 20, true, false } };
    QTest::mouseClick(button(dialog, "cmdColor"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "cmdBackColor"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "cmdChangeFont"), Qt::LeftButton);
    QCOMPARE(dialog->pendingSettings().fontSize, 20);

    if (way == QStringLiteral("button")) {
        QTest::mouseClick(button(dialog, "cmdOptions_1"), Qt::LeftButton);
    } else if (way == QStringLiteral("escape")) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        r.main->activateWindow();
    }
    QTRY_VERIFY(watch.isNull());

    QCOMPARE(r.state.currentSettings, before);
    QCOMPARE(part<TextBox>(*r.main, QStringLiteral("txtMain"))->text(), pageBefore);
    QCOMPARE(paneFont(*part<TextBox>(*r.main, QStringLiteral("txtMain"))), fontBefore);
    QCOMPARE(textColor(*part<TextBox>(*r.main, QStringLiteral("txtMain"))), colorBefore);
    QVERIFY(part<QAction>(*r.main, QStringLiteral("mnuPara_%1").arg(before.paragraphsPerPage))
                ->isChecked());
}

void TestOptions::cancelledChoosersChangeNothing()
{
    Reading r;
    FrmOptions* dialog = openOptions(*r.main);
    const DisplaySettings before = dialog->pendingSettings();
    // The colour dialog's Cancel hands back the colour it was opened with; the font dialog's
    // hands back nothing.
    r.ts.dialogs.colors = { QColor(), QColor() };
    r.ts.dialogs.fonts = { std::nullopt };
    QTest::mouseClick(button(dialog, "cmdColor"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "cmdBackColor"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "cmdChangeFont"), Qt::LeftButton);
    QCOMPARE(r.ts.dialogs.colorRequests.size(), 2);
    QCOMPARE(r.ts.dialogs.fontRequests.size(), 1);
    QCOMPARE(dialog->pendingSettings(), before);

    auto* sample = dialog->findChild<TextBox*>(QStringLiteral("txtSample"));
    QCOMPARE(paneFont(*sample).family(), before.fontName);
    QCOMPARE(textColor(*sample), colorFromStored(before.foreColor));
    QCOMPARE(baseColor(*sample), colorFromStored(before.backColor));
    QTest::mouseClick(button(dialog, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(r.state.currentSettings, before);
}

void TestOptions::fontSizeIsRoundedHalfToEven_data()
{
    QTest::addColumn<double>("chosen");
    QTest::addColumn<int>("stored");
    QTest::newRow("11.5") << 11.5 << 12;
    QTest::newRow("10.5") << 10.5 << 10;
    QTest::newRow("9.5") << 9.5 << 10;
    QTest::newRow("12.25") << 12.25 << 12;
    QTest::newRow("12.75") << 12.75 << 13;
    QTest::newRow("14") << 14.0 << 14;
}

void TestOptions::fontSizeIsRoundedHalfToEven()
{
    QFETCH(double, chosen);
    QFETCH(int, stored);
    Reading r;
    FrmOptions* dialog = openOptions(*r.main);
    r.ts.dialogs.fonts
        = { FontChoice { QStringLiteral("Liberation Serif"), chosen, false, false } };
    QTest::mouseClick(button(dialog, "cmdChangeFont"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(int(r.state.currentSettings.fontSize), stored);
    QCOMPARE(paneFont(*part<TextBox>(*r.main, QStringLiteral("txtMain"))).pointSize(), stored);
}

void TestOptions::oneDialogAtATime()
{
    Reading r;
    FrmOptions* first = openOptions(*r.main);
    FrmOptions* second = openByMenu<FrmOptions>(*r.main, QStringLiteral("mnuTools_1"));
    QCOMPARE(second, first);
    QCOMPARE(r.main->findChildren<FrmOptions*>().size(), 1);

    // Each opening starts again from the current settings.
    first->findChild<QComboBox*>(QStringLiteral("cboParagraphsPerPage"))->setCurrentIndex(8);
    QTest::mouseClick(button(first, "cmdOptions_1"), Qt::LeftButton);
    FrmOptions* third = openOptions(*r.main);
    QCOMPARE(third->pendingSettings(), r.state.currentSettings);
    QCOMPARE(third->findChild<QComboBox*>(QStringLiteral("cboParagraphsPerPage"))->currentText(),
        QStringLiteral("4"));
}

void TestOptions::fontSizeMenu_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Small") << 0 << 10 << QStringLiteral("&Small");
    QTest::newRow("Medium") << 1 << 14 << QStringLiteral("&Medium");
    QTest::newRow("Large") << 2 << 17 << QStringLiteral("&Large");
    QTest::newRow("Extra Large") << 3 << 24 << QStringLiteral("&Extra Large");
    QTest::newRow("Really too large") << 4 << 30 << QStringLiteral("&Really too large");
}

void TestOptions::fontSizeMenu()
{
    QFETCH(int, item);
    QFETCH(int, size);
    QFETCH(QString, caption);
    Reading r;
    for (int i = 0; i < 5; ++i)
        QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuFont_%1").arg(i))->isChecked());
    r.state.currentSettings.fontBold = true;
    r.state.currentSettings.foreColor = 0x00FFFF; // yellow
    // An earlier choice, so the mark has to move.
    part<QAction>(*r.main, QStringLiteral("mnuFont_%1").arg(item == 0 ? 1 : 0))->trigger();

    QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuFont_%1").arg(item))->text(), caption);
    part<TextBox>(*r.main, QStringLiteral("txtMain"))
        ->setText(QString()); // the page is composed again
    part<QAction>(*r.main, QStringLiteral("mnuFont_%1").arg(item))->trigger();

    QCOMPARE(int(r.state.currentSettings.fontSize), size);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(
            part<QAction>(*r.main, QStringLiteral("mnuFont_%1").arg(i))->isChecked(), i == item);
    QVERIFY(!part<TextBox>(*r.main, QStringLiteral("txtMain"))->text().isEmpty());
    for (TextBox* pane : { part<TextBox>(*r.main, QStringLiteral("txtMain")),
             part<TextBox>(*r.main, QStringLiteral("txtNote")) }) {
        QCOMPARE(paneFont(*pane).pointSize(), size);
        QCOMPARE(paneFont(*pane).family(), r.state.currentSettings.fontName);
        QVERIFY(paneFont(*pane).bold());
        QCOMPARE(textColor(*pane), QColor(255, 255, 0));
        QCOMPARE(baseColor(*pane), colorFromStored(r.state.currentSettings.backColor));
    }
}

void TestOptions::optionsSizeLeavesFontMenuMark()
{
    Reading r;
    part<QAction>(*r.main, QStringLiteral("mnuFont_2"))->trigger();
    FrmOptions* dialog = openOptions(*r.main);
    r.ts.dialogs.fonts = { FontChoice { r.state.currentSettings.fontName, 12, false, false } };
    QTest::mouseClick(button(dialog, "cmdChangeFont"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "cmdOptions_0"), Qt::LeftButton);
    QCOMPARE(int(r.state.currentSettings.fontSize), 12);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuFont_%1").arg(i))->isChecked(), i == 2);
}

void TestOptions::sectionsPerPageShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("sections");
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << 1;
    QTest::newRow("Shift+F7") << int(Qt::Key_F7) << 7;
    QTest::newRow("Shift+F9") << int(Qt::Key_F9) << 9;
    QTest::newRow("Shift+F11") << int(Qt::Key_F11) << 10;
}

void TestOptions::sectionsPerPageShortcuts()
{
    QFETCH(int, key);
    QFETCH(int, sections);
    Reading r;
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));
    QVERIFY(part<QAction>(*r.main, QStringLiteral("mnuPara_4"))->isChecked());
    // Item 10 is on Shift+F11; Shift+F10 is nobody's.
    QTest::keyClick(r.main.get(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(int(r.state.currentSettings.paragraphsPerPage), 4);

    QTest::keyClick(r.main.get(), Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(int(r.state.currentSettings.paragraphsPerPage), sections);
    QCOMPARE(sectionsShown(*r.main), sections);
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuPara_%1").arg(n))->isChecked(),
            n == sections);
}

QTEST_MAIN(TestOptions)
#include "test_options.moc"
