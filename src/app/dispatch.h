#pragma once

namespace tessaly {

class FrmMain;
struct AppState;
struct Services;

// The one place that connects the main window's commands to the windows they open.
// Each feature provides its own connect function in a dispatch_<feature>.cpp of this folder;
// connectAll() calls every one of them.
void connectAll(FrmMain& main, AppState& state, Services& services);

void connectViewDialogs(FrmMain& main, AppState& state, Services& services); // options, go-to, viewer, about
void connectSearch(FrmMain& main, AppState& state, Services& services);      // find, query, headers
void connectNotes(FrmMain& main, AppState& state, Services& services);       // note pane, note search, bookmarks
void connectOutput(FrmMain& main, AppState& state, Services& services);      // export, print, copy, exit
void connectFeast(FrmMain& main, AppState& state, Services& services);       // feast wizard

} // namespace tessaly
