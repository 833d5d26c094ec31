#pragma once

#include "notestore/planstore.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace tessaly {

class Recordset;

// A section as a plan weighs it: its length is the characters of its text.
struct PlanSection {
    qint64 id = 0;
    qint64 length = 1;
    QString heading; // the trimmed heading this section falls under; empty before the first
};

// The sections of the rows in reading order, each under the last heading (a section with a
// roman text) at or before it.
std::vector<PlanSection> planSectionsOf(const Recordset& rows);

// The headings in reading order with their sections.
struct PlanHeading {
    QString title;
    QList<qint64> sections;
};
std::vector<PlanHeading> planHeadings(const std::vector<PlanSection>& sections);

// The sections under the chosen headings (every section for none), in reading order.
std::vector<PlanSection> chosenSections(
    const std::vector<PlanSection>& sections, const QStringList& headings);

// `days` runs of whole sections in reading order, each as near the same length as whole sections
// allow: every cut falls at the section boundary nearest to its share of the whole. With fewer
// sections than days each section is a day's portion alone, spread evenly, the last on the last
// day, and the other days have none.
std::vector<QList<qint64>> balancedPortions(const std::vector<PlanSection>& sections, int days);

// A Feast as its month and day, the same every year.
using FeastDay = std::pair<int, int>;

// The plan's dates: `length` days from the start, or, for the Feast months, from the start to
// the eve of the length-th Feast after it (a plan started on a Feast begins that month).
// Empty when the feasts are not known.
QList<QDate> planDates(
    PlanKind kind, const QDate& start, int length, const QList<FeastDay>& feasts);

// The plan's days over the sections chosen in `plan` (its kind, start, length and headings).
QList<PlanDay> makePlanDays(const ReadingPlan& plan, const std::vector<PlanSection>& sections,
    const QList<FeastDay>& feasts);

// Where a reader stands on `today`.
bool isDayRead(const ReadingPlan& plan, const PlanDay& day);
// The day dated today; nullopt before the start, after the end, or on a day without reading.
std::optional<qsizetype> todaysDay(const ReadingPlan& plan, const QDate& today);
// The days before today with sections still unread.
QList<qsizetype> missedDays(const ReadingPlan& plan, const QDate& today);
// What is left unread of the missed days goes into today's portion (a day dated today is added
// after the last when the plan has ended).
void catchUp(ReadingPlan& plan, const QDate& today);
// What is left unread of the missed days and of the days to come is balanced anew over the days
// from today to the end (today alone when the plan has ended).
void spreadOver(ReadingPlan& plan, const QDate& today, const std::vector<PlanSection>& sections);

// Progress as read characters of all.
struct PlanProgress {
    QString title;
    qint64 read = 0;
    qint64 total = 0;
    int percent() const { return total > 0 ? int(read * 100 / total) : 0; }
};
// One per heading the plan covers, in reading order.
std::vector<PlanProgress> headingProgress(
    const ReadingPlan& plan, const std::vector<PlanSection>& sections);
PlanProgress wholeProgress(const ReadingPlan& plan, const std::vector<PlanSection>& sections);

} // namespace tessaly
