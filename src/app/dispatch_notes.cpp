#include "app/dispatch.h"

#include "notes/notescommands.h"
#include "view/frmmain.h"

namespace tessaly {

void Dispatch::connectNotes()
{
    m_notes = new NoteCommands(m_main, m_data, m_state, m_services);
    NoteCommands* notes = m_notes;
    connect(&m_main, &FrmMain::noteSearchRequested, notes, &NoteCommands::showNoteSearch);
    connect(&m_main, &FrmMain::addBookmarkRequested, notes, &NoteCommands::showAddBookmark);
    connect(&m_main, &FrmMain::editBookmarksRequested, notes, &NoteCommands::showEditBookmarks);
    connect(&m_main, &FrmMain::bookmarkChosen, notes, &NoteCommands::jumpToBookmark);
}

} // namespace tessaly
