#include "reading/querybuild.h"

namespace tessaly {

std::optional<Criterion> buildQueryCriterion(const std::vector<QueryTerm>& terms, MatchMode mode)
{
    if (terms.empty() || terms.front().text.isEmpty())
        return std::nullopt;

    // The statement text is the query window's own spelling of the terms, the one the caption
    // and the notice show: body like "*faith*" AND BODY LIKE "*love*" OR BODY LIKE "*hope*".
    const auto pattern = [mode](const QString& text, const QString& spelling) {
        return Criterion::like(
            Field::Body, QStringLiteral("*") + text + QStringLiteral("*"), spelling, u'"', mode);
    };
    const QString first = QStringLiteral("body like");
    const QString later = QStringLiteral("BODY LIKE");
    // Group the AND runs first and join the groups with OR, so the grouping never depends on
    // how the operators nest a chain.
    std::vector<Criterion> groups { pattern(terms.front().text, first) };
    for (std::size_t i = 1; i < terms.size(); ++i) {
        if (terms[i].text.isEmpty())
            continue;
        if (terms[i].orConnector)
            groups.push_back(pattern(terms[i].text, later));
        else
            groups.back() = groups.back() && pattern(terms[i].text, later);
    }
    Criterion where = groups.front();
    for (std::size_t i = 1; i < groups.size(); ++i)
        where = where || groups[i];
    return where;
}

} // namespace tessaly
