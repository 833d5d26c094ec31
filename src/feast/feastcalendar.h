#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

namespace tessaly {

struct AppState;

// Fills the nineteen feast names and dates (and clears the go-to and page-search flags).
void fillFeastTable(AppState& state);

// "Splendor (March 21)" for list position i (0..18).
QString feastListText(const AppState& state, int position);

// The list position to preselect on `today`: the last feast falling today or within the next 18
// days, all dates taken in today's year; feast 19 when none does.
int preselectedFeast(const AppState& state, const QDate& today);

// The nineteen Feasts as (month, day), from Splendor to Loftiness, the same every year.
QList<std::pair<int, int>> feastMonthDays();

// Today as the wizard sees it; tests fix it.
QDate feastToday();
void setFeastTodayForTesting(const QDate& date); // an invalid date means the real today

} // namespace tessaly
