#pragma once

#include "notes/bookmarktable.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;
struct Services;

// Edits and removes bookmarks: row r shows slot r; nothing changes in the table before Ok.
class FrmBookMark final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBookMark)
public:
    FrmBookMark(FrmMain& main, AppState& state, Services& services);

    // Shows the message when there is nothing to edit; called once the window is up.
    void fillBookmarkRows();

    QGroupBox* famBookMark = nullptr;
    std::array<QLabel*, 3> columnTitles {};
    std::array<QLabel*, kBookmarksUsed> sectionLabels {};
    std::array<QLabel*, kBookmarksUsed> Label1 {};
    std::array<QLineEdit*, kBookmarksUsed> descriptionBoxes {};
    std::array<QPushButton*, kBookmarksUsed> clearButtons {};
    std::array<QLabel*, kBookmarksUsed> idLabels {};
    std::array<QPushButton*, 2> cancelOkButtons {}; // 0 Cancel, 1 Ok

private:
    void onClear(int row);
    void onOk();
    void setRowVisible(int row, bool visible);

    FrmMain& m_main;
    AppState& m_state;
    Services& m_services;
    // The table as the rows were filled: slots that differ at Ok were added meanwhile.
    BookmarkTable m_atOpen;
};

} // namespace tessaly
