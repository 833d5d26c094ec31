#pragma once

#include <QString>

namespace tessaly {

class FrmMain;

// File > Print: the page text and a "Tessaly p.N" line, through the print dialog.
void printPage(FrmMain& main);
// File > Export to Text File.
void exportPage(FrmMain& main);
// Edit > Copy: the selection of the page pane.
void copyPage(FrmMain& main);

// Caption, CR LF CR LF, page, CR LF, the note block for a note longer than one character, CR LF.
QString exportedPageText(const QString& caption, const QString& pageText, const QString& note);

class Dialogs;

// True (after telling the reader) when path is the book file itself, which a text export must
// never replace: the book and every note in it would be gone.
bool refuseBookFile(Dialogs& dialogs, const QString& path, const QString& bookPath);

// Writes text as UTF-8 atomically; an error text (empty on success) tells why it failed.
// Any earlier file at path is left as it was on failure.
QString writeTextFileAtomically(const QString& path, const QString& text);

} // namespace tessaly
