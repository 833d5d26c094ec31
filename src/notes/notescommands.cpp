#include "notes/notescommands.h"

#include "notes/bookmarkmenu.h"
#include "notes/frmaddbookmark.h"
#include "notes/frmbookmark.h"
#include "notes/frmnotesearch.h"
#include "notes/noteplaceholder.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/windowfront.h"

#include <QAction>

namespace tessaly {

namespace {

constexpr int kFindYourNote = 3;
constexpr int kNoteWindow = 2;

// Each of these windows exists once; asking again brings the open one to the front.
template <typename Window>
Window* openWindow(FrmMain& main, const char* name)
{
    if (auto* open = main.findChild<Window*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
        bringToFront(*open);
        return nullptr;
    }
    auto* window = new Window(main);
    window->show();
    return window;
}

} // namespace

void showNoteSearch(FrmMain& main)
{
    if (main.mnuView[kNoteWindow] && !main.mnuView[kNoteWindow]->isChecked())
        main.toggleNoteWindow();
    if (FrmNoteSearch* w = openWindow<FrmNoteSearch>(main, "frmNoteSearch"))
        w->placeTopRight();
}

void showAddBookmark(FrmMain& main)
{
    openWindow<FrmAddBookMark>(main, "frmAddBookMark");
}

void showEditBookmarks(FrmMain& main)
{
    if (FrmBookMark* w = openWindow<FrmBookMark>(main, "frmBookMark"))
        w->fillBookmarkRows();
}

void installNoteCommands(FrmMain& main)
{
    if (main.txtNote && !main.txtNote->findChild<NotePlaceholder*>())
        new NotePlaceholder(*main.txtNote);

    FrmMain* m = &main;
    if (QAction* a = main.mnuTools[kFindYourNote])
        QObject::connect(a, &QAction::triggered, m, [m] { showNoteSearch(*m); });
    if (QAction* a = main.mnuBookMark[0])
        QObject::connect(a, &QAction::triggered, m, [m] { showAddBookmark(*m); });
    if (QAction* a = main.mnuBookMark[1])
        QObject::connect(a, &QAction::triggered, m, [m] { showEditBookmarks(*m); });
    for (int i = kFirstBookmarkItem; i < static_cast<int>(main.mnuBookMark.size()); ++i) {
        if (QAction* a = main.mnuBookMark[i]) {
            const int slot = i - kFirstBookmarkItem;
            QObject::connect(a, &QAction::triggered, m,
                [m, slot] { jumpToBookmark(*m, m->state().bookmarks, slot); });
        }
    }
}

} // namespace tessaly
