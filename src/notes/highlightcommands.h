#pragma once

#include "notestore/studystore.h"
#include "view/windowfront.h"

#include <QObject>
#include <optional>

class QPoint;

namespace tessaly {

class BookStudy;
class DataControl;
class FrmHighlight;
class FrmHighlightColours;
class FrmMain;
class Dialogs;
struct AppState;
struct Services;

// Whether a change to the study is settled: true when it was written, or another copy's change
// is now shown (the reader is told); false, with the reason told, when nothing could be stored.
bool settleStudyWrite(Dialogs& dialogs, const StudyWrite& write);

// Colour highlights on the page: Edit > Highlight and its items, the same in the page's context
// menu. With text selected they highlight it (over the sections of the page it runs into); with
// the caret in a highlight they change its colour, open it to change its comment, or remove it.
class HighlightCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HighlightCommands)
public:
    HighlightCommands(FrmMain& main, AppState& state, Services& services);

    // In the colour given, or the one last used.
    void highlight(std::optional<int> colour = std::nullopt);
    void editHighlight();
    void removeHighlight();
    void showColours();

private:
    void showContextMenu(const QPoint& position);
    // Which items can be chosen where the caret is.
    void updateItems();
    // The colours' names on their items.
    void showColourNames();

    FrmMain& m_main;
    DataControl& m_data;
    BookStudy& m_study;
    AppState& m_state;
    Services& m_services;
    OneWindow<FrmHighlight> m_editor;
    OneWindow<FrmHighlightColours> m_colours;
};

} // namespace tessaly
