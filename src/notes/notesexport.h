#pragma once

#include "notes/notelist.h"
#include "reading/readingplan.h"

#include <QString>
#include <vector>

namespace tessaly {

enum class NotesFormat { Markdown, Html, Text, Csv };

struct NotesFormatInfo {
    QString name; // as the export list offers it
    QString suffix; // without the dot
    QString filter; // for the save dialog
};
// In the reader's language of the moment.
NotesFormatInfo notesFormatInfo(NotesFormat format);

// The whole file for these notes, each with its page and section (ID and heading label) and,
// when withText is set, the section's text. Lines end in CR LF; the reader's text is escaped as
// the format needs, so a note never turns into markup or a formula. CSV begins with a byte order
// mark, so a spreadsheet takes it as UTF-8.
QString notesDocument(
    const std::vector<NoteEntry>& entries, NotesFormat format, bool withText, const QString& title);
// The same with the reader's plan through the book after the notes, in a section of its own: its
// days, what was read, and the progress by heading (`sections` name the headings). CSV keeps to
// the notes' columns, so it is the notes' document alone.
QString notesDocument(const std::vector<NoteEntry>& entries, NotesFormat format, bool withText,
    const QString& title, const ReadingPlan& plan, const std::vector<PlanSection>& sections);

} // namespace tessaly
