#pragma once

namespace tessaly {

class FrmMain;
struct BookmarkTable;

// The BookMark menu item that lists slot 0; slot s is item s + kFirstBookmarkItem.
inline constexpr int kFirstBookmarkItem = 3;

// Rebuilds the bookmark items (mnuBookMark 3..11) from the table: every slot with a description
// is listed as its section label, a blank and the description.
void buildBookmarkMenu(FrmMain& main, const BookmarkTable& table);

// Moves the reading view to the section of a slot (FindFirst on its ID).
void jumpToBookmark(FrmMain& main, const BookmarkTable& table, int slot);

} // namespace tessaly
