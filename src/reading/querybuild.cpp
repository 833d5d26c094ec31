#include "reading/querybuild.h"

namespace tessaly {

std::optional<Criterion> buildQueryCriterion(
    const std::vector<QueryTerm>& terms, MatchMode mode, NearReach reach, bool wordForms)
{
    if (terms.empty() || terms.front().text.isEmpty())
        return std::nullopt;

    // The statement text is the query window's own spelling of the terms, the one the caption
    // and the notice show: body like "*faith*" AND BODY LIKE "*love*" OR BODY LIKE "*hope*".
    const QString first = QStringLiteral("body like");
    const QString later = QStringLiteral("BODY LIKE");
    const auto pattern = [mode, wordForms](const QString& text, const QString& spelling) {
        if (wordForms)
            return Criterion::wordForms(Field::Body, text, false, mode);
        return Criterion::like(
            Field::Body, QStringLiteral("*") + text + QStringLiteral("*"), spelling, u'"', mode);
    };

    // Runs of terms joined by NEAR, each with the connector of its first term.
    struct Run {
        QueryConnector connector;
        std::vector<QString> texts;
    };
    std::vector<Run> runs { { QueryConnector::And, { terms.front().text } } };
    for (std::size_t i = 1; i < terms.size(); ++i) {
        if (terms[i].text.isEmpty())
            continue;
        if (terms[i].connector == QueryConnector::Near)
            runs.back().texts.push_back(terms[i].text);
        else
            runs.push_back({ terms[i].connector, { terms[i].text } });
    }
    const auto runCriterion = [&](const Run& run, bool isFirst) {
        const QString& spelling = isFirst ? first : later;
        if (run.texts.size() == 1)
            return pattern(run.texts.front(), spelling);
        Criterion all;
        for (std::size_t i = 1; i < run.texts.size(); ++i)
            all = all
                && Criterion::near(Field::Body, run.texts[i - 1], run.texts[i], reach, mode,
                    i == 1 ? spelling : later, later, u'"');
        return all;
    };

    // Group the AND runs first and join the groups with OR, so the grouping never depends on
    // how the operators nest a chain.
    std::vector<Criterion> groups { runCriterion(runs.front(), true) };
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const Criterion term = runCriterion(runs[i], false);
        switch (runs[i].connector) {
        case QueryConnector::Or:
            groups.push_back(term);
            break;
        case QueryConnector::AndNot:
            groups.back() = groups.back() && !term;
            break;
        case QueryConnector::And:
        case QueryConnector::Near:
            groups.back() = groups.back() && term;
            break;
        }
    }
    Criterion where = groups.front();
    for (std::size_t i = 1; i < groups.size(); ++i)
        where = where || groups[i];
    return where;
}

} // namespace tessaly
