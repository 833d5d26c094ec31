#pragma once

#include "notestore/planstore.h"
#include "reading/readingplan.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;
struct Services;

// The reader's plan through the open book: kept in the note store under the book's key, the day's
// reading one step away (through the one road, with a walk of page turns through it), and the
// marks of what was read, shown in the section list and the headers index when the reader wants.
// One per reading window.
class ReadingPlanner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingPlanner)
public:
    ReadingPlanner(FrmMain& main, AppState& state, Services& services, const QString& storePath);

    const std::optional<ReadingPlan>& plan() const { return m_plan; }
    // Why the kept plan could not be read; empty when it could.
    QString loadError() const { return m_loadError; }
    // The sections of the whole book; empty in a query until the book has been read whole once.
    const std::vector<PlanSection>& sections();
    QString headingOf(qint64 id) const;

    // A new plan of these settings over the book, keeping what was marked read. False when the
    // rows read are a query's (the reader is told).
    bool makePlan(const ReadingPlan& settings);
    // Changes the plan (none: nothing) and keeps it; a store that refuses is told, and the change
    // is written with the next.
    void change(const std::function<void(ReadingPlan&)>& edit);
    void removePlan();
    void markDay(qsizetype day, bool read);

    // Goes to the day's first unread section (its first when all are read), and the page turns
    // forward walk through the day's sections. False when there is nothing to go to.
    bool goToDay(qsizetype day);
    // The same for today; the reader is told when there is no reading today.
    bool goToToday();
    // What start-up does when the reader asked for it: today's reading, silently when none.
    void showTodayAtStart();

    // How long a page must stay on screen before its sections count as read.
    void setOnScreenDelay(int milliseconds);

Q_SIGNALS:
    void planChanged();

private:
    void keep();
    void onRepositioned();
    void markShownSections();
    void onWalkEnded(qint64 lastSection);
    void showReadMarks();
    bool refusedInAQuery();

    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    PlanStore m_store;
    QString m_bookKey;
    std::optional<ReadingPlan> m_plan;
    QString m_loadError;
    std::vector<PlanSection> m_sections;
    QHash<qint64, qsizetype> m_sectionAt;
    std::optional<qsizetype> m_walkDay; // the day being walked through
    bool m_lastKeepFailed = false;
    QTimer* m_onScreen = nullptr;
};

} // namespace tessaly
