#include "model/bookstudy.h"

#include "model/datacontrol.h"
#include "notestore/anchoring.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

    const std::vector<BookStudy::PlacedSpan> kNone;

} // namespace

BookStudy::BookStudy(const DataControl& data, const QString& storePath, QObject* parent)
    : QObject(parent)
    , m_book(data)
    , m_storePath(storePath)
{
}

BookStudy::~BookStudy() = default;

StudyStore* BookStudy::store(QString* reason)
{
    const std::optional<StudyStore::Place> place = m_book.isOpen()
        ? studyPlaceFor(m_book.databaseName(), m_book.format(), m_book.noteStoreKey(), m_storePath)
        : std::nullopt;
    if (!place) {
        m_store.reset();
        if (reason)
            *reason = noPlace().reason;
        return nullptr;
    }
    if (!m_store || m_store->place().path != place->path
        || m_store->place().bookKey != place->bookKey)
        m_store = std::make_unique<StudyStore>(*place,
            studyPlaceBeside(
                m_book.databaseName(), m_book.format(), m_book.noteStoreKey(), m_storePath));
    return m_store.get();
}

bool BookStudy::canKeep() const
{
    return m_book.isOpen()
        && studyPlaceFor(
            m_book.databaseName(), m_book.format(), m_book.noteStoreKey(), m_storePath);
}

StudyWrite BookStudy::noPlace() const
{
    return StudyWrite::failure(QCoreApplication::translate("tessaly::BookStudy",
        "Highlights and topics cannot be kept for this book: the book file cannot be written, "
        "and there is no note store for it."));
}

QString BookStudy::reload()
{
    QString reason;
    StudyStore* kept = store(&reason);
    if (!kept) {
        // A book without a place has none to show either.
        m_data = {};
        placeAll();
        Q_EMIT changed();
        return m_book.isOpen() ? reason : QString();
    }
    try {
        m_data = kept->load();
    } catch (const BookError& e) {
        m_failure = e.message();
        return m_failure;
    }
    m_failure.clear();
    placeAll();
    Q_EMIT changed();
    return {};
}

void BookStudy::reindex()
{
    m_index.clear();
    m_index.reserve(qsizetype(m_data.highlights.size()));
    for (std::size_t i = 0; i < m_data.highlights.size(); ++i)
        m_index.insert(m_data.highlights[i].id, i);
}

void BookStudy::placeAll()
{
    reindex();
    m_placement.clear();
    m_bySection.clear();
    // Older first within each section, so newer ones are drawn on top.
    std::vector<const Highlight*> byAge;
    byAge.reserve(m_data.highlights.size());
    for (const Highlight& h : m_data.highlights)
        byAge.push_back(&h);
    std::stable_sort(byAge.begin(), byAge.end(),
        [](const Highlight* a, const Highlight* b) { return a->created < b->created; });
    for (const Highlight* h : byAge)
        place(*h);
}

void BookStudy::place(const Highlight& highlight)
{
    std::vector<std::optional<SectionSpan>> placed;
    placed.reserve(highlight.spans.size());
    for (const HighlightSpan& span : highlight.spans) {
        const std::optional<SectionRecord> section = m_book.sectionById(span.section);
        const QString body = section ? section->body.value_or(QString()) : QString();
        placed.push_back(placeSpan(span, section ? &body : nullptr));
        if (placed.back())
            m_bySection[span.section].push_back({ *placed.back(), highlight.id, highlight.colour });
    }
    m_placement.insert(highlight.id, std::move(placed));
}

void BookStudy::unplace(const QString& id)
{
    const auto it = m_placement.constFind(id);
    if (it == m_placement.constEnd())
        return;
    for (const std::optional<SectionSpan>& span : *it) {
        if (!span)
            continue;
        auto section = m_bySection.find(span->section);
        if (section == m_bySection.end())
            continue;
        std::erase_if(*section, [&id](const PlacedSpan& p) { return p.id == id; });
        if (section->empty())
            m_bySection.erase(section);
    }
    m_placement.remove(id);
}

const std::vector<BookStudy::PlacedSpan>& BookStudy::inSection(qint64 section) const
{
    const auto it = m_bySection.constFind(section);
    return it == m_bySection.constEnd() ? kNone : *it;
}

std::vector<std::optional<SectionSpan>> BookStudy::placement(const QString& id) const
{
    return m_placement.value(id);
}

bool BookStudy::isPlaced(const QString& id) const
{
    const auto it = m_placement.constFind(id);
    return it != m_placement.constEnd() && !it->empty()
        && std::all_of(it->begin(), it->end(), [](const auto& span) { return span.has_value(); });
}

std::vector<const Highlight*> BookStudy::notPlaced() const
{
    std::vector<const Highlight*> lost;
    for (const Highlight& h : m_data.highlights)
        if (!isPlaced(h.id))
            lost.push_back(&h);
    return lost;
}

const Highlight* BookStudy::highlightAt(qint64 section, int offset) const
{
    const std::vector<PlacedSpan>& spans = inSection(section);
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        const SectionSpan& s = it->span;
        if (offset >= s.start && offset <= s.start + s.length) {
            const auto at = m_index.constFind(it->id);
            if (at != m_index.constEnd())
                return &m_data.highlights[*at];
        }
    }
    return nullptr;
}

void BookStudy::take(const QString& id, const StudyWrite& write)
{
    // Written or Changed bring it as stored; a removal and Gone leave none.
    if (write.failed())
        return;
    unplace(id);
    std::erase_if(m_data.highlights, [&id](const Highlight& h) { return h.id == id; });
    if (write.stored) {
        const Highlight& h = *write.stored;
        const auto at
            = std::upper_bound(m_data.highlights.begin(), m_data.highlights.end(), h, readsBefore);
        m_data.highlights.insert(at, h);
        place(h);
    }
    reindex();
    Q_EMIT changed();
}

StudyWrite BookStudy::add(const Highlight& highlight)
{
    StudyStore* kept = store();
    if (!kept)
        return noPlace();
    StudyWrite write = kept->add(highlight);
    if (write.stored) {
        take(write.stored->id, write);
        // A new highlight may bring a new topic.
        if (!highlight.topics.isEmpty())
            afterTopics(StudyWrite::written());
    }
    return write;
}

StudyWrite BookStudy::change(const Highlight& highlight)
{
    StudyStore* kept = store();
    if (!kept)
        return noPlace();
    StudyWrite write = kept->change(highlight);
    take(highlight.id, write);
    return write;
}

StudyWrite BookStudy::remove(const QString& id, qint64 revision)
{
    StudyStore* kept = store();
    if (!kept)
        return noPlace();
    StudyWrite write = kept->remove(id, revision);
    take(id, write);
    return write;
}

StudyWrite BookStudy::afterTopics(const StudyWrite& write)
{
    if (write.failed())
        return write;
    if (const QString refused = reload(); !refused.isEmpty())
        return StudyWrite::failure(refused);
    return write;
}

StudyWrite BookStudy::tagSection(qint64 section, const QString& topic)
{
    StudyStore* kept = store();
    return kept ? afterTopics(kept->tagSection(section, topic)) : noPlace();
}

StudyWrite BookStudy::untagSection(qint64 section, const QString& topic)
{
    StudyStore* kept = store();
    return kept ? afterTopics(kept->untagSection(section, topic)) : noPlace();
}

StudyWrite BookStudy::tagHighlight(const QString& id, const QString& topic)
{
    StudyStore* kept = store();
    return kept ? afterTopics(kept->tagHighlight(id, topic)) : noPlace();
}

StudyWrite BookStudy::untagHighlight(const QString& id, const QString& topic)
{
    StudyStore* kept = store();
    return kept ? afterTopics(kept->untagHighlight(id, topic)) : noPlace();
}

StudyWrite BookStudy::renameTopic(const QString& from, const QString& to)
{
    StudyStore* kept = store();
    return kept ? afterTopics(kept->renameTopic(from, to)) : noPlace();
}

StudyWrite BookStudy::removeTopic(const QString& topic)
{
    StudyStore* kept = store();
    return kept ? afterTopics(kept->removeTopic(topic)) : noPlace();
}

} // namespace tessaly
