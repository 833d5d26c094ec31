#pragma once

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QPushButton;

namespace tessaly {

class FrmMain;
struct Services;

// "Go to page...": jumps to the first section of a page number, or of one of the ten pages
// after it. It keeps itself in front of the program's other windows while open.
class FrmGoto final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmGoto)
public:
    FrmGoto(FrmMain& main, Services& services);

    // The page entry takes the focus with its text selected, as each opening leaves it.
    void focusEntry();

    QComboBox* cmbPage = nullptr;
    std::array<QPushButton*, 2> goCancelButtons {}; // 0 Go!, 1 Cancel

private:
    void onGoto(int index);
    void go();

    FrmMain& m_main;
    Services& m_services;
};

// The page number an entry asks for: digits only (blanks around them allowed). Anything else,
// "5a" included, gives nullopt, so it meets the range message rather than the book.
std::optional<qint64> gotoPageNumber(const QString& entry);

} // namespace tessaly
