#include "view/notebinding.h"

#include "book/criterion.h"
#include "book/datacontrol.h"
#include "platform/dialogs.h"
#include "view/textbox.h"

#include <QDir>
#include <QEvent>
#include <QTextDocument>

namespace tessaly {

NoteBinding::NoteBinding(DataControl& data, TextBox& pane, Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_pane(pane)
    , m_dialogs(dialogs)
{
    // Well within a second of the last keystroke, and never on its path.
    m_draftTimer.setSingleShot(true);
    m_draftTimer.setInterval(750);
    connect(&m_draftTimer, &QTimer::timeout, this, &NoteBinding::writeDraft);
    connect(
        m_pane.document(), &QTextDocument::contentsChanged, this, [this] { m_draftTimer.start(); });
    connect(&m_data, &DataControl::aboutToLeave, this, &NoteBinding::onAboutToLeave);
    connect(&m_data, &DataControl::repositioned, this, &NoteBinding::onRepositioned);
    m_pane.window()->installEventFilter(this);
    if (m_data.hasCurrentRow())
        onRepositioned();
}

bool NoteBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == m_pane.window())
        commit();
    return QObject::eventFilter(watched, event);
}

bool NoteBinding::hasPendingEdit() const
{
    return m_pane.document()->isModified();
}

bool NoteBinding::commit()
{
    if (!hasPendingEdit()) {
        forgetDraft();
        return true;
    }
    if (!m_data.hasCurrentRow())
        return false;
    Recordset& rs = m_data.recordset();
    const qint64 row = rs.current().id;
    // A text kept after a failed write belongs to its own row, never to the one now shown.
    if (m_unsavedRow && *m_unsavedRow != row)
        return false;

    QString note = m_pane.text();
    // An emptied note is stored as a single space: the pane never leaves an empty note behind.
    if (note.isEmpty())
        note = QStringLiteral(" ");
    const QString error = rs.writeNote(note);
    if (error.isEmpty()) {
        m_pane.document()->setModified(false);
        forgetDraft();
        m_unsavedRow.reset();
        m_pane.setReadOnly(false);
        m_failureReported = false;
        if (const std::optional<NoteConflict> conflict = rs.lastNoteConflict())
            showChangedElsewhere(*conflict);
        const std::optional<NoteKeptAside> aside = rs.lastNoteKeptAside();
        if (!aside) {
            m_keptAsideReported = false;
        } else if (!m_keptAsideReported) {
            m_keptAsideReported = true;
            tellKeptAside(tr("Your note on section %1 could not be written into the book file: "
                             "%2\n\nIt is kept in your own notes (%3) and will be written into "
                             "the book when the book file can be written again. Notes you write "
                             "meanwhile are kept there too.")
                              .arg(QString::number(row), aside->reason,
                                  QDir::toNativeSeparators(aside->store)));
        }
        return true;
    }

    m_unsavedRow = row;
    writeDraft(); // the pane alone holds it now
    if (!m_failureReported) {
        m_failureReported = true;
        // Asked for even while the program ends: the reader is about to lose the note.
        m_dialogs.message(
            tr("Your note on section %1 was not saved.\n\n%2\n\nThe note stays in the "
               "note pane: go back to section %1 to save it once the book file can be "
               "written again, or copy it from there.")
                .arg(QString::number(row), error),
            QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    return false;
}

bool NoteBinding::commitQuietly()
{
    m_quiet = true;
    const bool written = commit();
    m_quiet = false;
    return written;
}

void NoteBinding::showChangedElsewhere(const NoteConflict& conflict)
{
    // The pane shows what is stored now, as after any write.
    if (m_data.hasCurrentRow() && m_data.recordset().current().id == conflict.id
        && m_pane.text() != conflict.stored) {
        m_pane.setText(conflict.stored);
        m_pane.document()->setModified(false);
    }
    if (conflict.stored == conflict.typed || conflict.stored == conflict.found)
        return; // one text holds the other: nothing to choose between
    tellKeptAside(tr("The note on section %1 had been changed elsewhere (in another "
                     "copy of Tessaly, or by another program) since this window showed "
                     "it.\n\nNothing was overwritten: the note now holds your text, "
                     "then a blank line and the text that was found there.")
                      .arg(conflict.id));
}

void NoteBinding::tellKeptAside(const QString& text)
{
    if (m_quiet)
        qWarning("Tessaly: %s", qUtf8Printable(text));
    else
        m_dialogs.message(text, QString(), MessageIcon::Exclamation, MessageButtons::Ok);
}

QString NoteBinding::bookKey() const
{
    return NoteStore::bookKey(m_data.databaseName());
}

NoteStore& NoteBinding::drafts()
{
    if (!m_drafts)
        m_drafts = std::make_unique<NoteStore>();
    return *m_drafts;
}

void NoteBinding::writeDraft()
{
    m_draftTimer.stop();
    if (!hasPendingEdit() || !m_data.hasCurrentRow())
        return;
    const qint64 row = m_unsavedRow.value_or(m_data.recordset().current().id);
    const QString error = drafts().writeDraft(bookKey(), row, m_pane.text());
    if (error.isEmpty()) {
        m_draftWritten = true;
        m_draftFailureReported = false;
    } else if (!m_draftFailureReported) {
        // The note itself is still saved the usual way; only a crash would now lose it.
        m_draftFailureReported = true;
        qWarning(
            "Tessaly: no draft of the note being typed can be kept: %s", qUtf8Printable(error));
    }
}

void NoteBinding::forgetDraft()
{
    m_draftTimer.stop();
    if (!m_draftWritten)
        return;
    if (drafts().removeDraft(bookKey()).isEmpty())
        m_draftWritten = false;
}

std::optional<NoteStore::Draft> NoteBinding::leftoverDraft()
{
    std::optional<NoteStore::Draft> draft = drafts().draft(bookKey());
    if (!draft || !m_data.isOpen())
        return std::nullopt;
    const std::optional<SectionRecord> row = m_data.sectionById(draft->id);
    if (!row)
        return std::nullopt;
    // Saved after all: the end came between writing the note and tidying up.
    if (row->note.value_or(QString()) == draft->note) {
        drafts().removeDraft(bookKey());
        return std::nullopt;
    }
    return draft;
}

bool NoteBinding::restoreDraft(const NoteStore::Draft& draft)
{
    if (!m_data.isOpen())
        return false;
    Recordset& rs = m_data.recordset();
    rs.findFirst(Criterion::equals(Field::ID, draft.id));
    if (rs.noMatch() || !m_data.hasCurrentRow() || rs.current().id != draft.id)
        return false;
    m_pane.setText(draft.note);
    m_pane.document()->setModified(true);
    m_draftTimer.stop();
    m_draftWritten = true; // it is in the store until the note is written
    return true;
}

void NoteBinding::discardDraft()
{
    m_draftTimer.stop();
    if (drafts().removeDraft(bookKey()).isEmpty())
        m_draftWritten = false;
}

void NoteBinding::onAboutToLeave()
{
    commit();
}

void NoteBinding::onRepositioned()
{
    if (!m_data.hasCurrentRow()) {
        if (m_unsavedRow)
            return;
        m_pane.setText(QString());
        m_pane.document()->setModified(false);
        return;
    }
    const SectionRecord rec = m_data.recordset().current();
    if (m_unsavedRow) {
        // Keep the unsaved text in view; it may only be edited (and saved) on its own row.
        m_pane.setReadOnly(*m_unsavedRow != rec.id);
        return;
    }
    m_pane.setText(rec.note.value_or(QString()));
    m_pane.document()->setModified(false);
}

} // namespace tessaly
