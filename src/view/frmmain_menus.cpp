#include "view/frmmain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

QMenu* submenu(QMenu* parent, const QString& actionName, const QString& menuName,
    const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(menuName);
    menu->menuAction()->setObjectName(actionName);
    return menu;
}

} // namespace

void FrmMain::buildMenus()
{
    const std::array<QString, 6> captions { QStringLiteral("&File"), QStringLiteral("&Edit"),
        QStringLiteral("&View"), QStringLiteral("&Tools"), QStringLiteral("&BookMark"),
        QStringLiteral("&Help") };
    for (std::size_t i = 0; i < mnuMain.size(); ++i) {
        mnuMain[i] = menuBar()->addMenu(captions[i]);
        mnuMain[i]->setObjectName(QStringLiteral("mnuMain_%1").arg(i));
    }

    QMenu* file = mnuMain[0];
    mnuFile[0] = item(file, QStringLiteral("mnuFile_0"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile[1] = separator(file, QStringLiteral("mnuFile_1"));
    mnuFile[2] = item(file, QStringLiteral("mnuFile_2"), QStringLiteral("&Export to Text File"),
        QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuFile[3] = separator(file, QStringLiteral("mnuFile_3"));
    mnuFile[4] = item(file, QStringLiteral("mnuFile_4"), QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuEdit[0] = item(mnuMain[1], QStringLiteral("mnuEdit_0"), QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));

    QMenu* view = mnuMain[2];
    mnuView[0] = item(view, QStringLiteral("mnuView_0"), QStringLiteral("&This text in new window..."),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuView[1] = item(view, QStringLiteral("mnuView_1"), QStringLiteral("&Headers Index..."),
        QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuView[2] = item(view, QStringLiteral("mnuView_2"), QStringLiteral("&Note Window"));
    mnuView[2]->setCheckable(true);
    mnuView[3] = separator(view, QStringLiteral("mnuView_3"));

    QMenu* sections = submenu(view, QStringLiteral("mnuView_4"), QStringLiteral("mnuSectionsPerPage"),
        QStringLiteral("&Sections per page"));
    mnuView[4] = sections->menuAction();
    for (int n = 1; n <= 10; ++n) {
        // Shift+F10 is the context-menu key, so item 10 takes Shift+F11.
        const int key = n <= 9 ? Qt::Key_F1 + (n - 1) : Qt::Key_F11;
        mnuPara[std::size_t(n)] = item(sections, QStringLiteral("mnuPara_%1").arg(n), QString::number(n),
            QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key(key))));
        mnuPara[std::size_t(n)]->setCheckable(true);
    }

    QMenu* fontSize = submenu(view, QStringLiteral("mnuView_5"), QStringLiteral("mnuFontSize"),
        QStringLiteral("&Font Size"));
    mnuView[5] = fontSize->menuAction();
    const std::array<QString, 5> sizes { QStringLiteral("&Small"), QStringLiteral("&Medium"),
        QStringLiteral("&Large"), QStringLiteral("&Extra Large"), QStringLiteral("&Really too large") };
    for (std::size_t i = 0; i < mnuFont.size(); ++i) {
        mnuFont[i] = item(fontSize, QStringLiteral("mnuFont_%1").arg(i), sizes[i]);
        mnuFont[i]->setCheckable(true);
    }

    QMenu* tools = mnuMain[3];
    mnuTools[1] = item(tools, QStringLiteral("mnuTools_1"), QStringLiteral("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuTools[2] = separator(tools, QStringLiteral("mnuTools_2"));
    mnuTools[3] = item(tools, QStringLiteral("mnuTools_3"), QStringLiteral("&Find Your Note..."),
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuTools[4] = item(tools, QStringLiteral("mnuTools_4"), QStringLiteral("&Goto Page..."), QKeySequence(Qt::Key_F5));
    mnuTools[5] = separator(tools, QStringLiteral("mnuTools_5"));
    mnuTools[6] = item(tools, QStringLiteral("mnuTools_6"), QStringLiteral("&Feast Preparation Wizard..."));

    QMenu* bookmarks = mnuMain[4];
    // The separator under the two commands stays drawn while no bookmark follows it.
    bookmarks->setSeparatorsCollapsible(false);
    mnuBookMark[0] = item(bookmarks, QStringLiteral("mnuBookMark_0"), QStringLiteral("&Add Bookmark"),
        QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuBookMark[1] = item(bookmarks, QStringLiteral("mnuBookMark_1"), QStringLiteral("&Edit/Remove BookMarks"));
    mnuBookMark[2] = separator(bookmarks, QStringLiteral("mnuBookMark_2"));
    // One item per bookmark slot 0..8, filled in and shown by the bookmark menu builder.
    for (std::size_t k = 3; k < mnuBookMark.size(); ++k) {
        mnuBookMark[k] = item(bookmarks, QStringLiteral("mnuBookMark_%1").arg(k), QString());
        mnuBookMark[k]->setVisible(false);
    }

    mnuHelp = item(mnuMain[5], QStringLiteral("mnuHelp"), QStringLiteral("&About..."));
}

} // namespace tessaly
