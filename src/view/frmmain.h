#pragma once

#include "model/datacontrol.h"
#include "view/textbox.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QPushButton;
class QStyle;

namespace tessaly {

class BookData;
class BookStudy;
class DataControlBar;
class FindBar;
class NoteBinding;
class NoteSplitter;
class PageLocator;
class PageTurner;
class PageView;
class PlaceHistory;
class ReadingLook;
class ReadingMenus;
struct AppState;
struct Services;

// The reading window. It assembles its parts (the find bar, the page view, the page locator,
// the page turner, the place history, the menus, the reading look and the note splitter) around
// the data control of the book, and lays them out. The features see the window through those
// parts; what the reader asks of a feature is a menu item's triggered signal or one of the
// signals below, which the application connects (so this class knows no feature).
class FrmMain final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMain)
public:
    FrmMain(AppState& state, Services& services, QWidget* parent = nullptr);
    ~FrmMain() override;

    // After the book is located: opens datMain on path (throws BookError), fills the section
    // list, sets the note height, menus, scroll bar, placement and fonts.
    void load(const QString& databasePath);
    // The same on a book read already (see PendingBook).
    void load(std::shared_ptr<BookData> book);

    // The book the window reads; the application hands it to the windows that need it.
    DataControl& data() { return m_data; }
    // The note pane's tie to the current section's note.
    NoteBinding& noteBinding() { return *m_noteBinding; }
    // The reader's highlights and topics for the book, read when it is loaded.
    BookStudy& study() { return *m_study; }
    // Another copy may be writing this book: the note pane shows the notes and takes no typing.
    void setNotesReadOnly();
    bool notesReadOnly() const { return m_notesReadOnly; }

    FindBar& findBar() { return *m_findBar; }
    PageView& pageView() { return *m_pageView; }
    PageLocator& locator() { return *m_locator; }
    PageTurner& pageTurner() { return *m_turner; }
    PlaceHistory& history() { return *m_history; }
    ReadingMenus& menus() { return *m_menus; }
    NoteSplitter& noteSplitter() { return *m_splitter; }
    TextBox& notePane() { return *txtNote; }

    // Fonts and colours of CurrentSettings on both panes and the menus' check marks, then the
    // page again.
    void applyDisplaySettings();
    // Ends a query: the whole book again, on its first section (throws BookError).
    void showWholeBook();
    // The section shown and the window's place, kept in CurrentSettings for the next start.
    void rememberPlace();

Q_SIGNALS:
    // The buttons of the frames "Query" and "To Section..." (the Headers button and its item).
    void queryRequested();
    void unQueryRequested();
    void headersRequested();
    // Emitted once as the window closes, before the settings are saved.
    void closing();
    // "History..." of the note pane's context menu, for the section shown.
    void noteHistoryRequested(qint64 id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectCommands();
    void yieldMenuAccessKeys();
    // A query without a result gives the whole book back.
    void onRepositioned();
    void showCaption();
    TextBox* pagePane() const;
    // Fills the window from the data control once it names its book.
    void showBook();

    void layoutMain();
    void resizeHandler();

    AppState& m_state;
    Services& m_services;
    DataControl m_data;

    // --- parts and controls (objectNames keep the design's: "famMove", "cmdQuery_0", ...) ---
    ReadingMenus* m_menus = nullptr;
    ReadingLook* m_look = nullptr;
    QStyle* m_frameStyle = nullptr; // the frames and their option buttons
    QWidget* famHidden = nullptr;
    PageView* m_pageView = nullptr; // txtMain
    QPushButton* cmdBar = nullptr;
    TextBox* txtNote = nullptr;
    NoteSplitter* m_splitter = nullptr;
    std::unique_ptr<NoteBinding> m_noteBinding;
    BookStudy* m_study = nullptr;
    PlaceHistory* m_history = nullptr;
    PageTurner* m_turner = nullptr;
    FindBar* m_findBar = nullptr; // famTextToLookFor
    QGroupBox* famMove = nullptr;
    DataControlBar* datMain = nullptr;
    QGroupBox* famQuery = nullptr;
    std::array<QPushButton*, 2> cmdQuery {}; // 0 Query, 1 UnQuery
    QGroupBox* famGoTo = nullptr;
    PageLocator* m_locator = nullptr; // hsbMain, cmdLocate, cmbGoto
    QPushButton* cmdGoTo = nullptr;
    bool m_notesReadOnly = false;
    QAction* m_noteHistory = nullptr; // mnuNoteHistory, put into the note pane's context menu
};

} // namespace tessaly
