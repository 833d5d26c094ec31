#include "feast/feastcalendar.h"

#include "settings/appstate.h"

#include <QCoreApplication>
#include <QLocale>

namespace tessaly {

namespace {

    struct Feast {
        const char* name;
        const char16_t* date;
    };

    constexpr Feast kFeasts[kFeastCount] = {
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Splendor"), u"March 21" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Glory"), u"April 9" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Beauty"), u"April 28" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Grandeur"), u"May 17" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Light"), u"June 5" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Mercy"), u"June 24" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Words"), u"July 13" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Perfection"), u"August 1" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Names"), u"August 20" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Might"), u"September 8" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Will"), u"September 27" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Knowledge"), u"October 16" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Power"), u"November 4" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Speech"), u"November 23" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Questions"), u"December 12" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Honour"), u"December 31" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Sovereignty"), u"January 19" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Dominion"), u"February 7" },
        { QT_TRANSLATE_NOOP("tessaly::FeastCalendar", "Loftiness"), u"March 2" },
    };

    QDate s_fixedToday;

    // "March 21" as a day of `year`; the month names are English whatever the reader's locale.
    QDate dateInYear(const QString& monthAndDay, int year)
    {
        return QLocale::c().toDate(
            monthAndDay + QLatin1Char(' ') + QString::number(year), QStringLiteral("MMMM d yyyy"));
    }

} // namespace

void fillFeastTable(AppState& state)
{
    for (int i = 0; i < kFeastCount; ++i) {
        state.feastName[i] = QCoreApplication::translate("tessaly::FeastCalendar", kFeasts[i].name);
        state.feastDate[i] = QString::fromUtf16(kFeasts[i].date);
    }
}

QString feastListText(const AppState& state, int position)
{
    return QCoreApplication::translate("tessaly::FeastCalendar", "%1 (%2)")
        .arg(state.feastName[position], state.feastDate[position]);
}

int preselectedFeast(const AppState& state, const QDate& today)
{
    int chosen = -1;
    for (int i = 0; i < kFeastCount; ++i) {
        const QDate date = dateInYear(state.feastDate[i], today.year());
        const qint64 days = today.daysTo(date);
        // A later qualifying feast replaces an earlier one: the last that falls in the coming
        // 19 days is chosen.
        if (date.isValid() && days > -1 && days < 19)
            chosen = i;
    }
    return chosen < 0 ? kFeastCount - 1 : chosen;
}

QList<std::pair<int, int>> feastMonthDays()
{
    QList<std::pair<int, int>> days;
    for (const Feast& feast : kFeasts) {
        // A leap year, so that every month and day there is reads.
        const QDate date = dateInYear(QString::fromUtf16(feast.date), 2028);
        days.push_back({ date.month(), date.day() });
    }
    return days;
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
