#include "notes/notescommands.h"

#include "notes/bookmarkmenu.h"
#include "notes/frmaddbookmark.h"
#include "notes/frmallnotes.h"
#include "notes/frmbookmark.h"
#include "notes/frmnotehistory.h"
#include "notes/frmnotesearch.h"
#include "notes/noteplaceholder.h"
#include "platform/dialogs.h"
#include "platform/documentsfolder.h"
#include "platform/services.h"
#include "reading/notesimport.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/notebinding.h"
#include "view/notesplitter.h"

#include <QDir>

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

void NoteCommands::importNotes()
{
    Dialogs& dialogs = m_services.dialogs;
    if (m_main.notesReadOnly()) {
        notify(dialogs,
            tr("This window shows the book read-only, as another copy of Tessaly may have it "
               "open: notes cannot be imported into it."));
        return;
    }
    // A note being typed is the book's before anything is laid beside it.
    m_main.noteBinding().commit();
    const std::optional<QString> chosen = dialogs.openFileName(
        tr("Exports of All Notes (*.csv *.md)") + QStringLiteral("|*.csv;*.md"), documentsFolder(),
        tr("Import Notes"));
    if (!chosen || chosen->isEmpty() || !m_data.isOpen())
        return;
    const NotesFileRead read = readNotesFile(*chosen);
    if (!read.error.isEmpty()) {
        dialogs.message(tr("%1 cannot be imported: %2. Nothing was changed.")
                            .arg(QDir::toNativeSeparators(*chosen), read.error),
            tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    const ImportPlan plan = planImport(m_data, read.notes);
    const QString preview = describeImport(plan, *chosen);
    if (plan.changes.empty()) {
        notify(dialogs, preview + tr("\n\nThere is nothing to import."));
        return;
    }
    if (dialogs.message(preview + tr("\n\nImport these notes?"), tr("Tessaly"),
            MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    const QStringList failures = applyImport(m_data, plan);
    // The pane shows what the section holds now.
    if (m_data.hasCurrentRow())
        m_data.goToSection(m_data.recordset().current().id);
    if (!failures.isEmpty())
        dialogs.message(tr("Notes that could not be imported: %1").arg(failures.size())
                + QStringLiteral("\n\n") + failures.mid(0, 5).join(QLatin1Char('\n')),
            tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
}

void NoteCommands::jumpToBookmark(int slot)
{
    tessaly::jumpToBookmark(m_main, m_data, m_state.bookmarks, slot);
}

} // namespace tessaly
