#include "notes/bookmarkmenu.h"

#include "book/criterion.h"
#include "notes/bookmarktable.h"
#include "view/frmmain.h"

#include <QAction>

namespace tessaly {

void buildBookmarkMenu(FrmMain& main, const BookmarkTable& table)
{
    for (int s = 0; s < kBookmarksUsed; ++s) {
        QAction* item = main.mnuBookMark[s + kFirstBookmarkItem];
        if (!item)
            continue;
        if (table.text[s].isEmpty()) {
            item->setText(QString());
            item->setVisible(false);
        } else {
            item->setText(table.section[s] + u' ' + table.text[s]);
            item->setVisible(true);
        }
    }
}

void jumpToBookmark(FrmMain& main, const BookmarkTable& table, int slot)
{
    const std::optional<qint64> id = bookmarkJumpId(table, slot);
    if (!id || !main.data().isOpen())
        return;
    if (!main.rs().findFirst(Criterion::equals(Field::ID, *id)))
        main.notifyFindFailed();
}

} // namespace tessaly
