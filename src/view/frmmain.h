#pragma once

#include "book/datacontrol.h"
#include "view/textbox.h"

#include <QMainWindow>

#include <array>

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

namespace tessaly {

struct AppState;
struct Services;
class DataControlBar;

// The reading window. It owns its controls and menus; the windows that the menus and buttons
// open are connected by the application (so this class knows none of them). Controls keep the
// names of the design as members and objectNames.
class FrmMain final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMain)
public:
    FrmMain(AppState& state, Services& services, QWidget* parent = nullptr);
    ~FrmMain() override;

    // The Load steps after the book is located: opens datMain on path (throws BookError), fills
    // the section list, sets the note height, menus, scroll bar, placement and fonts.
    void load(const QString& databasePath);

    AppState& state() { return m_state; }
    Services& services() { return m_services; }
    DataControl& data() { return m_data; }
    Recordset& rs() { return m_data.recordset(); }
    // A book is open and the recordset stands on a row (not before the first or after the last).
    bool hasCurrentRow() const { return m_data.hasCurrentRow(); }

    // Page composition.
    void showPage();
    void setPageCaption(const QString& firstPage, const QString& lastPage);
    // Selects the first occurrence of text on the page shown at or after offset from, under the
    // find frame's word rule; false when the page does not hold it there.
    bool selectOnPage(const QString& text, int from);
    // Fonts and colours of CurrentSettings on both panes, then the page again.
    void applyDisplaySettings();

    // Navigation.
    // Moves to the first row of page p or of one of the ten following; quietly stays otherwise.
    void pageSearch(qint64 p);
    // The notice of a Find that matched nothing.
    void notifyFindFailed();
    // Ends a query: the whole book again, on its first section (throws BookError).
    void showWholeBook();

    // Layout.
    void layoutMain();
    void resizeHandler();
    void toggleNoteWindow();

    // Checks mnuPara item n and clears the others.
    void checkParagraphsItem(int n);

    // --- controls ---
    QGroupBox* famTextToLookFor = nullptr;
    QLineEdit* txtFind = nullptr;
    std::array<QPushButton*, 4> cmdFind {}; // 0 Next, 1 Previous, 2 First, 3 Last
    std::array<QRadioButton*, 2> optFind {}; // 0 Whole Word, 1 Any Part
    QGroupBox* famMove = nullptr;
    DataControlBar* datMain = nullptr;
    QScrollBar* hsbMain = nullptr;
    QPushButton* cmdLocate = nullptr;
    QGroupBox* famQuery = nullptr;
    std::array<QPushButton*, 2> cmdQuery {}; // 0 Query, 1 UnQuery
    QGroupBox* famGoTo = nullptr;
    QComboBox* cmbGoto = nullptr;
    QPushButton* cmdGoTo = nullptr;
    QWidget* famHidden = nullptr;
    TextBox* txtMain = nullptr;
    QPushButton* cmdBar = nullptr;
    TextBox* txtNote = nullptr;

    // --- menus (separators are actions too, so indexes match the design) ---
    std::array<QMenu*, 6> mnuMain {};
    std::array<QAction*, 5> mnuFile {};
    std::array<QAction*, 1> mnuEdit {};
    std::array<QAction*, 6> mnuView {}; // 4 and 5 open the submenus
    std::array<QAction*, 11> mnuPara {}; // 1..10 used
    std::array<QAction*, 5> mnuFont {};
    std::array<QAction*, 7> mnuTools {}; // 1..6 used
    std::array<QAction*, 12> mnuBookMark {};
    QAction* mnuHelp = nullptr;

Q_SIGNALS:
    // Emitted once as the window closes, before the settings are saved.
    void closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void yieldMenuAccessKeys();
    void onRepositioned();
    void onScrollBarScroll(int value);
    void onScrollBarChange(int value);
    // In a query the scroll bar is refused: the reader's press or wheel turn gets the notice
    // once and the thumb stays.
    bool scrollBarRefused(const QEvent* event);
    // The keys of a focused scroll bar (refused the same way in a query); false for a key it
    // does not take.
    bool scrollBarKey(const QEvent* event);
    void showUnQueryNotice();
    void onGotoClick(int index);

    // The highest page number of the open book (the scroll bar's maximum).
    qint64 highestPage();
    void splitterMouseMove(Qt::MouseButtons buttons, double yTwips);
    void splitterMouseUp(Qt::MouseButton button);
    bool isMenuShortcut(const QKeyEvent* key) const;
    // The editing keys of an editable text box other than the page pane are its own.
    bool isTextBoxEditingKey(const QObject* watched, const QKeyEvent* key) const;
    // Fonts and colours of CurrentSettings on both panes.
    void applyPaneLook();

    AppState& m_state;
    Services& m_services;
    DataControl m_data;
    // The scroll bar's value as last taken, to put the thumb back when a query refuses it.
    int m_scrollValue = 1;
    QFocusFrame* m_scrollFocus = nullptr;
};

} // namespace tessaly
