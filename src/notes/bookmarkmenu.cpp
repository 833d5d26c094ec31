#include "notes/bookmarkmenu.h"

#include "model/datacontrol.h"
#include "notes/bookmarktable.h"
#include "view/frmmain.h"
#include "view/pageview.h"
#include "view/readingmenus.h"

namespace tessaly {

void buildBookmarkMenu(FrmMain& main, const BookmarkTable& table)
{
    QStringList items;
    for (int s = 0; s < kBookmarksUsed; ++s)
        items << (table.text[s].isEmpty() ? QString() : table.section[s] + u' ' + table.text[s]);
    main.menus().setBookmarkItems(items);
}

void jumpToBookmark(FrmMain& main, DataControl& data, const BookmarkTable& table, int slot)
{
    const std::optional<qint64> id = bookmarkJumpId(table, slot);
    if (!id || !data.isOpen())
        return;
    if (!data.goToSection(*id))
        main.pageView().notifyFindFailed();
}

} // namespace tessaly
