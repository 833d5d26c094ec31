#pragma once

#include "settings/displaysettings.h"

#include <QString>
#include <optional>

namespace tessaly {

class DataControl;
class Dialogs;
class FrmMain;
struct Services;

// File > Print: the page text and a "Tessaly p.N" line, through the print dialog. With a range
// of book pages chosen there, each of them from the top of a new sheet: every section of the
// record source whose page it is, in reading order, then its "Tessaly p.N".
// With `highlights` (the reader's colour names), the page's highlights print as they show.
void printPage(FrmMain& main, const DataControl& data, Services& services,
    const DisplaySettings* highlights = nullptr);
// File > Export to Text File. With `highlights`, the page's highlights follow it as lines.
void exportPage(FrmMain& main, const DataControl& data, Services& services,
    const DisplaySettings* highlights = nullptr);
// Edit > Copy: the selection of the page pane.
void copyPage(FrmMain& main, Services& services);

// Edit > Copy with Reference: the selection of the page pane, or without one the whole section
// at the caret, with its place, set out as the reader chose in Options.
void copyWithReference(
    FrmMain& main, const DataControl& data, Services& services, ReferenceFormat format);
// The text and its reference line ("— Tessaly, p. 12, section 88"), CR LF between lines:
// the line under the text, or, as a Markdown quote, every line after "> " and the reference
// after an empty quoted line.
QString referencedText(const QString& text, qint64 page, qint64 section, ReferenceFormat format);

// Caption, CR LF CR LF, page, CR LF, the note block for a note longer than one character, CR LF.
QString exportedPageText(const QString& caption, const QString& pageText, const QString& note);

// Asks for a text file to write, starting in the documents folder with `name` and ".txt"
// proposed; a name typed without an extension gets ".txt". Asks before an existing file is
// replaced. The book file itself is refused (after telling the reader): writing text over it
// would lose the book and every note in it. nullopt when there is nothing to write to.
std::optional<QString> chooseTextFileTarget(
    Dialogs& dialogs, const QString& title, const QString& name, const QString& bookPath);

// Writes text as UTF-8 atomically; an error text (empty on success) tells why it failed.
// Any earlier file at path is left as it was on failure.
QString writeTextFileAtomically(const QString& path, const QString& text);

} // namespace tessaly
