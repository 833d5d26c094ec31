#include "reading/pagesearch.h"

#include "match/criterion.h"
#include "model/recordset.h"

#include <limits>

namespace tessaly {

std::optional<qint64> searchPage(Recordset& rs, qint64 page)
{
    for (qint64 step = 0; step <= kPageSearchReach; ++step) {
        // A page number given on a command line may stand at the end of the range.
        if (page > std::numeric_limits<qint64>::max() - step)
            break;
        if (rs.findFirst(Criterion::equals(Field::Page, page + step)))
            return page + step;
    }
    return std::nullopt;
}

} // namespace tessaly
