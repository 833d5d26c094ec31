#include "notes/studyaccess.h"

#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "model/recordset.h"
#include "model/studytopics.h"

#include <algorithm>
#include <map>

namespace tessaly {

namespace {

    // A colour only a damaged or newer store holds is drawn as the first: it is named so too.
    QString colourName(const QStringList& names, int colour)
    {
        return names.value(colour >= 0 && colour < names.size() ? colour : 0);
    }

    StudyEntry highlightEntry(const Highlight& h, const QStringList& colourNames)
    {
        StudyEntry e;
        e.kind = StudyEntry::Kind::Highlight;
        e.section = h.firstSection();
        QStringList quotes;
        for (const HighlightSpan& span : h.spans)
            quotes << span.quote;
        e.quote = quotes.join(QStringLiteral("\r\n"));
        e.colour = h.colour;
        e.colourName = colourName(colourNames, h.colour);
        e.topics = h.topics;
        e.note = h.comment;
        e.highlightId = h.id;
        return e;
    }

    struct Placed {
        const Highlight* highlight;
        SectionSpan first; // where its first stretch lies now
    };

} // namespace

std::vector<StudyEntry> collectStudy(
    const DataControl& data, const BookStudy& study, const QStringList& colourNames)
{
    const Recordset& rs = data.recordset();
    const StudyData& kept = study.data();
    // The highlights by the section they now begin in, each section's in the order they lie.
    std::map<qint64, std::vector<Placed>> bySection;
    std::vector<const Highlight*> notPlaced;
    for (const Highlight& h : kept.highlights) {
        const std::vector<std::optional<SectionSpan>> placement = study.placement(h.id);
        if (!study.isPlaced(h.id) || placement.empty() || !placement.front())
            notPlaced.push_back(&h);
        else
            bySection[placement.front()->section].push_back({ &h, *placement.front() });
    }
    for (auto& [section, list] : bySection) {
        std::stable_sort(list.begin(), list.end(),
            [](const Placed& a, const Placed& b) { return a.first.start < b.first.start; });
    }

    std::vector<StudyEntry> entries;
    QString heading;
    for (qint64 at = 0; at < rs.recordCount(); ++at) {
        const std::optional<QString> roman = rs.textAt(at, Field::Roman);
        if (roman && !roman->isEmpty())
            heading = *roman;
        const qint64 id = rs.idAt(at);
        const auto topics = kept.sectionTopics.constFind(id);
        const auto highlights = bySection.find(id);
        const bool tagged = topics != kept.sectionTopics.cend() && !topics->isEmpty();
        if (!tagged && highlights == bySection.end())
            continue;
        const qint64 page = rs.pageAt(at);
        if (tagged) {
            StudyEntry e;
            e.kind = StudyEntry::Kind::Section;
            e.section = id;
            e.page = page;
            e.heading = heading;
            e.quote = rs.textAt(at, Field::Body).value_or(QString());
            e.topics = *topics;
            e.note = rs.textAt(at, Field::Note).value_or(QString());
            // The note pane's one-space placeholder is no note.
            if (e.note.trimmed().isEmpty())
                e.note.clear();
            entries.push_back(std::move(e));
        }
        if (highlights == bySection.end())
            continue;
        for (const Placed& p : highlights->second) {
            StudyEntry e = highlightEntry(*p.highlight, colourNames);
            e.section = id;
            e.page = page;
            e.heading = heading;
            e.start = p.first.start;
            e.length = p.first.length;
            entries.push_back(std::move(e));
        }
    }
    for (const Highlight* h : notPlaced) {
        StudyEntry e = highlightEntry(*h, colourNames);
        e.placed = false;
        entries.push_back(std::move(e));
    }
    return entries;
}

QStringList parseTopics(const QString& text)
{
    QStringList topics;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString name = part.simplified();
        if (!name.isEmpty() && !holdsTopic(topics, name))
            topics << name;
    }
    return topics;
}

} // namespace tessaly
