#pragma once

namespace tessaly {

class FrmMain;

// Wires the note pane, Tools > Find Your Note and the BookMark menu of the main window.
void installNoteCommands(FrmMain& main);

// The commands themselves, so that each opens its window the way the menu does.
void showNoteSearch(FrmMain& main);
void showAddBookmark(FrmMain& main);
void showEditBookmarks(FrmMain& main);

} // namespace tessaly
