#include "app/dispatch.h"
#include "feast/feastcalendar.h"
#include "feast/feastoutput.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "notestore/studystore.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/notebinding.h"
#include "view/textbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Sections 1..count; every third one speaks of "unity".
std::vector<FixtureRow> themedRows(int count, int everyNth = 3)
{
    std::vector<FixtureRow> rows;
    rows.push_back(
        { 1, 1, QStringLiteral("Tessaly"), QStringLiteral("Title section."), std::nullopt });
    for (int i = 2; i <= count; ++i) {
        const bool themed = i % everyNth == 0;
        rows.push_back({ i, 1 + i / 10,
            i % 30 == 0 ? std::optional<QString>(QStringLiteral(" IV ")) : std::nullopt,
            themed ? QStringLiteral("Verse %1 on unity and love.").arg(i)
                   : QStringLiteral("Verse %1 on other things.").arg(i),
            std::nullopt });
    }
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWizard : public QObject {
    Q_OBJECT

    struct Fixture : MainWindowHarness {
        explicit Fixture(const std::vector<FixtureRow>& rows)
        {
            fillFeastTable(state);
            MainWindowHarness::open(rows, { QStringLiteral("Tessaly") });
            connectAll(*main, state, ts.services);
            main->show();
        }

        FrmFeast* open()
        {
            part<QAction>(*main, QStringLiteral("mnuTools_6"))->trigger();
            return main->findChild<FrmFeast*>(QStringLiteral("frmFeast"));
        }

        FrmFeastSelect* select(FrmFeast& w) { return w.selectionWindow(); }

        // Steps 1 to 4 with the given name, number and theme; returns the selection window.
        FrmFeastSelect* runTo4(
            FrmFeast& w, const QString& community, int number, const QString& theme)
        {
            w.communityNameBox->setText(community);
            QTest::mouseClick(w.nextButtons[0], Qt::LeftButton);
            QTest::mouseClick(w.nextButtons[1], Qt::LeftButton);
            w.cmbNumber->setCurrentIndex(number - 1);
            QTest::mouseClick(w.nextButtons[2], Qt::LeftButton);
            w.themeBox->setText(theme);
            QTest::mouseClick(w.nextButtons[3], Qt::LeftButton);
            return select(w);
        }
    };

    static bool panelShown(FrmFeast& w, int step)
    {
        for (int i = 0; i < 5; ++i) {
            if (w.famFeast[i]->isVisible() != (i == step - 1))
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void init() { setFeastTodayForTesting(QDate(2026, 4, 29)); }
    void cleanup() { setFeastTodayForTesting(QDate()); }

    // The writings drawn from a topic the reader gathered: the sections given it and those of
    // its highlights, chosen by keys alone, the theme box set aside meanwhile.
    void drawsTheWritingsFromATopic()
    {
        Fixture f(themedRows(40));
        StudyStore store({ f.path, {} });
        QVERIFY(!store.tagSection(5, QStringLiteral("Gathered")).failed());
        QVERIFY(!store.tagSection(34, QStringLiteral("gathered")).failed());
        QVERIFY(!store.tagSection(7, QStringLiteral("Other")).failed());
        Highlight h;
        h.spans.push_back({ 12, 0, 5, QStringLiteral("Verse") });
        const StudyWrite added = store.add(h);
        QVERIFY(added.stored);
        QVERIFY(!store.tagHighlight(added.stored->id, QStringLiteral("Gathered")).failed());
        const qint64 mainBefore = f.main->data().recordset().current().id;

        FrmFeast* w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->nextButtons[i], Qt::LeftButton);
        QCOMPARE(w->currentStep(), 4);
        QStringList topics;
        for (int i = 0; i < w->cmbTopic->count(); ++i)
            topics << w->cmbTopic->itemText(i);
        QCOMPARE(topics,
            (QStringList {
                QStringLiteral("(none)"), QStringLiteral("Gathered"), QStringLiteral("Other") }));
        QVERIFY(w->themeBox->isEnabled());
        QTest::keyClick(w->themeBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->cmbTopic);
        QTest::keyClick(w->cmbTopic, Qt::Key_Down);
        QCOMPARE(w->cmbTopic->currentText(), QStringLiteral("Gathered"));
        QVERIFY(!w->themeBox->isEnabled());
        // Fewer than the five asked for: the description's question, answered Yes.
        f.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        QTest::keyClick(w->cmbTopic, Qt::Key_Return);
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral(
                "Only 3 Writtings were found, while you requested  5\r\n\r\nContinue on?") });
        FrmFeastSelect* s = f.select(*w);
        QVERIFY(s);
        QStringList lines;
        for (int i = 0; i < s->feastList->count(); ++i)
            lines << s->feastList->item(i)->text();
        QCOMPARE(lines,
            (QStringList { QStringLiteral("Page: 1    Verse 5 on other things...."),
                QStringLiteral("Page: 2    Verse 12 on unity and love...."),
                QStringLiteral("Page: 4    Verse 34 on other things....") }));
        QCOMPARE(f.main->data().recordset().current().id, mainBefore);
        s->feastList->item(2)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        QCOMPARE(w->currentStep(), 5);
        QCOMPARE(f.state.feastWritings.size(), 2);
        QVERIFY(f.state.feastWritings[1].contains(QStringLiteral("Verse 34 on other things.")));
    }

    // A topic whose sections the book no longer holds is said to have none, and the wizard stays
    // on the step with the whole book to search again; no topics, nothing to choose.
    void aTopicWithoutSections()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        QVERIFY(w);
        QCOMPARE(w->cmbTopic->count(), 1);
        QVERIFY(!w->cmbTopic->isEnabled());
        w->close();

        StudyStore store({ f.path, {} });
        QVERIFY(!store.tagSection(999, QStringLiteral("Lost")).failed());
        w = f.open();
        QVERIFY(w);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->nextButtons[i], Qt::LeftButton);
        w->cmbTopic->setCurrentIndex(1);
        QTest::mouseClick(w->nextButtons[3], Qt::LeftButton);
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList {
                QStringLiteral("Sorry, no section of the book has the topic \u201cLost\u201d.") });
        QCOMPARE(w->currentStep(), 4);
        QVERIFY(!f.select(*w));
        QCOMPARE(w->feastData().recordset().recordCount(), qint64(40));
        // Back to the theme: the description's search again.
        w->cmbTopic->setCurrentIndex(0);
        w->themeBox->setText(QStringLiteral("unity"));
        QTest::mouseClick(w->nextButtons[3], Qt::LeftButton);
        QVERIFY(f.select(*w));
        QCOMPARE(f.select(*w)->feastList->count(), 13);
    }

    void opensOnStepOneWithTheStoredName()
    {
        Fixture f(themedRows(40));
        f.state.communityName
            = QStringLiteral("The Local Spiritual Assembly of the Bah\u00e1'\u00eds of ");
        FrmFeast* w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("19-Day Feast Preparation Wizard"));
        QCOMPARE(w->stepTitle->text(), QStringLiteral("Step"));
        QCOMPARE(w->stepNumber->text(), QStringLiteral("1 of 5"));
        QVERIFY(panelShown(*w, 1));
        QCOMPARE(w->communityNameBox->cursorPosition(), int(w->communityNameBox->text().size()));
        QCOMPARE(w->cmbFeastname->count(), 19);
        QCOMPARE(w->cmbFeastname->currentText(), QStringLiteral("Grandeur (May 17)"));
        QCOMPARE(w->cmbNumber->currentText(), QStringLiteral("5"));
        // Opening again only brings the same window forward.
        QCOMPARE(f.open(), w);
        QCOMPARE(f.main->findChildren<FrmFeast*>().size(), 1);
    }

    void keyboardStaysInTheShownPanel()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->communityNameBox);
        auto inPanel = [w](int step) {
            QWidget* now = QApplication::focusWidget();
            return now && now->isVisible() && w->famFeast[step - 1]->isAncestorOf(now);
        };
        for (int step = 1; step <= 3; ++step) {
            // Tab goes round the shown panel's controls, never into one out of view.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY2(
                    inPanel(step), qPrintable(QStringLiteral("step %1, tab %2").arg(step).arg(i)));
            }
            // Next from the keyboard takes the focus along into the next panel.
            w->nextButtons[step - 1]->setFocus();
            QTest::keyClick(w->nextButtons[step - 1], Qt::Key_Space);
            QCOMPARE(w->currentStep(), step + 1);
            QVERIFY(inPanel(step + 1));
        }
        QCOMPARE(QApplication::focusWidget(), w->themeBox);
    }

    // Enter goes on from each step's text box or list as ">> Next" does, the keypad's Enter
    // too, all the way to the selection window; on step 4 an empty theme is refused as by Next.
    void enterGoesOnFromTheStepsInput()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto enter = [](Qt::Key key = Qt::Key_Return) {
            QTest::keyClick(QApplication::focusWidget(), key,
                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        };
        QCOMPARE(QApplication::focusWidget(), w->communityNameBox);
        QTest::keyClicks(w->communityNameBox, QStringLiteral("Lund"));
        enter();
        QCOMPARE(w->currentStep(), 2);
        QVERIFY(f.ts.settings.value(QStringLiteral("Communityname")).endsWith(u"Lund"));
        QCOMPARE(QApplication::focusWidget(), w->cmbFeastname);
        enter(Qt::Key_Enter);
        QCOMPARE(w->currentStep(), 3);
        QCOMPARE(QApplication::focusWidget(), w->cmbNumber);
        enter();
        QCOMPARE(w->currentStep(), 4);
        QCOMPARE(QApplication::focusWidget(), w->themeBox);
        enter();
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Please enter a concept or theme for this Feast.") });
        QCOMPARE(w->currentStep(), 4);
        QVERIFY(!f.select(*w));
        QTest::keyClicks(w->themeBox, QStringLiteral("unity"));
        enter();
        QVERIFY(f.select(*w));
        QCOMPARE(f.select(*w)->feastList->count(), 13);
    }

    // Enter presses the button that has the focus: >> Next and << Previous alike.
    void enterPressesTheFocusedButton()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (int step = 1; step <= 3; ++step) {
            w->nextButtons[step - 1]->setFocus();
            QTest::keyClick(w->nextButtons[step - 1], Qt::Key_Return);
            QCOMPARE(w->currentStep(), step + 1);
        }
        w->previousButtons[2]->setFocus();
        QTest::keyClick(w->previousButtons[2], Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->currentStep(), 3);
        QVERIFY(f.ts.dialogs.messages.isEmpty());
    }

    // Only a plain Enter, once per press: with Shift or Ctrl, or held down, it goes nowhere.
    void enterWithAModifierOrHeldStays()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const Qt::KeyboardModifier modifier : { Qt::ShiftModifier, Qt::ControlModifier }) {
            QTest::keyClick(w->communityNameBox, Qt::Key_Return, modifier);
            QCOMPARE(w->currentStep(), 1);
        }
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w->communityNameBox, &held);
        QCOMPARE(w->currentStep(), 1);
        QTest::keyClick(w->communityNameBox, Qt::Key_Return);
        QCOMPARE(w->currentStep(), 2);
    }

    // The wizard reads the rows the main window has loaded: no second reading of the file (it
    // opens with the file gone) and one copy of the notes for both.
    void sharesTheLoadedBook()
    {
        Fixture f(themedRows(40));
        TextBox* pane = part<TextBox>(*f.main, QStringLiteral("txtNote"));
        pane->setFocus();
        QTest::keyClicks(pane, QStringLiteral("unity noted"));
        QVERIFY(QFile::rename(f.path, f.path + QStringLiteral(".away")));
        FrmFeast* w = f.open();
        QVERIFY(w);
        QVERIFY(f.ts.dialogs.messages.isEmpty());
        QVERIFY(QFile::rename(f.path + QStringLiteral(".away"), f.path));
        // The note typed in the main window is in the wizard's rows as soon as it is written.
        QCOMPARE(w->feastData().sectionById(1)->note.value_or(QString()), QString());
        QVERIFY(f.main->noteBinding().commit());
        QCOMPARE(w->feastData().sectionById(1)->note,
            std::optional<QString>(QStringLiteral("unity noted")));
        FrmFeastSelect* s
            = f.runTo4(*w, QStringLiteral("The LSA of Lund"), 3, QStringLiteral("unity"));
        QVERIFY(s);
        QCOMPARE(s->feastList->count(), 13);
    }

    void wholeRunSavesTheChosenWritings()
    {
        Fixture f(themedRows(40));
        const qint64 mainBefore = f.main->data().recordset().current().id;
        FrmFeast* w = f.open();
        FrmFeastSelect* s
            = f.runTo4(*w, QStringLiteral("The LSA of Lund"), 3, QStringLiteral("  unity "));
        QVERIFY(s);
        QCOMPARE(f.ts.settings.value(QStringLiteral("Communityname")),
            QStringLiteral("The LSA of Lund"));
        QCOMPARE(w->currentStep(), 4);
        QCOMPARE(f.main->data().recordset().current().id, mainBefore);
        QCOMPARE(s->windowTitle(), QStringLiteral("Select those Writtings for your Feast"));
        QCOMPARE(s->feastList->count(), 13); // 3, 6, ..., 39
        QCOMPARE(s->feastList->item(0)->text(),
            QStringLiteral("Page: 1    Verse 3 on unity and love...."));

        // Rows 2 and 5, clicked in the other order.
        QTest::mouseClick(s->feastList->viewport(), Qt::LeftButton, {},
            s->feastList->visualItemRect(s->feastList->item(4)).center());
        QTest::mouseClick(s->feastList->viewport(), Qt::LeftButton, {},
            s->feastList->visualItemRect(s->feastList->item(1)).center());
        QCOMPARE(s->feastList->selectedItems().size(), 2);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        QCOMPARE(w->currentStep(), 5);
        QCOMPARE(w->stepNumber->text(), QStringLiteral("5 of 5"));
        QVERIFY(panelShown(*w, 5));
        QCOMPARE(f.state.feastWritings.size(), 3);
        QCOMPARE(f.state.feastWritings[0], QString());
        const QString header = QStringLiteral("The LSA of Lund  -  The Feast of Grandeur (May 17)");
        QCOMPARE(f.state.feastWritings[1],
            header + kCrLf + kCrLf + QStringLiteral("  Verse 6 on unity and love.") + kCrLf + kCrLf
                + QStringLiteral("Tessaly p.1"));
        QCOMPARE(f.state.feastWritings[2],
            header + kCrLf + kCrLf + QStringLiteral("  Verse 15 on unity and love.") + kCrLf + kCrLf
                + QStringLiteral("Tessaly p.2"));
        QCOMPARE(f.main->data().recordset().current().id, mainBefore);

        // A name typed without an extension is saved as a text file, and the reader is told so.
        const QString out = f.target(QStringLiteral("feast.txt"));
        f.ts.dialogs.fileNames.push_back(f.target(QStringLiteral("feast")));
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);
        const QString marker = kCrLf + kCrLf + kPageBreakMarker + kCrLf + kCrLf;
        QCOMPARE(readAll(out),
            (f.state.feastWritings[1] + marker + f.state.feastWritings[2] + marker).toUtf8());
        QCOMPARE(f.ts.dialogs.saveRequests.last().title, QStringLiteral("Save Feast Writings"));
        QCOMPARE(f.ts.dialogs.saveRequests.last().suggestedName,
            QStringLiteral("The Feast of Grandeur.txt"));
        QCOMPARE(f.ts.dialogs.messages.last().text,
            QStringLiteral("Done. Now exit this program and go to your copy of Microsoft Word, or "
                           "Lotus Word Pro, or WordPerfect etc. and load the file: \r\n\r\n")
                + QDir::toNativeSeparators(out) + QStringLiteral(" to edit it."));
        QTRY_VERIFY(!f.main->findChild<FrmFeast*>());
    }

    void emptyCommunityNameAndRomanHeading()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QString(), 1, QStringLiteral("unity"));
        QVERIFY(s);
        QCOMPARE(f.ts.settings.value(QStringLiteral("Communityname")), QString());
        s->feastList->item(9)->setSelected(true); // section 30, heading " IV "
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        QCOMPARE(f.state.feastWritings.size(), 2);
        QCOMPARE(f.state.feastWritings[1],
            QStringLiteral("  -  The Feast of Grandeur (May 17)") + kCrLf + kCrLf
                + QStringLiteral("IV  Verse 30 on unity and love.") + kCrLf + kCrLf
                + QStringLiteral("Tessaly p.4"));

        const QString out = f.target(QStringLiteral("one.txt"));
        f.ts.dialogs.fileNames.push_back(out);
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);
        QCOMPARE(readAll(out),
            (f.state.feastWritings[1] + kCrLf + kCrLf + kPageBreakMarker + kCrLf + kCrLf).toUtf8());
        QCOMPARE(kPageBreakMarker.size(), 83);
    }

    void themeMessages()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        for (const QString& blank : { QString(), QStringLiteral("   ") }) {
            f.ts.dialogs.clear();
            QVERIFY(!f.runTo4(*w, QStringLiteral("A"), 5, blank));
            QCOMPARE(f.ts.dialogs.messageTexts(),
                QStringList { QStringLiteral("Please enter a concept or theme for this Feast.") });
            QCOMPARE(w->currentStep(), 4);
        }

        f.ts.dialogs.clear();
        QVERIFY(!f.runTo4(*w, QStringLiteral("A"), 5, QStringLiteral("zebra")));
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Sorry, there were no sections containing your text.") });
        QVERIFY(w->feastData().recordSource().isTable());
        QCOMPARE(w->currentStep(), 4);

        // Sections 9, 18, 27, 36 hold "unity" when every ninth does; 4 < 19 asked.
        Fixture g(themedRows(40, 9));
        FrmFeast* v = g.open();
        g.ts.dialogs.answers.push_back(MessageAnswer::No);
        QVERIFY(!g.runTo4(*v, QStringLiteral("A"), 19, QStringLiteral("unity")));
        QCOMPARE(g.ts.dialogs.messages.size(), 1);
        QCOMPARE(g.ts.dialogs.messages[0].text,
            QStringLiteral(
                "Only 4 Writtings were found, while you requested  19\r\n\r\nContinue on?"));
        QCOMPARE(g.ts.dialogs.messages[0].icon, MessageIcon::Question);
        QCOMPARE(g.ts.dialogs.messages[0].buttons, MessageButtons::YesNo);
        g.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        QTest::mouseClick(v->nextButtons[3], Qt::LeftButton);
        FrmFeastSelect* s = g.select(*v);
        QVERIFY(s);
        QCOMPARE(s->feastList->count(), 4);
    }

    void listLinesCutAtSeventyWholeCharacters()
    {
        std::vector<FixtureRow> rows = themedRows(5);
        // 69 letters, then a character outside the basic plane that the cut at 70 would halve.
        const QString emoji = QString::fromUcs4(U"\U0001F54A");
        rows.push_back({ 6, 2, std::nullopt,
            QStringLiteral("  dove ") + QString(64, u'x') + emoji + QStringLiteral("tail  "),
            std::nullopt });
        rows.push_back({ 7, 2, std::nullopt, QStringLiteral("dove"), std::nullopt });
        Fixture f(rows);
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("dove"));
        QVERIFY(s);
        QCOMPARE(s->feastList->item(0)->text(),
            QStringLiteral("Page: 2    dove ") + QString(64, u'x') + emoji + QStringLiteral("..."));
        QCOMPARE(s->feastList->item(1)->text(), QStringLiteral("Page: 2    dove..."));
    }

    void quoteAndPatternInTheTheme()
    {
        std::vector<FixtureRow> rows = themedRows(20);
        rows.push_back({ 21, 3, std::nullopt, QStringLiteral("The Bah\u00e1'\u00ed writings."),
            std::nullopt });
        Fixture f(rows);
        FrmFeast* w = f.open();
        FrmFeastSelect* s
            = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("bah\u00e1'\u00ed"));
        QVERIFY(s);
        QCOMPARE(s->feastList->count(), 1);
        QCOMPARE(s->listIds().front(), qint64(21));
        s->close();
        s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("un?ty*love"));
        QVERIFY(s);
        QCOMPARE(s->feastList->count(), 6);
    }

    // The theme ignores accents and apostrophes, unless the reader matches exactly.
    void themeIsFoldedUnlessExact()
    {
        std::vector<FixtureRow> rows = themedRows(5);
        rows.push_back({ 6, 2, std::nullopt, QStringLiteral("The Bah\u00e1\u2019\u00ed writings."),
            std::nullopt });
        rows.push_back({ 7, 2, std::nullopt, QStringLiteral("Bahai, plain."), std::nullopt });
        Fixture f(rows);
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 2, QStringLiteral("bahai"));
        QVERIFY(s);
        QCOMPARE(s->listIds(), (std::vector<qint64> { 6, 7 }));
        s->close();
        f.state.currentSettings.matchExactly = true;
        f.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        s = f.runTo4(*w, QStringLiteral("A"), 2, QStringLiteral("bahai"));
        QVERIFY(s);
        QCOMPARE(s->listIds(), (std::vector<qint64> { 7 }));
    }

    void fiveHundredRowCut_data()
    {
        QTest::addColumn<int>("sections"); // every third one holds the theme
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");
        const QString cut = QStringLiteral("Only 500 headers can be shown");
        QTest::newRow("533 found") << 1600 << 500 << cut;
        QTest::newRow("exactly 500 found") << 1500 << 500 << cut;
        QTest::newRow("499 found")
            << 1499 << 499 << QStringLiteral("Select those Writtings for your Feast");
    }

    void fiveHundredRowCut()
    {
        QFETCH(int, sections);
        QFETCH(int, rows);
        QFETCH(QString, caption);
        Fixture f(themedRows(sections));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 5, QStringLiteral("unity"));
        QVERIFY(s);
        QCOMPARE(s->feastList->count(), rows);
        QCOMPARE(s->windowTitle(), caption);
    }

    void selectionButtons()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("unity"));
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Please select at least one item please.") });
        QVERIFY(f.select(*w));
        s->feastList->item(0)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        QCOMPARE(f.state.feastWritings.size(), 2);

        // Cancel after a confirmed selection forgets it and leaves the wizard on step 4.
        QTest::mouseClick(w->previousButtons[3], Qt::LeftButton);
        QCOMPARE(w->currentStep(), 4);
        QTest::mouseClick(w->nextButtons[3], Qt::LeftButton);
        s = f.select(*w);
        QVERIFY(s);
        QTest::mouseClick(s->cancelOkButtons[0], Qt::LeftButton);
        QCOMPARE(f.state.feastWritings, QStringList { QString() });
        QCOMPARE(w->currentStep(), 4);

        // The close box changes nothing.
        f.state.feastWritings = QStringList { QString(), QStringLiteral("kept") };
        QTest::mouseClick(w->nextButtons[3], Qt::LeftButton);
        s = f.select(*w);
        s->close();
        QCOMPARE(f.state.feastWritings.size(), 2);
    }

    void enterAnswersOkAndEscCancel()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("unity"));
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        // A click in the list keeps the focus there, where the reader then presses Enter.
        QTest::mouseClick(s->feastList->viewport(), Qt::LeftButton, {},
            s->feastList->visualItemRect(s->feastList->item(1)).center());
        QCOMPARE(QApplication::focusWidget(), s->feastList);
        QTest::keyClick(s->feastList, Qt::Key_Return);
        QCOMPARE(w->currentStep(), 5);
        QCOMPARE(f.state.feastWritings.size(), 2);
        QTRY_VERIFY(!f.select(*w));

        QTest::mouseClick(w->previousButtons[3], Qt::LeftButton);
        QTest::mouseClick(w->nextButtons[3], Qt::LeftButton);
        s = f.select(*w);
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f.state.feastWritings, QStringList { QString() });
        QCOMPARE(w->currentStep(), 4);
        QTRY_VERIFY(!f.select(*w));
    }

    void printsEachWritingInOrder()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("Lund"), 3, QStringLiteral("unity"));
        for (int r : { 0, 1, 2 })
            s->feastList->item(r)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        f.ts.dialogs.printSetups.push_back(PrintSetup { 2, PageOrientation::Portrait, nullptr });
        QTest::mouseClick(w->outputButtons[0], Qt::LeftButton);
        // One job, one page per writing: a PDF file chosen in the dialog then holds them all.
        QCOMPARE(f.ts.printer.files.size(), 1);
        QCOMPARE(f.ts.printer.copies, QList<int> { 2 });
        const QStringList pages = pdfPages(f.ts.printer.files[0]);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pdfInfo(f.ts.printer.files[0], QStringLiteral("Title")),
            QStringLiteral("The Feast of Grandeur"));
        const QStringList verses { QStringLiteral("Verse 3 "), QStringLiteral("Verse 6 "),
            QStringLiteral("Verse 9 ") };
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(pages[i].contains(verses[i]), qPrintable(pages[i]));
            QVERIFY(pages[i].contains(QStringLiteral("Lund  -  The Feast of"))
                || pages[i].contains(QStringLiteral("Lund - The Feast of")));
        }
        QVERIFY(w->isVisible()); // printing keeps the wizard open
        f.ts.dialogs.fileNames.push_back(std::nullopt);
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);
        QCOMPARE(f.ts.dialogs.saveRequests.size(), 1);
        QCOMPARE(f.ts.dialogs.saveRequests[0].initialDir, QDir::homePath()); // no documents folder
        QTRY_VERIFY(!f.main->findChild<FrmFeast*>()); // saving ends the wizard even when cancelled
    }

    void failedSaveIsReportedAndWritesNothing()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("unity"));
        s->feastList->item(0)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        const QString out = f.target(QStringLiteral("no/such/folder/feast.txt"));
        f.ts.dialogs.fileNames.push_back(out);
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);
        QCOMPARE(f.ts.dialogs.messages.size(), 1);
        const RecordedMessage& m = f.ts.dialogs.messages[0];
        QVERIFY2(m.text.startsWith(QStringLiteral("The writings could not be saved to ")
                     + QDir::toNativeSeparators(out)),
            qPrintable(m.text));
        QCOMPARE(m.icon, MessageIcon::Exclamation);
        QVERIFY(!QFile::exists(out));
        QTRY_VERIFY(!f.main->findChild<FrmFeast*>());
    }

    void overwriteNoKeepsTheFile()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("unity"));
        s->feastList->item(0)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        const QString out = f.target(QStringLiteral("old.txt"));
        {
            QFile file(out);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        f.ts.dialogs.fileNames.push_back(out);
        f.ts.dialogs.answers.push_back(MessageAnswer::No);
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);
        QCOMPARE(f.ts.dialogs.messages.last().text, QStringLiteral("File Exists. Overwrite it?"));
        QCOMPARE(readAll(out), QByteArray("old"));
        QTRY_VERIFY(!f.main->findChild<FrmFeast*>());
    }

    void theBookFileIsNeverReplaced()
    {
        Fixture f(themedRows(40));
        FrmFeast* w = f.open();
        FrmFeastSelect* s = f.runTo4(*w, QStringLiteral("A"), 1, QStringLiteral("unity"));
        s->feastList->item(0)->setSelected(true);
        QTest::mouseClick(s->cancelOkButtons[1], Qt::LeftButton);
        const QString book = f.main->data().databaseName();
        const QByteArray before = readAll(book);
        f.ts.dialogs.fileNames.push_back(book);
        f.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        QTest::mouseClick(w->outputButtons[1], Qt::LeftButton);
        QCOMPARE(f.ts.dialogs.messages.last().text,
            QDir::toNativeSeparators(QFileInfo(book).canonicalFilePath())
                + QStringLiteral(
                    " is the book Tessaly is reading. Please choose another file name."));
        QCOMPARE(f.ts.dialogs.messages.last().icon, MessageIcon::Exclamation);
        QCOMPARE(readAll(book), before);
    }
};

QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
