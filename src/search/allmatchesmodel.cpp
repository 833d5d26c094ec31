#include "search/allmatchesmodel.h"

#include "base/freedmemory.h"
#include "model/datacontrol.h"

#include <algorithm>
#include <mutex>

namespace tessaly {

struct AllMatchesModel::Inbox {
    std::mutex lock;
    std::vector<MatchList> parts;
    bool done = false;
};

AllMatchesModel::AllMatchesModel(const DataControl& data, QObject* parent)
    : QAbstractListModel(parent)
    , m_data(data)
{
}

AllMatchesModel::~AllMatchesModel()
{
    m_gather = {};
    setMatches({});
}

void AllMatchesModel::setMatches(MatchList matches)
{
    m_gather = {};
    m_inbox.reset();
    m_gathering = false;
    const bool large = m_matches.hits.capacity() * sizeof(MatchPlace) >= kLargeBlock;
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
    // A list of a common word on a large book would otherwise stay with the process after it.
    if (large)
        returnFreedMemory();
}

void AllMatchesModel::clear()
{
    setMatches({});
}

void AllMatchesModel::gather(
    const RowsSnapshot& rows, const QString& needle, bool wholeWord, MatchMode mode)
{
    clear();
    m_gathering = true;
    m_rowsToRead = rows.count;
    auto inbox = std::make_shared<Inbox>();
    m_inbox = inbox;
    // The thread only posts: it never waits on this one, so ending it never waits on a part.
    auto post = [this, inbox](auto&& change) {
        bool first = false;
        {
            const std::lock_guard<std::mutex> hold(inbox->lock);
            first = inbox->parts.empty() && !inbox->done;
            change(*inbox);
        }
        if (first)
            QMetaObject::invokeMethod(
                this, [this, inbox] { take(inbox); }, Qt::QueuedConnection);
    };
    m_gather = BackgroundValue<void>([post, rows, needle, wholeWord, mode](std::stop_token stop) {
        try {
            streamMatches(rows, needle, wholeWord, mode, stop, [&post](MatchList&& part) {
                post([&part](Inbox& in) { in.parts.push_back(std::move(part)); });
            });
        } catch (...) {
            // Whatever was found is listed; the count says how much.
        }
        post([](Inbox& in) { in.done = true; });
    });
}

void AllMatchesModel::take(const std::shared_ptr<Inbox>& inbox)
{
    if (inbox != m_inbox)
        return;
    std::vector<MatchList> parts;
    bool done = false;
    {
        const std::lock_guard<std::mutex> hold(inbox->lock);
        parts.swap(inbox->parts);
        done = inbox->done;
    }
    std::size_t added = 0;
    for (const MatchList& part : parts)
        added += part.hits.size();
    if (added > 0) {
        const int first = int(m_matches.hits.size());
        // Room for the whole list as this much of it foretells: the hits so far over the rows
        // read so far, and a fifth more, since a word is seldom spread evenly over a book.
        // Grown by doubling instead, a list of millions would be copied whole late in its
        // making, holding the window while it is.
        const std::size_t needed = m_matches.hits.size() + added;
        if (needed > m_matches.hits.capacity()) {
            const double read = double(parts.back().hits.back().row + 1);
            const double foretold = double(needed) * double(m_rowsToRead) / read * 1.2;
            m_matches.hits.reserve(std::max(
                { needed, std::size_t(foretold) + 1024, m_matches.hits.capacity() / 2 * 3 }));
        }
        beginInsertRows(QModelIndex(), first, first + int(added) - 1);
        for (MatchList& part : parts) {
            m_matches.hits.insert(m_matches.hits.end(), part.hits.begin(), part.hits.end());
            m_matches.sections += part.sections;
        }
        endInsertRows();
    }
    if (done) {
        m_gathering = false;
        m_inbox.reset();
        m_gather = {};
    }
    Q_EMIT grown();
    if (done)
        Q_EMIT gathered();
}

int AllMatchesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_matches.hits.size());
}

QVariant AllMatchesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != HitStartRole
        && role != HitLengthRole)
        return QVariant();
    const MatchPlace& hit = place(index.row());
    // A place taken from a row set that has since been replaced shows nothing until the list
    // is made again.
    if (!m_data.isOpen() || hit.row >= m_data.recordset().recordCount()
        || m_data.recordset().idAt(hit.row) != hit.id)
        return QVariant();
    const Recordset& rs = m_data.recordset();
    const QString heading = hit.headingRow >= 0 && hit.headingRow < rs.recordCount()
        ? rs.textAt(hit.headingRow, Field::Roman).value_or(QString()).trimmed()
        : QString();
    const MatchLine line = matchLine(rs.rowAt(hit.row), hit.start, hit.length, heading);
    switch (role) {
    case HitStartRole:
        return line.hitStart;
    case HitLengthRole:
        return line.hitLength;
    default:
        return line.text;
    }
}

} // namespace tessaly
