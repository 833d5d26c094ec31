#include "feast/feastcalendar.h"

#include "state/appstate.h"

#include <QLocale>

namespace tessaly {

namespace {

struct Feast {
    const char16_t* name;
    const char16_t* date;
};

constexpr Feast kFeasts[kFeastCount] = {
    { u"Splendor", u"March 21" },
    { u"Glory", u"April 9" },
    { u"Beauty", u"April 28" },
    { u"Grandeur", u"May 17" },
    { u"Light", u"June 5" },
    { u"Mercy", u"June 24" },
    { u"Words", u"July 13" },
    { u"Perfection", u"August 1" },
    { u"Names", u"August 20" },
    { u"Might", u"September 8" },
    { u"Will", u"September 27" },
    { u"Knowledge", u"October 16" },
    { u"Power", u"November 4" },
    { u"Speech", u"November 23" },
    { u"Questions", u"December 12" },
    { u"Honour", u"December 31" },
    { u"Sovereignty", u"January 19" },
    { u"Dominion", u"February 7" },
    { u"Loftiness", u"March 2" },
};

QDate s_fixedToday;

// "March 21" as a day of `year`; the month names are English whatever the reader's locale.
QDate dateInYear(const QString& monthAndDay, int year)
{
    return QLocale::c().toDate(monthAndDay + QLatin1Char(' ') + QString::number(year),
        QStringLiteral("MMMM d yyyy"));
}

} // namespace

void fillFeastTable(AppState& state)
{
    for (int i = 0; i < kFeastCount; ++i) {
        state.feastName[i] = QString::fromUtf16(kFeasts[i].name);
        state.feastDate[i] = QString::fromUtf16(kFeasts[i].date);
    }
}

QString feastListText(const AppState& state, int position)
{
    return state.feastName[position] + QStringLiteral(" (") + state.feastDate[position]
        + QStringLiteral(")");
}

int preselectedFeast(const AppState& state, const QDate& today)
{
    int chosen = -1;
    for (int i = 0; i < kFeastCount; ++i) {
        const QDate date = dateInYear(state.feastDate[i], today.year());
        const qint64 days = today.daysTo(date);
        // A later qualifying feast replaces an earlier one, as the wizard always did.
        if (date.isValid() && days > -1 && days < 19)
            chosen = i;
    }
    return chosen < 0 ? kFeastCount - 1 : chosen;
}

QDate feastToday()
{
    return s_fixedToday.isValid() ? s_fixedToday : QDate::currentDate();
}

void setFeastTodayForTesting(const QDate& date)
{
    s_fixedToday = date;
}

} // namespace tessaly
