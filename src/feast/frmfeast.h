#pragma once

#include "model/datacontrol.h"
#include "view/windowfront.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class BookStudy;
class FrmFeastSelect;
struct AppState;
struct Services;

// The five-step wizard that prepares a selection of writings for a 19-Day Feast.
// It reads the book through a data control of its own, so the reading position never moves.
class FrmFeast final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmFeast)
public:
    // Reads the book that `book` has open.
    FrmFeast(
        const DataControl& book, AppState& state, Services& services, QWidget* parent = nullptr);
    ~FrmFeast() override;

    int currentStep() const { return m_currentStep; }
    void showStep();
    void goToStep(int step);
    // True when the wizard may go on to the selection window.
    bool searchWritings();
    DataControl& feastData() { return m_feastData; }
    AppState& state() { return m_state; }
    Services& services() { return m_services; }
    QString selectedFeastText() const; // "Splendor (March 21)"
    QString selectedFeastName() const; // "Splendor"
    FrmFeastSelect* selectionWindow() const;

    QLabel* stepTitle = nullptr;
    QLabel* stepNumber = nullptr;
    std::array<QGroupBox*, 5> famFeast {};
    QLineEdit* communityNameBox = nullptr;
    QComboBox* cmbFeastname = nullptr;
    QComboBox* cmbNumber = nullptr;
    QLineEdit* themeBox = nullptr;
    // The reader's topics, to draw the writings from instead of the theme: first "(none)".
    QComboBox* cmbTopic = nullptr;
    std::array<QPushButton*, 4> nextButtons {};
    std::array<QPushButton*, 4> previousButtons {};
    QPushButton* cmdcancel = nullptr;
    std::array<QPushButton*, 2> outputButtons {};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPanels();
    // Where the focus goes when a step's panel comes into view.
    QWidget* firstControl(int step) const;
    void onNext(int index);
    void onPrevious(int index);
    void openSelection();
    // The topics as stored now, the one chosen kept while it is still there.
    void fillTopics();
    // The topic chosen, or empty while the theme is to be searched for.
    QString chosenTopic() const;
    bool selectRows(const Criterion& where);

    AppState& m_state;
    Services& m_services;
    DataControl m_feastData;
    BookStudy* m_study = nullptr;
    QStackedWidget* m_steps = nullptr;
    int m_currentStep = 1;
    OneWindow<FrmFeastSelect> m_select;
};

} // namespace tessaly
