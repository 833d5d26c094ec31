#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessaly {

class ReadingPlanner;
struct Services;

// Tools > Reading Plan...: makes a plan through the book or chosen headings, shows today's
// reading and the days missed (caught up, or spread over the days left), the days with their
// marks, and the progress by heading and for the whole plan. Modeless; deletes itself when
// closed.
class FrmPlan final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmPlan)
public:
    FrmPlan(ReadingPlanner& planner, Services& services, QWidget* parent);

    QRadioButton* optDays = nullptr;
    QSpinBox* spnDays = nullptr;
    QRadioButton* optMonths = nullptr;
    QSpinBox* spnMonths = nullptr;
    QDateEdit* dtpStart = nullptr;
    QListWidget* lstHeadings = nullptr;
    QPushButton* cmdMake = nullptr;
    QLabel* lblToday = nullptr;
    QLabel* lblMissed = nullptr;
    QPushButton* cmdToday = nullptr;
    QPushButton* cmdCatchUp = nullptr;
    QPushButton* cmdSpread = nullptr;
    QListWidget* lstDays = nullptr;
    QPushButton* cmdGoDay = nullptr;
    QPushButton* cmdMark = nullptr;
    QLabel* lblWhole = nullptr;
    QProgressBar* prgWhole = nullptr;
    std::vector<QProgressBar*> headingBars;
    QCheckBox* chkTodayAtStart = nullptr;
    QCheckBox* chkOnScreen = nullptr;
    QCheckBox* chkShowRead = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMakeFrame(QGridLayout& grid);
    void buildTodayFrame(QGridLayout& grid);
    void buildProgressFrame(QGridLayout& grid);
    void showPlan();
    void showDays();
    void showProgress();
    void onMake();
    void onMark();
    void onRemove();
    void goToChosenDay();
    // Enables what the chosen day allows.
    void onDayChosen();
    QString portionText(qsizetype day);

    ReadingPlanner& m_planner;
    Services& m_services;
    QGridLayout* m_barGrid = nullptr;
    QWidget* m_barBox = nullptr;
};

} // namespace tessaly
