#pragma once

#include "view/windowfront.h"

#include <QObject>

namespace tessaly {

class DataControl;
class FrmAbout;
class FrmFeast;
class FrmGoto;
class FrmMain;
class FrmOptions;
class FrmTempWindow;
class HighlightCommands;
class NoteCommands;
class SearchController;
struct AppState;
struct Services;

// The one place that connects the reading window's requests to the features and keeps the
// windows they open, one of each. Each feature's connections live in a dispatch_<feature>.cpp
// of this folder. It lives as long as the main window.
class Dispatch final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dispatch)
public:
    Dispatch(FrmMain& main, AppState& state, Services& services);
    ~Dispatch() override;

    SearchController& search() { return *m_search; }
    NoteCommands& notes() { return *m_notes; }
    HighlightCommands& highlights() { return *m_highlights; }

private:
    void connectViewDialogs(); // options, go-to, viewer, about
    void connectSearch(); // find, query, headers
    void connectNotes(); // note search, bookmarks
    void connectOutput(); // export, print, copy
    void connectFeast(); // feast wizard
    void connectHighlights(); // colour highlights on the page

    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    SearchController* m_search = nullptr;
    NoteCommands* m_notes = nullptr;
    HighlightCommands* m_highlights = nullptr;
    OneWindow<FrmOptions> m_options;
    OneWindow<FrmGoto> m_goTo;
    OneWindow<FrmTempWindow> m_viewer;
    OneWindow<FrmAbout> m_about;
    OneWindow<FrmFeast> m_feast;
};

// Connects everything on a loaded main window; the connections go with the window.
Dispatch& connectAll(FrmMain& main, AppState& state, Services& services);

} // namespace tessaly
