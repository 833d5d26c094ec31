#pragma once

namespace tessaly {

class DataControl;
class FrmMain;
struct BookmarkTable;

// Rebuilds the bookmark items of the BookMark menu from the table: every slot with a
// description is listed as its section label, a blank and the description.
void buildBookmarkMenu(FrmMain& main, const BookmarkTable& table);

// Moves the reading view to the section of a slot.
void jumpToBookmark(FrmMain& main, DataControl& data, const BookmarkTable& table, int slot);

} // namespace tessaly
