#pragma once

#include "model/studytopics.h"
#include "notes/studyentry.h"

#include <QStringList>
#include <vector>

namespace tessaly {

class BookStudy;
class DataControl;

// Every highlight and every section with topics among the rows read, in reading order (a
// section's own line before its highlights, highlights by where they lie now), each with its page
// and heading; after them the highlights that cannot be placed on the book's text as it is now.
// Nothing moves.
std::vector<StudyEntry> collectStudy(
    const DataControl& data, const BookStudy& study, const QStringList& colourNames);

// Topics as the reader types them: separated by commas, blanks around each and blank ones
// dropped, each name once (letter case ignored; the first spelling kept).
QStringList parseTopics(const QString& text);

} // namespace tessaly
