#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tessaly {

class BookStudy;
class DataControl;
class FrmMain;
class StudyListModel;
struct AppState;
struct Services;

// Every highlight and every section given topics, in reading order, filtered by colour, topic and
// text, with a count; Enter or a double-click goes there, and Export writes what is shown.
class FrmStudyList final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmStudyList)
public:
    FrmStudyList(FrmMain& main, DataControl& book, BookStudy& study, const AppState& state,
        Services& services);

    // Reads the highlights and topics again from where they are kept, keeping the filters.
    void refresh();

    QLineEdit* txtFilter = nullptr;
    QComboBox* cboColour = nullptr;
    QComboBox* cboTopic = nullptr;
    QTableView* lstStudy = nullptr;
    QLabel* lblCount = nullptr;
    QComboBox* cboExportFormat = nullptr;
    QPushButton* cmdExport = nullptr;
    // The topics of the entry chosen in the list.
    QPushButton* cmdEntryTopics = nullptr;
    // For the topic chosen in the filter.
    QPushButton* cmdRenameTopic = nullptr;
    QPushButton* cmdRemoveTopic = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lists them as the study data holds them now.
    void rebuild();
    void fillTopics(const QStringList& topics);
    void applyFilters();
    void showCount();
    void goToCurrent();
    void exportShown();
    void editEntryTopics();
    void renameTopic();
    void removeTopic();
    void chooseTopic(const QString& name);
    std::optional<QString> chooseTarget(const QString& filter, const QString& suffix);
    void tell(const QString& text);

    FrmMain& m_main;
    DataControl& m_data;
    BookStudy& m_study;
    const AppState& m_state;
    Services& m_services;
    StudyListModel* m_model = nullptr;
};

} // namespace tessaly
