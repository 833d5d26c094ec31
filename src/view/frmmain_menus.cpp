#include "view/frmmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace tessaly {

namespace {

    QAction* item(QMenu* menu, const QString& name, const QString& caption,
        const QKeySequence& shortcut = QKeySequence())
    {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        return action;
    }

    // A separator is an item of its array like any other, so the indexes stay those of the design.
    QAction* separator(QMenu* menu, const QString& name)
    {
        QAction* action = menu->addSeparator();
        action->setObjectName(name);
        return action;
    }

    QMenu* submenu(
        QMenu* parent, const QString& actionName, const QString& menuName, const QString& caption)
    {
        QMenu* menu = parent->addMenu(caption);
        menu->setObjectName(menuName);
        menu->menuAction()->setObjectName(actionName);
        return menu;
    }

} // namespace

void FrmMain::buildMenus()
{
    const std::array<QString, 6> captions { tr("&File"), tr("&Edit"), tr("&View"), tr("&Tools"),
        tr("&BookMark"), tr("&Help") };
    for (std::size_t i = 0; i < mnuMain.size(); ++i) {
        mnuMain[i] = menuBar()->addMenu(captions[i]);
        mnuMain[i]->setObjectName(QStringLiteral("mnuMain_%1").arg(i));
    }

    // Separators keep their place in the design's arrays, so the items' names follow it.
    QMenu* file = mnuMain[0];
    mnuPrint
        = item(file, QStringLiteral("mnuFile_0"), tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    separator(file, QStringLiteral("mnuFile_1"));
    mnuExport = item(file, QStringLiteral("mnuFile_2"), tr("&Export to Text File"),
        QKeySequence(Qt::CTRL | Qt::Key_T));
    separator(file, QStringLiteral("mnuFile_3"));
    mnuExit
        = item(file, QStringLiteral("mnuFile_4"), tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuCopy = item(
        mnuMain[1], QStringLiteral("mnuEdit_0"), tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));

    QMenu* view = mnuMain[2];
    mnuTextWindow = item(view, QStringLiteral("mnuView_0"), tr("&This text in new window..."),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuHeadersIndex = item(view, QStringLiteral("mnuView_1"), tr("&Headers Index..."),
        QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuNoteWindow = item(view, QStringLiteral("mnuView_2"), tr("&Note Window"));
    mnuNoteWindow->setCheckable(true);
    mnuAllMatches = item(view, QStringLiteral("mnuAllMatches"), tr("All &Matches..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    separator(view, QStringLiteral("mnuView_3"));

    QMenu* sections = submenu(view, QStringLiteral("mnuView_4"),
        QStringLiteral("mnuSectionsPerPage"), tr("&Sections per page"));
    for (int n = 1; n <= 10; ++n) {
        // Shift+F10 is the context-menu key, so item 10 takes Shift+F11.
        const int key = n <= 9 ? Qt::Key_F1 + (n - 1) : Qt::Key_F11;
        mnuPara[std::size_t(n)] = item(sections, QStringLiteral("mnuPara_%1").arg(n),
            QString::number(n), QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key(key))));
        mnuPara[std::size_t(n)]->setCheckable(true);
    }

    QMenu* fontSize = submenu(
        view, QStringLiteral("mnuView_5"), QStringLiteral("mnuFontSize"), tr("&Font Size"));
    const std::array<QString, 5> sizes { tr("&Small"), tr("&Medium"), tr("&Large"),
        tr("&Extra Large"), tr("&Really too large") };
    for (std::size_t i = 0; i < mnuFont.size(); ++i) {
        mnuFont[i] = item(fontSize, QStringLiteral("mnuFont_%1").arg(i), sizes[i]);
        mnuFont[i]->setCheckable(true);
    }

    // Beyond the design's items, after them.
    separator(view, QStringLiteral("mnuViewExtras"));
    mnuReadAloud
        = item(view, QStringLiteral("mnuReadAloud"), tr("Read &Aloud"), QKeySequence(Qt::Key_F8));
    mnuReadAloud->setCheckable(true);
    // A disabled item says why in its tooltip.
    view->setToolTipsVisible(true);
    setReadAloudState(false, false, tr("Read Aloud needs a speech engine."));
    buildPageItems(view);
    view->addSeparator()->setObjectName(QStringLiteral("mnuViewZoomSeparator"));
    mnuZoomIn = item(view, QStringLiteral("mnuZoomIn"), tr("Zoom &In"));
    // Ctrl+= is Ctrl++ without the Shift that "+" needs on most keyboards.
    mnuZoomIn->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus) });
    mnuZoomOut = item(view, QStringLiteral("mnuZoomOut"), tr("Zoom &Out"),
        QKeySequence(Qt::CTRL | Qt::Key_Minus));
    mnuZoomReset = item(view, QStringLiteral("mnuZoomReset"), tr("Normal Si&ze"),
        QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addSeparator()->setObjectName(QStringLiteral("mnuViewNotesSeparator"));
    mnuAllNotes = item(view, QStringLiteral("mnuAllNotes"), tr("All &Notes..."));

    QMenu* tools = mnuMain[3];
    mnuOptions = item(
        tools, QStringLiteral("mnuTools_1"), tr("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    separator(tools, QStringLiteral("mnuTools_2"));
    mnuFindYourNote = item(tools, QStringLiteral("mnuTools_3"), tr("&Find Your Note..."),
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuGotoPage
        = item(tools, QStringLiteral("mnuTools_4"), tr("&Goto Page..."), QKeySequence(Qt::Key_F5));
    separator(tools, QStringLiteral("mnuTools_5"));
    mnuFeastWizard = item(tools, QStringLiteral("mnuTools_6"), tr("&Feast Preparation Wizard..."));

    QMenu* bookmarks = mnuMain[4];
    // The separator under the two commands stays drawn while no bookmark follows it.
    bookmarks->setSeparatorsCollapsible(false);
    mnuAddBookmark = item(bookmarks, QStringLiteral("mnuBookMark_0"), tr("&Add Bookmark"),
        QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditBookmarks
        = item(bookmarks, QStringLiteral("mnuBookMark_1"), tr("&Edit/Remove BookMarks"));
    separator(bookmarks, QStringLiteral("mnuBookMark_2"));
    // One item per bookmark slot, filled in and shown by setBookmarkItems.
    for (std::size_t k = 0; k < mnuBookmarkSlot.size(); ++k) {
        mnuBookmarkSlot[k]
            = item(bookmarks, QStringLiteral("mnuBookMark_%1").arg(k + 3), QString());
        mnuBookmarkSlot[k]->setVisible(false);
    }

    mnuAbout = item(mnuMain[5], QStringLiteral("mnuHelp"), tr("&About..."));
}

void FrmMain::connectCommands()
{
    connect(cmdQuery[0], &QPushButton::clicked, this, &FrmMain::queryRequested);
    connect(cmdQuery[1], &QPushButton::clicked, this, &FrmMain::unQueryRequested);
    connect(cmdGoTo, &QPushButton::clicked, this, &FrmMain::headersRequested);

    connect(mnuPrint, &QAction::triggered, this, &FrmMain::printRequested);
    connect(mnuExport, &QAction::triggered, this, &FrmMain::exportRequested);
    connect(mnuExit, &QAction::triggered, this, &FrmMain::close);
    connect(mnuCopy, &QAction::triggered, this, &FrmMain::copyRequested);
    connect(mnuTextWindow, &QAction::triggered, this, &FrmMain::textWindowRequested);
    connect(mnuHeadersIndex, &QAction::triggered, this, &FrmMain::headersRequested);
    connect(mnuNoteWindow, &QAction::triggered, this, &FrmMain::toggleNoteWindow);
    connect(mnuAllMatches, &QAction::triggered, this, &FrmMain::allMatchesRequested);
    for (int n = 1; n <= 10; ++n) {
        connect(mnuPara[std::size_t(n)], &QAction::triggered, this,
            [this, n] { chooseSectionsPerPageItem(n); });
    }
    for (int i = 0; i < int(mnuFont.size()); ++i)
        connect(mnuFont[std::size_t(i)], &QAction::triggered, this,
            [this, i] { chooseFontSizeItem(i); });
    connect(mnuOptions, &QAction::triggered, this, &FrmMain::optionsRequested);
    connect(mnuFindYourNote, &QAction::triggered, this, &FrmMain::noteSearchRequested);
    connect(mnuGotoPage, &QAction::triggered, this, &FrmMain::goToPageRequested);
    connect(mnuFeastWizard, &QAction::triggered, this, &FrmMain::feastRequested);
    connect(mnuAddBookmark, &QAction::triggered, this, &FrmMain::addBookmarkRequested);
    connect(mnuEditBookmarks, &QAction::triggered, this, &FrmMain::editBookmarksRequested);
    for (int slot = 0; slot < int(mnuBookmarkSlot.size()); ++slot) {
        connect(mnuBookmarkSlot[std::size_t(slot)], &QAction::triggered, this,
            [this, slot] { Q_EMIT bookmarkChosen(slot); });
    }
    connect(mnuAbout, &QAction::triggered, this, &FrmMain::aboutRequested);
    connect(mnuReadAloud, &QAction::triggered, this, [this] {
        // The check mark follows the reading itself, not the click.
        mnuReadAloud->setChecked(!mnuReadAloud->isChecked());
        Q_EMIT readAloudRequested();
    });
    connect(mnuZoomIn, &QAction::triggered, this, [this] { zoomBy(1); });
    connect(mnuZoomOut, &QAction::triggered, this, [this] { zoomBy(-1); });
    connect(mnuZoomReset, &QAction::triggered, this, &FrmMain::resetZoom);
    connect(mnuAllNotes, &QAction::triggered, this, &FrmMain::allNotesRequested);
}

void FrmMain::setReadAloudState(bool available, bool reading, const QString& whyNot)
{
    mnuReadAloud->setEnabled(available || reading);
    mnuReadAloud->setChecked(reading);
    mnuReadAloud->setToolTip(
        available ? tr("Reads the page aloud from the caret; F8 again or Escape stops.") : whyNot);
}

bool FrmMain::viewMenuKey(QObject* watched, QEvent* event)
{
    if (watched != mnuMain[2] || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_N || (key->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    // Chosen the way the menu chooses an item by Enter, so it closes as it always did.
    mnuMain[2]->setActiveAction(mnuNoteWindow);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(mnuMain[2], &enter);
    return true;
}

void FrmMain::setBookmarkItems(const QStringList& texts)
{
    for (std::size_t s = 0; s < mnuBookmarkSlot.size(); ++s) {
        const QString text = qsizetype(s) < texts.size() ? texts.at(qsizetype(s)) : QString();
        mnuBookmarkSlot[s]->setText(text);
        mnuBookmarkSlot[s]->setVisible(!text.isEmpty());
    }
}

} // namespace tessaly
