// What the reader sees of every window: captions whole, controls inside their window and frame,
// no control drawn over another, a whole line in every text box; at the reader's usual type and
// at the largest of the Font Size menu. ctest runs it again at 1.5 and 2 times the scale.
#include "app/dispatch.h"
#include "app/frmsplash.h"
#include "feast/feastcalendar.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "output/frmprint.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowfaults.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;

class TestWindowFit : public QObject {
    Q_OBJECT

    FixtureBook m_book;
    TestServices m_ts;
    AppState m_state;
    std::unique_ptr<FrmMain> m_main;

    QWidget* opened(const QString& name)
    {
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible())
                return w;
        }
        return nullptr;
    }

    // Checks the window and closes it.
    void check(QWidget* window, const QString& name)
    {
        QVERIFY2(window, qPrintable(name + QStringLiteral(" did not open")));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList found = windowFaults(*window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        const QRect screen = window->screen()->geometry();
        QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(),
            qPrintable(name + QStringLiteral(" is larger than the screen")));
    }

    void checkOpened(QAction* command, const QString& name)
    {
        command->trigger();
        QWidget* w = opened(name);
        check(w, name);
        if (w)
            w->close();
    }

private Q_SLOTS:
    // Every check below, at both sizes of type.
    void initTestCase_data()
    {
        QTest::addColumn<int>("fontSizeItem");
        QTest::newRow("usual type") << -1;
        QTest::newRow("Really too large") << 4;
    }

    void init()
    {
        QFETCH_GLOBAL(int, fontSizeItem);
        if (fontSizeItem >= 0) {
            part<QAction>(*m_main, QStringLiteral("mnuFont_%1").arg(fontSizeItem))->trigger();
        } else {
            m_state.currentSettings.fontSize = DisplaySettings().fontSize;
            m_main->applyDisplaySettings();
        }
    }

    void initTestCase()
    {
        fillFeastTable(m_state);
        const QString path
            = m_book.write(FixtureBook::sampleLikeRows(200), FixtureBook::sampleLikeHeadings());
        m_main = std::make_unique<FrmMain>(m_state, m_ts.services);
        m_main->load(path);
        connectAll(*m_main, m_state, m_ts.services);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // A scale that did not take would pass the runs at 1.5 and 2 for nothing.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(
                m_main->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    void mainWindow()
    {
        check(m_main.get(), QStringLiteral("frmMain"));
        part<QAction>(*m_main, QStringLiteral("mnuView_2"))->trigger(); // note pane hidden
        check(m_main.get(), QStringLiteral("frmMain"));
        part<QAction>(*m_main, QStringLiteral("mnuView_2"))->trigger();
    }

    void dialogsOfTheMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        QTest::newRow("options") << "tools" << 1 << "frmoptions";
        QTest::newRow("note search") << "tools" << 3 << "frmNoteSearch";
        QTest::newRow("go to page") << "tools" << 4 << "frmGoto";
        QTest::newRow("viewer") << "view" << 0 << "frmTempWindow";
        QTest::newRow("headers") << "view" << 1 << "frmHeaders";
        QTest::newRow("add bookmark") << "bookmark" << 0 << "frmAddBookMark";
        QTest::newRow("about") << "help" << 0 << "frmAbout";
    }

    void dialogsOfTheMenus()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, window);
        QAction* command = menu == QLatin1String("tools")
            ? part<QAction>(*m_main, QStringLiteral("mnuTools_%1").arg(index))
            : menu == QLatin1String("view")
            ? part<QAction>(*m_main, QStringLiteral("mnuView_%1").arg(index))
            : menu == QLatin1String("bookmark")
            ? part<QAction>(*m_main, QStringLiteral("mnuBookMark_%1").arg(index))
            : part<QAction>(*m_main, QStringLiteral("mnuHelp"));
        checkOpened(command, window);
    }

    void pronunciationWindow()
    {
        part<QAction>(*m_main, QStringLiteral("mnuTools_1"))->trigger();
        QWidget* options = opened(QStringLiteral("frmoptions"));
        QVERIFY(options);
        QTest::mouseClick(
            part<QPushButton>(*options, QStringLiteral("cmdPronunciations")), Qt::LeftButton);
        QWidget* names = opened(QStringLiteral("frmPronunciations"));
        check(names, QStringLiteral("frmPronunciations"));
        options->close();
    }

    void queryWindow()
    {
        QTest::mouseClick(part<QPushButton>(*m_main, QStringLiteral("cmdQuery_0")), Qt::LeftButton);
        QWidget* w = opened(QStringLiteral("frmQuery"));
        check(w, QStringLiteral("frmQuery"));
        if (w)
            w->close();
    }

    void bookmarksWithEveryRowFilled()
    {
        for (int s = 0; s < 9; ++s) {
            m_state.bookmarks.text[s] = QStringLiteral("Bookmark %1").arg(s);
            m_state.bookmarks.section[s] = QStringLiteral("Tessaly");
            m_state.bookmarks.page[s] = QString::number(70 + s);
            m_state.bookmarks.id[s] = QString::number(100 + s);
        }
        checkOpened(
            part<QAction>(*m_main, QStringLiteral("mnuBookMark_1")), QStringLiteral("frmBookMark"));
    }

    void feastWizardStepsAndSelection()
    {
        part<QAction>(*m_main, QStringLiteral("mnuTools_6"))->trigger();
        auto* wizard = qobject_cast<FrmFeast*>(opened(QStringLiteral("frmFeast")));
        QVERIFY(wizard);
        for (int step = 5; step >= 1; --step) {
            wizard->goToStep(step);
            check(wizard, QStringLiteral("frmFeast step %1").arg(step));
        }
        wizard->goToStep(4);
        wizard->themeBox->setText(QStringLiteral("e"));
        QTest::mouseClick(wizard->nextButtons[3], Qt::LeftButton);
        check(wizard->selectionWindow(), QStringLiteral("frmFeastSelect"));
        wizard->close();
    }

    void readingPlanWindow()
    {
        part<QAction>(*m_main, QStringLiteral("mnuReadingPlan"))->trigger();
        QWidget* plan = opened(QStringLiteral("frmPlan"));
        QVERIFY(plan);
        check(plan, QStringLiteral("frmPlan"));
        // With a plan: its days, and a bar for every heading.
        QTest::mouseClick(part<QPushButton>(*plan, QStringLiteral("cmdMake")), Qt::LeftButton);
        check(plan, QStringLiteral("frmPlan with a plan"));
        plan->close();
    }

    void printAndSplashWindows()
    {
        auto* print = new FrmPrint;
        print->txtPrint->setPlainText(
            part<TextBox>(*m_main, QStringLiteral("txtMain"))->toPlainText());
        print->show();
        check(print, QStringLiteral("frmPrint"));
        print->close();

        FrmSplash splash;
        splash.show();
        check(&splash, QStringLiteral("frmSplash"));
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_windowfit.moc"
