#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessaly {

class FrmMain;

// Adds a bookmark for the section current when Ok is pressed (the caption names the one current
// at opening).
class FrmAddBookMark final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmAddBookMark)
public:
    explicit FrmAddBookMark(FrmMain& main);

    QGroupBox* famAddBookMark = nullptr;
    QLineEdit* txtAddBookMark = nullptr;
    std::array<QPushButton*, 2> cmdAddBookMark {}; // 0 Ok, 1 Cancel

private:
    void onOk();

    FrmMain& m_main;
};

} // namespace tessaly
