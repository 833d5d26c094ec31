#include "reading/readinghistory.h"

#include <algorithm>

namespace tessaly {

namespace {

    // Page turns may have brought the reader back to the place on top; going there again would
    // look like nothing happened.
    std::optional<ReadingPlace> step(
        std::vector<ReadingPlace>& from, std::vector<ReadingPlace>& to, const ReadingPlace& here)
    {
        while (!from.empty() && from.back() == here)
            from.pop_back();
        if (from.empty())
            return std::nullopt;
        const ReadingPlace target = from.back();
        from.pop_back();
        if (to.empty() || !(to.back() == here))
            to.push_back(here);
        return target;
    }

    bool holdsOther(const std::vector<ReadingPlace>& places, const ReadingPlace& here)
    {
        return std::any_of(
            places.begin(), places.end(), [&here](const ReadingPlace& p) { return !(p == here); });
    }

} // namespace

void ReadingHistory::jumped(const ReadingPlace& from, const ReadingPlace& to)
{
    if (from == to)
        return;
    if (m_back.empty() || !(m_back.back() == from))
        m_back.push_back(from);
    m_forward.clear();
}

std::optional<ReadingPlace> ReadingHistory::back(const ReadingPlace& here)
{
    return step(m_back, m_forward, here);
}

std::optional<ReadingPlace> ReadingHistory::forward(const ReadingPlace& here)
{
    return step(m_forward, m_back, here);
}

bool ReadingHistory::canGoBack(const ReadingPlace& here) const
{
    return holdsOther(m_back, here);
}

bool ReadingHistory::canGoForward(const ReadingPlace& here) const
{
    return holdsOther(m_forward, here);
}

} // namespace tessaly
