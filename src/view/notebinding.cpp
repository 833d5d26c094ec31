#include "view/notebinding.h"

#include "model/datacontrol.h"
#include "platform/dialogs.h"
#include "view/textbox.h"

#include <QDir>
#include <QEvent>
#include <QTextDocument>

namespace tessaly {

namespace {
    bool isJetFormat(BookFormat format)
    {
        return format == BookFormat::Jet3 || format == BookFormat::Jet4
            || format == BookFormat::Ace;
    }
}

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
    // The ending asks about any note left unsaved: no refusal is told on the way there.
    if (event->type() == QEvent::Close && watched == m_pane.window())
        writeNotes(false);
    return QObject::eventFilter(watched, event);
}

bool NoteBinding::hasPendingEdit() const
{
    return m_pane.document()->isModified() || !m_unsaved.isEmpty();
}

bool NoteBinding::commit()
{
    return writeNotes(true);
}

bool NoteBinding::writeNotes(bool tellRefusal)
{
    std::optional<qint64> edited;
    if (m_pane.document()->isModified()) {
        if (!m_data.hasCurrentRow())
            return false;
        const SectionRecord current = m_data.recordset().current();
        edited = current.id;
        QString note = m_pane.text();
        // An emptied note is stored as a single space: the pane never leaves an empty note behind.
        if (note.isEmpty())
            note = QStringLiteral(" ");
        // Taken, written or not: a refused note is kept and shown again with its section.
        m_pane.document()->setModified(false);
        // The pointer passing over the empty pane of a book whose notes live in the note store
        // is no note: the store keeps what the reader wrote, and nothing for an absent one.
        const QString stored = current.note.value_or(QString());
        const bool nothingTyped = note == QStringLiteral(" ")
            && (stored.isEmpty() || stored == QStringLiteral(" ")) && !m_unsaved.contains(*edited);
        if (!(nothingTyped && isJetFormat(m_data.format())))
            writeNote(*edited, note, tellRefusal);
    }
    const QMap<qint64, Unsaved> unsaved = m_unsaved;
    for (auto it = unsaved.cbegin(); it != unsaved.cend(); ++it) {
        if (it.key() != edited)
            writeNote(it.key(), it->note, false);
    }
    updateDraft();
    return m_unsaved.isEmpty();
}

void NoteBinding::writeNote(qint64 id, const QString& note, bool tellRefusal)
{
    const NoteWrite write = m_data.writeNote(id, note);
    if (!write.failed()) {
        m_unsaved.remove(id);
        afterWritten(id, note, write);
        return;
    }
    const auto known = m_unsaved.constFind(id);
    const bool told = known != m_unsaved.cend();
    if (!told || known->note != note)
        m_newestUnsaved = id;
    m_unsaved.insert(id, Unsaved { note, write.reason });
    if (!told && tellRefusal && !m_quiet) {
        m_dialogs.message(tr("Your note on section %1 was not saved.\n\n%2\n\nTessaly keeps it "
                             "and tries again each time you go to another section, and when "
                             "you exit: it is saved as soon as the book file can be written "
                             "again. Until then section %1 shows it in the note pane.")
                              .arg(QString::number(id), write.reason),
            QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

void NoteBinding::afterWritten(qint64 id, const QString& typed, const NoteWrite& write)
{
    if (write.outcome == NoteWrite::Outcome::KeptBoth)
        showChangedElsewhere(id, typed, write);
    const std::optional<NoteKeptAside>& aside = write.keptAside;
    if (!aside) {
        m_keptAsideReported = false;
        return;
    }
    if (m_keptAsideReported)
        return;
    m_keptAsideReported = true;
    tellKeptAside(
        tr("Your note on section %1 could not be written into the book file: "
           "%2\n\nIt is kept in your own notes (%3) and will be written into "
           "the book when the book file can be written again. Notes you write "
           "meanwhile are kept there too.")
            .arg(QString::number(id), aside->reason, QDir::toNativeSeparators(aside->store)));
}

void NoteBinding::forgetUnsavedNotes()
{
    m_unsaved.clear();
    forgetDraft();
    // The pane goes back to what its section holds.
    if (!m_pane.document()->isModified())
        onRepositioned();
}

void NoteBinding::showChangedElsewhere(qint64 id, const QString& typed, const NoteWrite& write)
{
    // The pane shows what is stored now, as after any write.
    if (m_data.hasCurrentRow() && m_data.recordset().current().id == id
        && m_pane.text() != write.stored) {
        m_pane.setText(write.stored);
        m_pane.document()->setModified(false);
    }
    if (write.stored == typed || write.stored == write.found.value_or(QString()))
        return; // one text holds the other: nothing to choose between
    tellKeptAside(tr("The note on section %1 had been changed elsewhere (in another "
                     "copy of Tessaly, or by another program) since this window showed "
                     "it.\n\nNothing was overwritten: the note now holds your text, "
                     "then a blank line and the text that was found there.")
                      .arg(id));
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
    // The open book's, made where it was read: a Jet book's is a hash of its whole file.
    const QString key = m_data.noteStoreKey();
    return key.isEmpty() ? NoteStore::bookKey(m_data.databaseName()) : key;
}

NoteStore& NoteBinding::drafts()
{
    if (!m_drafts)
        m_drafts = std::make_unique<NoteStore>();
    return *m_drafts;
}

QString NoteBinding::draftStorePath()
{
    return drafts().path();
}

void NoteBinding::writeDraft()
{
    m_draftTimer.stop();
    // The placeholder alone is nothing a crash could take from the reader.
    const QString text = m_pane.text();
    if (text.isEmpty() || text == QStringLiteral(" "))
        return;
    if (m_pane.document()->isModified() && m_data.hasCurrentRow())
        putDraft(m_data.recordset().current().id, text);
}

void NoteBinding::updateDraft()
{
    m_draftTimer.stop();
    if (m_unsaved.isEmpty()) {
        forgetDraft();
        return;
    }
    keepAsDraft(m_unsaved.contains(m_newestUnsaved) ? m_newestUnsaved : m_unsaved.lastKey());
}

QString NoteBinding::keepAsDraft(qint64 id)
{
    const auto unsaved = m_unsaved.constFind(id);
    if (unsaved == m_unsaved.cend())
        return {}; // nothing to keep
    return putDraft(id, unsaved->note);
}

QString NoteBinding::putDraft(qint64 id, const QString& note)
{
    if (m_draft && m_draft->id == id && m_draft->note == note)
        return {};
    const QString error = drafts().writeDraft(bookKey(), id, note);
    if (error.isEmpty()) {
        m_draft = NoteStore::Draft { id, note };
        m_draftFailureReported = false;
    } else if (!m_draftFailureReported) {
        // Only a crash would now lose the note: it is still saved, or kept, the usual way.
        m_draftFailureReported = true;
        qWarning(
            "Tessaly: no draft of the note being typed can be kept: %s", qUtf8Printable(error));
    }
    return error;
}

void NoteBinding::forgetDraft()
{
    m_draftTimer.stop();
    if (m_draft && drafts().removeDraft(bookKey()).isEmpty())
        m_draft.reset();
}

std::optional<NoteStore::Draft> NoteBinding::leftoverDraft()
{
    std::optional<NoteStore::Draft> draft = drafts().draft(bookKey());
    if (!draft || !m_data.isOpen())
        return std::nullopt;
    const std::optional<SectionRecord> row = m_data.sectionById(draft->id);
    if (!row)
        return std::nullopt;
    // Saved after all: the end came between writing the note and tidying up. A blank draft (the
    // one-space placeholder) over no note is no note either.
    const QString stored = row->note.value_or(QString());
    if (stored == draft->note || (stored.trimmed().isEmpty() && draft->note.trimmed().isEmpty())) {
        drafts().removeDraft(bookKey());
        return std::nullopt;
    }
    return draft;
}

bool NoteBinding::putNote(qint64 id, const QString& note)
{
    if (!m_data.goToSection(id))
        return false;
    m_pane.setText(note);
    m_pane.document()->setModified(true);
    return commit();
}

bool NoteBinding::restoreDraft(const NoteStore::Draft& draft)
{
    if (!m_data.goToSection(draft.id))
        return false;
    m_pane.setText(draft.note);
    m_pane.document()->setModified(true);
    m_draftTimer.stop();
    m_draft = draft; // it is in the store until the note is written
    return true;
}

void NoteBinding::discardDraft()
{
    m_draftTimer.stop();
    if (drafts().removeDraft(bookKey()).isEmpty())
        m_draft.reset();
}

void NoteBinding::onAboutToLeave()
{
    commit();
}

void NoteBinding::onRepositioned()
{
    QString note;
    if (m_data.hasCurrentRow()) {
        // Another copy of the program may have written this note since the book was read.
        m_data.refreshNote(m_data.recordset().current().id);
        const SectionRecord rec = m_data.recordset().current();
        // A note kept unsaved is its section's newest text.
        const auto unsaved = m_unsaved.constFind(rec.id);
        note = unsaved != m_unsaved.cend() ? unsaved->note : rec.note.value_or(QString());
    }
    m_pane.setText(note);
    m_pane.document()->setModified(false);
}

} // namespace tessaly
