#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tessaly {

class FrmMain;
struct AppState;

// The reader's names for the highlight colours ("Promise", "Prayer", ...) and whether print and
// page export show highlights; kept in the settings. A blank name gives the colour's own.
class FrmHighlightColours final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmHighlightColours)
public:
    FrmHighlightColours(FrmMain& main, AppState& state);

    std::array<QLineEdit*, 6> names {};
    QCheckBox* printHighlights = nullptr;
    std::array<QPushButton*, 2> buttons {}; // 0 Ok, 1 Cancel

private:
    void onOk();

    AppState& m_state;
};

} // namespace tessaly
