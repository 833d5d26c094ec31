// tessaly-book as the reader runs it: build, show and check on small books.
#include "formats/sqlitedb.h"
#include "match/criterion.h"
#include "notestore/notestore.h"
#include "notestore/studystore.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/ownnotestore.h"
#include "support/prerequisite.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "toolrunner.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"
#include "view/pageview.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

const char* const kSmallBook = R"(# A Small Book

@page 1
== I
The first section,
which opens heading I.

The second section.
@page 2
== II
The third section, on page 2.
\@page is text here.

@page 4
The fifth section.
)";

} // namespace

class TestBookCommands : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test file");
        f.write(content);
        return path;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString buildSmallBook() { return buildSmallBookAs(QStringLiteral("small")); }

    QString buildSmallBookAs(const QString& name)
    {
        const QString book = m_dir.filePath(name + QStringLiteral(".mdb"));
        const ToolRun r = runTool(bookTool(),
            { QStringLiteral("build"), write(QStringLiteral("small.txt"), kSmallBook), book });
        if (r.exitCode != 0)
            qWarning("%s", qPrintable(r.err));
        return book;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo(bookTool()).isExecutable())
            QFAIL("tessaly-book is not built; build the tessaly-book target first");
    }

    void usageListsEveryCommand()
    {
        const ToolRun none = runTool(bookTool(), {});
        QCOMPARE(none.exitCode, 2);
        for (const char* line :
            { "build SOURCE OUT", "check BOOK", "show BOOK (--page N | --id N) [--sections N]" })
            QVERIFY2(none.err.contains(QLatin1String(line)), qPrintable(none.err));

        const ToolRun unknown = runTool(bookTool(), { QStringLiteral("frobnicate") });
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.err.contains(QLatin1String("unknown command 'frobnicate'")));

        const ToolRun help
            = runTool(bookTool(), { QStringLiteral("help"), QStringLiteral("build") });
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(QLatin1String("@page N")));
        QVERIFY(help.out.contains(QLatin1String("== LABEL")));
    }

    void buildWritesTheBookAsTheSourceSays()
    {
        const QString book = buildSmallBook();
        sql::Database db(book, sql::Database::Mode::ReadOnly);
        sql::Statement rows
            = db.prepare("SELECT ID, page, roman, body, note FROM tblMain ORDER BY ID");
        struct Row {
            qint64 id, page;
            std::optional<QString> roman;
            QString body;
        };
        const std::vector<Row> expected {
            { 1, 1, QStringLiteral("I"),
                QStringLiteral("The first section, which opens heading I.") },
            { 2, 1, std::nullopt, QStringLiteral("The second section.") },
            { 3, 2, QStringLiteral("II"),
                QStringLiteral("The third section, on page 2. @page is text here.") },
            { 4, 4, std::nullopt, QStringLiteral("The fifth section.") },
        };
        for (const Row& e : expected) {
            QVERIFY(rows.step());
            QCOMPARE(rows.integer(0), e.id);
            QCOMPARE(rows.integer(1), e.page);
            QCOMPARE(rows.optionalText(2), e.roman);
            QCOMPARE(rows.text(3), e.body);
            QVERIFY(rows.isNull(4));
        }
        QVERIFY(!rows.step());

        sql::Statement headings = db.prepare("SELECT title FROM tblHeadings ORDER BY position");
        QStringList titles;
        while (headings.step())
            titles << headings.text(0);
        QCOMPARE(titles, QStringList({ QStringLiteral("I"), QStringLiteral("II") }));

        sql::Statement meta = db.prepare("SELECT key, value FROM tblBook ORDER BY key");
        QVERIFY(meta.step());
        QCOMPARE(meta.text(0), QStringLiteral("format"));
        QCOMPARE(meta.text(1), QStringLiteral("1"));
        QVERIFY(meta.step());
        QCOMPARE(meta.text(0), QStringLiteral("title"));
        QCOMPARE(meta.text(1), QStringLiteral("A Small Book"));
    }

    void buildRefusesABadSourceAndKeepsTheOldBook_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("no title") << QByteArray("Text.\n") << u"the source has no '# Title' line"_s;
        QTest::newRow("two titles")
            << QByteArray("# A\n# B\nText.\n") << u"line 2: a second title"_s;
        QTest::newRow("page goes down") << QByteArray("# A\n@page 3\nText.\n@page 2\nMore.\n")
                                        << u"line 4: page 2 comes after page 3"_s;
        QTest::newRow("page not a number")
            << QByteArray("# A\n@page two\nText.\n") << u"line 2: '@page' needs a page number"_s;
        QTest::newRow("page zero")
            << QByteArray("# A\n@page 0\nText.\n") << u"line 2: '@page' needs"_s;
        QTest::newRow("label without section") << QByteArray("# A\nText.\n== I\n")
                                               << u"line 3: the heading label 'I' has no section"_s;
        QTest::newRow("two labels")
            << QByteArray("# A\n== I\n== II\nText.\n") << u"line 3: a second heading label"_s;
        QTest::newRow("unknown directive")
            << QByteArray("# A\n@pgae 2\nText.\n") << u"line 2: unknown directive '@pgae'"_s;
        QTest::newRow("no sections") << QByteArray("# A\n@page 1\n") << u"holds no sections"_s;
    }

    void buildRefusesABadSourceAndKeepsTheOldBook()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, message);
        const QString book = buildSmallBook();
        const QByteArray before = [&] {
            QFile f(book);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!before.isEmpty());

        const ToolRun r = runTool(bookTool(),
            { QStringLiteral("build"), write(QStringLiteral("bad.txt"), source), book });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.contains(QLatin1String("nothing written")));
        QFile f(book);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void buildReportsAMissingSource()
    {
        const ToolRun r = runTool(bookTool(),
            { QStringLiteral("build"), m_dir.filePath(QStringLiteral("absent.txt")),
                m_dir.filePath(QStringLiteral("x.mdb")) });
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QLatin1String("cannot read")));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("x.mdb"))));
    }

    void showPrintsCaptionAndPage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page 1, four sections")
            << QStringList { u"--page"_s, u"1"_s }
            << u"Tessaly - Section: I  pp.1-4\n\nThe first section, which opens heading I.\n\n"
               "The second section.\n\nThe third section, on page 2. @page is text here.\n\n"
               "The fifth section.\n\n"_s;
        QTest::newRow("one section on its own page")
            << QStringList { u"--id"_s, u"1"_s, u"--sections"_s, u"1"_s }
            << u"Tessaly - Section: I  p.1\n\nThe first section, which opens heading I.\n\n"_s;
        QTest::newRow("range runs to the following section") << QStringList { u"--id"_s, u"2"_s,
            u"--sections"_s, u"1"_s } << u"Tessaly  pp.1-2\n\nThe second section.\n\n"_s;
        QTest::newRow("short last page")
            << QStringList { u"--page"_s, u"2"_s }
            << u"Tessaly - Section: II  pp.2-4\n\nThe third section, on "
               "page 2. @page is text here.\n\nThe fifth section.\n\n"_s;
        QTest::newRow("a page no section begins on shows the next")
            << QStringList { u"--page"_s, u"3"_s } << u"Tessaly  p.4\n\nThe fifth section.\n\n"_s;
    }

    void showPrintsCaptionAndPage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const ToolRun r = runTool(bookTool(), QStringList { u"show"_s, buildSmallBook() } + args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
        // Which page that is, when it is not the one asked for.
        const bool another = args == QStringList { u"--page"_s, u"3"_s };
        QCOMPARE(r.err,
            another ? u"tessaly-book show: no section begins on page 3; showing page 4\n"_s
                    : QString());
    }

    // A page is found as the window's scroll bar and go-to find it: the page itself or the first
    // of the ten after it that a section begins on, never one further.
    void showFindsAPageAsTheWindowDoes()
    {
        FixtureBook fixture;
        std::vector<FixtureRow> rows;
        // Gaps of ten pages (3 to 13 and 15 to 24) and of more (26 to 39).
        const std::vector<qint64> pages { 1, 1, 2, 14, 14, 25, 40 };
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const qint64 id = qint64(i) + 1;
            rows.push_back({ id, pages[i], std::nullopt, u"Body %1."_s.arg(id), std::nullopt });
        }
        const QString book = fixture.write(rows, { u"I"_s });

        TestServices t;
        AppState state;
        FrmMain main(state, t.services);
        main.load(book);
        // No page search lands on section 2, the second of its page.
        const qint64 idBefore = 2;
        for (qint64 page = -1; page <= 52; ++page) {
            main.data().recordset().findFirst(Criterion::equals(Field::ID, idBefore));
            main.locator().pageSearch(page);
            const Recordset& rs = main.data().recordset();
            const ToolRun r
                = runTool(bookTool(), { u"show"_s, book, u"--page"_s, QString::number(page) });
            if (rs.current().id == idBefore) {
                QCOMPARE(r.exitCode, 1);
                QVERIFY(r.out.isEmpty());
                QCOMPARE(r.err,
                    u"tessaly-book show: no section begins on page %1 or on the 10 pages after it\n"_s
                        .arg(page));
                continue;
            }
            QCOMPARE(r.exitCode, 0);
            QString expected = main.windowTitle() + u"\n\n"_s
                + part<TextBox>(main, QStringLiteral("txtMain"))->text();
            expected.replace(u"\r\n"_s, u"\n"_s);
            QCOMPARE(r.out, expected);
            const qint64 shown = rs.current().page;
            QVERIFY(shown >= page && shown <= page + 10);
            QCOMPARE(r.err,
                shown == page
                    ? QString()
                    : u"tessaly-book show: no section begins on page %1; showing page %2\n"_s
                          .arg(page)
                          .arg(shown));
        }
    }

    // The tool and the window compose by the same rules: every start row, every page length.
    void showMatchesTheReadingWindow()
    {
        FixtureBook fixture;
        auto rows = FixtureBook::sampleLikeRows(30);
        rows[3].body = std::nullopt; // a Null body gives only its line breaks
        rows.back().body = QString(31600, QLatin1Char('x')); // and the cut with its warning
        const QString book = fixture.write(rows, FixtureBook::sampleLikeHeadings());

        TestServices t;
        AppState state;
        FrmMain main(state, t.services);
        main.load(book);
        for (int n : { 1, 4, 10 }) {
            state.currentSettings.paragraphsPerPage = int16_t(n);
            for (const FixtureRow& row : rows) {
                main.data().recordset().findFirst(Criterion::equals(Field::ID, row.id));
                main.pageView().compose();
                const ToolRun r = runTool(bookTool(),
                    { u"show"_s, book, u"--id"_s, QString::number(row.id), u"--sections"_s,
                        QString::number(n) });
                QCOMPARE(r.exitCode, 0);
                QString expected = main.windowTitle() + u"\n\n"_s
                    + part<TextBox>(main, QStringLiteral("txtMain"))->text();
                expected.replace(u"\r\n"_s, u"\n"_s);
                QCOMPARE(r.out, expected);
            }
        }
    }

    // The cut at 31500 characters never halves a character outside the BMP (it would print as
    // U+FFFD): one that straddles it is kept whole.
    void showCutsTheLongPageOnAWholeCharacter_data()
    {
        QTest::addColumn<int>("before"); // characters before the one outside the BMP
        QTest::addColumn<QString>("kept"); // what the page keeps from there to the cut
        const QString laugh = u"\U0001F600"_s;
        QTest::newRow("whole before the cut") << 31498 << laugh;
        QTest::newRow("across the cut") << 31499 << laugh;
        QTest::newRow("just after the cut") << 31500 << QString();
    }

    void showCutsTheLongPageOnAWholeCharacter()
    {
        QFETCH(int, before);
        QFETCH(QString, kept);
        FixtureBook fixture;
        const QString body = QString(before, u'x') + u"\U0001F600 and more"_s;
        const QString book = fixture.write({ { 1, 1, u"I"_s, body, std::nullopt } }, { u"I"_s });
        const ToolRun r = runTool(bookTool(), { u"show"_s, book, u"--id"_s, u"1"_s });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.out.contains(QChar::ReplacementCharacter));
        const QString page = r.out.section(u"\n\n"_s, 1);
        QVERIFY2(
            page.startsWith(QString(before, u'x') + kept + u"\n\n-----------------\nWARNING"_s),
            qPrintable(page.right(200)));
    }

    void showSaysWhatItCannotFind_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no section on the page or the ten after it") << QStringList { u"--page"_s,
            u"5"_s } << 1 << u"no section begins on page 5 or on the 10 pages after it"_s;
        QTest::newRow("the last page number there is") << QStringList { u"--page"_s,
            u"9223372036854775807"_s } << 1 << u"no section begins on page 9223372036854775807"_s;
        QTest::newRow("unknown ID")
            << QStringList { u"--id"_s, u"99"_s } << 1 << u"no section has the ID 99"_s;
        QTest::newRow("both") << QStringList { u"--id"_s, u"1"_s, u"--page"_s, u"1"_s } << 2
                              << u"usage:"_s;
        QTest::newRow("neither") << QStringList {} << 2 << u"usage:"_s;
        QTest::newRow("not a number")
            << QStringList { u"--id"_s, u"one"_s } << 2 << u"--id needs a number, not 'one'"_s;
        QTest::newRow("eleven sections")
            << QStringList { u"--id"_s, u"1"_s, u"--sections"_s, u"11"_s } << 2 << u"1 to 10"_s;
    }

    void showSaysWhatItCannotFind()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const ToolRun r = runTool(bookTool(), QStringList { u"show"_s, buildSmallBook() } + args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void showRefusesAFileThatIsNotABook()
    {
        const QString path = write(QStringLiteral("notes.mdb"), "just some text\n");
        const ToolRun r = runTool(bookTool(), { u"show"_s, path, u"--page"_s, u"1"_s });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(path), qPrintable(r.err));
    }

    // As many terms as the query window has boxes for, and not one more.
    void queryTakesTheWindowsSevenTerms_data()
    {
        QTest::addColumn<int>("terms");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("seven") << 7 << 0;
        QTest::newRow("eight") << 8 << 2;
        QTest::newRow("twenty") << 20 << 2;
    }

    void queryTakesTheWindowsSevenTerms()
    {
        QFETCH(int, terms);
        QFETCH(int, exitCode);
        QStringList args { u"query"_s, buildSmallBook(), u"section"_s };
        for (int i = 1; i < terms; ++i)
            args << (i % 2 ? u"AND"_s : u"or"_s) << u"the"_s;
        const ToolRun r = runTool(bookTool(), args);
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0) {
            QVERIFY2(r.out.endsWith(u"4 sections found.\n"_s), qPrintable(r.out));
            QVERIFY(r.err.isEmpty());
        } else {
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err,
                u"tessaly-book query: at most 7 terms, as the reading window's Query takes\n"_s);
        }
    }

    // NEAR's reach and AND NOT on the command line, and reaches that are no number.
    void queryTakesNotAndNear_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said"); // the end of the output, or the error
        QTest::newRow("near, words enough") << QStringList { u"first"_s, u"NEAR"_s, u"heading"_s,
            u"--near-words"_s, u"4"_s } << 0 << u"1 section found.\n"_s;
        QTest::newRow("near, words too few") << QStringList { u"first"_s, u"near"_s, u"heading"_s,
            u"--near-words=3"_s } << 0 << u"0 sections found.\n"_s;
        QTest::newRow("near, sections too few") << QStringList { u"first"_s, u"NEAR"_s, u"third"_s,
            u"--near-sections"_s, u"1"_s } << 0 << u"0 sections found.\n"_s;
        QTest::newRow("near, sections enough") << QStringList { u"first"_s, u"NEAR"_s, u"third"_s,
            u"--near-sections"_s, u"2"_s } << 0 << u"2 sections found.\n"_s;
        QTest::newRow("and not") << QStringList { u"section"_s, u"AND"_s, u"NOT"_s, u"the f"_s }
                                 << 0 << u"2 sections found.\n"_s;
        QTest::newRow("reach no number")
            << QStringList { u"first"_s, u"NEAR"_s, u"third"_s, u"--near-words"_s, u"ten"_s } << 2
            << u"tessaly-book query: --near-words takes a whole number from 0 to 999, not 'ten'\n"_s;
        QTest::newRow("reach missing")
            << QStringList { u"first"_s, u"NEAR"_s, u"third"_s, u"--near-sections"_s } << 2
            << u"tessaly-book query: --near-sections takes a whole number from 0 to 99, not ''\n"_s;
    }
    void queryTakesNotAndNear()
    {
        QFETCH(QStringList, words);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const ToolRun r = runTool(bookTool(), QStringList { u"query"_s, buildSmallBook() } + words);
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY2(r.out.endsWith(said), qPrintable(r.out));
        else
            QCOMPARE(r.err, said);
    }

    // find and query kept to headings and pages, and in word forms.
    void findAndQueryInAScope_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said"); // the end of the output, or the error
        QTest::newRow("first heading") << QStringList { u"find"_s, u"section"_s, u"--heading"_s,
            u"I"_s } << 0 << u"2 sections found.\n"_s;
        QTest::newRow("last heading, letter case") << QStringList { u"find"_s, u"section"_s,
            u"--heading=ii"_s } << 0 << u"2 sections found.\n"_s;
        QTest::newRow("both headings") << QStringList { u"find"_s, u"section"_s, u"--heading"_s,
            u"II"_s, u"--heading"_s, u"I"_s }
                                       << 0 << u"4 sections found.\n"_s;
        QTest::newRow("pages") << QStringList { u"find"_s, u"section"_s, u"--pages"_s, u"2-4"_s }
                               << 0 << u"2 sections found.\n"_s;
        QTest::newRow("one page")
            << QStringList { u"find"_s, u"section"_s, u"--pages"_s, u"2"_s } << 0
            << u" Page: 2  The third section, on page 2. @page is text here....\n"
               "1 section found.\n"_s;
        QTest::newRow("heading outside the pages") << QStringList { u"find"_s, u"section"_s,
            u"--heading"_s, u"II"_s, u"--pages"_s, u"1"_s }
                                                   << 0 << u"0 sections found.\n"_s;
        QTest::newRow("query") << QStringList { u"query"_s, u"section"_s, u"AND"_s, u"NOT"_s,
            u"third"_s, u"--heading"_s, u"II"_s }
                               << 0 << u"1 section found.\n"_s;
        QTest::newRow("word forms") << QStringList { u"find"_s, u"sections"_s, u"--whole-word"_s,
            u"--word-forms"_s } << 0 << u"4 sections found.\n"_s;
        QTest::newRow("without word forms") << QStringList { u"find"_s, u"sections"_s,
            u"--whole-word"_s } << 0 << u"0 sections found.\n"_s;
        QTest::newRow("query in word forms")
            << QStringList { u"query"_s, u"opening"_s, u"AND"_s, u"headings"_s, u"--word-forms"_s }
            << 0 << u"1 section found.\n"_s;
        QTest::newRow("pages backwards")
            << QStringList { u"find"_s, u"section"_s, u"--pages"_s, u"4-2"_s } << 2
            << u"tessaly-book find: pages are FIRST-LAST, FIRST or FIRST- (from page 1 on), not "
               "'4-2'\n"_s;
        QTest::newRow("heading empty") << QStringList { u"query"_s, u"section"_s, u"--heading"_s,
            u" "_s } << 2 << u"tessaly-book query: --heading takes the label of a heading\n"_s;
    }
    void findAndQueryInAScope()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        args.insert(1, buildSmallBook());
        const ToolRun r = runTool(bookTool(), args);
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY2(r.out.endsWith(said), qPrintable(r.out));
        else
            QCOMPARE(r.err, said);
    }

    void checkPassesASoundBook()
    {
        const ToolRun r = runTool(bookTool(), { u"check"_s, buildSmallBook() });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QLatin1String("small.mdb: SQLite book, 4 sections, pages 1 to 4, 2 "
                                              "heading titles")),
            qPrintable(r.out));
        QVERIFY(r.out.contains(QLatin1String("warning: no section begins on page 3")));
        QVERIFY(
            r.out.contains(QLatin1String("warning: 2 heading titles; the section list shows 20")));
        QVERIFY(r.out.contains(QLatin1String("small.mdb: sound")));
    }

    void checkPassesABookHoldingHighlights()
    {
        const QString book = buildSmallBook();
        const ToolRun before = runTool(bookTool(), { u"check"_s, book });
        StudyStore study(*studyPlaceFor(book, BookFormat::Sqlite, QString()));
        Highlight h;
        h.spans.push_back({ 1, 0, 2, u"ab"_s });
        h.topics << u"Grace"_s;
        QVERIFY(study.add(h).stored);
        QCOMPARE(study.tagSection(2, u"Mercy"_s).outcome, StudyWrite::Outcome::Written);
        // The reader's own tables are no part of the book's layout: nothing more to say.
        const ToolRun after = runTool(bookTool(), { u"check"_s, book });
        QCOMPARE(after.exitCode, 0);
        QCOMPARE(after.out, before.out);
        QCOMPARE(after.err, before.err);
    }

    void checkOnlyLooks()
    {
        // A note the reader's store still holds for this book stays there: check writes nothing.
        const QString book = buildSmallBook();
        QCOMPARE(NoteStore().write(NoteStore::bookKey(book), 2, u"pending"_s).reason, QString());
        QFile file(book);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        const ToolRun r = runTool(bookTool(), { u"check"_s, book });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(NoteStore().notes(NoteStore::bookKey(book)).value(2), u"pending"_s);
    }

    void checkSaysWhatIsWrong_data()
    {
        QTest::addColumn<QString>("sql"); // run on a copy of the small book
        QTest::addColumn<QString>("message");
        QTest::newRow("no tblMain")
            << u"DROP TABLE tblMain"_s << u"error: there is no table tblMain"_s;
        QTest::newRow("missing field")
            << u"CREATE TABLE t AS SELECT ID, page, roman, body FROM tblMain; DROP TABLE tblMain; "
               "ALTER TABLE t RENAME TO tblMain"_s
            << u"error: tblMain has no field note"_s;
        QTest::newRow("duplicate IDs")
            << u"CREATE TABLE t AS SELECT * FROM tblMain; INSERT INTO t SELECT * FROM tblMain "
               u"WHERE "
               "ID = 2; DROP TABLE tblMain; ALTER TABLE t RENAME TO tblMain"_s
            << u"error: ID 2 is used by 2 rows"_s;
        QTest::newRow("page not a number")
            << u"UPDATE tblMain SET page = 'two' WHERE ID = 3"_s << u"both must be whole numbers"_s;
        QTest::newRow("page zero") << u"UPDATE tblMain SET page = 0 WHERE ID = 1"_s
                                   << u"error: section 1 is on page 0; pages start at 1"_s;
        QTest::newRow("NULL page")
            << u"CREATE TABLE t AS SELECT * FROM tblMain; UPDATE t SET page = NULL "
               "WHERE ID = 2; DROP TABLE tblMain; ALTER TABLE t RENAME TO tblMain"_s
            << u"error: a row with ID '2' (integer) and page '' (null)"_s;
        QTest::newRow("text ID")
            << u"CREATE TABLE t AS SELECT * FROM tblMain; UPDATE t SET ID = 'two' "
               "WHERE ID = 2; DROP TABLE tblMain; ALTER TABLE t RENAME TO tblMain"_s
            << u"error: a row with ID 'two' (text)"_s;
        QTest::newRow("heading not a label")
            << u"UPDATE tblHeadings SET title = 'III' WHERE position = 2"_s
            << u"error: heading title 2, 'III', is the label of no section"_s;
        QTest::newRow("no sections")
            << u"DELETE FROM tblMain"_s << u"error: tblMain holds no sections"_s;
    }

    void checkSaysWhatIsWrong()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        const QString book = buildSmallBook();
        {
            sql::Database db(book, sql::Database::Mode::ReadWrite);
            db.exec(sql.toUtf8().constData());
        }
        const ToolRun r = runTool(bookTool(), { u"check"_s, book });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains(message), qPrintable(r.out));
        QVERIFY(r.out.contains(QLatin1String("small.mdb: 1 problem"))
            || r.out.contains(QLatin1String("problems")));
    }

    void checkRefusesWhatIsNoBook_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file")
            << u"text.mdb"_s << QByteArray("hello\n") << u"this is not a book file"_s;
        QTest::newRow("empty file") << u"empty.mdb"_s << QByteArray() << u"error:"_s;
    }

    void checkRefusesWhatIsNoBook()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const ToolRun r = runTool(bookTool(), { u"check"_s, write(name, content) });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains(message), qPrintable(r.out));

        const ToolRun missing
            = runTool(bookTool(), { u"check"_s, m_dir.filePath(QStringLiteral("nothing.mdb")) });
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.out.contains(QLatin1String("error: there is no such file")));
    }

    // The reader's highlights and topics, each stretch where it lies now (one found again after
    // its offset changed, one not placed at all), as text and as CSV; the book is only read.
    void studyListsHighlightsAndTopics()
    {
        CLEAR_OWN_NOTE_STORE(); // earlier copies of the small book left theirs there
        const QString book = buildSmallBookAs(u"study"_s);
        StudyStore store({ book, {} });
        auto add = [&store](std::vector<HighlightSpan> spans, int colour, const QString& comment) {
            Highlight h;
            h.spans = std::move(spans);
            h.colour = colour;
            h.comment = comment;
            const StudyWrite w = store.add(h);
            return w.stored ? w.stored->id : QString();
        };
        // "first" is at 4 in section 1: kept at 0, it is found again.
        const QString first = add({ { 1, 0, 5, u"first"_s } }, 2, u"two\nlines"_s);
        const QString across = add({ { 2, 4, 6, u"second"_s }, { 3, 4, 5, u"third"_s } }, 0, {});
        const QString gone = add({ { 4, 0, 6, u"\"Gone\""_s } }, 5, {});
        QVERIFY(!first.isEmpty() && !across.isEmpty() && !gone.isEmpty());
        QVERIFY(!store.tagHighlight(first, u"Faith"_s).failed());
        QVERIFY(!store.tagSection(2, u"Prayer"_s).failed());
        QVERIFY(!store.tagSection(2, u"faith"_s).failed());
        const QByteArray before = fileBytes(book);

        const ToolRun text = runTool(bookTool(), { u"study"_s, book });
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.err, QString());
        QCOMPARE(text.out,
            u"Highlights: 3\n"
            "  %1, colour 2\n"
            "    page 1, section 1, start 4, length 5: \"first\"\n"
            "    topics: Faith\n"
            "    comment: two\n    lines\n"
            "  %2, colour 0\n"
            "    page 1, section 2, start 4, length 6: \"second\"\n"
            "    page 2, section 3, start 4, length 5: \"third\"\n"
            "  %3, colour 5\n"
            "    not placed (was section 4, start 0, length 6): \"\"Gone\"\"\n"
            "Sections with topics: 1\n"
            "  page 1, section 2: Faith, Prayer\n"
            "Topics: 2\n  Faith\n  Prayer\n"_s.arg(first, across, gone));

        const ToolRun csv = runTool(bookTool(), { u"study"_s, book, u"--csv"_s });
        QCOMPARE(csv.exitCode, 0);
        QCOMPARE(csv.out,
            u"kind,id,part,section,page,start,length,placed,colour,topics,quote,comment\n"
            "highlight,%1,0,1,1,4,5,yes,2,\"Faith\",\"first\",\"two\nlines\"\n"
            "highlight,%2,0,2,1,4,6,yes,0,\"\",\"second\",\"\"\n"
            "highlight,%2,1,3,2,4,5,yes,0,\"\",\"third\",\"\"\n"
            "highlight,%3,0,4,,0,6,no,5,\"\",\"\"\"Gone\"\"\",\"\"\n"
            "section,,,2,1,,,,,\"Faith; Prayer\",,\n"_s.arg(first, across, gone));
        QCOMPARE(fileBytes(book), before);

        // A book without any, a book that is not there, a command line not understood.
        const ToolRun none = runTool(bookTool(), { u"study"_s, buildSmallBookAs(u"plain"_s) });
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.out, u"Highlights: 0\nSections with topics: 0\nTopics: 0\n"_s);
        const ToolRun missing
            = runTool(bookTool(), { u"study"_s, m_dir.filePath(u"nothing.mdb"_s) });
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.startsWith(u"tessaly-book study: "_s), qPrintable(missing.err));
        QCOMPARE(runTool(bookTool(), { u"study"_s }).exitCode, 2);
        QCOMPARE(runTool(bookTool(), { u"study"_s, book, u"--json"_s }).exitCode, 2);
        const ToolRun help = runTool(bookTool(), {});
        QVERIFY(help.err.contains(u"study BOOK [--csv]"_s));
    }

    // What is not a plain book table or file is refused at once, by every command that reads.
    void hostileBookIsRefusedByEveryCommand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("args"); // after the book's path
        QTest::addColumn<QString>("message");
        const QList<std::pair<const char*, QStringList>> commands = {
            { "show", { u"--page"_s, u"1"_s } },
            { "find", { u"x"_s } },
            { "query", { u"x"_s, u"OR"_s, u"y"_s } },
            { "check", {} },
            { "study", {} },
        };
        for (const auto& [command, args] : commands) {
            QTest::addRow("endless view, %s", command)
                << u"view"_s << args << u"tblMain is a view, not a table"_s;
            QTest::addRow("named pipe, %s", command) << u"pipe"_s << args << u"not a book file"_s;
            QTest::addRow("symbolic link loop, %s", command)
                << u"loop"_s << args << u"its name leads round a loop of symbolic links"_s;
        }
    }

    void hostileBookIsRefusedByEveryCommand()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString command = QString::fromLatin1(QTest::currentDataTag()).section(u", "_s, 1);
        QString book;
        if (kind == u"view"_s) {
            book = buildSmallBook();
            sql::Database(book, sql::Database::Mode::ReadWrite)
                .exec("DROP TABLE tblMain; CREATE VIEW tblMain AS WITH RECURSIVE "
                      "r(ID, page, roman, body, note) AS (SELECT 1, 1, NULL, 'x', NULL "
                      "UNION ALL SELECT ID + 1, 1, NULL, 'x', NULL FROM r) SELECT * FROM r");
        } else if (kind == u"loop"_s) {
            book = m_dir.filePath(u"loop.mdb"_s);
            QFile::remove(book);
            QFile::remove(m_dir.filePath(u"loop2.mdb"_s));
            QVERIFY(QFile::link(m_dir.filePath(u"loop2.mdb"_s), book));
            QVERIFY(QFile::link(book, m_dir.filePath(u"loop2.mdb"_s)));
        } else {
            book = m_dir.filePath(u"pipe.mdb"_s);
            QFile::remove(book);
            QCOMPARE(::mkfifo(QFile::encodeName(book).constData(), 0600), 0);
        }
        const ToolRun r = runTool(bookTool(), QStringList { command, book } + args);
        QCOMPARE(r.exitCode, 1);
        const QString said = r.out + r.err;
        QVERIFY2(said.contains(message), qPrintable(said));
    }

    // Control characters stored in a body reach the terminal as their pictures, never as
    // themselves: a NUL would cut the text short for many readers of the output.
    void showPrintsControlCharactersAsPictures()
    {
        const QString book = buildSmallBook();
        sql::Database(book, sql::Database::Mode::ReadWrite)
            .exec("UPDATE tblMain SET body = 'a' || char(0) || 'b' || char(27) || '[2Jc' || "
                  "char(127) WHERE ID = (SELECT MIN(ID) FROM tblMain)");
        const ToolRun r = runTool(bookTool(), { u"show"_s, book, u"--page"_s, u"1"_s });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(u"a\u2400b\u241b[2Jc\u2421"_s), qPrintable(r.out));
        for (const QChar c : r.out)
            QVERIFY2(c.unicode() >= 0x20 || c == u'\n', qPrintable(r.out));
    }

    // An export of All Notes read back by the tool: a dry run says what would change and writes
    // nothing; the run writes it; a file that is no export is refused with the reason.
    void importNotesPreviewsThenWrites()
    {
        const QString book = buildSmallBook();
        const QString csv = write(u"notes.csv"_s,
            "\xEF\xBB\xBFpage,section,heading,note\r\n1,1,\"I\",\"a \"\"quoted\"\", note\r\nof two "
            "lines\"\r\n1,77,\"\",\"nowhere\"\r\n");
        const ToolRun dry = runTool(bookTool(), { u"import-notes"_s, book, csv, u"--dry-run"_s });
        QCOMPARE(dry.exitCode, 0);
        QVERIFY2(dry.out.contains(u"new notes: 1\n"_s)
                && dry.out.contains(u"this book does not have, left out: 1 (77)"_s),
            qPrintable(dry.out));
        QCOMPARE(FixtureBook::noteInFile(book, 1), std::nullopt);

        const ToolRun run = runTool(bookTool(), { u"import-notes"_s, book, csv });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(FixtureBook::noteInFile(book, 1),
            std::optional<QString>(u"a \"quoted\", note\r\nof two lines"_s));

        const ToolRun refused = runTool(
            bookTool(), { u"import-notes"_s, book, write(u"junk.csv"_s, "not, an export\n") });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(u"cannot be imported: it is neither a CSV nor a Markdown "
                                      "export of All Notes. Nothing was changed."_s),
            qPrintable(refused.err));
    }

    void checkReadsTheJetFixtures()
    {
        const QString dir = QStringLiteral(TESSALY_JET_FIXTURES);
        const QStringList books = QDir(dir).entryList(
            { QStringLiteral("*.mdb"), QStringLiteral("*.accdb") }, QDir::Files);
        if (books.isEmpty())
            SKIP_OR_FAIL_IN_CI("no Jet fixtures beside the repository (" TESSALY_JET_FIXTURES ")");
        for (const QString& name : books) {
            const ToolRun r = runTool(bookTool(), { u"check"_s, QDir(dir).filePath(name) });
            // Whatever the file holds, the tool answers in words, never by crashing.
            QVERIFY2(r.exitCode == 0 || r.exitCode == 1, qPrintable(name + r.err));
            QVERIFY2(r.out.contains(name + QLatin1String(": ")), qPrintable(r.out));
        }
    }
};

QTEST_MAIN(TestBookCommands)
#include "test_bookcommands.moc"
