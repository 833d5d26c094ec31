#include "app/dispatch.h"

#include "notes/notescommands.h"

namespace tessaly {

void connectNotes(FrmMain& main, AppState& /*state*/, Services& /*services*/)
{
    // The note windows reach the shared state and services through the main window.
    installNoteCommands(main);
}

} // namespace tessaly
