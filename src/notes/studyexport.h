#pragma once

#include "notes/notesexport.h"
#include "notes/studyentry.h"

#include <QString>
#include <vector>

namespace tessaly {

// The whole file for these highlights and sections, each with its page and section (ID and
// heading label), the quoted text, the colour's name, the topics and the note, in the formats
// and with the escaping of the notes export.
QString studyDocument(
    const std::vector<StudyEntry>& entries, NotesFormat format, const QString& title);

} // namespace tessaly
