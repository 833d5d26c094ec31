#include "feast/feastcalendar.h"
#include "reading/readingplan.h"

#include <QTest>
#include <numeric>

using namespace tessaly;

namespace {

// Sections 1..n of the given lengths, the headings every `perHeading` sections.
std::vector<PlanSection> sectionsOf(const QList<qint64>& lengths, int perHeading = 1000)
{
    std::vector<PlanSection> sections;
    for (qsizetype i = 0; i < lengths.size(); ++i)
        sections.push_back(
            { qint64(i + 1), lengths.at(i), QStringLiteral("Chapter %1").arg(i / perHeading + 1) });
    return sections;
}

qint64 lengthOf(const QList<qint64>& portion, const std::vector<PlanSection>& sections)
{
    qint64 sum = 0;
    for (const qint64 id : portion)
        sum += sections[std::size_t(id - 1)].length;
    return sum;
}

ReadingPlan planOver(
    const QDate& start, int length, PlanKind kind, const std::vector<PlanSection>& sections)
{
    ReadingPlan plan;
    plan.kind = kind;
    plan.start = start;
    plan.length = length;
    plan.days = makePlanDays(plan, sections, feastMonthDays());
    return plan;
}

} // namespace

class TestPlanCompute : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void feastMonths_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        QTest::newRow("begun on a Feast") << QDate(2027, 3, 21) << 1 << QDate(2027, 4, 8) << 19;
        QTest::newRow("begun mid-month") << QDate(2027, 4, 1) << 1 << QDate(2027, 4, 8) << 8;
        QTest::newRow("begun on a Feast's eve") << QDate(2027, 4, 8) << 1 << QDate(2027, 4, 8) << 1;
        QTest::newRow("days before Loftiness, common year")
            << QDate(2027, 2, 7) << 1 << QDate(2027, 3, 1) << 23;
        QTest::newRow("days before Loftiness, leap year")
            << QDate(2028, 2, 7) << 1 << QDate(2028, 3, 1) << 24;
        QTest::newRow("Loftiness to the year's end")
            << QDate(2028, 3, 2) << 1 << QDate(2028, 3, 20) << 19;
        QTest::newRow("across the new year of the calendar")
            << QDate(2027, 12, 31) << 1 << QDate(2028, 1, 18) << 19;
        QTest::newRow("two months over Ayyam-i-Ha")
            << QDate(2028, 2, 20) << 2 << QDate(2028, 3, 20) << 30;
        QTest::newRow("a whole year, leap day in it")
            << QDate(2027, 3, 21) << 19 << QDate(2028, 3, 20) << 366;
        QTest::newRow("a whole year, none")
            << QDate(2028, 3, 21) << 19 << QDate(2029, 3, 20) << 365;
        QTest::newRow("begun mid-month, three months")
            << QDate(2027, 6, 1) << 3 << QDate(2027, 7, 12) << 42;
    }

    void feastMonths()
    {
        QFETCH(QDate, start);
        QFETCH(int, months);
        QFETCH(QDate, end);
        QFETCH(int, days);
        const QList<QDate> dates
            = planDates(PlanKind::FeastMonths, start, months, feastMonthDays());
        QCOMPARE(dates.size(), days);
        QCOMPARE(dates.front(), start);
        QCOMPARE(dates.back(), end);
        for (qsizetype i = 1; i < dates.size(); ++i)
            QCOMPARE(dates.at(i - 1).daysTo(dates.at(i)), 1);
        // Every month's reading ends on the eve of a Feast, and none falls inside the plan.
        QList<QDate> feastsInside;
        const QList<std::pair<int, int>> feasts = feastMonthDays();
        for (const QDate& d : dates) {
            if (d != start && feasts.contains(std::pair { d.month(), d.day() }))
                feastsInside << d;
        }
        QCOMPARE(feastsInside.size(), months - 1);
        QVERIFY(feasts.contains(std::pair { end.addDays(1).month(), end.addDays(1).day() }));
    }

    void daysFromAStart()
    {
        const QList<QDate> dates
            = planDates(PlanKind::Days, QDate(2028, 2, 27), 5, feastMonthDays());
        QCOMPARE(dates,
            (QList<QDate> { QDate(2028, 2, 27), QDate(2028, 2, 28), QDate(2028, 2, 29),
                QDate(2028, 3, 1), QDate(2028, 3, 2) }));
        QVERIFY(planDates(PlanKind::Days, QDate(), 5, {}).isEmpty());
        QVERIFY(planDates(PlanKind::Days, QDate(2028, 1, 1), 0, {}).isEmpty());
        QVERIFY(planDates(PlanKind::FeastMonths, QDate(2028, 1, 1), 1, {}).isEmpty());
    }

    void balance_data()
    {
        QTest::addColumn<QList<qint64>>("lengths");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("counts"); // sections per day
        QTest::newRow("even") << QList<qint64> { 5, 5, 5, 5, 5, 5 } << 3 << QList<int> { 2, 2, 2 };
        QTest::newRow("one long section alone") << QList<qint64> { 100, 10, 10, 10, 10, 10, 10, 10,
            10, 10, 10 } << 2 << QList<int> { 1, 10 };
        QTest::newRow("long at the end") << QList<qint64> { 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
            100 } << 2 << QList<int> { 10, 1 };
        QTest::newRow("the nearer cut, not the one before the share")
            << QList<qint64> { 10, 25, 25 } << 2 << QList<int> { 2, 1 };
        QTest::newRow("as many days as sections")
            << QList<qint64> { 1, 50, 3 } << 3 << QList<int> { 1, 1, 1 };
        QTest::newRow("fewer sections than days: spread, the last on the last day")
            << QList<qint64> { 7, 7, 7 } << 7 << QList<int> { 0, 1, 0, 1, 0, 0, 1 };
        QTest::newRow("a single day") << QList<qint64> { 3, 4, 5 } << 1 << QList<int> { 3 };
        QTest::newRow("every day gets one though most weighs on the first")
            << QList<qint64> { 1000, 1, 1, 1 } << 3 << QList<int> { 1, 1, 2 };
        QTest::newRow("no sections") << QList<qint64> {} << 3 << QList<int> { 0, 0, 0 };
    }

    void balance()
    {
        QFETCH(QList<qint64>, lengths);
        QFETCH(int, days);
        QFETCH(QList<int>, counts);
        const std::vector<PlanSection> sections = sectionsOf(lengths);
        const std::vector<QList<qint64>> portions = balancedPortions(sections, days);
        QList<int> got;
        QList<qint64> order;
        for (const QList<qint64>& p : portions) {
            got << int(p.size());
            order << p;
        }
        QCOMPARE(got, counts);
        QList<qint64> all(lengths.size());
        std::iota(all.begin(), all.end(), 1);
        QCOMPARE(order, all); // every section once, in reading order
    }

    // Over a book of uneven sections each day comes within a section of its share.
    void balanceOverAnUnevenBook()
    {
        QList<qint64> lengths;
        quint32 seed = 20270104;
        for (int i = 0; i < 915; ++i) {
            seed = seed * 1664525u + 1013904223u;
            lengths << qint64(20 + (seed >> 8) % 600);
        }
        const std::vector<PlanSection> sections = sectionsOf(lengths);
        const qint64 total = std::accumulate(lengths.begin(), lengths.end(), qint64(0));
        const qint64 longest = *std::max_element(lengths.begin(), lengths.end());
        for (const int days : { 2, 19, 23, 24, 30, 365 }) {
            const std::vector<QList<qint64>> portions = balancedPortions(sections, days);
            QCOMPARE(int(portions.size()), days);
            for (const QList<qint64>& p : portions) {
                QVERIFY(!p.isEmpty());
                QVERIFY2(qAbs(lengthOf(p, sections) * days - total) <= longest * days,
                    qPrintable(QStringLiteral("%1 days: a portion of %2 for a share of %3")
                                   .arg(days)
                                   .arg(lengthOf(p, sections))
                                   .arg(total / days)));
            }
        }
    }

    void aBookShorterThanThePlan()
    {
        const std::vector<PlanSection> sections = sectionsOf({ 10, 20, 30, 40, 50 });
        const ReadingPlan plan = planOver(QDate(2028, 2, 7), 1, PlanKind::FeastMonths, sections);
        QCOMPARE(plan.days.size(), 24);
        QList<qint64> order;
        int reading = 0;
        for (const PlanDay& day : plan.days) {
            order << day.sections;
            reading += day.sections.isEmpty() ? 0 : 1;
        }
        QCOMPARE(order, (QList<qint64> { 1, 2, 3, 4, 5 }));
        QCOMPARE(reading, 5);
        QCOMPARE(plan.days.back().sections, QList<qint64> { 5 });
        // A day without reading is no day to read.
        QVERIFY(!todaysDay(plan, QDate(2028, 2, 7)));
    }

    void chosenHeadings()
    {
        const std::vector<PlanSection> sections = sectionsOf({ 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 3);
        ReadingPlan plan;
        plan.start = QDate(2027, 5, 1);
        plan.length = 2;
        plan.headings = QStringList { QStringLiteral("Chapter 3"), QStringLiteral("Chapter 1") };
        plan.days = makePlanDays(plan, sections, {});
        QCOMPARE(plan.days.at(0).sections, (QList<qint64> { 1, 2, 3 }));
        QCOMPARE(plan.days.at(1).sections, (QList<qint64> { 7, 8, 9 }));
        const std::vector<PlanHeading> headings = planHeadings(sections);
        QCOMPARE(int(headings.size()), 3);
        QCOMPARE(headings.at(1).sections, (QList<qint64> { 4, 5, 6 }));
    }

    void missedDaysCaughtUpOrSpread()
    {
        const std::vector<PlanSection> sections = sectionsOf(QList<qint64>(12, 10));
        ReadingPlan plan = planOver(QDate(2027, 5, 1), 6, PlanKind::Days, sections);
        QCOMPARE(plan.days.at(0).sections, (QList<qint64> { 1, 2 }));
        plan.read = { 1, 2, 3 }; // day 1 and half of day 2
        const QDate today(2027, 5, 4);
        QCOMPARE(missedDays(plan, today), (QList<qsizetype> { 1, 2 }));
        QCOMPARE(todaysDay(plan, today), std::optional<qsizetype>(3));

        ReadingPlan caught = plan;
        catchUp(caught, today);
        QVERIFY(missedDays(caught, today).isEmpty());
        QCOMPARE(caught.days.at(1).sections, QList<qint64> { 3 });
        QCOMPARE(caught.days.at(3).sections, (QList<qint64> { 4, 5, 6, 7, 8 }));

        ReadingPlan spread = plan;
        spreadOver(spread, today, sections);
        QVERIFY(missedDays(spread, today).isEmpty());
        QCOMPARE(spread.days.at(3).sections, (QList<qint64> { 4, 5, 6 }));
        QCOMPARE(spread.days.at(4).sections, (QList<qint64> { 7, 8, 9 }));
        QCOMPARE(spread.days.at(5).sections, (QList<qint64> { 10, 11, 12 }));

        // After the plan's end what is owed becomes a day of today.
        ReadingPlan late = plan;
        const QDate afterwards(2027, 6, 1);
        catchUp(late, afterwards);
        QCOMPARE(late.days.back().date, afterwards);
        QCOMPARE(late.days.back().sections.size(), 9);
        QVERIFY(missedDays(late, afterwards).isEmpty());
        ReadingPlan lateSpread = plan;
        spreadOver(lateSpread, afterwards, sections);
        QCOMPARE(lateSpread.days.back().sections.size(), 9);
    }

    void progressByHeading()
    {
        const std::vector<PlanSection> sections = sectionsOf({ 10, 30, 20, 20 }, 2);
        ReadingPlan plan = planOver(QDate(2027, 5, 1), 2, PlanKind::Days, sections);
        plan.read = { 2, 3 };
        const std::vector<PlanProgress> progress = headingProgress(plan, sections);
        QCOMPARE(int(progress.size()), 2);
        QCOMPARE(progress.at(0).title, QStringLiteral("Chapter 1"));
        QCOMPARE(progress.at(0).percent(), 75);
        QCOMPARE(progress.at(1).percent(), 50);
        QCOMPARE(wholeProgress(plan, sections).percent(), 62);
        QCOMPARE(PlanProgress().percent(), 0);
    }
};

QTEST_MAIN(TestPlanCompute)
#include "test_plancompute.moc"
