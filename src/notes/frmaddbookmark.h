#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;
struct Services;

// Adds a bookmark for the section current when Ok is pressed (the caption names the one current
// at opening).
class FrmAddBookMark final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmAddBookMark)
public:
    FrmAddBookMark(FrmMain& main, const DataControl& book, AppState& state, Services& services);

    QGroupBox* famAddBookMark = nullptr;
    QLineEdit* descriptionBox = nullptr;
    std::array<QPushButton*, 2> okCancelButtons {}; // 0 Ok, 1 Cancel

private:
    void onOk();

    FrmMain& m_main;
    const DataControl& m_data;
    AppState& m_state;
    Services& m_services;
};

} // namespace tessaly
