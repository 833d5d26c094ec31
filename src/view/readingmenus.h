#pragma once

#include <QObject>
#include <QStringList>
#include <array>

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QWidget;

namespace tessaly {

// The reading window's menu bar. The menus and items keep the design's arrays as objectNames
// ("mnuMain_2", "mnuFile_0", "mnuTools_6", ...) and are members named for what they do. What an
// item asks for is its triggered signal: the window connects its own items, the application
// those of the features.
class ReadingMenus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingMenus)
public:
    explicit ReadingMenus(QMainWindow& window);

    // The BookMark menu's items for slots 0..8; an empty text hides its item.
    void setBookmarkItems(const QStringList& texts);
    // Read Aloud: whether it can be used (why not, in its tooltip) and whether it runs.
    void setReadAloudState(bool available, bool reading, const QString& whyNot);
    // The Highlight in Colour items: each colour's caption (see highlightCaption) and swatch.
    void setHighlightColours(const QStringList& captions);
    // Over a text box the items' shortcuts win over its keys; a box that keeps its editing keys
    // (Cut, Copy, Paste, Select All, Undo) has them while the reader can type into it.
    void winOverKeysOf(QWidget& box, bool keepsEditingKeys);

    std::array<QMenu*, 6> menus {}; // File, Edit, View, Tools, BookMark, Help
    QAction* print = nullptr;
    QAction* exportPage = nullptr;
    QAction* importNotes = nullptr; // File > Import Notes...: an export of All Notes read back
    QAction* exit = nullptr;
    QAction* copy = nullptr;
    QAction* copyWithReference = nullptr;
    QAction* highlight = nullptr;
    std::array<QAction*, 6> highlightIn {}; // one per colour
    QAction* editHighlight = nullptr;
    QAction* removeHighlight = nullptr;
    QAction* highlightColours = nullptr;
    QAction* topics = nullptr;
    QAction* textWindow = nullptr;
    QAction* headersIndex = nullptr;
    QAction* noteWindow = nullptr;
    QAction* allMatches = nullptr;
    QAction* searchScope = nullptr;
    QAction* wordForms = nullptr;
    QAction* wordList = nullptr;
    std::array<QAction*, 11> sectionsPerPage {}; // 1..10
    std::array<QAction*, 5> fontSize {};
    std::array<QAction*, 3> readingWidth {}; // Full, Wide, Comfortable
    QAction* readAloud = nullptr;
    QAction* nextPage = nullptr;
    QAction* previousPage = nullptr;
    QAction* back = nullptr;
    QAction* forward = nullptr;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* zoomReset = nullptr;
    QAction* allNotes = nullptr;
    QAction* studyList = nullptr;
    QAction* options = nullptr;
    QAction* findYourNote = nullptr;
    QAction* goToPage = nullptr;
    QAction* feastWizard = nullptr;
    QAction* readingPlan = nullptr;
    QAction* addBookmark = nullptr;
    QAction* editBookmarks = nullptr;
    std::array<QAction*, 9> bookmarkSlots {};
    QAction* about = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildViewMenu(QMenu* view);
    void buildHighlightItems(QMenu* edit);
    // Whether a key is the shortcut of an item that can be chosen now.
    bool isShortcut(const QKeyEvent& key) const;
    bool shortcutOverride(QObject* watched, QEvent* event) const;

    QMainWindow& m_window;
    QList<const QObject*> m_boxes;
    QList<const QObject*> m_typingBoxes; // keep their editing keys
};

} // namespace tessaly
