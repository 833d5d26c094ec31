#include "app/dispatch.h"
#include "platform/dialogs.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Sections 1..182 on pages 1..76 (two or three a page), with no section beginning on pages
// 12 to 14, so a jump there has to go on to page 15.
std::vector<FixtureRow> bookRows()
{
    std::vector<FixtureRow> rows;
    qint64 id = 1;
    for (qint64 page = 1; page <= 76; ++page) {
        if (page >= 12 && page <= 14)
            continue;
        const int count = page % 2 == 0 ? 3 : 2;
        for (int i = 0; i < count; ++i, ++id) {
            const std::optional<QString> roman
                = id == 1 ? std::optional<QString>(QStringLiteral("Tessaly")) : std::nullopt;
            rows.push_back({ id, page, roman,
                QStringLiteral("Section %1 on page %2.").arg(id).arg(page), std::nullopt });
        }
    }
    return rows;
}

struct Reading : MainWindowHarness {
    explicit Reading(const std::vector<FixtureRow>& rows = bookRows())
    {
        open(rows, FixtureBook::sampleLikeHeadings());
        connectAll(*main, state, ts.services);
        main->show();
        main->activateWindow();
    }

    qint64 currentPage() { return main->data().recordset().current().page; }
};

FrmGoto* openGoto(FrmMain& main)
{
    FrmGoto* dialog = openByMenu<FrmGoto>(main, QStringLiteral("mnuTools_4"));
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

void enter(FrmGoto& dialog, const QString& text)
{
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("cmbPage"));
    box->lineEdit()->selectAll();
    box->lineEdit()->del();
    QTest::keyClicks(box->lineEdit(), text);
}

QPushButton* goButton(FrmGoto& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("cmdGoto_0"));
}

const QString kRangeMessage = QStringLiteral("Please enter or choose a number between 1 and 76");

} // namespace

class TestGoto final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensFreshWithEveryPage();
    void refusesEntriesOutsideTheBook_data();
    void refusesEntriesOutsideTheBook();
    void goesToThePage_data();
    void goesToThePage();
    void enterPressesGo();
    void cancelMovesNothing();
    void keepsItselfInFront();
    void lastPageIsTheHighestPageOfTheBook();
};

void TestGoto::opensFreshWithEveryPage()
{
    Reading r;
    FrmGoto* dialog = openGoto(*r.main);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("frmGoto"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Go to page..."));
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("cmbPage"));
    QVERIFY(box->isEditable());
    QCOMPARE(box->count(), 76);
    QCOMPARE(box->itemText(0), QStringLiteral("1"));
    QCOMPARE(box->itemText(75), QStringLiteral("76"));
    QCOMPARE(box->currentText(), QStringLiteral("1"));
    QCOMPARE(goButton(*dialog)->text(), QStringLiteral("&Go!"));
    QVERIFY(goButton(*dialog)->isDefault());
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("cmdGoto_1"))->text(),
        QStringLiteral("&Cancel"));

    // Opening again while open shows the same dialog; after closing, a fresh one.
    QCOMPARE(openByMenu<FrmGoto>(*r.main, QStringLiteral("mnuTools_4")), dialog);
    enter(*dialog, QStringLiteral("40"));
    QPointer<FrmGoto> watch(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(watch.isNull());
    FrmGoto* again = openGoto(*r.main);
    QCOMPARE(again->findChild<QComboBox*>(QStringLiteral("cmbPage"))->currentText(),
        QStringLiteral("1"));
    QCOMPARE(again->findChild<QComboBox*>(QStringLiteral("cmbPage"))->count(), 76);

    // The default is selected, so typing a page replaces it.
    QLineEdit* entry = again->findChild<QComboBox*>(QStringLiteral("cmbPage"))->lineEdit();
    QTRY_VERIFY(entry->hasFocus());
    QCOMPARE(entry->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(entry, QStringLiteral("76"));
    QTest::keyClick(entry, Qt::Key_Return);
    QTRY_COMPARE(r.currentPage(), 76);
    QVERIFY(r.ts.dialogs.messages.isEmpty());
}

void TestGoto::refusesEntriesOutsideTheBook_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("0") << QStringLiteral("0");
    QTest::newRow("77") << QStringLiteral("77");
    QTest::newRow("abc") << QStringLiteral("abc");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("5a") << QStringLiteral("5a");
    QTest::newRow("negative") << QStringLiteral("-3");
    QTest::newRow("huge") << QStringLiteral("99999999999999999999");
}

void TestGoto::refusesEntriesOutsideTheBook()
{
    QFETCH(QString, entry);
    Reading r;
    r.main->data().recordset().moveNext();
    const qint64 before = r.currentId();
    const QString pageBefore = part<TextBox>(*r.main, QStringLiteral("txtMain"))->text();

    FrmGoto* dialog = openGoto(*r.main);
    enter(*dialog, entry);
    QTest::mouseClick(goButton(*dialog), Qt::LeftButton);

    QCOMPARE(r.ts.dialogs.messages.size(), 1);
    const RecordedMessage& m = r.ts.dialogs.messages[0];
    QCOMPARE(m.text, kRangeMessage);
    QCOMPARE(m.title, QStringLiteral("Tessaly"));
    QCOMPARE(m.icon, MessageIcon::Information);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("cmbPage"))->currentText(), entry);
    QCOMPARE(r.currentId(), before);
    QCOMPARE(part<TextBox>(*r.main, QStringLiteral("txtMain"))->text(), pageBefore);

    // The dialog stays for another try.
    enter(*dialog, QStringLiteral("20"));
    QPointer<FrmGoto> watch(dialog);
    QTest::mouseClick(goButton(*dialog), Qt::LeftButton);
    QTRY_VERIFY(watch.isNull());
    QCOMPARE(r.currentPage(), 20);
}

void TestGoto::goesToThePage_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("page");
    QTest::addColumn<qint64>("firstId");
    QTest::newRow("12, no section there: on to 15")
        << QStringLiteral("12") << qint64(15) << qint64(28);
    QTest::newRow("76, the last page") << QStringLiteral("76") << qint64(76) << qint64(180);
    QTest::newRow("1") << QStringLiteral("1") << qint64(1) << qint64(1);
    QTest::newRow("blanks around") << QStringLiteral(" 4 ") << qint64(4) << qint64(8);
    QTest::newRow("leading zero") << QStringLiteral("011") << qint64(11) << qint64(26);
}

void TestGoto::goesToThePage()
{
    QFETCH(QString, entry);
    QFETCH(qint64, page);
    QFETCH(qint64, firstId);
    Reading r;
    FrmGoto* dialog = openGoto(*r.main);
    QPointer<FrmGoto> watch(dialog);
    enter(*dialog, entry);
    QTest::mouseClick(goButton(*dialog), Qt::LeftButton);
    QTRY_VERIFY(watch.isNull());

    QVERIFY(r.ts.dialogs.messages.isEmpty());
    QCOMPARE(r.currentPage(), page);
    QCOMPARE(r.currentId(), firstId);
    QVERIFY(part<TextBox>(*r.main, QStringLiteral("txtMain"))
                ->text()
                .startsWith(QStringLiteral("Section %1 on page %2.").arg(firstId).arg(page)));
}

void TestGoto::enterPressesGo()
{
    Reading r;
    FrmGoto* dialog = openGoto(*r.main);
    QPointer<FrmGoto> watch(dialog);
    enter(*dialog, QStringLiteral("30"));
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("cmbPage"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(watch.isNull());
    QCOMPARE(r.currentPage(), 30);
}

void TestGoto::cancelMovesNothing()
{
    Reading r;
    const qint64 before = r.currentId();
    FrmGoto* dialog = openGoto(*r.main);
    QPointer<FrmGoto> watch(dialog);
    enter(*dialog, QStringLiteral("50"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdGoto_1")), Qt::LeftButton);
    QTRY_VERIFY(watch.isNull());
    QCOMPARE(r.currentId(), before);
    QVERIFY(r.ts.dialogs.messages.isEmpty());
}

void TestGoto::keepsItselfInFront()
{
    Reading r;
    QVERIFY(QTest::qWaitForWindowActive(r.main.get()));
    FrmGoto* dialog = openGoto(*r.main);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(r.ts.dialogs.beeps, 0);

    r.main->activateWindow();
    QTRY_COMPARE(r.ts.dialogs.beeps, 1);
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY(dialog->isActiveWindow());
}

// Pages may go down in a book (a warning only); the last page is still its highest, not the
// page of its last section.
void TestGoto::lastPageIsTheHighestPageOfTheBook()
{
    Reading r(rowsOnPages({ 1, 2, 9, 3, 3 }));
    FrmGoto* dialog = openGoto(*r.main);
    QVERIFY(dialog);
    auto* box = part<QComboBox>(*dialog, QStringLiteral("cmbPage"));
    QVERIFY(box);
    QCOMPARE(box->count(), 9);
    QCOMPARE(box->itemText(8), QStringLiteral("9"));

    enter(*dialog, QStringLiteral("10"));
    QTest::mouseClick(part<QPushButton>(*dialog, QStringLiteral("cmdGoto_0")), Qt::LeftButton);
    QCOMPARE(r.ts.dialogs.messageTexts(),
        QStringList { QStringLiteral("Please enter or choose a number between 1 and 9") });

    enter(*dialog, QStringLiteral("9"));
    QPointer<FrmGoto> watch(dialog);
    QTest::mouseClick(part<QPushButton>(*dialog, QStringLiteral("cmdGoto_0")), Qt::LeftButton);
    QTRY_VERIFY(watch.isNull());
    QVERIFY(part<TextBox>(*r.main, QStringLiteral("txtMain"))
                ->text()
                .startsWith(QStringLiteral("Body 3.")));
    QCOMPARE(r.ts.dialogs.messages.size(), 1);
}

QTEST_MAIN(TestGoto)
#include "test_goto.moc"
