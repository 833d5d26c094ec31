#pragma once

#include "notes/studyentry.h"

#include <QStringList>
#include <vector>

namespace tessaly {

class BookStudy;
class DataControl;
struct StudyData;

// Every highlight and every section with topics among the rows read, in reading order (a
// section's own line before its highlights, highlights by where they lie now), each with its page
// and heading; after them the highlights that cannot be placed on the book's text as it is now.
// Nothing moves.
std::vector<StudyEntry> collectStudy(
    const DataControl& data, const BookStudy& study, const QStringList& colourNames);

// The IDs of the sections that carry a topic, themselves or through one of their highlights, in
// ascending order.
std::vector<qint64> sectionsWithTopic(const StudyData& study, const QString& topic);

// The names of every topic, in the store's order (by name, letter case ignored).
QStringList topicNames(const StudyData& study);

// Topics as the reader types them: separated by commas, blanks around each and blank ones
// dropped, each name once (letter case ignored; the first spelling kept).
QStringList parseTopics(const QString& text);

} // namespace tessaly
