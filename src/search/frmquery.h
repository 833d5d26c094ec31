#pragma once

#include "match/criterion.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QStringListModel;

namespace tessaly {

class DataControl;
class Dialogs;
class FrmMain;
struct AppState;
struct Services;

// "Query to view only certain paragraphs": up to seven terms joined by AND / OR / AND NOT / NEAR
// narrow the book to the sections holding them. Modeless; deletes itself when closed, keeping its
// terms.
class FrmQuery final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmQuery)
public:
    // openHeaders shows the headers index (when the check box asks for it), openScope the
    // window that chooses where to look.
    FrmQuery(FrmMain& main, DataControl& book, AppState& state, Services& services,
        std::function<void()> openHeaders, std::function<void()> openScope = {});
    ~FrmQuery() override;

    // The condition of the filled terms; nullopt (after telling the reader) when term 0 is empty.
    std::optional<Criterion> buildQuerySql();
    void runQuery();
    void clearForm();
    void cancel();

    QGroupBox* famQuery = nullptr;
    QCheckBox* chkHeader = nullptr;
    std::array<QLineEdit*, 7> txtQuery {};
    std::array<QComboBox*, 6> cboAndOr {};
    std::array<QPushButton*, 3> cmdQuery {}; // 0 OK, 1 Clear Form, 2 Cancel
    QSpinBox* spnNearWords = nullptr;
    QSpinBox* spnNearSections = nullptr; // 0: the words count, in one section
    QLabel* lblPrecedence = nullptr;
    QLabel* lblScope = nullptr; // where the query looks
    QPushButton* cmdQueryScope = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void saveTerms();
    void reloadInFront();

    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    QStringListModel* m_history = nullptr;
    Services& m_services;
    std::function<void()> m_openHeaders;
    std::function<void()> m_openScope;
};

// The result message after a query.
void showQueryResults(const DataControl& book, Dialogs& dialogs);

} // namespace tessaly
