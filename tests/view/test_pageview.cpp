#include "settings/displaysettings.h"
#include "settings/settingsio.h"
#include "support/mainwindowharness.h"
#include "view/pageview.h"
#include "view/readingtheme.h"
#include "view/textbox.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Four sections a page; the second runs over two lines, the fifth starts the next page.
std::vector<FixtureRow> spanRows()
{
    return {
        { 1, 1, QStringLiteral("I"), QStringLiteral("First section."), std::nullopt },
        { 2, 1, std::nullopt, QStringLiteral("Two lines:\r\nthe second one."), std::nullopt },
        { 3, 1, std::nullopt, std::nullopt, std::nullopt },
        { 4, 2, std::nullopt, QStringLiteral("Fourth, last on the page."), std::nullopt },
        { 5, 2, std::nullopt, QStringLiteral("Fifth, on the next page."), std::nullopt },
    };
}

QString marked(const QTextEdit::ExtraSelection& mark)
{
    return mark.cursor.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

// How far apart two colours are in their most different channel.
int distance(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
        std::abs(a.blue() - b.blue()) });
}

} // namespace

class TestPageView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spansOfASectionsTextAreItsPlacesOnThePage();
    void theCutLeavesOnlyWhatThePageShows();
    void marksOfEveryKindShowTogetherOnTheirPages();
    void marksReadInEveryTheme();
};

// Page text: "First section." CR LF CR LF "Two lines:" CR LF "the second one." CR LF CR LF
// (section 3 has no text) CR LF CR LF "Fourth, ..." CR LF CR LF.
void TestPageView::spansOfASectionsTextAreItsPlacesOnThePage()
{
    MainWindowHarness h;
    h.open(spanRows());
    PageView& view = h.main->pageView();
    TextBox& pane = view.pane();
    QCOMPARE(pane.objectName(), QStringLiteral("txtMain"));

    struct Case {
        SectionSpan span;
        bool onPage;
        QString text;
    };
    const Case cases[] = {
        { { 1, 0, 5 }, true, QStringLiteral("First") },
        { { 2, 4, 18 }, true, QStringLiteral("lines:\r\nthe second") },
        { { 3, 0, 0 }, true, QString() }, // a section without text is there all the same
        { { 4, 20, 5 }, true, QStringLiteral("page.") },
        { { 4, 21, 5 }, false, QString() }, // past the section's end
        { { 5, 0, 5 }, false, QString() }, // on the next page
        { { 9, 0, 1 }, false, QString() }, // no such section
    };
    for (const Case& c : cases) {
        pane.setSelection(0, 0);
        QCOMPARE(view.select(c.span), c.onPage);
        QCOMPARE(pane.selText(), c.text);
        // And back: the page position is that section and offset.
        if (c.onPage)
            QCOMPARE(view.spanAt(pane.selStart(), pane.selLength()), std::optional(c.span));
    }
    // The blank lines between sections belong to none; a span may not run into them.
    const int secondStart = int(h.pageText().indexOf(QStringLiteral("Two")));
    QCOMPARE(view.spanAt(secondStart - 1), std::nullopt);
    QCOMPARE(view.spanAt(secondStart - 3, 4), std::nullopt);
    QCOMPARE(view.spanAt(secondStart), std::optional(SectionSpan { 2, 0, 0 }));
    // The caret at a section's last character's end is still in it.
    QCOMPARE(view.spanAt(14), std::optional(SectionSpan { 1, 14, 0 }));

    // The data control's road selects its span once the page is composed on the section.
    QVERIFY(h.main->data().goTo({ 5, 7, 2 }));
    QVERIFY(h.pageText().startsWith(QStringLiteral("Fifth")));
    QCOMPARE(pane.selText(), QStringLiteral("on"));
}

void TestPageView::theCutLeavesOnlyWhatThePageShows()
{
    MainWindowHarness h;
    const QString longBody = QString(31486, u'x') + QStringLiteral(" lamb and more");
    h.open({ { 1, 1, std::nullopt, QStringLiteral("A lamb."), std::nullopt },
        { 2, 1, std::nullopt, longBody, std::nullopt },
        { 3, 1, std::nullopt, QStringLiteral("A lamb cut off."), std::nullopt } });
    PageView& view = h.main->pageView();
    QVERIFY(h.pageText().contains(QStringLiteral("WARNING")));
    const int cut = view.page().bookTextLength;
    QCOMPARE(cut, 31500);

    // In the second section the cut falls inside "lamb": what is left of it is not the word.
    const int lambInSecond = int(longBody.indexOf(QStringLiteral("lamb")));
    QVERIFY(view.select({ 2, lambInSecond, 1 }));
    QVERIFY(!view.select({ 2, lambInSecond, 4 }));
    QVERIFY(!view.select({ 3, 2, 4 }));
    QCOMPARE(view.spanAt(cut - 1), std::optional(SectionSpan { 2, cut - 1 - 11, 0 }));
    QCOMPARE(view.spanAt(cut + 10), std::nullopt); // the warning is no section's text
    QVERIFY(view.select({ 1, 2, 4 }));
    QCOMPARE(view.pane().selText(), QStringLiteral("lamb"));
}

void TestPageView::marksOfEveryKindShowTogetherOnTheirPages()
{
    MainWindowHarness h;
    h.open(spanRows());
    QVERIFY(h.show());
    PageView& view = h.main->pageView();
    TextBox& pane = view.pane();
    view.setMarks(MarkKind::FindHit, { { 1, 0, 5 }, { 5, 0, 5 } });
    view.setMarks(MarkKind::Highlight, { { 2, 4, 18 } });
    view.setMarks(MarkKind::ReadAloud, { { 4, 0, 6 } });
    // The selection is the reader's own and stays beside the marks.
    pane.setSelection(6, 7);
    const auto texts = [&pane] {
        QStringList out;
        for (const QTextEdit::ExtraSelection& mark : pane.extraSelections())
            out << marked(mark);
        return out;
    };
    // Highlights under the find hits, the sentence read aloud over both.
    QCOMPARE(texts(),
        (QStringList { QStringLiteral("lines:\r\nthe second"), QStringLiteral("First"),
            QStringLiteral("Fourth") }));
    QCOMPARE(pane.selText(), QStringLiteral("section"));
    // Each kind in a look of its own.
    const QList<QTextEdit::ExtraSelection> drawn = pane.extraSelections();
    QVERIFY(drawn[0].format.background() != drawn[1].format.background());
    QVERIFY(drawn[1].format.background() != drawn[2].format.background());
    QVERIFY(drawn[2].format.fontUnderline());

    // A page composed afresh shows the marks on it again; another page shows its own.
    h.main->pageView().compose();
    QCOMPARE(texts().size(), 3);
    h.main->data().recordset().moveLast();
    QCOMPARE(texts(), QStringList { QStringLiteral("Fifth") });
    view.setMarks(MarkKind::FindHit, {});
    QVERIFY(pane.extraSelections().isEmpty());
}

// Whatever colours the reader reads in, each kind of mark keeps the text readable and stands
// out from the page.
void TestPageView::marksReadInEveryTheme()
{
    MainWindowHarness h;
    h.open(spanRows());
    PageView& view = h.main->pageView();
    view.setMarks(MarkKind::FindHit, { { 1, 0, 5 } });
    view.setMarks(MarkKind::Highlight, { { 1, 6, 7 } });
    view.setMarks(MarkKind::ReadAloud, { { 2, 0, 3 } });
    for (const ReadingTheme& theme : readingThemes()) {
        h.state.currentSettings.foreColor = theme.foreColor;
        h.state.currentSettings.backColor = theme.backColor;
        h.main->applyDisplaySettings();
        const QColor text = colorFromStored(theme.foreColor);
        const QColor back = colorFromStored(theme.backColor);
        const QList<QTextEdit::ExtraSelection> drawn = view.pane().extraSelections();
        QCOMPARE(drawn.size(), 3);
        for (const QTextEdit::ExtraSelection& mark : drawn) {
            const QColor shown = mark.format.background().color();
            QVERIFY2(contrastRatio(shown, text) >= 4.5, qPrintable(theme.name));
            QVERIFY2(distance(shown, back) >= 40, qPrintable(theme.name));
            QCOMPARE(mark.format.foreground().color(), text);
        }
    }
    // A reader's own pair of close colours still gets a tint, short of unreadable.
    const QColor grey(0x80, 0x80, 0x80);
    const QColor mark = markBackground(MarkKind::FindHit, grey, QColor(0x70, 0x70, 0x70));
    QVERIFY(distance(mark, grey) > 10);
}

QTEST_MAIN(TestPageView)
#include "test_pageview.moc"
