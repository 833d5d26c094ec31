#pragma once

#include "view/notebinding.h"

#include <QMap>
#include <QString>
#include <functional>

namespace tessaly {

class Dialogs;

// What becomes of the notes the book could not take (NoteBinding::unsavedNotes) when the
// program ends: never lost without the reader's word.

// At an exit the reader asked for (the close box, File > Exit): while any is left, asks whether
// to try again, save them to a text file the reader chooses, or discard them. Returns once none
// is left, or once `endingQuietly` says a signal came meanwhile (the box is then closed without
// a choice): what is left is then kept as keepUnsavedNotes keeps it.
void settleUnsavedNotes(NoteBinding& notes, Dialogs& dialogs, const QString& bookPath,
    const QString& keepFolder, QString& keptFile, const std::function<bool()>& endingQuietly);

// With nobody to ask (a signal, the desktop logging out): one note goes into the draft of the
// note store, to be offered back at the next start; several, or one the store cannot take, go
// into a text file in `folder` (`keptFile`, once this run has made one, else a new one, whose
// name is left there); failing that their text goes to the error output. Each is told on the
// error output. The notes stay unsaved in the binding: a logout may be cancelled.
void keepUnsavedNotes(NoteBinding& notes, const QString& folder, QString& keptFile);

// A file of them: one note as the reader typed it, or each under a "Section N" line.
QString unsavedNotesText(const QMap<qint64, NoteBinding::Unsaved>& notes, bool headed);

} // namespace tessaly
