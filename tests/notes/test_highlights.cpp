// Colour highlights on the page: made, changed and removed through the Edit menu, the page's
// context menu and the highlight dialog, drawn in every theme beside the find hits.
#include "formats/sqlitedb.h"
#include "model/bookstudy.h"
#include "notes/frmhighlight.h"
#include "notes/frmhighlightcolours.h"
#include "notesfixture.h"
#include "output/frmprint.h"
#include "settings/highlightcolours.h"
#include "support/filebytes.h"
#include "view/pagemarks.h"
#include "view/pageview.h"
#include "view/readingtheme.h"
#include "view/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kFirst = QStringLiteral("Hear, my son, the instruction of thy father.");
const QString kSecond = QStringLiteral("For they shall be an ornament of grace unto thy head.");

std::vector<FixtureRow> rows()
{
    std::vector<FixtureRow> r;
    r.push_back({ 1, 1, QStringLiteral("I"), kFirst, std::nullopt });
    r.push_back({ 2, 1, std::nullopt, kSecond, std::nullopt });
    for (qint64 id = 3; id <= 12; ++id)
        r.push_back({ id, id, std::nullopt, QStringLiteral("Body %1.").arg(id), std::nullopt });
    return r;
}

TextBox& page(Reader& r)
{
    return *part<TextBox>(*r.main, QStringLiteral("txtMain"));
}

// Selects page text as the reader does: the caret to `start`, then Shift+Right (once for a
// line end, which is two characters of the page's text).
void selectByKeys(Reader& r, int start, int length)
{
    TextBox& pane = page(r);
    pane.setFocus();
    pane.setSelection(start, 0);
    for (int i = 0; i < length && pane.selStart() + pane.selLength() < start + length; ++i)
        QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(pane.selLength(), length);
}

void trigger(Reader& r, const QString& item)
{
    auto* action = part<QAction>(*r.main, item);
    QVERIFY2(action && action->isEnabled(), qPrintable(item));
    action->trigger();
}

// The marks drawn over these page characters, by their background.
QList<QColor> marksOver(Reader& r, const QString& text)
{
    QList<QColor> found;
    for (const QTextEdit::ExtraSelection& s : page(r).extraSelections())
        if (s.cursor.selectedText() == text)
            found << s.format.background().color();
    return found;
}

} // namespace

class TestHighlights : public QObject {
    Q_OBJECT

    FixtureBook m_book;
    QString m_path;

private Q_SLOTS:
    void init() { m_path = m_book.write(rows()); }
    void highlightsTheSelectionFromTheKeyboard();
    void runsOverSectionsOfOnePage();
    void caretInAHighlightChangesOrRemovesIt();
    void colourNamesAreTheReadersOwn();
    void drawnReadableInEveryThemeBesideTheFindHits();
    void pageContextMenuOffersTheSameItems();
    void printAndExportIncludeThemWhenAsked();
    void highlightsThatCannotBeReadAreSaidSo();
};

void TestHighlights::highlightsTheSelectionFromTheKeyboard()
{
    {
        Reader r;
        QVERIFY(r.open(m_path));
        // Nothing selected and no highlight where the caret is: said so, nothing made.
        page(r).setFocus();
        page(r).setSelection(3, 0);
        QTest::keyClick(&page(r), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Select the text to highlight first (with the mouse, or "
                                         "Shift and the arrow keys), then choose Highlight.") });
        QVERIFY(r.main->study().data().highlights.empty());

        // " my son," with its blanks: the blanks at the ends are left out.
        selectByKeys(r, 5, 9);
        QTest::keyClick(&page(r), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        const auto& made = r.main->study().data().highlights;
        QCOMPARE(made.size(), std::size_t(1));
        QCOMPARE(made[0].spans.size(), std::size_t(1));
        QCOMPARE(made[0].spans[0], (HighlightSpan { 1, 6, 7, QStringLiteral("my son,") }));
        QCOMPARE(made[0].colour, 0);
        // Drawn, the selection gone and the caret in it, which a screen reader hears.
        QCOMPARE(marksOver(r, QStringLiteral("my son,")).size(), 1);
        QCOMPARE(page(r).selLength(), 0);
        QCOMPARE(page(r).selStart(), 13);
        QVERIFY2(page(r).accessibleDescription().endsWith(QStringLiteral("; highlighted: Yellow")),
            qPrintable(page(r).accessibleDescription()));
        page(r).setSelection(20, 0);
        QVERIFY(!page(r).accessibleDescription().contains(QStringLiteral("highlighted")));
    }
    // Kept in the book, shown again after a restart.
    Reader again;
    QVERIFY(again.open(m_path));
    QCOMPARE(again.main->study().data().highlights.size(), std::size_t(1));
    QCOMPARE(marksOver(again, QStringLiteral("my son,")).size(), 1);
}

void TestHighlights::runsOverSectionsOfOnePage()
{
    Reader r;
    QVERIFY(r.open(m_path));
    // From "father." over the blank lines into "For they".
    const int start = int(kFirst.indexOf(QLatin1String("father.")));
    const int length = int(kFirst.size()) - start + 2 + 2 + 8;
    selectByKeys(r, start, length);
    trigger(r, QStringLiteral("mnuHighlightIn_3"));
    const auto& made = r.main->study().data().highlights;
    QCOMPARE(made.size(), std::size_t(1));
    QCOMPARE(made[0].colour, 3);
    QCOMPARE(made[0].spans.size(), std::size_t(2));
    QCOMPARE(made[0].spans[0].quote, QStringLiteral("father."));
    QCOMPARE(made[0].spans[1], (HighlightSpan { 2, 0, 8, QStringLiteral("For they") }));
    QCOMPARE(marksOver(r, QStringLiteral("father.")).size(), 1);
    QCOMPARE(marksOver(r, QStringLiteral("For they")).size(), 1);
    // The colour used is the next one Highlight gives.
    QCOMPARE(r.state.currentSettings.highlightColour, 3);

    // One section a page: each page shows its own part.
    r.state.currentSettings.paragraphsPerPage = 1;
    r.main->applyDisplaySettings();
    QCOMPARE(marksOver(r, QStringLiteral("father.")).size(), 1);
    QVERIFY(marksOver(r, QStringLiteral("For they")).isEmpty());
    r.next();
    QCOMPARE(marksOver(r, QStringLiteral("For they")).size(), 1);

    // A query's pages show them too.
    r.main->data().setRecordSource(
        RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*ornament*"))));
    r.main->data().refresh();
    QCOMPARE(r.currentId(), 2);
    QCOMPARE(marksOver(r, QStringLiteral("For they")).size(), 1);
}

void TestHighlights::caretInAHighlightChangesOrRemovesIt()
{
    Reader r;
    QVERIFY(r.open(m_path));
    const int at = int(kFirst.indexOf(QLatin1String("instruction")));
    selectByKeys(r, at, 11);
    trigger(r, QStringLiteral("mnuHighlight"));
    QCOMPARE(r.main->study().data().highlights.size(), std::size_t(1));

    // Outside it, the items that need one cannot be chosen.
    page(r).setSelection(0, 0);
    QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuEditHighlight"))->isEnabled());
    QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuRemoveHighlight"))->isEnabled());

    // Inside: another colour from the menu, no selection needed.
    page(r).setSelection(at + 4, 0);
    trigger(r, QStringLiteral("mnuHighlightIn_1"));
    QCOMPARE(r.main->study().data().highlights[0].colour, 1);
    QCOMPARE(r.main->study().data().highlights.size(), std::size_t(1));

    // Highlight with the caret in one opens it: colour and comment, by keyboard.
    QTest::keyClick(&page(r), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QPointer<FrmHighlight> dialog = r.window<FrmHighlight>(QStringLiteral("frmHighlight"));
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->quote->text(), QStringLiteral("instruction"));
    QVERIFY(dialog->colours[1]->isChecked());
    dialog->colours[4]->click();
    QVERIFY(dialog->colours[4]->isChecked());
    dialog->comment->setFocus();
    QTest::keyClicks(dialog->comment, QStringLiteral("a father's word"));
    QTest::keyClick(dialog->comment, Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    const Highlight changed = r.main->study().data().highlights[0];
    QCOMPARE(changed.colour, 4);
    QCOMPARE(changed.comment, QStringLiteral("a father's word"));

    // A highlight with a comment is removed only when the reader says so.
    r.ts.dialogs.answers.push_back(MessageAnswer::No);
    trigger(r, QStringLiteral("mnuRemoveHighlight"));
    QCOMPARE(r.ts.dialogs.messageTexts().last(),
        QStringLiteral("Remove this highlight? Its comment and topics go with it."));
    QCOMPARE(r.main->study().data().highlights.size(), std::size_t(1));
    // Removed from the menu while its dialog is open, the dialog goes with it.
    trigger(r, QStringLiteral("mnuEditHighlight"));
    QPointer<FrmHighlight> open = r.window<FrmHighlight>(QStringLiteral("frmHighlight"));
    QVERIFY(open && open->isVisible());
    r.ts.dialogs.answers.push_back(MessageAnswer::Yes);
    trigger(r, QStringLiteral("mnuRemoveHighlight"));
    QVERIFY(r.main->study().data().highlights.empty());
    QTRY_VERIFY(!open || !open->isVisible());
    QVERIFY(marksOver(r, QStringLiteral("instruction")).isEmpty());

    // The dialog open while another copy changed it: nothing overwritten, the reader told.
    selectByKeys(r, at, 11);
    trigger(r, QStringLiteral("mnuHighlight"));
    page(r).setSelection(at, 0);
    trigger(r, QStringLiteral("mnuEditHighlight"));
    dialog = r.window<FrmHighlight>(QStringLiteral("frmHighlight"));
    QVERIFY(dialog);
    {
        StudyStore other(*studyPlaceFor(m_path, BookFormat::Sqlite, QString()));
        Highlight theirs = other.load().highlights.at(0);
        theirs.comment = QStringLiteral("theirs");
        QCOMPARE(other.change(theirs).outcome, StudyWrite::Outcome::Written);
    }
    dialog->comment->setText(QStringLiteral("mine"));
    r.ts.dialogs.clear();
    QTest::mouseClick(dialog->buttons[0], Qt::LeftButton);
    QCOMPARE(r.ts.dialogs.messageTexts(),
        QStringList {
            QStringLiteral("Another copy of Tessaly changed this highlight meanwhile. "
                           "Nothing was overwritten: it is shown as that copy left it.") });
    QCOMPARE(r.main->study().data().highlights.at(0).comment, QStringLiteral("theirs"));
}

void TestHighlights::colourNamesAreTheReadersOwn()
{
    Reader r;
    QVERIFY(r.open(m_path));
    QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuHighlightIn_1"))->text(),
        QStringLiteral("&2 Green"));
    trigger(r, QStringLiteral("mnuHighlightColours"));
    QPointer<FrmHighlightColours> dialog
        = r.window<FrmHighlightColours>(QStringLiteral("frmHighlightColours"));
    QVERIFY(dialog);
    dialog->names[1]->setText(QStringLiteral("  Promise  & hope "));
    dialog->names[2]->setText(QStringLiteral("Prayer"));
    dialog->printHighlights->setChecked(false);
    QTest::mouseClick(dialog->buttons[0], Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QCOMPARE(r.state.currentSettings.highlightNames[1], QStringLiteral("Promise & hope"));
    QVERIFY(!r.state.currentSettings.printHighlights);
    QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuHighlightIn_1"))->text(),
        QStringLiteral("&2 Promise && hope"));
    QCOMPARE(part<QAction>(*r.main, QStringLiteral("mnuHighlightIn_0"))->text(),
        QStringLiteral("&1 Yellow"));

    selectByKeys(r, 0, 4);
    trigger(r, QStringLiteral("mnuHighlightIn_2"));
    page(r).setSelection(1, 0);
    QVERIFY(page(r).accessibleDescription().endsWith(QStringLiteral("; highlighted: Prayer")));
}

void TestHighlights::drawnReadableInEveryThemeBesideTheFindHits()
{
    Reader r;
    QVERIFY(r.open(m_path));
    // One highlight of each colour, one word each, and a find hit over the first.
    const QStringList words = kSecond.split(QLatin1Char(' '));
    int at = int(kFirst.size()) + 4;
    for (int colour = 0; colour < kHighlightColours; ++colour) {
        selectByKeys(r, at, int(words[colour].size()));
        trigger(r, QStringLiteral("mnuHighlightIn_%1").arg(colour));
        at += int(words[colour].size()) + 1;
    }
    QCOMPARE(r.main->study().data().highlights.size(), std::size_t(kHighlightColours));

    for (const ReadingTheme& theme : readingThemes()) {
        r.state.currentSettings.foreColor = theme.foreColor;
        r.state.currentSettings.backColor = theme.backColor;
        r.main->applyDisplaySettings();
        r.main->pageView().markHits(QStringLiteral("For"), false, MatchMode::Exact);
        const QColor base = page(r).palette().color(QPalette::Base);
        const QColor text = page(r).palette().color(QPalette::Text);
        QList<QColor> seen;
        for (int colour = 0; colour < kHighlightColours; ++colour) {
            const QList<QColor> marks = marksOver(r, words[colour]);
            QCOMPARE(marks.size(), colour == 0 ? 2 : 1); // the find hit beside the first
            const QColor mark = marks.front();
            QVERIFY2(contrastRatio(mark, text) >= 4.5,
                qPrintable(theme.name + QStringLiteral(" colour %1").arg(colour)));
            // A yellow stays a yellow on a blue page, not a grey.
            QVERIFY2(readsAsHue(mark, highlightHue(colour)),
                qPrintable(
                    theme.name + QStringLiteral(" colour %1 drawn as ").arg(colour) + mark.name()));
            QVERIFY2(mark != base && !seen.contains(mark), qPrintable(theme.name));
            seen << mark;
        }
        // The find hit is drawn after the highlight, so it shows over it.
        const QList<QColor> first = marksOver(r, words[0]);
        QCOMPARE(first.last(), markBackground(MarkKind::FindHit, base, text));
        QVERIFY(first.first() != first.last());
    }
}

void TestHighlights::pageContextMenuOffersTheSameItems()
{
    Reader r;
    QVERIFY(r.open(m_path));
    TextBox& pane = page(r);
    QVERIFY(pane.contextMenuPolicy() == Qt::CustomContextMenu);
    selectByKeys(r, 0, 4);
    Q_EMIT pane.customContextMenuRequested(pane.cursorRect().center());
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = r.main->findChild<QMenu*>(QStringLiteral("mnuPageContext")))
        || (menu = pane.findChild<QMenu*>(QStringLiteral("mnuPageContext"))));
    QVERIFY(menu->actions().contains(part<QAction>(*r.main, QStringLiteral("mnuHighlight"))));
    auto* colours = menu->findChild<QMenu*>(QStringLiteral("mnuPageHighlightIn"));
    QVERIFY(colours);
    QCOMPARE(colours->actions().size(), kHighlightColours);
    colours->actions().at(5)->trigger();
    menu->close();
    QCOMPARE(r.main->study().data().highlights.size(), std::size_t(1));
    QCOMPARE(r.main->study().data().highlights[0].spans[0].quote, QStringLiteral("Hear"));
    QCOMPARE(r.main->study().data().highlights[0].colour, 5);
}

void TestHighlights::printAndExportIncludeThemWhenAsked()
{
    Reader r;
    QVERIFY(r.open(m_path));
    selectByKeys(r, 6, 7);
    trigger(r, QStringLiteral("mnuHighlightIn_1"));
    page(r).setSelection(7, 0);
    trigger(r, QStringLiteral("mnuEditHighlight"));
    QPointer<FrmHighlight> dialog = r.window<FrmHighlight>(QStringLiteral("frmHighlight"));
    QVERIFY(dialog);
    dialog->comment->setText(QStringLiteral("listen"));
    QTest::mouseClick(dialog->buttons[0], Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    // The highlight's look on the print window's colours, and how much of the sheet has it.
    FrmPrint printWindow;
    const QColor look = highlightBackground(highlightHue(1),
        printWindow.txtPrint->palette().color(QPalette::Base),
        printWindow.txtPrint->palette().color(QPalette::Text));
    const auto printedLook = [&r, &look]() -> int {
        r.ts.dialogs.printSetups.push_back(PrintSetup {});
        trigger(r, QStringLiteral("mnuFile_0"));
        const QString pdf = r.ts.printer.files.last();
        const QString png = pdf + QStringLiteral("-page");
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
            { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                QStringLiteral("-singlefile"), pdf, png });
        if (!render.waitForFinished(60000) || render.exitCode() != 0)
            return -1;
        const QImage sheet(png + QStringLiteral(".png"));
        int count = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                const QColor c = sheet.pixelColor(x, y);
                count += std::abs(c.red() - look.red()) + std::abs(c.green() - look.green())
                        + std::abs(c.blue() - look.blue())
                    < 12;
            }
        return count;
    };
    const auto exported = [this, &r](const QString& name) {
        const QString out = m_book.dir() + QLatin1Char('/') + name;
        r.ts.dialogs.fileNames.push_back(out);
        trigger(r, QStringLiteral("mnuFile_2"));
        return QString::fromUtf8(readAll(out));
    };

    QVERIFY(printedLook() > 20);
    const QString with = exported(QStringLiteral("with.txt"));
    QVERIFY2(with.endsWith(QStringLiteral("\r\nHighlights:\r\n\"my son,\" (Green): listen\r\n")),
        qPrintable(with));

    r.state.currentSettings.printHighlights = false;
    QCOMPARE(printedLook(), 0);
    QVERIFY(!exported(QStringLiteral("without.txt")).contains(QStringLiteral("Highlights:")));
}

void TestHighlights::highlightsThatCannotBeReadAreSaidSo()
{
    {
        sql::Database db(m_path, sql::Database::Mode::ReadWrite);
        db.exec("CREATE VIEW tblHighlights AS SELECT 1");
    }
    Reader r;
    QVERIFY(r.open(m_path));
    QTRY_COMPARE(r.ts.dialogs.messages.size(), 1);
    const QString said = r.ts.dialogs.messageTexts().first();
    QVERIFY2(said.contains(QStringLiteral("could not be read")) && said.contains(m_path),
        qPrintable(said));
    // The page is there to read all the same.
    QVERIFY(page(r).text().startsWith(kFirst));
}

QTEST_MAIN(TestHighlights)
#include "test_highlights.moc"
