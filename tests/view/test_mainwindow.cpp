#include "settings/settingsio.h"
#include "support/mainwindowharness.h"
#include "support/windowfaults.h"
#include "support/windowpart.h"
#include "view/datacontrolbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QString captionOf(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* bar = qobject_cast<const DataControlBar*>(w))
        return bar->findChild<QLabel*>()->text();
    return QString();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controls_data();
    void controls();
    void layoutHoldsAtEverySize_data();
    void layoutHoldsAtEverySize();
    void menus_data();
    void menus();
    void findBoxHasTheFocusWhenTheWindowOpens();
    void loadSteps();
    void menuShortcutsWinOverTheTextBoxes();
    void editingKeysEditTheTextBoxes_data();
    void editingKeysEditTheTextBoxes();
    void closingIsAnnounced();
};

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");

    auto row = [](const char* name, const char* container, const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container)
                            << caption;
    };
    row("famTextToLookFor", "client", QStringLiteral("Text to look for"));
    row("txtFind", "famTextToLookFor", QString());
    row("cmdFind_1", "famTextToLookFor", QStringLiteral("&Previous"));
    row("cmdFind_0", "famTextToLookFor", QStringLiteral("&Next"));
    row("cmdFind_2", "famTextToLookFor", QStringLiteral("&First"));
    row("cmdFind_3", "famTextToLookFor", QStringLiteral("&Last"));
    row("optFind_0", "famTextToLookFor", QStringLiteral("Whole Word"));
    row("optFind_1", "famTextToLookFor", QStringLiteral("Any Part"));
    row("famMove", "client", QStringLiteral("Moving between pages"));
    row("datMain", "famMove", QStringLiteral("Click to move around"));
    row("hsbMain", "famMove", QString());
    row("cmdLocate", "client", QStringLiteral("LOCATE"));
    row("famQuery", "client", QStringLiteral("Query"));
    row("cmdQuery_0", "famQuery", QStringLiteral("&Query"));
    row("cmdQuery_1", "famQuery", QStringLiteral("&UnQuery"));
    row("famGoTo", "client", QStringLiteral("To Section..."));
    row("cmbGoto", "famGoTo", QString());
    row("cmdGoTo", "famGoTo", QStringLiteral("&Headers"));
    row("famHidden", "client", QString());
    row("txtMain", "famHidden", QString());
    row("cmdBar", "famHidden", QStringLiteral("Enter note here"));
    row("txtNote", "famHidden", QString());
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QString, caption);

    MainWindowHarness h;
    h.openSampleLike();
    auto* w = part<QWidget>(*h.main, name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), container);
    QCOMPARE(captionOf(w), caption);
}

// Whatever the window's size, the desktop's font and the reading font: every caption whole,
// every control inside its frame, nothing drawn over anything else, the bottom row of frames
// in its order and clear of the reading panes. Where each control stands exactly, and how the
// panes share the height, is the layout tests' business.
void TestMainWindow::layoutHoldsAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("desktopPoints");
    QTest::addColumn<int>("readingSize"); // item of the Font Size menu
    QTest::addColumn<bool>("noteShown");
    // 700 pixels is about the width of the bottom row of frames; narrower clips it by design.
    QTest::newRow("just wide enough") << QSize(700, 420) << 9 << 1 << true;
    QTest::newRow("small desktop font") << QSize(1024, 768) << 6 << 0 << true;
    QTest::newRow("large desktop font") << QSize(1024, 768) << 16 << 2 << true;
    QTest::newRow("huge reading font, note hidden") << QSize(800, 600) << 12 << 4 << false;
    QTest::newRow("wide and tall") << QSize(1900, 1150) << 10 << 3 << true;
}

void TestMainWindow::layoutHoldsAtEverySize()
{
    QFETCH(QSize, size);
    QFETCH(int, desktopPoints);
    QFETCH(int, readingSize);
    QFETCH(bool, noteShown);

    const QFont desktop = QApplication::font();
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    QFont font = desktop;
    font.setPointSize(desktopPoints);
    QApplication::setFont(font);

    MainWindowHarness h;
    h.state.currentSettings.viewNote = noteShown;
    h.openSampleLike();
    QVERIFY(h.show());
    auto* sizeItem = part<QAction>(*h.main, QStringLiteral("mnuFont_%1").arg(readingSize));
    QVERIFY(sizeItem);
    sizeItem->trigger();
    h.main->resize(size);
    QTRY_COMPARE(h.main->size(), size);

    const QStringList found = windowFaults(*h.main);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

    const QWidget* client = h.main->centralWidget();
    auto* panes = part<QWidget>(*h.main, QStringLiteral("famHidden"));
    QVERIFY(panes);
    QWidget* left = nullptr;
    for (const char* name : { "famTextToLookFor", "famMove", "famQuery", "famGoTo" }) {
        auto* frame = part<QWidget>(*h.main, QString::fromLatin1(name));
        QVERIFY(frame);
        QVERIFY2(client->rect().contains(frame->geometry()), name);
        QVERIFY2(!frame->geometry().intersects(panes->geometry()), name);
        if (left) {
            QCOMPARE(frame->y(), left->y());
            QVERIFY2(frame->x() >= left->geometry().right(), name);
        }
        left = frame;
    }
    // The find buttons read, from the left: Previous, Next, First, Last.
    QWidget* before = nullptr;
    for (int index : { 1, 0, 2, 3 }) {
        auto* button = part<QWidget>(*h.main, QStringLiteral("cmdFind_%1").arg(index));
        QVERIFY(button);
        if (before) {
            QCOMPARE(button->y(), before->y());
            QVERIFY(button->x() > before->geometry().right());
        }
        before = button;
    }
    auto* note = part<QWidget>(*h.main, QStringLiteral("txtNote"));
    QVERIFY(note);
    QCOMPARE(note->isVisible(), noteShown);
}

void TestMainWindow::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    // objectName, caption ("-" a separator), shortcut
    QTest::addColumn<QStringList>("items");

    QTest::newRow("File") << QStringLiteral("mnuMain_0") << QStringLiteral("&File")
                          << QStringList { QStringLiteral("mnuFile_0|&Print|Ctrl+P"),
                                 QStringLiteral("mnuFile_1|-|"),
                                 QStringLiteral("mnuFile_2|&Export to Text File|Ctrl+T"),
                                 QStringLiteral("mnuImportNotes|&Import Notes...|"),
                                 QStringLiteral("mnuFile_3|-|"),
                                 QStringLiteral("mnuFile_4|E&xit|Ctrl+X") };
    QTest::newRow("Edit") << QStringLiteral("mnuMain_1") << QStringLiteral("&Edit")
                          << QStringList { QStringLiteral("mnuEdit_0|&Copy|Ctrl+C"),
                                 QStringLiteral(
                                     "mnuCopyReference|Copy with &Reference|Ctrl+Shift+C"),
                                 QStringLiteral("mnuHighlightSeparator|-|"),
                                 QStringLiteral("mnuHighlight|&Highlight|Ctrl+Shift+H"),
                                 QStringLiteral("mnuHighlightInItem|Highlight &in Colour|"),
                                 QStringLiteral("mnuEditHighlight|&Edit Highlight...|"),
                                 QStringLiteral("mnuRemoveHighlight|Remo&ve Highlight|"),
                                 QStringLiteral("mnuHighlightColours|Highlight Co&lours...|"),
                                 QStringLiteral("mnuTopics|&Topics...|Ctrl+Shift+T") };
    QTest::newRow("View")
        << QStringLiteral("mnuMain_2") << QStringLiteral("&View")
        << QStringList { QStringLiteral("mnuView_0|&This text in new window...|Ctrl+N"),
               QStringLiteral("mnuView_1|&Headers Index...|Ctrl+H"),
               QStringLiteral("mnuView_2|&Note Window|"),
               QStringLiteral("mnuAllMatches|All &Matches...|Ctrl+Shift+F"),
               QStringLiteral("mnuSearchScope|Search Sco&pe...|"),
               QStringLiteral("mnuWordForms|Match Wo&rd Forms|"),
               QStringLiteral("mnuWordList|Word &List...|"), QStringLiteral("mnuView_3|-|"),
               QStringLiteral("mnuView_4|&Sections per page|"),
               QStringLiteral("mnuView_5|&Font Size|"), QStringLiteral("mnuViewExtras|-|"),
               QStringLiteral("mnuReadingWidthItem|Reading &Width|"),
               QStringLiteral("mnuReadAloud|Read &Aloud|F8"), QStringLiteral("mnuPageSeparator|-|"),
               QStringLiteral("mnuNextPage|Ne&xt Page|Ctrl+PgDown"),
               QStringLiteral("mnuPreviousPage|Pre&vious Page|Ctrl+PgUp"),
               QStringLiteral("mnuBack|&Back|Alt+Left"),
               QStringLiteral("mnuForward|Forwar&d|Alt+Right"),
               QStringLiteral("mnuViewZoomSeparator|-|"),
               QStringLiteral("mnuZoomIn|Zoom &In|Ctrl+="),
               QStringLiteral("mnuZoomOut|Zoom &Out|Ctrl+-"),
               QStringLiteral("mnuZoomReset|Normal Si&ze|Ctrl+0"),
               QStringLiteral("mnuViewNotesSeparator|-|"),
               QStringLiteral("mnuAllNotes|All Not&es...|"),
               QStringLiteral("mnuStudyList|Highlights and Topi&cs...|") };
    QStringList paras;
    for (int n = 1; n <= 10; ++n)
        paras << QStringLiteral("mnuPara_%1|%1|Shift+F%2").arg(n).arg(n <= 9 ? n : 11);
    QTest::newRow("Reading width")
        << QStringLiteral("mnuReadingWidth") << QStringLiteral("Reading &Width")
        << QStringList { QStringLiteral("mnuWidth_0|&Full|"), QStringLiteral("mnuWidth_1|&Wide|"),
               QStringLiteral("mnuWidth_2|&Comfortable (about 70 characters)|") };
    QTest::newRow("Sections per page")
        << QStringLiteral("mnuSectionsPerPage") << QStringLiteral("&Sections per page") << paras;
    QTest::newRow("Font Size") << QStringLiteral("mnuFontSize") << QStringLiteral("&Font Size")
                               << QStringList { QStringLiteral("mnuFont_0|&Small|"),
                                      QStringLiteral("mnuFont_1|&Medium|"),
                                      QStringLiteral("mnuFont_2|&Large|"),
                                      QStringLiteral("mnuFont_3|&Extra Large|"),
                                      QStringLiteral("mnuFont_4|&Really too large|") };
    QTest::newRow("Tools") << QStringLiteral("mnuMain_3") << QStringLiteral("&Tools")
                           << QStringList { QStringLiteral("mnuTools_1|&Options...|Ctrl+O"),
                                  QStringLiteral("mnuTools_2|-|"),
                                  QStringLiteral("mnuTools_3|&Find Your Note...|Ctrl+Y"),
                                  QStringLiteral("mnuTools_4|&Goto Page...|F5"),
                                  QStringLiteral("mnuTools_5|-|"),
                                  QStringLiteral("mnuTools_6|&Feast Preparation Wizard...|"),
                                  QStringLiteral("mnuReadingPlan|&Reading Plan...|") };
    QStringList bookmarks { QStringLiteral("mnuBookMark_0|&Add Bookmark|Ctrl+A"),
        QStringLiteral("mnuBookMark_1|&Edit/Remove BookMarks|"),
        QStringLiteral("mnuBookMark_2|-|") };
    for (int k = 3; k <= 11; ++k)
        bookmarks << QStringLiteral("mnuBookMark_%1||").arg(k);
    QTest::newRow("BookMark") << QStringLiteral("mnuMain_4") << QStringLiteral("&BookMark")
                              << bookmarks;
    QTest::newRow("Help") << QStringLiteral("mnuMain_5") << QStringLiteral("&Help")
                          << QStringList { QStringLiteral("mnuHelp|&About...|") };
}

void TestMainWindow::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);

    MainWindowHarness h;
    h.openSampleLike();
    auto* m = h.main->findChild<QMenu*>(menu);
    QVERIFY2(m, qPrintable(menu));
    QCOMPARE(m->title(), caption);
    const QList<QAction*> actions = m->actions();
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList expected = items[i].split(u'|');
        QAction* a = actions[i];
        QCOMPARE(a->objectName(), expected[0]);
        QCOMPARE(h.main->findChild<QAction*>(expected[0]), a);
        if (expected[1] == u"-") {
            QVERIFY2(a->isSeparator(), qPrintable(expected[0]));
            continue;
        }
        QVERIFY(!a->isSeparator());
        QCOMPARE(a->text(), expected[1]);
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), expected[2]);
    }
    if (menu == u"mnuMain_4") {
        // The slot items wait hidden until the bookmark menu is built.
        for (int k = 3; k <= 11; ++k)
            QVERIFY(!actions[k]->isVisible());
    }
}

void TestMainWindow::findBoxHasTheFocusWhenTheWindowOpens()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    QVERIFY(part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->hasFocus());
    QVERIFY(part<QRadioButton>(*h.main, QStringLiteral("optFind_1"))->isChecked());
    QVERIFY(!part<QRadioButton>(*h.main, QStringLiteral("optFind_0"))->isChecked());
    QVERIFY(part<QPushButton>(*h.main, QStringLiteral("cmdLocate"))->isHidden());
}

void TestMainWindow::loadSteps()
{
    MainWindowHarness h;
    DisplaySettings& s = h.state.currentSettings;
    s.noteHeight = 3000;
    s.viewNote = false;
    s.paragraphsPerPage = 7;
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 14;
    s.fontBold = true;
    s.fontItalic = true;
    s.foreColor = 0x0000FF; // red
    s.backColor = 0xFFFF00; // cyan
    h.openSampleLike(300);

    QCOMPARE(s.noteHeight, int16_t(700));
    QVERIFY(!part<QAction>(*h.main, QStringLiteral("mnuView_2"))->isChecked());
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(part<QAction>(*h.main, QStringLiteral("mnuPara_%1").arg(n))->isChecked(), n == 7);
    QCOMPARE(part<QScrollBar>(*h.main, QStringLiteral("hsbMain"))->minimum(), 1);
    QCOMPARE(part<QScrollBar>(*h.main, QStringLiteral("hsbMain"))->maximum(), 76);
    QCOMPARE(part<QScrollBar>(*h.main, QStringLiteral("hsbMain"))->value(), 1);
    // The first page is already composed with seven sections.
    QCOMPARE(h.pageText().count(QStringLiteral("\r\n\r\n")), 7);

    for (TextBox* pane : { part<TextBox>(*h.main, QStringLiteral("txtMain")),
             part<TextBox>(*h.main, QStringLiteral("txtNote")) }) {
        QCOMPARE(pane->font().family(), QStringLiteral("Arial"));
        QCOMPARE(pane->font().pointSizeF(), 14.0);
        QVERIFY(pane->font().bold());
        QVERIFY(pane->font().italic());
        QCOMPARE(pane->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(pane->palette().color(QPalette::Base), QColor(0, 255, 255));
    }

    QVERIFY(h.show());
    const QRect screen = h.main->screen()->geometry();
    QCOMPARE(h.main->pos(), screen.topLeft());
    QVERIFY(std::abs(h.main->width() - screen.width() * 0.98) <= 1);
    QVERIFY(std::abs(h.main->height() - screen.height() * 0.95) <= 1);
}

void TestMainWindow::menuShortcutsWinOverTheTextBoxes()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    QSignalSpy copy(part<QAction>(*h.main, QStringLiteral("mnuEdit_0")), &QAction::triggered);
    QSignalSpy add(part<QAction>(*h.main, QStringLiteral("mnuBookMark_0")), &QAction::triggered);

    // The page pane is the reading view: Copy and Add Bookmark keep their keys there.
    part<TextBox>(*h.main, QStringLiteral("txtMain"))->setFocus();
    QTest::keyClick(
        part<TextBox>(*h.main, QStringLiteral("txtMain")), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.size(), 1);
    QTest::keyClick(
        part<TextBox>(*h.main, QStringLiteral("txtMain")), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(add.size(), 1);

    part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->setFocus();
    // Shift+F11 reaches the tenth Sections per page item.
    QSignalSpy ten(part<QAction>(*h.main, QStringLiteral("mnuPara_10")), &QAction::triggered);
    QTest::keyClick(
        part<QLineEdit>(*h.main, QStringLiteral("txtFind")), Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(ten.size(), 1);

    // Alt+F and Alt+H open their menus, though "&First" and "&Headers" share the keys.
    for (const auto& [key, menu] : { std::pair { Qt::Key_F, 0 }, std::pair { Qt::Key_H, 5 } }) {
        QTest::keyClick(h.main.get(), key, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return QApplication::activePopupWidget()
                    == part<QMenu>(*h.main, QStringLiteral("mnuMain_%1").arg(menu));
            },
            2000));
        part<QMenu>(*h.main, QStringLiteral("mnuMain_%1").arg(menu))->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // The other buttons keep their access keys.
    QCOMPARE(part<QPushButton>(*h.main, QStringLiteral("cmdFind_0"))->shortcut(),
        QKeySequence(Qt::ALT | Qt::Key_N));
    QCOMPARE(
        part<QPushButton>(*h.main, QStringLiteral("cmdFind_2"))->text(), QStringLiteral("&First"));
}

// A reader cutting a word out of a note must not end the program: in the boxes one types
// into, the editing keys edit.
void TestMainWindow::editingKeysEditTheTextBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("find box") << QStringLiteral("txtFind");
    QTest::newRow("note pane") << QStringLiteral("txtNote");
}

void TestMainWindow::editingKeysEditTheTextBoxes()
{
    QFETCH(QString, box);
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    QWidget* w = h.main->findChild<QWidget*>(box);
    QVERIFY(w);
    const auto text = [w] {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        return static_cast<TextBox*>(w)->text();
    };
    QList<QSignalSpy*> menus;
    for (QAction* a : { part<QAction>(*h.main, QStringLiteral("mnuFile_4")),
             part<QAction>(*h.main, QStringLiteral("mnuEdit_0")),
             part<QAction>(*h.main, QStringLiteral("mnuBookMark_0")) })
        menus.append(new QSignalSpy(a, &QAction::triggered));

    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, QStringLiteral("grace"));
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("grace"));
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("gracegrace"));
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("grace"));
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("grace"));

    for (QSignalSpy* spy : menus)
        QCOMPARE(spy->size(), 0);
    qDeleteAll(menus);
    QVERIFY(h.main->isVisible());
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestMainWindow::closingIsAnnounced()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    QSignalSpy closing(h.main.get(), &FrmMain::closing);
    QVERIFY(h.main->close());
    QCOMPARE(closing.size(), 1);
    QVERIFY(!h.main->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
