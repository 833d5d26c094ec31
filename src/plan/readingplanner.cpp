#include "plan/readingplanner.h"

#include "feast/feastcalendar.h"
#include "formats/booksource.h"
#include "model/datacontrol.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"
#include "view/pageturner.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QTimer>
#include <algorithm>
#include <exception>

namespace tessaly {

namespace {

    // Long enough to read a page of a few sections, short enough that a page read is not missed.
    constexpr int kOnScreenMs = 45000;

} // namespace

ReadingPlanner::ReadingPlanner(
    FrmMain& main, AppState& state, Services& services, const QString& storePath)
    : QObject(&main)
    , m_main(main)
    , m_data(main.data())
    , m_state(state)
    , m_services(services)
    , m_store(storePath)
    , m_bookKey(main.data().noteStoreKey())
{
    setObjectName(QStringLiteral("readingPlanner"));
    if (!m_bookKey.isEmpty()) {
        try {
            m_plan = m_store.load(m_bookKey);
        } catch (const BookError& e) {
            m_loadError = e.message();
            qWarning("Tessaly: %s", qUtf8Printable(m_loadError));
        }
    }
    m_onScreen = new QTimer(this);
    m_onScreen->setSingleShot(true);
    m_onScreen->setInterval(kOnScreenMs);
    connect(m_onScreen, &QTimer::timeout, this, &ReadingPlanner::markShownSections);
    connect(&m_data, &DataControl::repositioned, this, &ReadingPlanner::onRepositioned);
    connect(&m_main.pageTurner(), &PageTurner::walkEnded, this, &ReadingPlanner::onWalkEnded);
    showReadMarks();
}

const std::vector<PlanSection>& ReadingPlanner::sections()
{
    if (m_sections.empty() && m_data.isOpen() && m_data.recordSource().isTable()) {
        m_sections = planSectionsOf(m_data.recordset());
        for (std::size_t i = 0; i < m_sections.size(); ++i)
            m_sectionAt.insert(m_sections[i].id, qsizetype(i));
    }
    return m_sections;
}

QString ReadingPlanner::headingOf(qint64 id) const
{
    const auto at = m_sectionAt.constFind(id);
    return at == m_sectionAt.constEnd() ? QString() : m_sections[std::size_t(*at)].heading;
}

bool ReadingPlanner::refusedInAQuery()
{
    if (!m_data.isOpen() || m_data.recordSource().isTable())
        return false;
    m_services.dialogs.message(
        tr("You can't use this tool in a query. Press the UnQuery button if need be."), QString(),
        MessageIcon::Exclamation, MessageButtons::Ok);
    return true;
}

bool ReadingPlanner::makePlan(const ReadingPlan& settings)
{
    if (refusedInAQuery() || sections().empty())
        return false;
    ReadingPlan plan = settings;
    plan.read = m_plan ? m_plan->read : QSet<qint64>();
    plan.days = makePlanDays(plan, m_sections, feastMonthDays());
    const bool anything = std::any_of(plan.days.cbegin(), plan.days.cend(),
        [](const PlanDay& day) { return !day.sections.isEmpty(); });
    if (!anything) {
        notify(m_services.dialogs,
            tr("There is nothing to read in those days: choose at least one day, and headings "
               "the book has."));
        return false;
    }
    m_plan = std::move(plan);
    m_walkDay.reset();
    m_main.pageTurner().setWalkEnd(std::nullopt);
    keep();
    return true;
}

void ReadingPlanner::change(const std::function<void(ReadingPlan&)>& edit)
{
    if (!m_plan)
        return;
    edit(*m_plan);
    keep();
}

void ReadingPlanner::removePlan()
{
    m_plan.reset();
    m_walkDay.reset();
    m_main.pageTurner().setWalkEnd(std::nullopt);
    keep();
}

void ReadingPlanner::markDay(qsizetype day, bool read)
{
    change([day, read](ReadingPlan& plan) {
        if (day < 0 || day >= plan.days.size())
            return;
        for (const qint64 id : std::as_const(plan.days.at(day).sections)) {
            if (read)
                plan.read.insert(id);
            else
                plan.read.remove(id);
        }
    });
}

void ReadingPlanner::keep()
{
    QString refused;
    if (m_bookKey.isEmpty())
        refused = tr("This book has no place in the note store, so its reading plan cannot be "
                     "kept.");
    else
        refused = m_plan ? m_store.save(m_bookKey, *m_plan) : m_store.remove(m_bookKey);
    // Told once for a run of failures; each change writes the whole plan, so the next that
    // succeeds keeps all of them.
    if (!refused.isEmpty() && !m_lastKeepFailed) {
        m_services.dialogs.message(
            tr("%1 The plan stays as you have it while Tessaly runs, and is written again with "
               "your next change.")
                .arg(refused),
            tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    m_lastKeepFailed = !refused.isEmpty();
    if (refused.isEmpty())
        m_loadError.clear();
    showReadMarks();
    Q_EMIT planChanged();
}

bool ReadingPlanner::goToDay(qsizetype day)
{
    if (!m_plan || day < 0 || day >= m_plan->days.size() || m_plan->days.at(day).sections.isEmpty()
        || !m_data.isOpen())
        return false;
    const QList<qint64>& ids = m_plan->days.at(day).sections;
    const auto unread = std::find_if(
        ids.cbegin(), ids.cend(), [this](qint64 id) { return !m_plan->read.contains(id); });
    const qint64 first = unread == ids.cend() ? ids.front() : *unread;
    bool found = false;
    try {
        found = m_data.goToSection(first);
    } catch (const std::exception& e) {
        m_services.dialogs.message(QString::fromUtf8(e.what()), tr("Tessaly"),
            MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    if (!found) {
        if (!refusedInAQuery())
            notify(m_services.dialogs,
                tr("Section %1 is no longer in the book: make the plan again.").arg(first));
        return false;
    }
    m_walkDay = day;
    m_main.pageTurner().setWalkEnd(ids.back());
    m_main.activateWindow();
    m_main.pageView().pane().setFocus(Qt::OtherFocusReason);
    return true;
}

bool ReadingPlanner::goToToday()
{
    const std::optional<qsizetype> today = m_plan ? todaysDay(*m_plan, feastToday()) : std::nullopt;
    if (!today) {
        notify(m_services.dialogs, tr("Your reading plan has no reading for today."));
        return false;
    }
    return goToDay(*today);
}

void ReadingPlanner::showTodayAtStart()
{
    if (!m_plan || !m_plan->todayAtStart)
        return;
    const std::optional<qsizetype> today = todaysDay(*m_plan, feastToday());
    // Nothing is said before the window is up: a day the book no longer has waits for the
    // reader to ask for it.
    if (today && !isDayRead(*m_plan, m_plan->days.at(*today))
        && m_data.sectionById(m_plan->days.at(*today).sections.front()))
        goToDay(*today);
}

void ReadingPlanner::setOnScreenDelay(int milliseconds)
{
    m_onScreen->setInterval(milliseconds);
}

void ReadingPlanner::onRepositioned()
{
    // A walk goes through the day's sections; a jump out of them ends it.
    if (m_walkDay
        && (!m_plan || *m_walkDay >= m_plan->days.size() || !m_data.hasCurrentRow()
            || !m_plan->days.at(*m_walkDay)
                    .sections.contains(m_data.recordset().idAt(*m_data.recordset().position())))) {
        m_walkDay.reset();
        m_main.pageTurner().setWalkEnd(std::nullopt);
    }
    if (m_plan && m_plan->markOnScreen && m_data.hasCurrentRow())
        m_onScreen->start();
    else
        m_onScreen->stop();
}

void ReadingPlanner::markShownSections()
{
    // A page under a minimized or hidden window is not being read.
    if (!m_plan || !m_plan->markOnScreen || !m_data.hasCurrentRow() || !m_main.isVisible()
        || m_main.isMinimized())
        return;
    const Recordset& rs = m_data.recordset();
    const qint64 at = *rs.position();
    const qint64 perPage = std::max<qint64>(1, m_state.currentSettings.paragraphsPerPage);
    QList<qint64> shown;
    for (qint64 row = at; row < std::min(rs.recordCount(), at + perPage); ++row) {
        if (!m_plan->read.contains(rs.idAt(row)))
            shown << rs.idAt(row);
    }
    if (shown.isEmpty())
        return;
    change([&shown](ReadingPlan& plan) {
        for (const qint64 id : std::as_const(shown))
            plan.read.insert(id);
    });
}

void ReadingPlanner::onWalkEnded(qint64 lastSection)
{
    if (!m_plan || !m_walkDay || *m_walkDay >= m_plan->days.size()
        || m_plan->days.at(*m_walkDay).sections.back() != lastSection)
        return;
    const qsizetype day = *std::exchange(m_walkDay, std::nullopt);
    if (isDayRead(*m_plan, m_plan->days.at(day))) {
        notify(m_services.dialogs, tr("That is the end of the day's reading."));
        return;
    }
    if (m_services.dialogs.message(tr("That is the end of the day's reading. Mark it read?"),
            tr("Tessaly"), MessageIcon::Question, MessageButtons::YesNo)
        == MessageAnswer::Yes)
        markDay(day, true);
}

void ReadingPlanner::showReadMarks()
{
    QStringList readHeadings;
    if (m_plan && m_plan->showReadHeadings) {
        m_state.readSections = m_plan->read;
        for (const PlanHeading& heading : planHeadings(sections())) {
            const bool read = !heading.title.isEmpty()
                && std::all_of(heading.sections.cbegin(), heading.sections.cend(),
                    [this](qint64 id) { return m_plan->read.contains(id); });
            if (read)
                readHeadings << heading.title;
        }
    } else {
        m_state.readSections.clear();
    }
    m_main.locator().markReadHeadings(readHeadings);
}

} // namespace tessaly
