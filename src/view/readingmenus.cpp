#include "view/readingmenus.h"

#include "settings/highlightcolours.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <algorithm>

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

ReadingMenus::ReadingMenus(QMainWindow& window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("readingMenus"));
    const std::array<QString, 6> captions { tr("&File"), tr("&Edit"), tr("&View"), tr("&Tools"),
        tr("&BookMark"), tr("&Help") };
    for (std::size_t i = 0; i < menus.size(); ++i) {
        menus[i] = window.menuBar()->addMenu(captions[i]);
        menus[i]->setObjectName(QStringLiteral("mnuMain_%1").arg(i));
    }

    // Separators keep their place in the design's arrays, so the items' names follow it.
    QMenu* file = menus[0];
    print
        = item(file, QStringLiteral("mnuFile_0"), tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    separator(file, QStringLiteral("mnuFile_1"));
    exportPage = item(file, QStringLiteral("mnuFile_2"), tr("&Export to Text File"),
        QKeySequence(Qt::CTRL | Qt::Key_T));
    importNotes = item(file, QStringLiteral("mnuImportNotes"), tr("&Import Notes..."), {});
    separator(file, QStringLiteral("mnuFile_3"));
    exit = item(file, QStringLiteral("mnuFile_4"), tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    copy = item(
        menus[1], QStringLiteral("mnuEdit_0"), tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    copyWithReference = item(menus[1], QStringLiteral("mnuCopyReference"),
        tr("Copy with &Reference"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    buildHighlightItems(menus[1]);
    topics = item(menus[1], QStringLiteral("mnuTopics"), tr("&Topics..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));

    buildViewMenu(menus[2]);

    QMenu* tools = menus[3];
    options = item(
        tools, QStringLiteral("mnuTools_1"), tr("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    separator(tools, QStringLiteral("mnuTools_2"));
    findYourNote = item(tools, QStringLiteral("mnuTools_3"), tr("&Find Your Note..."),
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    goToPage
        = item(tools, QStringLiteral("mnuTools_4"), tr("&Goto Page..."), QKeySequence(Qt::Key_F5));
    separator(tools, QStringLiteral("mnuTools_5"));
    feastWizard = item(tools, QStringLiteral("mnuTools_6"), tr("&Feast Preparation Wizard..."));
    readingPlan = item(tools, QStringLiteral("mnuReadingPlan"), tr("&Reading Plan..."));

    QMenu* bookmarks = menus[4];
    // The separator under the two commands stays drawn while no bookmark follows it.
    bookmarks->setSeparatorsCollapsible(false);
    addBookmark = item(bookmarks, QStringLiteral("mnuBookMark_0"), tr("&Add Bookmark"),
        QKeySequence(Qt::CTRL | Qt::Key_A));
    editBookmarks = item(bookmarks, QStringLiteral("mnuBookMark_1"), tr("&Edit/Remove BookMarks"));
    separator(bookmarks, QStringLiteral("mnuBookMark_2"));
    // One item per bookmark slot, filled in and shown by setBookmarkItems.
    for (std::size_t k = 0; k < bookmarkSlots.size(); ++k) {
        bookmarkSlots[k] = item(bookmarks, QStringLiteral("mnuBookMark_%1").arg(k + 3), QString());
        bookmarkSlots[k]->setVisible(false);
    }

    about = item(menus[5], QStringLiteral("mnuHelp"), tr("&About..."));
}

void ReadingMenus::buildViewMenu(QMenu* view)
{
    textWindow = item(view, QStringLiteral("mnuView_0"), tr("&This text in new window..."),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    headersIndex = item(view, QStringLiteral("mnuView_1"), tr("&Headers Index..."),
        QKeySequence(Qt::CTRL | Qt::Key_H));
    noteWindow = item(view, QStringLiteral("mnuView_2"), tr("&Note Window"));
    noteWindow->setCheckable(true);
    allMatches = item(view, QStringLiteral("mnuAllMatches"), tr("All &Matches..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    searchScope = item(view, QStringLiteral("mnuSearchScope"), tr("Search Sco&pe..."));
    wordForms = item(view, QStringLiteral("mnuWordForms"), tr("Match Wo&rd Forms"));
    wordForms->setCheckable(true);
    wordList = item(view, QStringLiteral("mnuWordList"), tr("Word &List..."));
    separator(view, QStringLiteral("mnuView_3"));

    QMenu* sections = submenu(view, QStringLiteral("mnuView_4"),
        QStringLiteral("mnuSectionsPerPage"), tr("&Sections per page"));
    for (int n = 1; n <= 10; ++n) {
        // Shift+F10 is the context-menu key, so item 10 takes Shift+F11.
        const int key = n <= 9 ? Qt::Key_F1 + (n - 1) : Qt::Key_F11;
        QAction* choice = item(sections, QStringLiteral("mnuPara_%1").arg(n), QString::number(n),
            QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key(key))));
        choice->setCheckable(true);
        sectionsPerPage[std::size_t(n)] = choice;
    }

    QMenu* sizes = submenu(
        view, QStringLiteral("mnuView_5"), QStringLiteral("mnuFontSize"), tr("&Font Size"));
    const std::array<QString, 5> names { tr("&Small"), tr("&Medium"), tr("&Large"),
        tr("&Extra Large"), tr("&Really too large") };
    for (std::size_t i = 0; i < fontSize.size(); ++i) {
        fontSize[i] = item(sizes, QStringLiteral("mnuFont_%1").arg(i), names[i]);
        fontSize[i]->setCheckable(true);
    }

    // Beyond the design's items, after them.
    separator(view, QStringLiteral("mnuViewExtras"));
    QMenu* widths = submenu(view, QStringLiteral("mnuReadingWidthItem"),
        QStringLiteral("mnuReadingWidth"), tr("Reading &Width"));
    const std::array<QString, 3> widthNames { tr("&Full"), tr("&Wide"),
        tr("&Comfortable (about 70 characters)") };
    for (std::size_t i = 0; i < readingWidth.size(); ++i) {
        readingWidth[i] = item(widths, QStringLiteral("mnuWidth_%1").arg(i), widthNames[i]);
        readingWidth[i]->setCheckable(true);
    }
    readAloud
        = item(view, QStringLiteral("mnuReadAloud"), tr("Read &Aloud"), QKeySequence(Qt::Key_F8));
    readAloud->setCheckable(true);
    // The check mark follows the reading itself, not the click.
    connect(readAloud, &QAction::triggered, this,
        [this] { readAloud->setChecked(!readAloud->isChecked()); });
    // A disabled item says why in its tooltip.
    view->setToolTipsVisible(true);
    setReadAloudState(false, false, tr("Read Aloud needs a speech engine."));

    view->addSeparator()->setObjectName(QStringLiteral("mnuPageSeparator"));
    nextPage = item(view, QStringLiteral("mnuNextPage"), tr("Ne&xt Page"),
        QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    previousPage = item(view, QStringLiteral("mnuPreviousPage"), tr("Pre&vious Page"),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    back = item(view, QStringLiteral("mnuBack"), tr("&Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    forward = item(
        view, QStringLiteral("mnuForward"), tr("Forwar&d"), QKeySequence(Qt::ALT | Qt::Key_Right));

    view->addSeparator()->setObjectName(QStringLiteral("mnuViewZoomSeparator"));
    zoomIn = item(view, QStringLiteral("mnuZoomIn"), tr("Zoom &In"));
    // Ctrl+= is Ctrl++ without the Shift that "+" needs on most keyboards.
    zoomIn->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus) });
    zoomOut = item(view, QStringLiteral("mnuZoomOut"), tr("Zoom &Out"),
        QKeySequence(Qt::CTRL | Qt::Key_Minus));
    zoomReset = item(view, QStringLiteral("mnuZoomReset"), tr("Normal Si&ze"),
        QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addSeparator()->setObjectName(QStringLiteral("mnuViewNotesSeparator"));
    allNotes = item(view, QStringLiteral("mnuAllNotes"), tr("All Not&es..."));
    studyList = item(view, QStringLiteral("mnuStudyList"), tr("Highlights and Topi&cs..."));
}

void ReadingMenus::buildHighlightItems(QMenu* edit)
{
    separator(edit, QStringLiteral("mnuHighlightSeparator"));
    highlight = item(edit, QStringLiteral("mnuHighlight"), tr("&Highlight"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    QMenu* colours = submenu(edit, QStringLiteral("mnuHighlightInItem"),
        QStringLiteral("mnuHighlightIn"), tr("Highlight &in Colour"));
    for (std::size_t i = 0; i < highlightIn.size(); ++i)
        highlightIn[i] = item(colours, QStringLiteral("mnuHighlightIn_%1").arg(i), QString());
    editHighlight = item(edit, QStringLiteral("mnuEditHighlight"), tr("&Edit Highlight..."));
    removeHighlight = item(edit, QStringLiteral("mnuRemoveHighlight"), tr("Remo&ve Highlight"));
    highlightColours
        = item(edit, QStringLiteral("mnuHighlightColours"), tr("Highlight Co&lours..."));
}

void ReadingMenus::setHighlightColours(const QStringList& captions)
{
    for (std::size_t i = 0; i < highlightIn.size(); ++i) {
        highlightIn[i]->setText(captions.value(qsizetype(i)));
        QPixmap swatch(16, 16);
        swatch.fill(highlightHue(int(i)));
        highlightIn[i]->setIcon(QIcon(swatch));
    }
}

void ReadingMenus::setBookmarkItems(const QStringList& texts)
{
    for (std::size_t s = 0; s < bookmarkSlots.size(); ++s) {
        const QString text = qsizetype(s) < texts.size() ? texts.at(qsizetype(s)) : QString();
        bookmarkSlots[s]->setText(text);
        bookmarkSlots[s]->setVisible(!text.isEmpty());
    }
}

void ReadingMenus::setReadAloudState(bool available, bool reading, const QString& whyNot)
{
    readAloud->setEnabled(available || reading);
    readAloud->setChecked(reading);
    readAloud->setToolTip(
        available ? tr("Reads the page aloud from the caret; F8 again or Escape stops.") : whyNot);
}

bool ReadingMenus::isShortcut(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction*> actions = m_window.menuBar()->findChildren<QAction*>();
    for (const QAction* action : actions) {
        if (!action->isEnabled())
            continue;
        const QList<QKeySequence> shortcuts = action->shortcuts();
        if (std::any_of(shortcuts.begin(), shortcuts.end(), [&pressed](const QKeySequence& s) {
                return s.matches(pressed) == QKeySequence::ExactMatch;
            }))
            return true;
    }
    return false;
}

void ReadingMenus::winOverKeysOf(QWidget& box, bool keepsEditingKeys)
{
    m_boxes.append(&box);
    if (keepsEditingKeys)
        m_typingBoxes.append(&box);
    box.installEventFilter(this);
}

bool ReadingMenus::shortcutOverride(QObject* watched, QEvent* event) const
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (m_typingBoxes.contains(watched)) {
        const auto* line = qobject_cast<const QLineEdit*>(watched);
        const auto* text = qobject_cast<const QPlainTextEdit*>(watched);
        const bool typing = line ? !line->isReadOnly() : text && !text->isReadOnly();
        static const std::array<QKeySequence::StandardKey, 5> editing { QKeySequence::Cut,
            QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Undo };
        if (typing && std::any_of(editing.begin(), editing.end(), [key](auto k) {
                return key->matches(k);
            }))
            return false;
    }
    if (!isShortcut(*key))
        return false;
    // Left unaccepted, the key goes to the menu item instead of the text box.
    event->ignore();
    return true;
}

bool ReadingMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && m_boxes.contains(watched))
        return shortcutOverride(watched, event);
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
