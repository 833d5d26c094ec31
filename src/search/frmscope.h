#pragma once

#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;
class QSpinBox;

namespace tessaly {

class FrmMain;
struct AppState;
struct Services;

// "Search Scope": the headings and the pages that the find, All Matches and the query look in,
// kept until changed; "Whole Book" takes the whole book back. Modeless; deletes itself when
// closed.
class FrmScope final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmScope)
public:
    // owner: the window it is opened from, when that is not the main window (the query window,
    // which then counts it as its own work and does not fight it for the front).
    FrmScope(FrmMain& main, AppState& state, Services& services, QWidget* owner = nullptr);
    ~FrmScope() override;

    // Takes what is chosen as the scope and closes; stays open when the pages do not make a range.
    void apply();
    void wholeBook();

    QListWidget* lstScopeHeadings = nullptr;
    QSpinBox* spnScopeFirst = nullptr; // 0: from the first page
    QSpinBox* spnScopeLast = nullptr; // 0: to the last page
    std::array<QPushButton*, 3> cmdScope {}; // 0 OK, 1 Whole Book, 2 Cancel

Q_SIGNALS:
    void scopeChanged();

private:
    void setScope();

    FrmMain& m_main;
    AppState& m_state;
    Services& m_services;
};

} // namespace tessaly
