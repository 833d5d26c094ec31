#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tessaly {

struct StudyData;

// Whether a list of topics holds this one, letter case ignored.
bool holdsTopic(const QStringList& topics, const QString& topic);

// The IDs of the sections that carry a topic, themselves or through one of their highlights, in
// ascending order.
std::vector<qint64> sectionsWithTopic(const StudyData& study, const QString& topic);

// The names of every topic, in the store's order (by name, letter case ignored).
QStringList topicNames(const StudyData& study);

} // namespace tessaly
