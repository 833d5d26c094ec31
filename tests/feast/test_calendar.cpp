#include "feast/feastcalendar.h"
#include "settings/appstate.h"

#include <QTest>

using namespace tessaly;

class TestCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableAndListTexts()
    {
        AppState state;
        fillFeastTable(state);
        QCOMPARE(feastListText(state, 0), QStringLiteral("Splendor (March 21)"));
        QCOMPARE(feastListText(state, 15), QStringLiteral("Honour (December 31)"));
        QCOMPARE(feastListText(state, 18), QStringLiteral("Loftiness (March 2)"));
        // Consecutive feasts are nineteen days apart, but for the days before Loftiness.
        for (int i = 0; i + 1 < kFeastCount; ++i) {
            const QDate a = QLocale::c().toDate(
                state.feastDate[i] + QStringLiteral(" 2027"), QStringLiteral("MMMM d yyyy"));
            QDate b = QLocale::c().toDate(
                state.feastDate[i + 1] + QStringLiteral(" 2027"), QStringLiteral("MMMM d yyyy"));
            if (b < a)
                b = b.addYears(1);
            QCOMPARE(a.daysTo(b), i == 17 ? 23 : 19);
        }
    }

    void preselection_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("feast"); // 1-based
        QTest::newRow("March 21") << QDate(2026, 3, 21) << 1;
        QTest::newRow("March 22") << QDate(2026, 3, 22) << 2;
        QTest::newRow("December 31") << QDate(2026, 12, 31) << 16;
        QTest::newRow("January 1") << QDate(2027, 1, 1) << 17;
        QTest::newRow("February 7") << QDate(2027, 2, 7) << 18;
        QTest::newRow("February 9") << QDate(2027, 2, 9) << 19;
        QTest::newRow("February 12, common year") << QDate(2027, 2, 12) << 19;
        QTest::newRow("February 11, leap year") << QDate(2028, 2, 11) << 19;
        QTest::newRow("April 29") << QDate(2026, 4, 29) << 4;
        QTest::newRow("feast day itself") << QDate(2026, 8, 20) << 9;
        QTest::newRow("day after a feast") << QDate(2026, 8, 21) << 10;
    }

    void preselection()
    {
        QFETCH(QDate, today);
        QFETCH(int, feast);
        AppState state;
        fillFeastTable(state);
        QCOMPARE(preselectedFeast(state, today) + 1, feast);
    }
};

QTEST_MAIN(TestCalendar)
#include "test_calendar.moc"
