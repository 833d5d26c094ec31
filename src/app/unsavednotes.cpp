#include "app/unsavednotes.h"

#include "base/atomicfile.h"
#include "formats/booksource.h"
#include "output/pageoutput.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace tessaly {

namespace {

    // "4", "4 and 6", "4, 6 and 9".
    QString sectionList(const QMap<qint64, NoteBinding::Unsaved>& notes)
    {
        QStringList ids;
        for (auto it = notes.cbegin(); it != notes.cend(); ++it)
            ids << QString::number(it.key());
        const QString last = ids.takeLast();
        if (ids.isEmpty())
            return last;
        return QCoreApplication::translate("tessaly::UnsavedNotes", "%1 and %2")
            .arg(ids.join(QStringLiteral(", ")), last);
    }

    // Each reason once: several notes are refused for the same one as a rule.
    QString reasons(const QMap<qint64, NoteBinding::Unsaved>& notes)
    {
        QStringList out;
        for (const NoteBinding::Unsaved& note : notes) {
            if (!out.contains(note.reason))
                out << note.reason;
        }
        return out.join(QLatin1Char('\n'));
    }

    // "Your note on section 4 was not saved.\n\n<why>" or the same of several.
    QString notSaved(const QMap<qint64, NoteBinding::Unsaved>& notes)
    {
        const QString what = notes.size() == 1
            ? QCoreApplication::translate(
                "tessaly::UnsavedNotes", "Your note on section %1 was not saved.")
            : QCoreApplication::translate(
                "tessaly::UnsavedNotes", "Your notes on sections %1 were not saved.");
        return what.arg(sectionList(notes)) + QStringLiteral("\n\n") + reasons(notes);
    }

    QString question(const QMap<qint64, NoteBinding::Unsaved>& notes)
    {
        return notSaved(notes) + QStringLiteral("\n\n")
            + (notes.size() == 1
                    ? QCoreApplication::translate("tessaly::UnsavedNotes",
                        "Try Again to save it now, Save to File... to keep it in a text file, "
                        "or Discard to exit without it.")
                    : QCoreApplication::translate("tessaly::UnsavedNotes",
                        "Try Again to save them now, Save to File... to keep them in a text "
                        "file, or Discard to exit without them."));
    }

    // False when nothing was written (cancelled, or the file refused: the reader was told).
    bool saveToFile(NoteBinding& notes, Dialogs& dialogs, const QString& bookPath)
    {
        const QMap<qint64, NoteBinding::Unsaved> unsaved = notes.unsavedNotes();
        const bool one = unsaved.size() == 1;
        const std::optional<QString> target = chooseTextFileTarget(dialogs,
            one ? QCoreApplication::translate("tessaly::UnsavedNotes", "Save Your Note to a File")
                : QCoreApplication::translate("tessaly::UnsavedNotes", "Save Your Notes to a File"),
            one ? QCoreApplication::translate("tessaly::UnsavedNotes", "Note on section %1")
                      .arg(unsaved.firstKey())
                : QCoreApplication::translate("tessaly::UnsavedNotes", "Unsaved notes"),
            bookPath);
        if (!target)
            return false;
        const QString error = writeTextFileAtomically(*target, unsavedNotesText(unsaved, !one));
        if (!error.isEmpty()) {
            dialogs.message((one ? QCoreApplication::translate("tessaly::UnsavedNotes",
                                 "The note could not be saved to %1: %2. Any earlier file "
                                 "there is unchanged.")
                                 : QCoreApplication::translate("tessaly::UnsavedNotes",
                                     "The notes could not be saved to %1: %2. Any earlier file "
                                     "there is unchanged."))
                                .arg(QDir::toNativeSeparators(*target), error),
                QCoreApplication::translate("tessaly::UnsavedNotes", "Tessaly"),
                MessageIcon::Exclamation, MessageButtons::Ok);
            return false;
        }
        return true;
    }

    // A file of this run's own, never one that was there already. Empty on failure, `why` then
    // says why.
    QString writeKeptFile(
        const QString& folder, const QString& keptFile, const QString& text, QString& why)
    {
        why = makeFolders(folder);
        if (!why.isEmpty())
            return {};
        QString path = keptFile;
        if (path.isEmpty()) {
            const QString stem = folder + QStringLiteral("/unsaved-notes-")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            path = stem + QStringLiteral(".txt");
            for (int n = 2; QFileInfo::exists(path); ++n)
                path = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".txt");
        }
        why = writeFileWhole(path, text.toUtf8());
        return why.isEmpty() ? path : QString();
    }

    void warn(const QString& text)
    {
        qWarning("Tessaly: %s", qUtf8Printable(text));
    }

} // namespace

QString unsavedNotesText(const QMap<qint64, NoteBinding::Unsaved>& notes, bool headed)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QString crLf = QStringLiteral("\r\n");
    QString out;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        const QString note = it->note.split(lineEnd).join(crLf);
        if (!headed) {
            out += note;
            continue;
        }
        if (!out.isEmpty())
            out += crLf;
        out += QCoreApplication::translate("tessaly::UnsavedNotes", "Section %1").arg(it.key())
            + crLf + note + crLf;
    }
    return out;
}

void settleUnsavedNotes(NoteBinding& notes, Dialogs& dialogs, const QString& bookPath,
    const QString& keepFolder, QString& keptFile, const std::function<bool()>& endingQuietly)
{
    while (!notes.unsavedNotes().isEmpty()) {
        if (endingQuietly()) {
            keepUnsavedNotes(notes, keepFolder, keptFile);
            return;
        }
        const MessageAnswer answer = dialogs.message(question(notes.unsavedNotes()),
            QCoreApplication::translate("tessaly::UnsavedNotes", "Tessaly"),
            MessageIcon::Exclamation, MessageButtons::TryAgainSaveDiscard);
        switch (answer) {
        case MessageAnswer::TryAgain:
            notes.commit();
            break;
        case MessageAnswer::SaveToFile:
            if (saveToFile(notes, dialogs, bookPath))
                notes.forgetUnsavedNotes();
            break;
        case MessageAnswer::Discard:
            notes.forgetUnsavedNotes();
            break;
        default:
            // Closed without a choice: nobody is there to make one.
            keepUnsavedNotes(notes, keepFolder, keptFile);
            return;
        }
    }
}

void keepUnsavedNotes(NoteBinding& notes, const QString& folder, QString& keptFile)
{
    const bool wasQuiet = notes.quiet();
    notes.setQuiet(true);
    notes.commit();
    notes.setQuiet(wasQuiet);
    const QMap<qint64, NoteBinding::Unsaved> unsaved = notes.unsavedNotes();
    if (unsaved.isEmpty())
        return;
    const bool one = unsaved.size() == 1;
    if (one && notes.keepAsDraft(unsaved.firstKey()).isEmpty()) {
        warn(notSaved(unsaved) + QStringLiteral("\n\n")
            + QCoreApplication::translate("tessaly::UnsavedNotes",
                "It is kept as a draft in %1 and offered back at the next start.")
                  .arg(QDir::toNativeSeparators(notes.draftStorePath())));
        return;
    }
    QString why;
    const QString file = writeKeptFile(folder, keptFile, unsavedNotesText(unsaved, true), why);
    if (!file.isEmpty()) {
        keptFile = file;
        warn(notSaved(unsaved) + QStringLiteral("\n\n")
            + (one ? QCoreApplication::translate("tessaly::UnsavedNotes", "It is kept in %1.")
                   : QCoreApplication::translate("tessaly::UnsavedNotes", "They are kept in %1."))
                  .arg(QDir::toNativeSeparators(file)));
        return;
    }
    warn(notSaved(unsaved) + QStringLiteral("\n\n")
        + (one ? QCoreApplication::translate("tessaly::UnsavedNotes",
               "It could not be kept in a file in %1 either (%2). This is the note:")
               : QCoreApplication::translate("tessaly::UnsavedNotes",
                   "They could not be kept in a file in %1 either (%2). These are the notes:"))
              .arg(QDir::toNativeSeparators(folder), why)
        + QStringLiteral("\n\n") + unsavedNotesText(unsaved, true));
}

} // namespace tessaly
