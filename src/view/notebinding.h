#pragma once

#include "formats/booksource.h"
#include "notestore/notestore.h"

#include <QMap>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

namespace tessaly {

class DataControl;
class Dialogs;
class TextBox;

// Binds the note pane to the "note" field of the data control's current row: shows it after
// every repositioning and writes an edit back before the row is left and when the window
// closes. A note the book file could not take but the note store kept is told once.
//
// A note neither could take is kept unsaved, tied to its section: the reader is told once, the
// pane shows it whenever that section is current (and never on another), and it is tried again
// at every move until it is written; at the end the program settles what is left
// (app/unsavednotes). While an edit is pending, a draft of it goes to the per-user note store
// shortly after the last keystroke (never on the keystroke itself); while a note is unsaved, the
// draft holds the newest such note. A crash leaves it to be offered back at the next start.
class NoteBinding final : public QObject {
    Q_OBJECT
public:
    struct Unsaved {
        QString note;
        QString reason; // why it was last refused
    };

    NoteBinding(DataControl& data, TextBox& pane, Dialogs& dialogs, QObject* parent = nullptr);

    // Writes a pending edit now and tries the unsaved notes again; false while any is left.
    bool commit();
    // While the program ends with nobody to answer (a signal, the desktop logging out): a note
    // kept in the note store instead of the book file is told on the error output, and one that
    // cannot be written is left for the ending to keep, so no message box holds the ending up.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    bool quiet() const { return m_quiet; }
    // An edit in the pane, or a note unsaved.
    bool hasPendingEdit() const;

    // By section ID.
    const QMap<qint64, Unsaved>& unsavedNotes() const { return m_unsaved; }
    // The reader kept them elsewhere or let them go: forgotten, and their draft with them.
    void forgetUnsavedNotes();
    // Makes the draft hold the unsaved note of a section; empty on success (or when that section
    // has none), else the reason.
    QString keepAsDraft(qint64 id);
    QString draftStorePath();

    // The draft an earlier run left on this book, unless the book holds that note already.
    std::optional<NoteStore::Draft> leftoverDraft();
    // Goes to the draft's section and puts the draft in the pane as a pending edit, saved as a
    // typed one is. False when the section is not in the book (the draft is kept).
    bool restoreDraft(const NoteStore::Draft& draft);
    void discardDraft();
    // Goes to the section and writes `note` as its note now, as a typed edit is written (a
    // refusal is told and the note kept unsaved). False when the section is not among the rows
    // read or the note is not saved.
    bool putNote(qint64 id, const QString& note);

protected:
    // Writes when the pane's window is closed, before the window's own close handling runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A refusal is told only when asked, and not while quiet. False while any note is unsaved.
    bool writeNotes(bool tellRefusal);
    // A refused note is kept unsaved.
    void writeNote(qint64 id, const QString& note, bool tellRefusal);
    void afterWritten(qint64 id, const QString& typed, const NoteWrite& write);
    void writeDraft();
    // The draft follows what is left unsaved once the notes were written or refused.
    void updateDraft();
    QString putDraft(qint64 id, const QString& note); // empty on success, else the reason
    void forgetDraft();
    NoteStore& drafts();
    QString bookKey() const;
    void onAboutToLeave();
    void onRepositioned();
    void showChangedElsewhere(qint64 id, const QString& typed, const NoteWrite& write);
    // A message box, or the error output while the program ends.
    void tellKeptAside(const QString& text);

    DataControl& m_data;
    TextBox& m_pane;
    Dialogs& m_dialogs;
    bool m_quiet = false;
    bool m_keptAsideReported = false;
    QMap<qint64, Unsaved> m_unsaved;
    qint64 m_newestUnsaved = 0;
    QTimer m_draftTimer;
    std::unique_ptr<NoteStore> m_drafts; // opened by the first draft
    std::optional<NoteStore::Draft> m_draft; // what this run last put there
    bool m_draftFailureReported = false;
};

} // namespace tessaly
