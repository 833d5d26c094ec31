// Tools > Reading Plan...: making a plan, today's reading through the one road and a walk of
// page turns through it, missed days, the marks of what was read and where they show, and the
// plan kept per book across windows.
#include "app/dispatch.h"
#include "feast/feastcalendar.h"
#include "formats/sqlitedb.h"
#include "model/datacontrol.h"
#include "notes/notesexport.h"
#include "notestore/notestore.h"
#include "notestore/planstore.h"
#include "plan/frmplan.h"
#include "plan/readingplanner.h"
#include "search/frmheaders.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/scripteddialogs.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/pageturner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2028, 2, 10);

// Sections 1..12, headings "I", "II", "III" at 1, 5 and 9; the sections of "III" are four
// times as long as the others.
std::vector<FixtureRow> bookRows()
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= 12; ++id) {
        std::optional<QString> roman;
        if (id == 1)
            roman = u"I"_s;
        if (id == 5)
            roman = u"II"_s;
        if (id == 9)
            roman = u"III"_s;
        // Lengths 10 and 40, so that the balance is plain to see.
        const QString body = u"Body %1."_s.arg(id).leftJustified(id >= 9 ? 40 : 10, u'.');
        rows.push_back({ id, id, roman, body, std::nullopt });
    }
    return rows;
}

struct PlanReader {
    TestServices ts;
    AppState state;
    std::unique_ptr<FrmMain> main;
    Dispatch* dispatch = nullptr;

    void open(const QString& path)
    {
        main = std::make_unique<FrmMain>(state, ts.services);
        main->load(path);
        dispatch = &connectAll(*main, state, ts.services);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    ReadingPlanner& planner() { return dispatch->planner(); }
    qint64 currentId() { return main->data().recordset().current().id; }
    FrmPlan* openPlan() { return openByMenu<FrmPlan>(*main, u"mnuReadingPlan"_s); }
    void click(QWidget* in, const QString& name)
    {
        auto* button = part<QPushButton>(*in, name);
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::optional<ReadingPlan> kept()
    {
        return PlanStore(NoteStore::defaultPath()).load(main->data().noteStoreKey());
    }
};

// A plan of `days` days begun `daysAgo` days before today, made through the window.
void makeDaysPlan(PlanReader& r, FrmPlan& w, int days, int daysAgo)
{
    part<QRadioButton>(w, u"optDays"_s)->setChecked(true);
    part<QSpinBox>(w, u"spnDays"_s)->setValue(days);
    part<QDateEdit>(w, u"dtpStart"_s)->setDate(kToday.addDays(-daysAgo));
    r.click(&w, u"cmdMake"_s);
}

} // namespace

class TestPlanWindow : public QObject {
    Q_OBJECT

private:
    FixtureBook m_book;
    QString m_path;

private Q_SLOTS:
    void init()
    {
        setFeastTodayForTesting(kToday);
        QFile::remove(NoteStore::defaultPath());
        m_path = m_book.write(bookRows());
    }
    void cleanup() { setFeastTodayForTesting(QDate()); }

    void todaysReadingIsWalkedThroughAndMarked()
    {
        PlanReader r;
        r.open(m_path);
        FrmPlan* w = r.openPlan();
        QVERIFY(w);
        QCOMPARE(part<QLabel>(*w, u"lblToday"_s)->text(), u"No plan yet: make one on the left."_s);
        makeDaysPlan(r, *w, 3, 1);
        QVERIFY(r.planner().plan());
        // The four long sections of III weigh as much as the eight before them.
        QCOMPARE(
            r.planner().plan()->days.at(0).sections, (QList<qint64> { 1, 2, 3, 4, 5, 6, 7, 8 }));
        QCOMPARE(r.planner().plan()->days.at(1).sections, (QList<qint64> { 9, 10 }));
        QCOMPARE(part<QListWidget>(*w, u"lstDays"_s)->count(), 3);
        QCOMPARE(part<QLabel>(*w, u"lblMissed"_s)->text(), u"Days missed: 1."_s);
        QVERIFY(part<QLabel>(*w, u"lblToday"_s)->text().startsWith(u"Today is day 2 of 3: "_s));

        r.click(w, u"cmdToday"_s);
        QCOMPARE(r.currentId(), 9);
        QCOMPARE(r.main->pageTurner().walkEnd(), std::optional<qint64>(10));
        // A jump out of the day ends its walk.
        QVERIFY(r.main->data().goToSection(3));
        QCOMPARE(r.main->pageTurner().walkEnd(), std::nullopt);

        // The missed day, by Enter on its line: Next Page walks through its pages and stops at
        // its end, asking to mark it read.
        auto* days = part<QListWidget>(*w, u"lstDays"_s);
        days->setCurrentRow(0);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(r.currentId(), 1);
        r.ts.dialogs.clear();
        r.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        auto* nextPage = part<QAction>(*r.main, u"mnuNextPage"_s);
        nextPage->trigger();
        QCOMPARE(r.currentId(), 5);
        QVERIFY(r.ts.dialogs.messages.isEmpty());
        nextPage->trigger();
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { u"That is the end of the day's reading. Mark it read?"_s });
        QCOMPARE(r.currentId(), 5);
        QVERIFY(isDayRead(*r.planner().plan(), r.planner().plan()->days.at(0)));
        QVERIFY(days->item(0)->text().endsWith(u", read"_s));
        QCOMPARE(part<QLabel>(*w, u"lblMissed"_s)->text(), u"No days missed."_s);
        // The walk is over: the next turn turns the page.
        nextPage->trigger();
        QCOMPARE(r.currentId(), 9);

        QCOMPARE(part<QProgressBar>(*w, u"prgWhole"_s)->value(), 33);
        QCOMPARE(r.kept(), r.planner().plan()); // written as it changed

        // Marking a day by hand, and unmarking it.
        days->setCurrentRow(0);
        QCOMPARE(part<QPushButton>(*w, u"cmdMark"_s)->text(), u"Mark &Unread"_s);
        r.click(w, u"cmdMark"_s);
        QCOMPARE(part<QLabel>(*w, u"lblMissed"_s)->text(), u"Days missed: 1."_s);
        QCOMPARE(part<QPushButton>(*w, u"cmdMark"_s)->text(), u"Mark &Read"_s);
        r.click(w, u"cmdMark"_s);
        QCOMPARE(part<QLabel>(*w, u"lblMissed"_s)->text(), u"No days missed."_s);
        QCOMPARE(r.kept(), r.planner().plan());
    }

    void missedDaysCaughtUpOrSpread_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("todaysSections");
        QTest::newRow("catch up") << u"cmdCatchUp"_s << 10;
        QTest::newRow("spread") << u"cmdSpread"_s << 9;
    }

    void missedDaysCaughtUpOrSpread()
    {
        QFETCH(QString, button);
        QFETCH(int, todaysSections);
        PlanReader r;
        r.open(m_path);
        FrmPlan* w = r.openPlan();
        makeDaysPlan(r, *w, 4, 2);
        QCOMPARE(part<QLabel>(*w, u"lblMissed"_s)->text(), u"Days missed: 1, 2."_s);
        r.click(w, button);
        const ReadingPlan plan = *r.planner().plan();
        QVERIFY(missedDays(plan, kToday).isEmpty());
        QCOMPARE(plan.days.at(2).sections.size(), todaysSections);
        QCOMPARE(part<QLabel>(*w, u"lblMissed"_s)->text(), u"No days missed."_s);
        QVERIFY(!part<QPushButton>(*w, u"cmdCatchUp"_s)->isEnabled());
        QCOMPARE(r.kept(), std::optional(plan));
    }

    void readHeadingsShowInTheSectionListAndHeadersIndex()
    {
        PlanReader r;
        r.open(m_path);
        FrmPlan* w = r.openPlan();
        // A plan of heading II alone, read whole in one day.
        auto* headings = part<QListWidget>(*w, u"lstHeadings"_s);
        QCOMPARE(headings->count(), 3);
        headings->item(1)->setCheckState(Qt::Checked);
        makeDaysPlan(r, *w, 1, 0);
        QCOMPARE(r.planner().plan()->days.at(0).sections, (QList<qint64> { 5, 6, 7, 8 }));
        QCOMPARE(r.planner().plan()->headings, QStringList { u"II"_s });
        r.click(w, u"cmdMark"_s);
        QCOMPARE(part<QProgressBar>(*w, u"prgWhole"_s)->value(), 100);
        QCOMPARE(part<QProgressBar>(*w, u"prgHeading_0"_s)->accessibleName(), u"II"_s);

        auto* list = part<QComboBox>(*r.main, u"cmbGoto"_s);
        const auto marked = [list](int i) {
            return list->itemData(i, Qt::AccessibleDescriptionRole).toString() == u"read"_s
                && !list->itemIcon(i).isNull();
        };
        const int ii = list->findText(u"II"_s);
        QVERIFY(ii >= 0);
        QVERIFY(marked(ii));
        QVERIFY(!marked(list->findText(u"I"_s)));

        r.main->data().goToSection(1);
        part<QAction>(*r.main, u"mnuView_1"_s)->trigger();
        auto* index = r.main->findChild<FrmHeaders*>(u"frmHeaders"_s);
        QVERIFY(index);
        auto* lines = part<QListWidget>(*index, u"lstAll"_s);
        QCOMPARE(lines->count(), 12);
        for (int i = 0; i < lines->count(); ++i)
            QCOMPARE(!lines->item(i)->icon().isNull(), i >= 4 && i < 8);
        index->close();

        part<QCheckBox>(*w, u"chkShowRead"_s)->click();
        QVERIFY(!r.planner().plan()->showReadHeadings);
        QVERIFY(!marked(ii));
        QVERIFY(r.state.readSections.isEmpty());
    }

    void sectionsOnScreenAWhileAreMarked()
    {
        PlanReader r;
        r.open(m_path);
        FrmPlan* w = r.openPlan();
        makeDaysPlan(r, *w, 3, 0);
        r.planner().setOnScreenDelay(50);
        // Off: a page left on screen marks nothing.
        r.main->data().goToSection(5);
        QTest::qWait(150);
        QVERIFY(r.planner().plan()->read.isEmpty());
        part<QCheckBox>(*w, u"chkOnScreen"_s)->click();
        r.main->data().goToSection(5);
        QTRY_COMPARE(r.planner().plan()->read, (QSet<qint64> { 5, 6, 7, 8 }));
        // A page left at once is not read.
        r.main->data().goToSection(9);
        r.main->data().goToSection(1);
        QTRY_VERIFY(r.planner().plan()->read.contains(1));
        QVERIFY(!r.planner().plan()->read.contains(9));
        QCOMPARE(r.kept(), r.planner().plan());
    }

    // The plan belongs to the reader and book: a new window on it finds it, and goes to today's
    // reading at start when asked to.
    void keptAcrossWindowsAndShownAtStart()
    {
        {
            PlanReader r;
            r.open(m_path);
            FrmPlan* w = r.openPlan();
            // Ticked before the plan is made, it goes into the plan.
            part<QCheckBox>(*w, u"chkTodayAtStart"_s)->click();
            makeDaysPlan(r, *w, 3, 1);
            r.planner().markDay(0, true); // sections 1 to 8: headings I and II whole
        }
        PlanReader again;
        again.open(m_path);
        QVERIFY(again.planner().plan());
        QVERIFY(again.planner().plan()->todayAtStart);
        QCOMPARE(again.currentId(), again.planner().plan()->days.at(1).sections.front());
        QVERIFY(again.main->pageTurner().walkEnd());
        auto* list = part<QComboBox>(*again.main, u"cmbGoto"_s);
        for (const auto& [title, read] : { std::pair { u"I"_s, true }, std::pair { u"II"_s, true },
                 std::pair { u"III"_s, false } })
            QCOMPARE(!list->itemIcon(list->findText(title)).isNull(), read);

        // Another book (its last section differs) has a plan of its own.
        std::vector<FixtureRow> otherRows = bookRows();
        otherRows.back().body = u"Another book's last section."_s;
        FixtureBook other;
        PlanReader elsewhere;
        elsewhere.open(other.write(otherRows));
        QVERIFY(!elsewhere.planner().plan());
    }

    void aStoreThatCannotBeReadIsTold()
    {
        {
            PlanReader r;
            r.open(m_path);
            makeDaysPlan(r, *r.openPlan(), 3, 0);
        }
        {
            sql::Database db(NoteStore::defaultPath(), sql::Database::Mode::ReadWrite);
            db.exec("UPDATE tblPlans SET start = 'never'");
        }
        PlanReader r;
        r.open(m_path);
        QVERIFY(!r.planner().plan());
        FrmPlan* w = r.openPlan();
        QTRY_COMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY(r.ts.dialogs.messages.front().text.startsWith(u"The reading plan in "_s));
        // A plan made then replaces it.
        makeDaysPlan(r, *w, 2, 0);
        QCOMPARE(r.kept(), r.planner().plan());
    }

    // All Notes' export takes the plan in a section of its own after the notes; CSV keeps to the
    // notes' columns.
    void exportedWithTheNotes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("holds");
        const QStringList days { u"Day 1, 2028-02-09: sections 1 to 8 (I to II), read"_s,
            u"Day 2, 2028-02-10: sections 9 to 10 (III)"_s };
        QTest::newRow("Markdown") << int(NotesFormat::Markdown) << u"md"_s
                                  << QStringList { u"\r\n# Reading plan\r\n"_s,
                                         u"- "_s + days.at(0), u"- I: 100% read"_s };
        QTest::newRow("HTML") << int(NotesFormat::Html) << u"html"_s
                              << QStringList { u"<h1>Reading plan</h1>"_s,
                                     u"<li>"_s + days.at(1) + u"</li>"_s,
                                     u"</section>\r\n</body></html>\r\n"_s };
        QTest::newRow("plain text")
            << int(NotesFormat::Text) << u"txt"_s
            << QStringList {
                   u"\r\nReading plan\r\n3 days from 2028-02-09, the whole book; 33% read.\r\n"_s,
                   days.at(0), u"III: 0% read"_s
               };
    }

    void exportedWithTheNotes()
    {
        QFETCH(int, format);
        QFETCH(QString, suffix);
        QFETCH(QStringList, holds);
        PlanReader r;
        r.open(m_path);
        r.main->data().writeNote(3, u"A note"_s);
        FrmPlan* w = r.openPlan();
        makeDaysPlan(r, *w, 3, 1);
        r.planner().markDay(0, true);
        w->close();

        const auto exported = [&r, format, suffix](const QString& name) {
            auto* notes = openByMenu<QDialog>(*r.main, u"mnuAllNotes"_s);
            auto* formats = part<QComboBox>(*notes, u"cboExportFormat"_s);
            formats->setCurrentIndex(formats->findData(format));
            const QString target = QDir(QFileInfo(r.main->data().databaseName()).absolutePath())
                                       .filePath(name + u'.' + suffix);
            r.ts.dialogs.fileNames.push_back(target);
            r.click(notes, u"cmdExport"_s);
            notes->close();
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const QString with = exported(u"with"_s);
        for (const QString& part : holds)
            QVERIFY2(with.contains(part), qPrintable(part + u"\n---\n"_s + with));
        QVERIFY(with.contains(u"A note"_s));
        r.planner().removePlan();
        const QString without = exported(u"without"_s);
        QVERIFY(!without.contains(u"Reading plan"_s));
        // The notes' part is what it was.
        if (format == int(NotesFormat::Html))
            QVERIFY(with.startsWith(without.left(without.lastIndexOf(u"</body>"_s))));
        else
            QVERIFY(with.startsWith(without));
    }

    void csvKeepsToTheNotes()
    {
        PlanReader r;
        r.open(m_path);
        r.main->data().writeNote(3, u"A note"_s);
        makeDaysPlan(r, *r.openPlan(), 3, 1);
        const ReadingPlan plan = *r.planner().plan();
        const std::vector<NoteEntry> entries { { 3, 3, QString(), u"A note"_s, QString() } };
        QCOMPARE(notesDocument(
                     entries, NotesFormat::Csv, false, u"Notes"_s, plan, r.planner().sections()),
            notesDocument(entries, NotesFormat::Csv, false, u"Notes"_s));
    }

    // A store that cannot be written is told once for a run of failures; the plan stays as the
    // reader has it and is written whole with the first change that can be.
    void aStoreThatCannotBeWrittenIsToldOnce()
    {
        PlanReader r;
        r.open(m_path);
        FrmPlan* w = r.openPlan();
        makeDaysPlan(r, *w, 3, 1);
        const auto store = [](const char* statement) {
            sql::Database db(NoteStore::defaultPath(), sql::Database::Mode::ReadWrite);
            db.exec(statement);
        };
        store("CREATE TRIGGER refuse BEFORE INSERT ON tblPlanRead BEGIN "
              "SELECT RAISE(ABORT, 'the disk refused'); END");
        r.planner().markDay(0, true);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY2(r.ts.dialogs.messages.front().text.startsWith(
                     u"The reading plan could not be kept in "_s),
            qPrintable(r.ts.dialogs.messages.front().text));
        QVERIFY(isDayRead(*r.planner().plan(), r.planner().plan()->days.at(0)));
        r.planner().markDay(1, true);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        store("DROP TRIGGER refuse");
        r.planner().markDay(2, true);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        const std::optional<ReadingPlan> kept = r.kept();
        QVERIFY(kept);
        QVERIFY(isDayRead(*kept, kept->days.at(0)));
        QCOMPARE(kept, r.planner().plan());
    }

    // Tab goes from control to control, the date included, round to where it began.
    void tabGoesRoundTheWindow()
    {
        PlanReader r;
        r.open(m_path);
        FrmPlan* w = r.openPlan();
        makeDaysPlan(r, *w, 3, 1); // every button enabled
        QApplication::setActiveWindow(w);
        w->optDays->setFocus();
        QStringList stops;
        for (int i = 0; i < 40 && (stops.isEmpty() || QApplication::focusWidget() != w->optDays);
             ++i) {
            stops << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(stops,
            (QStringList { u"optDays"_s, u"spnDays"_s, u"spnMonths"_s, u"dtpStart"_s,
                u"lstHeadings"_s, u"cmdMake"_s, u"cmdToday"_s, u"cmdCatchUp"_s, u"cmdSpread"_s,
                u"lstDays"_s, u"cmdGoDay"_s, u"cmdMark"_s, u"chkTodayAtStart"_s, u"chkOnScreen"_s,
                u"chkShowRead"_s, u"cmdRemove"_s, u"cmdClose"_s }));
    }

    void refusedInAQuery()
    {
        PlanReader r;
        r.open(m_path);
        r.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, u"*Body 1*"_s)));
        r.main->data().refresh();
        r.state.queryActive = true;
        FrmPlan* w = r.openPlan();
        makeDaysPlan(r, *w, 3, 0);
        QVERIFY(!r.planner().plan());
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList {
                u"You can't use this tool in a query. Press the UnQuery button if need be."_s });
    }
};

QTEST_MAIN(TestPlanWindow)
#include "test_planwindow.moc"
