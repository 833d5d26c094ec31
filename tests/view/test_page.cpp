#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct CaptionRow {
    qint64 page;
    std::optional<QString> roman;
};

} // namespace

class TestPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstPageOfTheBook();
    void shortLastPageAndNullBody();
    void captionForms_data();
    void captionForms();
    void oneSectionPerPage();
    void truncation_data();
    void truncation();
    void highlightFromTheFindBox();
};

void TestPage::firstPageOfTheBook()
{
    MainWindowHarness h;
    std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(200);
    rows[0].note = QStringLiteral("A note on the title.");
    rows[1].note = QStringLiteral("Not this one.");
    h.open(rows, FixtureBook::sampleLikeHeadings());

    QCOMPARE(h.pageText(),
        QStringLiteral("Tessaly. Selected readings, arranged for quiet study.") + kCrLf + kCrLf
            + QStringLiteral("Section 2 body.") + kCrLf + kCrLf + QStringLiteral("Section 3 body.")
            + kCrLf + kCrLf + QStringLiteral("Section 4 body.") + kCrLf + kCrLf);
    // Section 5, the one after the page, begins page 2.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly - Section: Tessaly  pp.1-2"));
    QCOMPARE(h.currentId(), 1);
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtNote"))->text(),
        QStringLiteral("A note on the title."));
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestPage::shortLastPageAndNullBody()
{
    MainWindowHarness h;
    std::vector<FixtureRow> rows = rowsOnPages({ 1, 1, 2, 2, 3, 4 });
    rows[4].body = std::nullopt;
    h.open(rows);

    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdPrevious"));
    QCOMPARE(h.currentId(), 5);
    // Two sections left of four; a Null body gives its two line breaks only.
    QCOMPARE(h.pageText(), kCrLf + kCrLf + QStringLiteral("Body 6.") + kCrLf + kCrLf);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly  pp.3-4"));

    h.click(QStringLiteral("cmdLast"));
    QCOMPARE(h.pageText(), QStringLiteral("Body 6.") + kCrLf + kCrLf);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly  p.4"));
}

void TestPage::captionForms_data()
{
    QTest::addColumn<qint64>("stopPage");
    QTest::addColumn<QString>("roman");
    QTest::addColumn<bool>("query");
    QTest::addColumn<QString>("caption");

    QTest::newRow("same page") << qint64(12) << QString() << false
                               << QStringLiteral("Tessaly  p.12");
    QTest::newRow("range") << qint64(13) << QString() << false
                           << QStringLiteral("Tessaly  pp.12-13");
    QTest::newRow("range in a query")
        << qint64(13) << QString() << true << QStringLiteral("Tessaly  p.12");
    QTest::newRow("heading, range") << qint64(13) << QStringLiteral("IV") << false
                                    << QStringLiteral("Tessaly - Section: IV  pp.12-13");
    QTest::newRow("heading, same page") << qint64(12) << QStringLiteral("Tessaly") << false
                                        << QStringLiteral("Tessaly - Section: Tessaly  p.12");
    QTest::newRow("empty heading")
        << qint64(13) << QStringLiteral("") << false << QStringLiteral("Tessaly  pp.12-13");
}

void TestPage::captionForms()
{
    QFETCH(qint64, stopPage);
    QFETCH(QString, roman);
    QFETCH(bool, query);
    QFETCH(QString, caption);

    MainWindowHarness h;
    std::vector<FixtureRow> rows = rowsOnPages({ 12, 12, 12, 12, stopPage, stopPage });
    if (!roman.isNull())
        rows[0].roman = roman;
    h.state.queryActive = query;
    h.open(rows);
    QCOMPARE(h.main->windowTitle(), caption);
}

void TestPage::oneSectionPerPage()
{
    MainWindowHarness h;
    h.state.currentSettings.paragraphsPerPage = 1;
    h.open(rowsOnPages({ 12, 13, 13 }));
    QCOMPARE(h.pageText(), QStringLiteral("Body 1.") + kCrLf + kCrLf);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly  pp.12-13"));
    h.click(QStringLiteral("cmdNext"));
    QCOMPARE(h.pageText(), QStringLiteral("Body 2.") + kCrLf + kCrLf);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly  p.13"));
}

void TestPage::truncation_data()
{
    QTest::addColumn<int>("bodyLength");
    QTest::addColumn<bool>("truncated");
    // Each section adds two CR LF pairs to its body.
    QTest::newRow("exactly 31500") << 31496 << false;
    QTest::newRow("31501") << 31497 << true;
}

void TestPage::truncation()
{
    QFETCH(int, bodyLength);
    QFETCH(bool, truncated);

    MainWindowHarness h;
    std::vector<FixtureRow> rows = rowsOnPages({ 1, 2 });
    rows[0].body = QString(bodyLength, u'a');
    h.state.currentSettings.paragraphsPerPage = 1;
    h.open(rows);

    const QString whole = *rows[0].body + kCrLf + kCrLf;
    if (!truncated) {
        QCOMPARE(h.pageText(), whole);
        return;
    }
    const QString expected = whole.left(31500) + kCrLf + kCrLf + QStringLiteral("-----------------")
        + kCrLf
        + QStringLiteral(
            "WARNING: You requested more than 32,000 characters, which is more than can be "
            "displayed. This output has been truncated to 31500 characters.");
    QCOMPARE(h.pageText().size(), 31663);
    QCOMPARE(h.pageText(), expected);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

// A page turned to with text in the find box shows from its top, its hits marked where they
// stand and the focus left where it was.
void TestPage::highlightFromTheFindBox()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());
    auto* box = part<QLineEdit>(*h.main, QStringLiteral("txtFind"));
    auto* pane = part<TextBox>(*h.main, QStringLiteral("txtMain"));
    const auto marks = [pane] {
        QList<std::pair<int, QString>> out;
        for (const QTextEdit::ExtraSelection& mark : pane->extraSelections())
            out.append({ mark.cursor.selectionStart(), mark.cursor.selectedText() });
        return out;
    };

    // Typed in lower case, found with its capital at the very first character.
    box->setFocus();
    box->setText(QStringLiteral("tessaly"));
    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdFirst"));
    QVERIFY(!marks().isEmpty());
    QCOMPARE(marks().first(), std::make_pair(0, QStringLiteral("Tessaly")));
    QCOMPARE(pane->selLength(), 0);
    QCOMPARE(pane->verticalScrollBar()->value(), 0);
    QVERIFY(box->hasFocus());

    // Further in: offsets count CR and LF of the page text.
    box->setText(QStringLiteral("section 3"));
    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdFirst"));
    QCOMPARE(marks().size(), 1);
    QCOMPARE(marks().first().second, QStringLiteral("Section 3"));

    // One character is not looked for, and emptying the box takes the marks away.
    box->setText(QStringLiteral("T"));
    QVERIFY(marks().isEmpty());
    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdFirst"));
    QVERIFY(marks().isEmpty());
    QCOMPARE(pane->selLength(), 0);

    // With Whole Word chosen the box holds the bare word: "Body" inside "Bodyguard" is passed by.
    MainWindowHarness w;
    std::vector<FixtureRow> rows = rowsOnPages({ 1, 1, 2 });
    rows[0].body = QStringLiteral("The Bodyguard.");
    w.open(rows);
    QVERIFY(w.show());
    part<QRadioButton>(*w.main, QStringLiteral("optFind_0"))->setChecked(true);
    part<QLineEdit>(*w.main, QStringLiteral("txtFind"))->setText(QStringLiteral("body"));
    w.click(QStringLiteral("cmdLast"));
    w.click(QStringLiteral("cmdFirst"));
    auto* wPane = part<TextBox>(*w.main, QStringLiteral("txtMain"));
    // "Body 1" and "Body 2", not "Bodyguard".
    QCOMPARE(wPane->extraSelections().size(), 2);
    for (const QTextEdit::ExtraSelection& mark : wPane->extraSelections())
        QCOMPARE(mark.cursor.selectedText(), QStringLiteral("Body"));
}

QTEST_MAIN(TestPage)
#include "test_page.moc"
