#pragma once

#include "book/datacontrol.h"
#include "book/textfold.h"
#include "view/textbox.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFocusFrame;
class QKeyEvent;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStyle;

namespace tessaly {

class BookData;

struct AppState;
struct Services;
class DataControlBar;
class FindBar;
class NoteBinding;
class PageLocator;
class PageTurner;
class PageView;
class PlaceHistory;

// The reading window. It owns its controls, its menus and the data control of the book; the
// features see it through the reading view below and learn what the reader asks for from its
// signals, which the application connects (so this class knows none of them). Controls keep
// the names of the design as members and objectNames.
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

    // --- the reading view ---
    void showPage();
    // How the reader's text matches the book's, as the reader has chosen.
    MatchMode matchMode() const;
    // Fonts and colours of CurrentSettings on both panes and the menus' check marks, then the
    // page again.
    void applyDisplaySettings();
    // The notice of a Find that matched nothing, then the page shown composed afresh.
    void notifyFindFailed();
    // Ends a query: the whole book again, on its first section (throws BookError).
    void showWholeBook();

    FindBar& findBar() { return *m_findBar; }
    TextBox& pagePane();
    PageView& pageView() { return *m_pageView; }
    TextBox& notePane() { return *txtNote; }
    // Shows the note pane if it is switched off.
    void showNoteWindow();
    // The BookMark menu's items for slots 0..8; an empty text hides its item.
    void setBookmarkItems(const QStringList& texts);
    // View > Read Aloud: whether it can be used (why not, in its tooltip) and whether it runs.
    void setReadAloudState(bool available, bool reading, const QString& whyNot);

    PageLocator& locator() { return *m_locator; }
    PageTurner& pageTurner() { return *m_turner; }
    PlaceHistory& history() { return *m_history; }
    // The section shown and the window's place, kept in CurrentSettings for the next start.
    void rememberPlace();

Q_SIGNALS:
    // What the reader asks for, from the menus, the buttons and their keys.
    void queryRequested();
    void unQueryRequested();
    void headersRequested();
    void allMatchesRequested();
    void printRequested();
    void exportRequested();
    void copyRequested();
    void textWindowRequested();
    void optionsRequested();
    void noteSearchRequested();
    void goToPageRequested();
    void feastRequested();
    void addBookmarkRequested();
    void editBookmarksRequested();
    void bookmarkChosen(int slot);
    void aboutRequested();
    void readAloudRequested();
    void allNotesRequested();
    // Emitted once as the window closes, before the settings are saved.
    void closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutMain();
    void resizeHandler();
    void toggleNoteWindow();
    void buildControls();
    void buildMenus();
    void connectCommands();
    void yieldMenuAccessKeys();
    void onRepositioned();
    void setPageCaption();
    void chooseFontSizeItem(int item);
    void chooseSectionsPerPageItem(int n);

    void splitterMouseMove(Qt::MouseButtons buttons, double yTwips);
    void splitterMouseUp(Qt::MouseButton button);
    bool isMenuShortcut(const QKeyEvent* key) const;
    // The editing keys of an editable text box other than the page pane are its own.
    bool isTextBoxEditingKey(const QObject* watched, const QKeyEvent* key) const;
    // Fonts and colours of CurrentSettings on both panes.
    void applyPaneLook();
    void checkSectionsPerPageItem();
    // Zoom: the reading font a number of steps up or down, or back to its reset size, in both
    // panes; the page stays where it is.
    void zoomBy(int steps);
    void resetZoom();
    void setReadingFontSize(int points);
    // Ctrl+wheel over the page pane zooms; false for any other event.
    bool pageWheelZoom(QEvent* event);
    // N in the View menu is the Note Window's, as it always was; All Notes shares the letter.
    bool viewMenuKey(QObject* watched, QEvent* event);

    void buildPageItems(QMenu* view);
    // The window's place of the last run, when its screen is still there.
    bool placeAsLeft();
    void openOnLastSection();
    // Fills the window from the data control once it names its book.
    void showBook();

    // --- controls ---
    FindBar* m_findBar = nullptr; // famTextToLookFor
    QGroupBox* famMove = nullptr;
    DataControlBar* datMain = nullptr;
    QGroupBox* famQuery = nullptr;
    std::array<QPushButton*, 2> cmdQuery {}; // 0 Query, 1 UnQuery
    QGroupBox* famGoTo = nullptr;
    QPushButton* cmdGoTo = nullptr;
    QWidget* famHidden = nullptr;
    PageView* m_pageView = nullptr; // the page pane, txtMain
    QPushButton* cmdBar = nullptr;
    TextBox* txtNote = nullptr;

    // --- menus (objectNames keep the design's arrays: "mnuFile_0", "mnuTools_6", ...) ---
    std::array<QMenu*, 6> mnuMain {};
    QAction* mnuPrint = nullptr;
    QAction* mnuExport = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuTextWindow = nullptr;
    QAction* mnuHeadersIndex = nullptr;
    QAction* mnuNoteWindow = nullptr;
    QAction* mnuAllMatches = nullptr;
    std::array<QAction*, 11> mnuPara {}; // 1..10: sections per page
    std::array<QAction*, 5> mnuFont {};
    QAction* mnuReadAloud = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuFindYourNote = nullptr;
    QAction* mnuGotoPage = nullptr;
    QAction* mnuFeastWizard = nullptr;
    QAction* mnuAddBookmark = nullptr;
    QAction* mnuEditBookmarks = nullptr;
    std::array<QAction*, 9> mnuBookmarkSlot {};
    QAction* mnuAbout = nullptr;
    QAction* mnuNextPage = nullptr;
    QAction* mnuPreviousPage = nullptr;
    QAction* mnuBack = nullptr;
    QAction* mnuForward = nullptr;
    QAction* mnuZoomIn = nullptr;
    QAction* mnuZoomOut = nullptr;
    QAction* mnuZoomReset = nullptr;
    QAction* mnuAllNotes = nullptr;

    AppState& m_state;
    Services& m_services;
    DataControl m_data;
    std::unique_ptr<NoteBinding> m_noteBinding;
    QStyle* m_frameStyle = nullptr; // the frames and their option buttons
    PlaceHistory* m_history = nullptr;
    PageTurner* m_turner = nullptr;
    PageLocator* m_locator = nullptr; // hsbMain, cmdLocate, cmbGoto
    // Wheel turns smaller than a notch (touchpads) add up to one zoom step.
    int m_wheelZoomRemainder = 0;
};

} // namespace tessaly
