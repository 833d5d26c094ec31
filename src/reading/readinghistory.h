#pragma once

#include "model/datacontrol.h"

#include <optional>
#include <vector>

namespace tessaly {

// Where the reader is: the rows read (the book or a query's result) and the section on them.
struct ReadingPlace {
    RecordSource source;
    qint64 section = 0;

    bool operator==(const ReadingPlace& other) const
    {
        return section == other.section && source.toText() == other.source.toText();
    }
};

// The places a reader jumped away from, to go back to and forward again, for one run.
class ReadingHistory {
public:
    // A jump that lands where it started records nothing.
    void jumped(const ReadingPlace& from, const ReadingPlace& to);

    // The place to go to, or nullopt; here is kept to come back to the other way.
    std::optional<ReadingPlace> back(const ReadingPlace& here);
    std::optional<ReadingPlace> forward(const ReadingPlace& here);

    bool canGoBack(const ReadingPlace& here) const;
    bool canGoForward(const ReadingPlace& here) const;

private:
    std::vector<ReadingPlace> m_back;
    std::vector<ReadingPlace> m_forward;
};

} // namespace tessaly
