// The page and the window's place kept from one run to the next.
#include "app/tessalyapp.h"
#include "support/fixturebook.h"
#include "support/scratchcurrentdir.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// What the main window holds at the moment it first shows: anything composed before that was
// never on the screen.
class ShownPage final : public QObject {
public:
    ShownPage() { qApp->installEventFilter(this); }
    QString caption;
    QString text;
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* main = qobject_cast<FrmMain*>(watched);
        if (main && event->type() == QEvent::Show && shows++ == 0) {
            caption = main->windowTitle();
            text = part<TextBox>(*main, u"txtMain"_s)->text();
        }
        return false;
    }
};

// Sections 1..40, one to a page.
std::vector<FixtureRow> bookRows()
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= 40; ++id)
        rows.push_back({ id, id, std::nullopt, u"Section %1."_s.arg(id), std::nullopt });
    return rows;
}

void store(TestServices& t, const QString& key, const QString& value)
{
    t.settings.write(u"orvane"_s, u"Settings"_s, key, value);
}

// Where a first run places the window: its frame at the screen's top left, 98 % by 95 % of it.
QRect firstRunPlace()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QRect(screen.topLeft(),
        QSize(int(std::lround(screen.width() * 0.98)), int(std::lround(screen.height() * 0.95))));
}

} // namespace

class TestLastPlace : public QObject {
    Q_OBJECT

private:
    // No book in the current folder but the one a test places beside the program.
    std::optional<ScratchCurrentDir> m_cwd;

private Q_SLOTS:
    void init() { m_cwd.emplace(); }
    void cleanup() { m_cwd.reset(); }

    void reopensOnThePageAndInThePlaceItWasLeft()
    {
        TestServices t;
        FixtureBook book;
        book.write(bookRows());
        const QRect left(60, 45, 500, 400);
        {
            TessalyApp app(t.services, book.dir());
            QCOMPARE(app.start(), TessalyApp::StartResult::Running);
            FrmMain* main = app.mainWindow();
            main->setGeometry(left);
            QTRY_COMPARE(main->geometry(), left);
            main->data().recordset().findFirst(Criterion::equals(Field::ID, 23));
            main->close();
            QVERIFY(app.settingsSaved());
        }
        QCOMPARE(t.settings.value(u"LastSectionID"_s), u"23"_s);
        QCOMPARE(t.settings.value(u"WindowLeft"_s), u"900"_s); // twips
        QCOMPARE(t.settings.value(u"WindowWidth"_s), u"7500"_s);
        QCOMPARE(t.settings.value(u"WindowMaximized"_s), u"0"_s);

        ShownPage shown;
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        FrmMain* main = app.mainWindow();
        QCOMPARE(main->data().recordset().current().id, qint64(23));
        // The first page never showed: the window came up on the page it was left on.
        QCOMPARE(shown.caption, u"Tessaly  pp.23-27"_s);
        QVERIFY(shown.text.startsWith(u"Section 23.\r\n"_s));
        QCOMPARE(main->geometry(), left);
        // Where the reader opened is no jump to go back from.
        QVERIFY(!part<QAction>(*main, u"mnuBack"_s)->isEnabled());
        QVERIFY(t.dialogs.messages.isEmpty());
        main->close();
    }

    void whatCannotBeRestoredOpensAsAFirstRun_data()
    {
        QTest::addColumn<QString>("openWhereLeftOff");
        QTest::addColumn<QString>("sectionId");
        QTest::addColumn<int>("leftTwips");
        QTest::addColumn<qint64>("opensOn");
        QTest::addColumn<bool>("placedAsLeft");

        QTest::newRow("all there") << u"-1"_s << u"31"_s << 1500 << qint64(31) << true;
        QTest::newRow("section gone") << u"-1"_s << u"999"_s << 1500 << qint64(1) << true;
        QTest::newRow("section damaged") << u"-1"_s << u"3x"_s << 1500 << qint64(1) << true;
        QTest::newRow("screen gone") << u"-1"_s << u"31"_s << 600000 << qint64(31) << false;
        QTest::newRow("left off is off") << u"0"_s << u"31"_s << 1500 << qint64(1) << false;
    }
    void whatCannotBeRestoredOpensAsAFirstRun()
    {
        QFETCH(QString, openWhereLeftOff);
        QFETCH(QString, sectionId);
        QFETCH(int, leftTwips);
        QFETCH(qint64, opensOn);
        QFETCH(bool, placedAsLeft);
        TestServices t;
        store(t, u"OpenWhereLeftOff"_s, openWhereLeftOff);
        store(t, u"LastSectionID"_s, sectionId);
        store(t, u"WindowLeft"_s, QString::number(leftTwips));
        store(t, u"WindowTop"_s, u"1500"_s);
        store(t, u"WindowWidth"_s, u"6000"_s);
        store(t, u"WindowHeight"_s, u"4500"_s);
        FixtureBook book;
        book.write(bookRows());

        ShownPage shown;
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        FrmMain* main = app.mainWindow();
        QCOMPARE(main->data().recordset().current().id, opensOn);
        QVERIFY(shown.text.startsWith(u"Section %1.\r\n"_s.arg(opensOn)));
        if (placedAsLeft)
            QCOMPARE(main->geometry(), QRect(100, 100, 400, 300));
        else
            QCOMPARE(QRect(main->pos(), main->size()), firstRunPlace());
        QVERIFY(t.dialogs.messages.isEmpty());
        main->close();
    }

    void aMaximizedWindowOpensMaximizedAndKeepsItsNormalPlace()
    {
        TestServices t;
        store(t, u"WindowLeft"_s, u"1500"_s);
        store(t, u"WindowTop"_s, u"1500"_s);
        store(t, u"WindowWidth"_s, u"6000"_s);
        store(t, u"WindowHeight"_s, u"4500"_s);
        store(t, u"WindowMaximized"_s, u"-1"_s);
        FixtureBook book;
        book.write(bookRows());
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        FrmMain* main = app.mainWindow();
        QTRY_VERIFY(main->isMaximized());
        main->close();
        QCOMPARE(t.settings.value(u"WindowMaximized"_s), u"-1"_s);
        QCOMPARE(t.settings.value(u"WindowLeft"_s), u"1500"_s);
        QCOMPARE(t.settings.value(u"WindowWidth"_s), u"6000"_s);
    }
};

QTEST_MAIN(TestLastPlace)
#include "test_lastplace.moc"
