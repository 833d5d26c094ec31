#include "model/studytopics.h"

#include "notestore/studystore.h"

#include <algorithm>

namespace tessaly {

bool holdsTopic(const QStringList& topics, const QString& topic)
{
    return topics.contains(topic, Qt::CaseInsensitive);
}

std::vector<qint64> sectionsWithTopic(const StudyData& study, const QString& topic)
{
    std::vector<qint64> ids;
    for (auto it = study.sectionTopics.cbegin(); it != study.sectionTopics.cend(); ++it) {
        if (holdsTopic(it.value(), topic))
            ids.push_back(it.key());
    }
    for (const Highlight& h : study.highlights) {
        if (!holdsTopic(h.topics, topic))
            continue;
        for (const HighlightSpan& span : h.spans)
            ids.push_back(span.section);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

QStringList topicNames(const StudyData& study)
{
    QStringList names;
    for (const Topic& t : study.topics)
        names << t.name;
    return names;
}

} // namespace tessaly
