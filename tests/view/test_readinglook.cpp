// Zoom, the reading themes and the reading choices of the options.
#include "app/dispatch.h"
#include "app/tessalyapp.h"
#include "settings/appstate.h"
#include "settings/settingsio.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/readingtheme.h"
#include "view/readingzoom.h"
#include "view/textbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

struct Reading : MainWindowHarness {
    Reading()
    {
        openSampleLike();
        connectAll(*main, state, ts.services);
        show();
    }
    TextBox* pane(const char* name) { return part<TextBox>(*main, QLatin1String(name)); }
    int fontSize() const { return state.currentSettings.fontSize; }
};

// A turn of the wheel over a widget, as the window system delivers it.
void turnWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

FrmOptions* openOptions(FrmMain& main)
{
    FrmOptions* dialog = openByMenu<FrmOptions>(main, u"mnuTools_1"_s);
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

// The longest line the pane lays out, in characters.
int longestLine(const TextBox& pane)
{
    int longest = 0;
    for (QTextBlock b = pane.document()->firstBlock(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            longest = std::max(longest, layout->lineAt(i).textLength());
    }
    return longest;
}

} // namespace

class TestReadingLook final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A wide window: Full runs the lines across it, the narrower widths keep a centred column.
    void readingWidthLimitsTheLines()
    {
        MainWindowHarness r;
        std::vector<FixtureRow> rows = rowsOnPages({ 1, 1, 2, 2, 3 });
        for (FixtureRow& row : rows)
            row.body
                = u"And the wise shall keep the words of this book in their hearts. "_s.repeated(8);
        r.open(rows);
        connectAll(*r.main, r.state, r.ts.services);
        QVERIFY(r.show());
        const auto item = [&r](const QString& name) { return part<QAction>(*r.main, name); };
        r.main->resize(1900, 900);
        QTRY_COMPARE(r.main->width(), 1900);
        auto* page = part<TextBox>(*r.main, u"txtMain"_s);
        const QString text = page->text();
        QVERIFY(item(u"mnuWidth_0"_s)->isChecked());
        QVERIFY2(longestLine(*page) > 150, qPrintable(QString::number(longestLine(*page))));
        QCOMPARE(page->viewport()->width(),
            page->width() - 2 * page->frameWidth()
                - (page->verticalScrollBar()->isVisible() ? page->verticalScrollBar()->width()
                                                          : 0));

        item(u"mnuWidth_2"_s)->trigger();
        QCOMPARE(r.state.currentSettings.readingWidth, ReadingWidth::Comfortable);
        QVERIFY(item(u"mnuWidth_2"_s)->isChecked() && !item(u"mnuWidth_0"_s)->isChecked());
        QTRY_VERIFY2(longestLine(*page) <= 90,
            qPrintable(QStringLiteral("%1 in %2 px, avg %3")
                           .arg(longestLine(*page))
                           .arg(page->viewport()->width())
                           .arg(page->fontMetrics().averageCharWidth())));
        QVERIFY2(longestLine(*page) >= 55, qPrintable(QString::number(longestLine(*page))));
        const QRect column = page->viewport()->geometry();
        const int room = page->contentsRect().width()
            - (page->verticalScrollBar()->isVisible() ? page->verticalScrollBar()->width() : 0);
        QVERIFY(std::abs(column.left() - page->contentsRect().left()
                    - (room - column.right() - 1 + page->contentsRect().left()))
            <= 1);
        QCOMPARE(page->text(), text);

        // A larger type keeps about as many characters a line, in a wider column.
        const int narrow = column.width();
        QTest::keyClick(page, Qt::Key_Equal, Qt::ControlModifier);
        QTRY_VERIFY(page->viewport()->width() > narrow);
        QVERIFY(longestLine(*page) <= 90);

        // Chosen in the options, kept on Ok.
        FrmOptions* dialog = openOptions(*r.main);
        QVERIFY(dialog);
        QPointer<FrmOptions> watch(dialog);
        auto* widths = part<QComboBox>(*dialog, u"cboReadingWidth"_s);
        QCOMPARE(widths->currentIndex(), 2);
        widths->setCurrentIndex(1);
        Q_EMIT widths->activated(1);
        QTest::mouseClick(dialog->cmdOptions[0], Qt::LeftButton);
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(r.state.currentSettings.readingWidth, ReadingWidth::Wide);
        QVERIFY(item(u"mnuWidth_1"_s)->isChecked());
        QTRY_VERIFY(longestLine(*page) > 90 && longestLine(*page) <= 125);

        item(u"mnuWidth_0"_s)->trigger();
        QTRY_VERIFY(longestLine(*page) > 150);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("to");
        QTest::newRow("12 up") << 12 << 1 << 14;
        QTest::newRow("12 down") << 12 << -1 << 11;
        QTest::newRow("between steps, up") << 13 << 1 << 14;
        QTest::newRow("between steps, down") << 13 << -1 << 12;
        QTest::newRow("three notches") << 12 << 3 << 18;
        QTest::newRow("largest stays") << 72 << 1 << 72;
        QTest::newRow("smallest stays") << 6 << -1 << 6;
        QTest::newRow("past the largest, down") << 100 << -1 << 72;
        QTest::newRow("past the largest, up keeps it") << 100 << 1 << 100;
        QTest::newRow("below the smallest, down keeps it") << 5 << -1 << 5;
        QTest::newRow("below the smallest, up") << 5 << 1 << 6;
    }
    void zoomSteps()
    {
        QFETCH(int, from);
        QFETCH(int, steps);
        QFETCH(int, to);
        QCOMPARE(zoomedFontSize(from, steps), to);
    }

    // The keys work wherever the focus is in the main window, on both panes, and leave the
    // page where it was.
    void zoomKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("page pane") << u"txtMain"_s;
        QTest::newRow("note pane") << u"txtNote"_s;
        QTest::newRow("find box") << u"txtFind"_s;
    }
    void zoomKeys()
    {
        QFETCH(QString, focus);
        Reading r;
        auto* target = part<QWidget>(*r.main, focus);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        TextBox* page = r.pane("txtMain");
        const QString text = page->text();
        page->setSelection(5, 4);
        QCOMPARE(r.fontSize(), 12);

        QTest::keyClick(target, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 14);
        QTest::keyClick(target, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 16);
        for (TextBox* pane : { page, r.pane("txtNote") })
            QCOMPARE(pane->font().pointSize(), 16);
        QTest::keyClick(target, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 14);
        QTest::keyClick(target, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), kZoomResetSize);
        QCOMPARE(r.pane("txtNote")->font().pointSize(), kZoomResetSize);

        // Typed nothing, recomposed nothing.
        QCOMPARE(page->text(), text);
        if (focus == u"txtFind"_s) {
            // (A key in the find box drops the page's highlight, Ctrl too.)
            QVERIFY(part<QLineEdit>(*r.main, focus)->text().isEmpty());
        } else {
            QCOMPARE(page->selStart(), 5);
            QCOMPARE(page->selLength(), 4);
        }
    }

    void zoomStopsAtTheEnds()
    {
        Reading r;
        for (int i = 0; i < 30; ++i)
            part<QAction>(*r.main, u"mnuZoomIn"_s)->trigger();
        QCOMPARE(r.fontSize(), 72);
        for (int i = 0; i < 30; ++i)
            part<QAction>(*r.main, u"mnuZoomOut"_s)->trigger();
        QCOMPARE(r.fontSize(), 6);
    }

    void ctrlWheelOverThePageZooms()
    {
        Reading r;
        QWidget* viewport = r.pane("txtMain")->viewport();
        turnWheel(viewport, 120, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 14);
        QCOMPARE(r.pane("txtNote")->font().pointSize(), 14);
        turnWheel(viewport, -240, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 11);
        // A touchpad's small turns add up to a notch.
        turnWheel(viewport, 60, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 11);
        turnWheel(viewport, 60, Qt::ControlModifier);
        QCOMPARE(r.fontSize(), 12);

        // Without Ctrl the wheel scrolls and the size stays.
        r.state.currentSettings.paragraphsPerPage = 10;
        r.state.currentSettings.fontSize = 40;
        r.main->applyDisplaySettings();
        QScrollBar* bar = r.pane("txtMain")->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        turnWheel(viewport, -120, Qt::NoModifier);
        QCOMPARE(r.fontSize(), 40);
        QTRY_VERIFY(bar->value() > 0);
    }

    void themesSetTheColoursAndOkKeepsThem_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Classic") << 0 << QColor(255, 255, 255) << QColor(0, 0, 255) << false;
        QTest::newRow("Paper") << 1 << QColor(0, 0, 0) << QColor(255, 255, 255) << false;
        QTest::newRow("Sepia") << 2 << QColor(0x5b, 0x46, 0x36) << QColor(0xf4, 0xec, 0xd8)
                               << false;
        QTest::newRow("Night") << 3 << QColor(0xd0, 0xd0, 0xd0) << QColor(0x12, 0x12, 0x12) << true;
    }
    void themesSetTheColoursAndOkKeepsThem()
    {
        QFETCH(int, theme);
        QFETCH(QColor, fore);
        QFETCH(QColor, back);
        QFETCH(bool, dark);
        Reading r;
        // Away from the theme first, so the preset visibly changes something.
        r.state.currentSettings.foreColor = 0x123456;
        r.state.currentSettings.backColor = 0x654321;
        r.main->applyDisplaySettings();
        const QColor desktopWindow = QApplication::palette().color(QPalette::Window);

        FrmOptions* dialog = openOptions(*r.main);
        QVERIFY(dialog);
        QPointer<FrmOptions> watch(dialog);
        auto* preset = part<QPushButton>(*dialog, u"cmdTheme_%1"_s.arg(theme));
        QCOMPARE(preset->parentWidget(), dialog->famReading);
        QVERIFY(!preset->accessibleName().isEmpty());
        QTest::mouseClick(preset, Qt::LeftButton);
        QCOMPARE(dialog->txtSample->palette().color(QPalette::Text), fore);
        QCOMPARE(dialog->txtSample->palette().color(QPalette::Base), back);
        QCOMPARE(r.state.currentSettings.foreColor, 0x123456);

        QTest::mouseClick(dialog->cmdOptions[0], Qt::LeftButton);
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(colorFromStored(r.state.currentSettings.foreColor), fore);
        QCOMPARE(colorFromStored(r.state.currentSettings.backColor), back);
        for (TextBox* pane : { r.pane("txtMain"), r.pane("txtNote") }) {
            QCOMPARE(pane->palette().color(QPalette::Text), fore);
            QCOMPARE(pane->palette().color(QPalette::Base), back);
        }
        const QColor window = QApplication::palette().color(QPalette::Window);
        QCOMPARE(window.lightness() < 80, dark);
        if (!dark)
            QCOMPARE(window, desktopWindow);

        // Leaving Night gives the desktop's palette back.
        r.state.currentSettings.foreColor = 0;
        r.state.currentSettings.backColor = 0xFFFFFF;
        r.main->applyDisplaySettings();
        QCOMPARE(QApplication::palette().color(QPalette::Window), desktopWindow);
    }

    void readingGroupSitsBesideTheDesignsControls()
    {
        Reading r;
        FrmOptions* dialog = openOptions(*r.main);
        QVERIFY(dialog);
        // The design's controls keep their places; the group is to their right.
        QCOMPARE(dialog->famGeneral->geometry(), twipsRect(120, 120, 5055, 735));
        QCOMPARE(dialog->famFont->geometry(), twipsRect(120, 960, 5055, 2010));
        QCOMPARE(dialog->cmdOptions[0]->geometry(), twipsRect(2880, 3105, 1095, 375));
        QVERIFY(dialog->famReading->geometry().left() >= dialog->famFont->geometry().right());
        QVERIFY(dialog->rect().contains(dialog->famReading->geometry()));
        for (QCheckBox* box : { dialog->chkOpenWhereLeftOff, dialog->chkMatchExactly }) {
            QVERIFY(box->isVisible());
            QVERIFY(dialog->famReading->rect().contains(box->geometry()));
            QVERIFY2(box->width() >= box->sizeHint().width(),
                qPrintable(u"%1 < %2"_s.arg(box->width()).arg(box->sizeHint().width())));
        }
        QCOMPARE(dialog->chkOpenWhereLeftOff->accessibleName(), u"Open where I left off"_s);
        QCOMPARE(
            dialog->chkMatchExactly->accessibleName(), u"Match accents and punctuation exactly"_s);
        QCOMPARE(
            QString(dialog->chkOpenWhereLeftOff->text()).remove(u'&'), u"Open where I left off"_s);
        QCOMPARE(QString(dialog->chkMatchExactly->text()).remove(u'&'),
            u"Match accents and punctuation exactly"_s);
    }

    // The two check boxes open on the settings, Cancel drops a change and Ok keeps it.
    void checkBoxesFollowOkAndCancel_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ok") << true;
        QTest::newRow("Cancel") << false;
    }
    void checkBoxesFollowOkAndCancel()
    {
        QFETCH(bool, ok);
        Reading r;
        QVERIFY(r.state.currentSettings.openWhereLeftOff);
        QVERIFY(!r.state.currentSettings.matchExactly);
        FrmOptions* dialog = openOptions(*r.main);
        QVERIFY(dialog);
        QPointer<FrmOptions> watch(dialog);
        QVERIFY(dialog->chkOpenWhereLeftOff->isChecked());
        QVERIFY(!dialog->chkMatchExactly->isChecked());
        QTest::mouseClick(dialog->chkOpenWhereLeftOff, Qt::LeftButton);
        QTest::mouseClick(dialog->chkMatchExactly, Qt::LeftButton);
        QTest::mouseClick(dialog->cmdOptions[ok ? 0 : 1], Qt::LeftButton);
        QTRY_VERIFY(watch.isNull());
        QCOMPARE(r.state.currentSettings.openWhereLeftOff, !ok);
        QCOMPARE(r.state.currentSettings.matchExactly, ok);

        dialog = openOptions(*r.main);
        QVERIFY(dialog);
        QCOMPARE(dialog->chkOpenWhereLeftOff->isChecked(), !ok);
        QCOMPARE(dialog->chkMatchExactly->isChecked(), ok);
        dialog->close();
    }

    // What the reader chose is written at shut-down and back at the next start.
    void choicesAreSavedAndComeBack()
    {
        TestServices t;
        FixtureBook book;
        book.writeSampleLike(40);
        {
            TessalyApp app(t.services, book.dir());
            QCOMPARE(app.start(), TessalyApp::StartResult::Running);
            FrmMain* main = app.mainWindow();
            QVERIFY(QTest::qWaitForWindowActive(main));
            QTest::keyClick(main, Qt::Key_Equal, Qt::ControlModifier);
            FrmOptions* dialog = openOptions(*main);
            QVERIFY(dialog);
            QPointer<FrmOptions> watch(dialog);
            QTest::mouseClick(dialog->cmdTheme[3], Qt::LeftButton);
            QTest::mouseClick(dialog->chkOpenWhereLeftOff, Qt::LeftButton);
            QTest::mouseClick(dialog->chkMatchExactly, Qt::LeftButton);
            QTest::mouseClick(dialog->cmdOptions[0], Qt::LeftButton);
            QTRY_VERIFY(watch.isNull());
            main->close();
        }
        QCOMPARE(t.settings.value(u"FontSize"_s), u"14"_s);
        QCOMPARE(t.settings.value(u"OpenWhereLeftOff"_s), u"0"_s);
        QCOMPARE(t.settings.value(u"MatchExactly"_s), u"-1"_s);
        const ReadingTheme& night = readingThemes()[3];
        QCOMPARE(t.settings.value(u"ForeColor"_s), QString::number(night.foreColor));
        QCOMPARE(t.settings.value(u"BackColor"_s), QString::number(night.backColor));

        // Night comes back with its dark windows.
        applyWindowPalette(DisplaySettings {});
        const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        QCOMPARE(app.mainWindow()->findChild<TextBox*>(u"txtMain"_s)->font().pointSize(), 14);
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
        app.mainWindow()->close();
        applyWindowPalette(DisplaySettings {});
        QCOMPARE(QApplication::palette().color(QPalette::Window), desktopWindow);
    }
};

QTEST_MAIN(TestReadingLook)
#include "test_readinglook.moc"
