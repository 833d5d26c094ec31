// What the reader sees of every window: captions whole, controls inside their window and frame,
// no control drawn over another, a whole line in every text box; at the reader's usual type and
// at the largest of the Font Size menu. ctest runs it again at 1.5 and 2 times the scale.
#include "app/dispatch.h"
#include "app/frmsplash.h"
#include "feast/feastcalendar.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "output/frmprint.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextDocument>
#include <cmath>
#include <memory>
#include <set>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The controls of the design carry names; the parts of compound widgets do not.
QList<QWidget*> namedControls(QWidget& window)
{
    QList<QWidget*> out;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
            && w->isVisibleTo(&window) && !w->isWindow())
            out << w;
    }
    return out;
}

// The room a caption has inside its control, or -1 when the control shows no one-line caption.
int captionRoom(QWidget* w, QString* caption)
{
    QStyle* style = w->style();
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(radio);
        opt.text = radio->text();
        *caption = radio->text();
        return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio).width();
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(check);
        opt.text = check->text();
        *caption = check->text();
        return style->subElementRect(QStyle::SE_CheckBoxContents, &opt, check).width();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        *caption = button->text();
        return style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty()
            || label->text().contains(QLatin1Char('<')))
            return -1;
        *caption = label->text();
        return label->contentsRect().width();
    }
    return -1;
}

// Parked out of sight on purpose (the hidden note pane, the wizard's other steps).
bool parked(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (pixelsToTwipsX(w->x()) <= -10000)
            return true;
    }
    return false;
}

QRect groupBoxPart(QGroupBox* box, QStyle::SubControl part)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls
        = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxContents;
    if (box->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, box);
}

// Every fault found in the window, as readable lines.
QStringList faults(QWidget& window)
{
    QStringList out;
    const QString where = window.objectName() + QLatin1Char(' ');
    const QList<QWidget*> controls = namedControls(window);
    const std::set<QWidget*> named(controls.begin(), controls.end());
    for (QWidget* w : controls) {
        if (parked(w))
            continue;
        const QString name = where + w->objectName();

        QString caption;
        const int room = captionRoom(w, &caption);
        if (room >= 0) {
            const QFontMetrics fm = w->fontMetrics();
            const int needed = fm.horizontalAdvance(withoutMnemonic(caption));
            if (needed > room)
                out << name
                        + QStringLiteral(": \"%1\" needs %2 px, has %3")
                              .arg(caption)
                              .arg(needed)
                              .arg(room);
            if (fm.ascent() + fm.descent() > w->height())
                out << name + QStringLiteral(": caption taller than the control");
        }

        // The pane's type may be the reader's, at any size the menu offers.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            const int line
                = edit->fontMetrics().height() + int(std::ceil(edit->document()->documentMargin()));
            if (line > edit->viewport()->height())
                out << name
                        + QStringLiteral(": a line of %1 px in %2 px")
                              .arg(line)
                              .arg(edit->viewport()->height());
        }

        QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            out << name + QStringLiteral(" reaches outside ") + parent->objectName();

        if (auto* box = qobject_cast<QGroupBox*>(parent)) {
            const QRect label = groupBoxPart(box, QStyle::SC_GroupBoxLabel);
            const QRect inside = groupBoxPart(box, QStyle::SC_GroupBoxContents);
            if (w->y() < inside.top() - 1)
                out << name + QStringLiteral(" crosses the top line of ") + box->objectName()
                        + QStringLiteral(" (%1 above %2)").arg(w->y()).arg(inside.top());
            if (w->geometry().intersects(label))
                out << name + QStringLiteral(" covers the caption of ") + box->objectName();
        }

        // Siblings may touch (a pixel of rounding from twips), not cover each other.
        for (QObject* o : parent->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other <= w || !named.count(other) || parked(other))
                continue;
            const QRect both = w->geometry().intersected(other->geometry());
            if (both.width() > 2 && both.height() > 2)
                out << name + QStringLiteral(" overlaps ") + other->objectName();
        }
    }
    return out;
}

} // namespace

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
        const QStringList found = faults(*window);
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
        wizard->txtConcept->setText(QStringLiteral("e"));
        QTest::mouseClick(wizard->cmdNext[3], Qt::LeftButton);
        check(wizard->selectionWindow(), QStringLiteral("frmFeastSelect"));
        wizard->close();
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
