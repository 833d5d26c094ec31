#include "notes/bookmarkmenu.h"

#include "book/criterion.h"
#include "notes/bookmarktable.h"
#include "view/frmmain.h"


namespace tessaly {

void buildBookmarkMenu(FrmMain& main, const BookmarkTable& table)
{
    QStringList items;
    for (int s = 0; s < kBookmarksUsed; ++s)
        items << (table.text[s].isEmpty() ? QString() : table.section[s] + u' ' + table.text[s]);
    main.setBookmarkItems(items);
}

void jumpToBookmark(FrmMain& main, DataControl& data, const BookmarkTable& table, int slot)
{
    const std::optional<qint64> id = bookmarkJumpId(table, slot);
    if (!id || !data.isOpen())
        return;
    if (!data.recordset().findFirst(Criterion::equals(Field::ID, *id)))
        main.notifyFindFailed();
}

} // namespace tessaly
