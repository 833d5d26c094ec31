#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QRadioButton>
#include <QLineEdit>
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
            + QStringLiteral("Section 2 body.") + kCrLf + kCrLf + QStringLiteral("Section 3 body.") + kCrLf
            + kCrLf + QStringLiteral("Section 4 body.") + kCrLf + kCrLf);
    // Section 5, the one after the page, begins page 2.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Tessaly - Section: Tessaly  pp.1-2"));
    QCOMPARE(h.currentId(), 1);
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtNote"))->text(), QStringLiteral("A note on the title."));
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

    QTest::newRow("same page") << qint64(12) << QString() << false << QStringLiteral("Tessaly  p.12");
    QTest::newRow("range") << qint64(13) << QString() << false << QStringLiteral("Tessaly  pp.12-13");
    QTest::newRow("range in a query") << qint64(13) << QString() << true << QStringLiteral("Tessaly  p.12");
    QTest::newRow("heading, range") << qint64(13) << QStringLiteral("IV") << false
                                    << QStringLiteral("Tessaly - Section: IV  pp.12-13");
    QTest::newRow("heading, same page") << qint64(12) << QStringLiteral("Tessaly") << false
                                        << QStringLiteral("Tessaly - Section: Tessaly  p.12");
    QTest::newRow("empty heading") << qint64(13) << QStringLiteral("") << false
                                   << QStringLiteral("Tessaly  pp.12-13");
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
    const QString expected = whole.left(31500) + kCrLf + kCrLf + QStringLiteral("-----------------") + kCrLf
        + QStringLiteral("WARNING: You requested more than 32,000 characters, which is more than can be "
                         "displayed. This output has been truncated to 31500 characters.");
    QCOMPARE(h.pageText().size(), 31663);
    QCOMPARE(h.pageText(), expected);
    QVERIFY(h.ts.dialogs.messages.isEmpty());
}

void TestPage::highlightFromTheFindBox()
{
    MainWindowHarness h;
    h.openSampleLike();
    QVERIFY(h.show());

    // Typed in lower case, found with its capital at the very first character.
    part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->setFocus();
    part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->setText(QStringLiteral("tessaly"));
    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdFirst"));
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selStart(), 0);
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selLength(), 7);
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selText(), QStringLiteral("Tessaly"));
    QVERIFY(part<TextBox>(*h.main, QStringLiteral("txtMain"))->hasFocus());

    // Further in: offsets count CR and LF of the page text.
    part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->setText(QStringLiteral("section 3"));
    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdFirst"));
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selStart(), int(h.pageText().indexOf(QStringLiteral("Section 3"))));
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selText(), QStringLiteral("Section 3"));

    // One character is not looked for; neither selection nor focus change.
    part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->setFocus();
    part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->setText(QStringLiteral("T"));
    h.click(QStringLiteral("cmdLast"));
    h.click(QStringLiteral("cmdFirst"));
    QCOMPARE(part<TextBox>(*h.main, QStringLiteral("txtMain"))->selLength(), 0);
    QVERIFY(part<QLineEdit>(*h.main, QStringLiteral("txtFind"))->hasFocus());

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
    QCOMPARE(part<TextBox>(*w.main, QStringLiteral("txtMain"))->selStart(), int(w.pageText().indexOf(QStringLiteral("Body 2"))));
    QCOMPARE(part<TextBox>(*w.main, QStringLiteral("txtMain"))->selText(), QStringLiteral("Body"));
}

QTEST_MAIN(TestPage)
#include "test_page.moc"
