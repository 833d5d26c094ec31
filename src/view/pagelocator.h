#pragma once

#include <QObject>

class QComboBox;
class QFocusFrame;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QScrollBar;
class QWidget;

namespace tessaly {

class DataControl;
class PageView;
class PlaceHistory;
struct AppState;
struct Services;

// Finding a page by its number or a section by its heading: the scroll bar of the frame
// "Moving between pages" (hsbMain, with its LOCATE indicator while the thumb is dragged), the
// page search that it and the Goto Page dialog use, and the section list of the frame "To
// Section..." (cmbGoto). In a query both refuse, with a notice: they know the whole book only.
class PageLocator final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageLocator)
public:
    // The scroll bar goes into moveFrame, the section list into goToFrame, the indicator over
    // both into client.
    PageLocator(DataControl& data, const AppState& state, Services& services, PageView& page,
        PlaceHistory& history, QGroupBox& moveFrame, QGroupBox& goToFrame, QWidget& client);

    // The book's pages and heading titles, once it is open.
    void showBook(const QStringList& headingTitles);
    // Moves to the first section of page p or of one of the ten following; stays otherwise
    // (searchPage, as tessaly-book show does).
    void pageSearch(qint64 p);
    // The highest page number of the book (the scroll bar's maximum).
    qint64 lastPageNumber() const;
    // Marks the section list's headings of these titles as read (a check mark and "read" for a
    // screen reader); the others lose their mark.
    void markReadHeadings(const QStringList& titles);

    QScrollBar& scrollBar() { return *m_scrollBar; }
    QComboBox& sectionList() { return *m_sectionList; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onScrollBarScroll(int value);
    void onScrollBarChange(int value);
    // In a query the scroll bar is refused: the reader's press or wheel turn gets the notice
    // once and the thumb stays.
    bool refusedInAQuery();
    // The keys of a focused scroll bar (refused the same way in a query); false for a key it
    // does not take.
    bool scrollBarKey(const QKeyEvent* key);
    void showUnQueryNotice();
    void onSectionChosen(int index);
    qint64 highestPage() const;

    DataControl& m_data;
    const AppState& m_state;
    Services& m_services;
    PageView& m_page;
    PlaceHistory& m_history;
    QGroupBox& m_moveFrame;
    QScrollBar* m_scrollBar = nullptr;
    QFocusFrame* m_scrollFocus = nullptr;
    QPushButton* m_indicator = nullptr; // cmdLocate
    QComboBox* m_sectionList = nullptr;
    // The scroll bar's value as last taken, to put the thumb back when a query refuses it.
    int m_scrollValue = 1;
};

} // namespace tessaly
