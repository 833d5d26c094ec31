#include "app/dispatch.h"
#include "notes/notescommands.h"
#include "notes/topiccommands.h"
#include "view/frmmain.h"
#include "view/readingmenus.h"

#include <QAction>

namespace tessaly {

void Dispatch::connectNotes()
{
    m_notes = new NoteCommands(m_main, m_data, m_state, m_services);
    NoteCommands* notes = m_notes;
    const ReadingMenus& menus = m_main.menus();
    connect(menus.findYourNote, &QAction::triggered, notes, &NoteCommands::showNoteSearch);
    connect(menus.addBookmark, &QAction::triggered, notes, &NoteCommands::showAddBookmark);
    connect(menus.editBookmarks, &QAction::triggered, notes, &NoteCommands::showEditBookmarks);
    for (int slot = 0; slot < int(menus.bookmarkSlots.size()); ++slot) {
        connect(menus.bookmarkSlots[std::size_t(slot)], &QAction::triggered, notes,
            [notes, slot] { notes->jumpToBookmark(slot); });
    }
    connect(menus.allNotes, &QAction::triggered, notes, &NoteCommands::showAllNotes);
    connect(menus.importNotes, &QAction::triggered, notes, &NoteCommands::importNotes);
    connect(&m_main, &FrmMain::noteHistoryRequested, notes, &NoteCommands::showNoteHistory);

    auto* topics = new TopicCommands(m_main, m_data, m_state, m_services);
    connect(menus.topics, &QAction::triggered, topics, &TopicCommands::showTopics);
    connect(menus.studyList, &QAction::triggered, topics, &TopicCommands::showStudyList);
}

} // namespace tessaly
