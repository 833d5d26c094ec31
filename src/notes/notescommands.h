#pragma once

#include "view/windowfront.h"

#include <QObject>

namespace tessaly {

class DataControl;
class FrmAddBookMark;
class FrmAllNotes;
class FrmBookMark;
class FrmMain;
class FrmNoteHistory;
class FrmNoteSearch;
struct AppState;
struct Services;

// The note pane's placeholder, Tools > Find Your Note and the BookMark menu of one main window.
// The application connects the window's requests to these.
class NoteCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteCommands)
public:
    NoteCommands(FrmMain& main, DataControl& data, AppState& state, Services& services);

    void showNoteSearch();
    void showAddBookmark();
    void showEditBookmarks();
    void jumpToBookmark(int slot);
    void showAllNotes();
    // The earlier texts of a section's note (the note pane's context menu, All Notes).
    void showNoteHistory(qint64 id);
    // File > Import Notes...: an export of All Notes read back, after a preview of what changes.
    void importNotes();

private:
    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    OneWindow<FrmNoteSearch> m_noteSearch;
    OneWindow<FrmAddBookMark> m_addBookmark;
    OneWindow<FrmBookMark> m_editBookmarks;
    OneWindow<FrmAllNotes> m_allNotes;
    OneWindow<FrmNoteHistory> m_noteHistory;
};

} // namespace tessaly
