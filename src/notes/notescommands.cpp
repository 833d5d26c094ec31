#include "notes/notescommands.h"

#include "notes/bookmarkmenu.h"
#include "notes/frmaddbookmark.h"
#include "notes/frmallnotes.h"
#include "notes/frmbookmark.h"
#include "notes/frmnotehistory.h"
#include "notes/frmnotesearch.h"
#include "notes/noteplaceholder.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/notesplitter.h"

namespace tessaly {

NoteCommands::NoteCommands(FrmMain& main, DataControl& data, AppState& state, Services& services)
    : QObject(&main)
    , m_main(main)
    , m_data(data)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("noteCommands"));
    new NotePlaceholder(main.notePane());
    buildBookmarkMenu(main, state.bookmarks);
}

void NoteCommands::showNoteSearch()
{
    m_main.noteSplitter().showNote();
    m_noteSearch.open([this] {
        auto* window = new FrmNoteSearch(m_main, m_data, m_state, m_services);
        window->show();
        window->placeTopRight();
        return window;
    });
}

void NoteCommands::showAddBookmark()
{
    m_addBookmark.open([this] { return new FrmAddBookMark(m_main, m_data, m_state, m_services); });
}

void NoteCommands::showEditBookmarks()
{
    m_editBookmarks.open([this] {
        auto* window = new FrmBookMark(m_main, m_state, m_services);
        window->show();
        window->fillBookmarkRows();
        return window;
    });
}

void NoteCommands::showAllNotes()
{
    m_allNotes.open([this] {
        auto* window = new FrmAllNotes(m_main, m_data, m_state, m_services);
        connect(window, &FrmAllNotes::historyRequested, this, &NoteCommands::showNoteHistory);
        window->show();
        return window;
    });
}

void NoteCommands::showNoteHistory(qint64 id)
{
    // One at a time, and always of the section asked for.
    const auto make = [this, id] {
        auto* window = new FrmNoteHistory(m_main, m_data, m_services, id);
        window->show();
        return window;
    };
    if (m_noteHistory.isOpen() && m_noteHistory.window()->sectionId() == id)
        m_noteHistory.open(make);
    else
        m_noteHistory.replace(make);
}

void NoteCommands::jumpToBookmark(int slot)
{
    tessaly::jumpToBookmark(m_main, m_data, m_state.bookmarks, slot);
}

} // namespace tessaly
