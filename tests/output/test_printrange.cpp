// Printing a range of book pages from File > Print.
#include "app/dispatch.h"
#include "output/frmprint.h"
#include "reading/pagecomposer.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QAction>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

struct Fixture : MainWindowHarness {
    explicit Fixture(const std::vector<FixtureRow>& rows)
    {
        open(rows);
        connectAll(*main, state, ts.services);
        show();
    }
    void print(int from, int to)
    {
        PrintSetup setup;
        setup.fromPage = from;
        setup.toPage = to;
        ts.dialogs.printSetups.push_back(setup);
        part<QAction>(*main, u"mnuFile_0"_s)->trigger();
    }
};

// Sections "Body N." on these pages.
const std::vector<qint64> kPages { 1, 1, 2, 3, 3, 3, 4, 5, 5, 6, 8, 9 };

// Keeps the text of every sheet and checks that each fits its box.
struct SheetPrinter final : Printer {
    QStringList sheets;
    bool allFit = true;
    QString printPages(
        const PrintSetup&, int pageCount, const std::function<QWidget&(int)>& page) override
    {
        for (int i = 0; i < pageCount; ++i) {
            auto* box = page(i).findChild<PrintBox*>(u"txtPrint"_s);
            if (!box)
                return u"no print box"_s;
            sheets << box->toPlainText();
            allFit = allFit && box->firstHiddenOffset() == -1;
        }
        return QString();
    }
};

// The sections ("Body N.") and title lines of a printed sheet, in the order they stand.
QStringList piecesOf(const QString& sheet)
{
    static const QRegularExpression piece(u"Body \\d+\\.|Tessaly p\\.\\d+"_s);
    QStringList pieces;
    for (const QRegularExpressionMatch& m : piece.globalMatch(sheet))
        pieces << m.captured();
    return pieces;
}

} // namespace

class TestPrintRange final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every section of each book page of the range, each once and in reading order, with the
    // page's title line, whatever a page of the window holds; a page no section lies on is not
    // printed. Pages go down once here (section 11 is on page 3 again).
    void everySectionOfEachBookPageOnItsOwnSheet_data()
    {
        QTest::addColumn<int>("sectionsPerPage");
        for (const int n : { 1, 2, 4, 10 })
            QTest::addRow("%d a page", n) << n;
    }
    void everySectionOfEachBookPageOnItsOwnSheet()
    {
        QFETCH(int, sectionsPerPage);
        Fixture f(rowsOnPages({ 1, 1, 2, 3, 3, 3, 4, 5, 5, 6, 3, 8, 9 }));
        f.state.currentSettings.paragraphsPerPage = int16_t(sectionsPerPage);
        f.click(u"cmdNext"_s);
        const qint64 before = f.currentId();
        const QString shown = f.pageText();
        QSignalSpy moved(&f.main->data(), &DataControl::repositioned);
        f.print(3, 7);
        QCOMPARE(f.ts.dialogs.printLastPages, QList<int> { 9 });
        QVERIFY2(
            f.ts.dialogs.messages.isEmpty(), qPrintable(f.ts.dialogs.messageTexts().join(u'\n')));
        QCOMPARE(f.ts.printer.files.size(), 1);
        const QStringList sheets = pdfPages(f.ts.printer.files[0]);
        const QList<QStringList> expected {
            { u"Body 4."_s, u"Body 5."_s, u"Body 6."_s, u"Body 11."_s, u"Tessaly p.3"_s },
            { u"Body 7."_s, u"Tessaly p.4"_s },
            { u"Body 8."_s, u"Body 9."_s, u"Tessaly p.5"_s },
            { u"Body 10."_s, u"Tessaly p.6"_s },
        };
        QCOMPARE(sheets.size(), expected.size());
        for (int i = 0; i < sheets.size(); ++i)
            QCOMPARE(piecesOf(sheets[i]), expected[i]);
        QCOMPARE(
            pdfInfo(f.ts.printer.files[0], QStringLiteral("Title")), u"Tessaly, pages 3 to 7"_s);
        // Printing reads the rows; the reader stays where they were, on the page they saw.
        QCOMPARE(f.currentId(), before);
        QCOMPARE(f.pageText(), shown);
        QCOMPARE(moved.count(), 0);
    }

    // A page longer than a sheet goes on over the next ones, nothing cut off, and the next
    // page still starts a sheet of its own.
    void aLongPageFlowsOverSheets()
    {
        QString longBody;
        for (int w = 0; w < 900; ++w)
            longBody += u"word%1 "_s.arg(w);
        std::vector<FixtureRow> rows {
            { 1, 1, u"I"_s, u"Opening."_s, std::nullopt },
            { 2, 2, std::nullopt, u"Long "_s + longBody + u"lastword"_s, std::nullopt },
            { 3, 3, std::nullopt, u"Third page."_s, std::nullopt },
        };
        MainWindowHarness h;
        h.open(rows);
        SheetPrinter printer;
        Services services { h.ts.dialogs, h.ts.clipboard, printer, h.ts.settings };
        connectAll(*h.main, h.state, services);
        h.state.currentSettings.paragraphsPerPage = 1;
        PrintSetup setup;
        setup.fromPage = 2;
        setup.toPage = 3;
        h.ts.dialogs.printSetups.push_back(setup);
        part<QAction>(*h.main, u"mnuFile_0"_s)->trigger();

        QVERIFY(printer.sheets.size() >= 3);
        QVERIFY(printer.allFit);
        const QString page2 = composePageAt(h.main->data().recordset(), 1, 1, false).text
            + u"\r\n\r\nTessaly p.2"_s;
        QString expected = page2;
        expected.replace(u"\r\n"_s, u"\n"_s);
        const QStringList pages2 = printer.sheets.mid(0, printer.sheets.size() - 1);
        QCOMPARE(pages2.join(QString()), expected);
        QVERIFY(printer.sheets.last().startsWith(u"Third page."_s));
        QVERIFY(printer.sheets.last().endsWith(u"Tessaly p.3"_s));
    }

    void aRangeWithoutSectionsPrintsNothingAndSaysSo()
    {
        Fixture f(rowsOnPages({ 1, 2, 3, 9 }));
        f.print(7, 7);
        f.print(4, 8);
        QVERIFY(f.ts.printer.files.isEmpty());
        QCOMPARE(f.ts.dialogs.messageTexts(),
            (QStringList { u"No section begins on page 7, so nothing was printed."_s,
                u"No section begins on pages 4 to 8, so nothing was printed."_s }));
    }

    // During a query only its sections are there to print.
    void aQueryPrintsItsOwnSections()
    {
        Fixture f(rowsOnPages(kPages));
        f.state.currentSettings.paragraphsPerPage = 1;
        f.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, u"Body 5.*"_s)
                || Criterion::like(Field::Body, u"Body 7.*"_s)));
        f.main->data().refresh();
        f.state.queryActive = true;
        f.print(3, 4);
        const QStringList sheets = pdfPages(f.ts.printer.files.value(0));
        QCOMPARE(sheets.size(), 2);
        QVERIFY2(sheets[0].contains(u"Body 5."_s), qPrintable(sheets[0]));
        QVERIFY(sheets[1].contains(u"Body 7."_s));
    }
};

QTEST_MAIN(TestPrintRange)
#include "test_printrange.moc"
