#pragma once

#include "notes/notesexport.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tessaly {

class DataControl;
class FrmMain;
class NoteListModel;
struct AppState;
struct Services;

// Every note of the sections being read, in reading order, with a filter; Enter or a
// double-click goes to the section, and Export writes the notes shown.
class FrmAllNotes final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmAllNotes)
public:
    FrmAllNotes(FrmMain& main, DataControl& book, const AppState& state, Services& services);

    // Reads the notes again (keeping the filter).
    void refresh();

    QLabel* lblFilter = nullptr;
    QLineEdit* txtFilter = nullptr;
    QTableView* lstNotes = nullptr;
    QLabel* lblCount = nullptr;
    QComboBox* cboExportFormat = nullptr;
    QCheckBox* chkExportText = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHistory = nullptr;

Q_SIGNALS:
    // History... for the note chosen in the list.
    void historyRequested(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onFilterChanged(const QString& text);
    void showCount();
    void goToCurrent();
    void exportNotes();
    // The notes shown, with the reader's plan through the book when there is one.
    QString documentWithPlan(NotesFormat format, const QString& title) const;
    std::optional<QString> chooseTarget(const QString& filter, const QString& suffix);

    FrmMain& m_main;
    DataControl& m_data;
    const AppState& m_state;
    Services& m_services;
    NoteListModel* m_model = nullptr;
};

} // namespace tessaly
