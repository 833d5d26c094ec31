#pragma once

#include "book/booksource.h"
#include "book/notestore.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

namespace tessaly {

class DataControl;
class Dialogs;
class TextBox;

// Binds the note pane to the "note" field of the data control's current row: shows it after
// every repositioning and writes an edit back before the row is left and when the control
// closes. A note the book file could not take but the note store kept is told once; a note
// neither could take stays in the pane and the reader is told once. While an edit is pending, a
// draft of it goes to the per-user note store shortly after the last keystroke (never on the
// keystroke itself), and goes again once the edit is written: a crash leaves it to be offered
// back at the next start.
class NoteBinding final : public QObject {
    Q_OBJECT
public:
    NoteBinding(DataControl& data, TextBox& pane, Dialogs& dialogs, QObject* parent = nullptr);

    // Writes a pending edit now; returns false when it failed.
    bool commit();
    // The same for a program that is ending (a signal, the desktop logging out): a note kept in
    // the note store instead of the book file is told on the error output, so no message box
    // holds the ending up while the note is safe.
    bool commitQuietly();
    bool hasPendingEdit() const;

    // The draft an earlier run left on this book, unless the book holds that note already.
    std::optional<NoteStore::Draft> leftoverDraft();
    // Goes to the draft's section and puts the draft in the pane as a pending edit, saved as a
    // typed one is. False when the section is not in the book (the draft is kept).
    bool restoreDraft(const NoteStore::Draft& draft);
    void discardDraft();

protected:
    // Commits when the pane's window is closed, before the window's own close handling runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeDraft();
    void forgetDraft();
    NoteStore& drafts();
    QString bookKey() const;
    void onAboutToLeave();
    void onRepositioned();
    void showChangedElsewhere(const NoteConflict& conflict);
    // A message box, or the error output while the program ends.
    void tellKeptAside(const QString& text);

    DataControl& m_data;
    TextBox& m_pane;
    Dialogs& m_dialogs;
    bool m_quiet = false;
    bool m_failureReported = false;
    bool m_keptAsideReported = false;
    // The row whose note could not be written while its text stays in the pane.
    std::optional<qint64> m_unsavedRow;
    QTimer m_draftTimer;
    std::unique_ptr<NoteStore> m_drafts; // opened by the first draft
    bool m_draftWritten = false;
    bool m_draftFailureReported = false;
};

} // namespace tessaly
