#include "search/querybuild.h"

namespace tessaly {

std::optional<Criterion> buildQueryCriterion(const std::vector<QueryTerm>& terms)
{
    if (terms.empty() || terms.front().text.isEmpty())
        return std::nullopt;

    const auto pattern = [](const QString& text) {
        return Criterion::like(Field::Body, QStringLiteral("*") + text + QStringLiteral("*"));
    };
    // Group the AND runs first and join the groups with OR, so the grouping never depends on
    // how the operators nest a chain.
    std::vector<Criterion> groups { pattern(terms.front().text) };
    for (std::size_t i = 1; i < terms.size(); ++i) {
        if (terms[i].text.isEmpty())
            continue;
        if (terms[i].orConnector)
            groups.push_back(pattern(terms[i].text));
        else
            groups.back() = groups.back() && pattern(terms[i].text);
    }
    Criterion where = groups.front();
    for (std::size_t i = 1; i < groups.size(); ++i)
        where = where || groups[i];
    return where;
}

} // namespace tessaly
