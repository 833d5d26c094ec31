#pragma once

#include <QObject>

#include <optional>

namespace tessaly {

class DataControl;
class Dialogs;
class TextBox;

// Binds the note pane to the "note" field of the data control's current row: shows it after
// every repositioning and writes an edit back before the row is left and when the control
// closes. A note that could not be written stays in the pane and the reader is told once.
class NoteBinding final : public QObject {
    Q_OBJECT
public:
    NoteBinding(DataControl& data, TextBox& pane, Dialogs& dialogs, QObject* parent = nullptr);

    // Writes a pending edit now (used by shut-down paths); returns false when it failed.
    bool commit();
    bool hasPendingEdit() const;

protected:
    // Commits when the pane's window is closed, before the window's own close handling runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onAboutToLeave();
    void onRepositioned();

    DataControl& m_data;
    TextBox& m_pane;
    Dialogs& m_dialogs;
    bool m_failureReported = false;
    // The row whose note could not be written while its text stays in the pane.
    std::optional<qint64> m_unsavedRow;
};

} // namespace tessaly
