#include "reading/readingplan.h"

#include "model/recordset.h"

#include <algorithm>

namespace tessaly {

std::vector<PlanSection> planSectionsOf(const Recordset& rows)
{
    std::vector<PlanSection> sections;
    const qint64 count = rows.recordCount();
    sections.reserve(std::size_t(count));
    QString heading;
    for (qint64 at = 0; at < count; ++at) {
        const QString roman = rows.textAt(at, Field::Roman).value_or(QString()).trimmed();
        if (!roman.isEmpty())
            heading = roman;
        // A section without text is still one to read, and weighs a little.
        const qint64 length = rows.textAt(at, Field::Body).value_or(QString()).size();
        sections.push_back({ rows.idAt(at), std::max<qint64>(1, length), heading });
    }
    return sections;
}

std::vector<PlanHeading> planHeadings(const std::vector<PlanSection>& sections)
{
    std::vector<PlanHeading> headings;
    for (const PlanSection& s : sections) {
        if (headings.empty() || (s.heading != headings.back().title))
            headings.push_back({ s.heading, {} });
        headings.back().sections << s.id;
    }
    return headings;
}

std::vector<PlanSection> chosenSections(
    const std::vector<PlanSection>& sections, const QStringList& headings)
{
    if (headings.isEmpty())
        return sections;
    std::vector<PlanSection> chosen;
    std::copy_if(sections.cbegin(), sections.cend(), std::back_inserter(chosen),
        [&headings](const PlanSection& s) { return headings.contains(s.heading); });
    return chosen;
}

std::vector<QList<qint64>> balancedPortions(const std::vector<PlanSection>& sections, int days)
{
    std::vector<QList<qint64>> portions(std::size_t(std::max(0, days)));
    const auto n = qint64(sections.size());
    if (days <= 0 || n == 0)
        return portions;
    if (n <= days) {
        for (qint64 i = 0; i < n; ++i)
            portions[std::size_t((i + 1) * days / n - 1)] << sections[std::size_t(i)].id;
        return portions;
    }
    std::vector<qint64> before(std::size_t(n) + 1, 0); // length of the sections before each
    for (qint64 i = 0; i < n; ++i)
        before[std::size_t(i) + 1] = before[std::size_t(i)] + sections[std::size_t(i)].length;
    const qint64 total = before.back();
    qint64 cut = 0; // sections taken so far
    for (int k = 1; k <= days; ++k) {
        qint64 next = n;
        if (k < days) {
            // Each day takes one section at least and leaves one for every day after it.
            const qint64 lowest = cut + 1;
            const qint64 highest = n - (days - k);
            // The share is compared times `days`, so that no rounding moves a cut.
            const auto share = [&](qint64 at) { return before[std::size_t(at)] * days; };
            const qint64 target = total * k;
            const auto first = std::lower_bound(
                before.begin() + lowest, before.begin() + highest + 1, (target + days - 1) / days);
            next = std::clamp<qint64>(first - before.begin(), lowest, highest);
            if (next > lowest && target - share(next - 1) <= share(next) - target)
                --next;
        }
        for (qint64 i = cut; i < next; ++i)
            portions[std::size_t(k - 1)] << sections[std::size_t(i)].id;
        cut = next;
    }
    return portions;
}

QList<QDate> planDates(PlanKind kind, const QDate& start, int length, const QList<FeastDay>& feasts)
{
    QList<QDate> dates;
    if (!start.isValid() || length < 1)
        return dates;
    QDate end = start.addDays(length - 1);
    if (kind == PlanKind::FeastMonths) {
        if (feasts.isEmpty())
            return dates;
        // The Feasts after the start, in order, over as many years as the months can reach.
        QList<QDate> after;
        for (int year = start.year(); after.size() < length; ++year) {
            QList<QDate> inYear;
            for (const auto& [month, day] : feasts) {
                const QDate feast(year, month, day);
                if (feast.isValid() && feast > start)
                    inYear << feast;
            }
            std::sort(inYear.begin(), inYear.end());
            after << inYear;
            if (year > start.year() + length)
                return {}; // no Feast falls on a real date
        }
        end = after.at(length - 1).addDays(-1);
    }
    for (QDate d = start; d <= end; d = d.addDays(1))
        dates << d;
    return dates;
}

QList<PlanDay> makePlanDays(const ReadingPlan& plan, const std::vector<PlanSection>& sections,
    const QList<FeastDay>& feasts)
{
    const QList<QDate> dates = planDates(plan.kind, plan.start, plan.length, feasts);
    const std::vector<QList<qint64>> portions
        = balancedPortions(chosenSections(sections, plan.headings), int(dates.size()));
    QList<PlanDay> days;
    for (qsizetype i = 0; i < dates.size(); ++i)
        days << PlanDay { dates.at(i), portions[std::size_t(i)] };
    return days;
}

bool isDayRead(const ReadingPlan& plan, const PlanDay& day)
{
    return std::all_of(day.sections.cbegin(), day.sections.cend(),
        [&plan](qint64 id) { return plan.read.contains(id); });
}

std::optional<qsizetype> todaysDay(const ReadingPlan& plan, const QDate& today)
{
    for (qsizetype i = 0; i < plan.days.size(); ++i) {
        if (plan.days.at(i).date == today)
            return plan.days.at(i).sections.isEmpty() ? std::nullopt : std::optional(i);
    }
    return std::nullopt;
}

QList<qsizetype> missedDays(const ReadingPlan& plan, const QDate& today)
{
    QList<qsizetype> missed;
    for (qsizetype i = 0; i < plan.days.size() && plan.days.at(i).date < today; ++i) {
        if (!isDayRead(plan, plan.days.at(i)))
            missed << i;
    }
    return missed;
}

namespace {

    // The first day dated today or later, one dated today added when the plan has ended.
    qsizetype dayFromToday(ReadingPlan& plan, const QDate& today)
    {
        for (qsizetype i = 0; i < plan.days.size(); ++i) {
            if (plan.days.at(i).date >= today)
                return i;
        }
        plan.days << PlanDay { today, {} };
        return plan.days.size() - 1;
    }

    // Takes the unread sections out of the day, in order.
    QList<qint64> takeUnread(const ReadingPlan& plan, PlanDay& day)
    {
        QList<qint64> unread;
        QList<qint64> kept;
        for (const qint64 id : std::as_const(day.sections))
            (plan.read.contains(id) ? kept : unread) << id;
        day.sections = kept;
        return unread;
    }

} // namespace

void catchUp(ReadingPlan& plan, const QDate& today)
{
    const QList<qsizetype> missed = missedDays(plan, today);
    if (missed.isEmpty())
        return;
    const qsizetype to = dayFromToday(plan, today);
    QList<qint64> owed;
    for (const qsizetype i : missed)
        owed << takeUnread(plan, plan.days[i]);
    plan.days[to].sections = owed + plan.days.at(to).sections;
}

void spreadOver(ReadingPlan& plan, const QDate& today, const std::vector<PlanSection>& sections)
{
    const qsizetype from = dayFromToday(plan, today);
    QList<qint64> owed;
    for (qsizetype i = 0; i < plan.days.size(); ++i)
        owed << takeUnread(plan, plan.days[i]);
    QHash<qint64, qint64> lengths;
    for (const PlanSection& s : sections)
        lengths.insert(s.id, s.length);
    std::vector<PlanSection> left;
    for (const qint64 id : std::as_const(owed))
        left.push_back({ id, lengths.value(id, 1), {} });
    const std::vector<QList<qint64>> portions
        = balancedPortions(left, int(plan.days.size() - from));
    for (qsizetype i = from; i < plan.days.size(); ++i)
        plan.days[i].sections << portions[std::size_t(i - from)];
}

namespace {

    QSet<qint64> coveredBy(const ReadingPlan& plan)
    {
        QSet<qint64> covered;
        for (const PlanDay& day : plan.days) {
            for (const qint64 id : day.sections)
                covered.insert(id);
        }
        return covered;
    }

} // namespace

std::vector<PlanProgress> headingProgress(
    const ReadingPlan& plan, const std::vector<PlanSection>& sections)
{
    const QSet<qint64> covered = coveredBy(plan);
    std::vector<PlanProgress> progress;
    for (const PlanSection& s : sections) {
        if (!covered.contains(s.id))
            continue;
        if (progress.empty() || progress.back().title != s.heading)
            progress.push_back({ s.heading, 0, 0 });
        progress.back().total += s.length;
        if (plan.read.contains(s.id))
            progress.back().read += s.length;
    }
    return progress;
}

PlanProgress wholeProgress(const ReadingPlan& plan, const std::vector<PlanSection>& sections)
{
    PlanProgress whole;
    for (const PlanProgress& heading : headingProgress(plan, sections)) {
        whole.read += heading.read;
        whole.total += heading.total;
    }
    return whole;
}

} // namespace tessaly
