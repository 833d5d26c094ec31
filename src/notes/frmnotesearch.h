#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;
struct Services;

// Finds the sections whose note contains a text, within the rows the main window reads.
class FrmNoteSearch final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmNoteSearch)
public:
    FrmNoteSearch(FrmMain& main, DataControl& book, const AppState& state, Services& services);

    // Places the window at the top right corner of its screen.
    void placeTopRight();

    QLabel* lblNoteSearch = nullptr;
    QLineEdit* txtNoteSearch = nullptr;
    std::array<QPushButton*, 4> cmdNoteSearch {}; // 0 First, 1 Close, 2 Next, 3 Previous

private:
    void onCommand(int index);
    void search(int index);

    FrmMain& m_main;
    DataControl& m_data;
    const AppState& m_state;
    Services& m_services;
};

} // namespace tessaly
