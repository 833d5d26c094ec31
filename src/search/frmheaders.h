#pragma once

#include <QDialog>
#include <vector>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;
struct Services;

inline constexpr int kMaxHeaders = 500;

// The headers index: one line per section from the reading position onward, or of the query
// result, leading to the chosen section. Modeless; deletes itself when closed.
class FrmHeaders final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmHeaders)
public:
    FrmHeaders(FrmMain& main, DataControl& book, const AppState& state, Services& services);
    ~FrmHeaders() override;

    // Lists the rows without moving the reading position.
    void fillHeaders();
    void goToSelected();

    const std::vector<qint64>& headerIds() const { return m_headerIds; }

    QGroupBox* famHidden = nullptr;
    QListWidget* headingList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* allButton = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& m_main;
    DataControl& m_data;
    const AppState& m_state;
    std::vector<qint64> m_headerIds;
};

} // namespace tessaly
