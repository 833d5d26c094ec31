#pragma once

#include "formats/booksource.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {

class DataControl;
class FrmMain;
struct Services;

// The earlier texts of one section's note, newest first, each with the time it was replaced;
// Restore makes the chosen one the note again (the text it replaces joins the history in turn).
class FrmNoteHistory final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmNoteHistory)
public:
    FrmNoteHistory(FrmMain& main, DataControl& book, Services& services, qint64 id);

    qint64 sectionId() const { return m_id; }
    // Reads the history again.
    void refresh();

    QLabel* lblHistory = nullptr;
    QListWidget* lstHistory = nullptr;
    QPlainTextEdit* txtHistoryNote = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void showChosen();
    void restoreChosen();

    FrmMain& m_main;
    DataControl& m_data;
    Services& m_services;
    qint64 m_id;
    std::vector<NoteVersion> m_versions;
};

} // namespace tessaly
