#include "searchfixture.h"
#include "support/windowpart.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kNoMore
    = QStringLiteral("There were no more paragraphs found containing your search text.");

std::vector<FixtureRow> findRows()
{
    std::vector<FixtureRow> rows {
        row(1, 1, QStringLiteral("The book of Tessaly.")),
        row(2, 1, QStringLiteral("My son, keep the faith of thy father.")),
        row(3, 2, QStringLiteral("Faithful are the wounds of a friend.")),
        row(4, 2, QStringLiteral("By faith, and by hope, the just shall live.")),
        row(5, 3, QStringLiteral("Nothing here.")),
        row(6, 3, QStringLiteral("Wisdom is better than rubies.")),
        row(7, 4, QStringLiteral("The fear of the LORD.")),
        row(8, 4, QStringLiteral("Faith at the start of a body.")),
        row(9, 5, QStringLiteral("A body that ends in faith")),
        row(10, 5, QStringLiteral("Don't answer a fool.")),
        row(11, 6, QStringLiteral("Hope deferred maketh the heart sick.")),
        row(12, 6, QStringLiteral("A soft answer turneth away wrath.")),
        row(13, 7, QStringLiteral("Pride goeth before destruction.")),
        row(14, 7, QStringLiteral("The way of the slothful.")),
    };
    rows[0].roman = QStringLiteral("Tessaly");
    return rows;
}

} // namespace

class TestTextFind : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }
    void type(const QString& text)
    {
        part<QLineEdit>(main(), QStringLiteral("txtFind"))->setText(text);
    }
    void click(int index)
    {
        QTest::mouseClick(main().findChild<QPushButton*>(QStringLiteral("cmdFind_%1").arg(index)),
            Qt::LeftButton);
    }
    void wholeWord()
    {
        QTest::mouseClick(
            main().findChild<QRadioButton*>(QStringLiteral("optFind_0")), Qt::LeftButton);
        QVERIFY(part<QRadioButton>(main(), QStringLiteral("optFind_0"))->isChecked());
    }
    QString selected() { return part<TextBox>(main(), QStringLiteral("txtMain"))->selText(); }
    int selStart() { return part<TextBox>(main(), QStringLiteral("txtMain"))->selStart(); }
    bool pageStartsWith(qint64 id)
    {
        return part<TextBox>(main(), QStringLiteral("txtMain"))
            ->text()
            .startsWith(*findRows()[std::size_t(id - 1)].body);
    }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<SearchWindow>(findRows());
        QVERIFY(part<QRadioButton>(main(), QStringLiteral("optFind_1"))->isChecked());
    }
    void cleanup() { w.reset(); }

    // Next walks the hits on the page shown, then moves the page to the next matching section.
    void nextStepsThroughPageBeforeMoving()
    {
        // Next on a page shown without a hit selected begins at the page's top.
        type(QStringLiteral("faith"));
        click(0);
        QCOMPARE(w->currentId(), qint64(1));
        QCOMPARE(selStart(),
            int(part<TextBox>(main(), QStringLiteral("txtMain"))
                    ->text()
                    .indexOf(QStringLiteral("faith"))));

        w->goToId(2);
        click(0);
        QCOMPARE(w->currentId(), qint64(2));
        QVERIFY(pageStartsWith(2));
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        const int first = int(page.indexOf(QStringLiteral("faith")));
        QCOMPARE(selStart(), first);
        QCOMPARE(selected(), QStringLiteral("faith"));

        click(0); // "Faithful" on the same page
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("Faithful"))));
        QCOMPARE(selected(), QStringLiteral("Faith"));

        click(0); // "faith," in section 4, still the same page
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("By faith"))) + 3);

        click(0); // nothing more on the page: the next matching section after the current one
        QCOMPARE(w->currentId(), qint64(3));
        QVERIFY(pageStartsWith(3));
        // A hit at the very start of the page is selected from offset 0 ...
        QCOMPARE(selStart(), 0);
        QCOMPARE(selected(), QStringLiteral("Faith"));
        // ... and counts as a hit: the next Next goes on from it on the same page.
        const QString page3 = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        click(0);
        QCOMPARE(w->currentId(), qint64(3));
        QCOMPARE(selStart(), int(page3.indexOf(QStringLiteral("By faith"))) + 3);
        QVERIFY(w->services.dialogs.messages.isEmpty());
    }

    // A page turned to shows from its top with the focus left where it was; Next then goes to
    // the first hit of the page shown, and from there on.
    void nextAfterATurnGoesToTheFirstHitOfThePageShown()
    {
        auto* box = part<QLineEdit>(main(), QStringLiteral("txtFind"));
        box->setFocus();
        type(QStringLiteral("faith"));
        part<QAction>(main(), QStringLiteral("mnuNextPage"))->trigger();
        QCOMPARE(w->currentId(), qint64(5));
        QCOMPARE(part<TextBox>(main(), QStringLiteral("txtMain"))->selLength(), 0);
        QVERIFY(box->hasFocus());
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        click(0);
        QCOMPARE(w->currentId(), qint64(5));
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("Faith at"))));
        QCOMPARE(selected(), QStringLiteral("Faith"));
        QVERIFY(w->services.dialogs.messages.isEmpty());
    }

    // A page whose text begins with a hit: First selects it at 0 and Next walks the others.
    void nextGoesOnFromAHitAtTheStartOfThePage()
    {
        w = std::make_unique<SearchWindow>(std::vector<FixtureRow> {
            row(1, 1, QStringLiteral("Nothing to see.")),
            row(2, 2,
                QStringLiteral("Lord\u2019s Prayer and Lord's Supper and the Lords of the earth.")),
            row(3, 3, QStringLiteral("Nothing here either.")),
            row(4, 3, QStringLiteral("Nor here.")),
            row(5, 3, QStringLiteral("Not at all.")),
            row(6, 3, QStringLiteral("Still not.")),
        });
        type(QStringLiteral("Lords"));
        click(2);
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(selStart(), 0);
        QCOMPARE(selected(), QStringLiteral("Lord\u2019s"));
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        click(0);
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("Lord's"))));
        QCOMPARE(selected(), QStringLiteral("Lord's"));
        click(0);
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("Lords of"))));
        QCOMPARE(selected(), QStringLiteral("Lords"));
        QVERIFY(w->services.dialogs.messages.isEmpty());
        click(0);
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(w->services.dialogs.messageTexts(), QStringList { kNoMore });
    }

    void firstAndLastFromTheMiddle()
    {
        w->goToId(12);
        type(QStringLiteral("  faith "));
        click(2);
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(
            part<QLineEdit>(main(), QStringLiteral("txtFind"))->text(), QStringLiteral("faith"));
        w->goToId(5);
        click(3);
        QCOMPARE(w->currentId(), qint64(9));
        QCOMPARE(selected(), QStringLiteral("faith"));
        click(1); // Previous never looks inside the page first
        QCOMPARE(w->currentId(), qint64(8));
        QCOMPARE(selStart(), 0);
    }

    // Enter finds the next hit every time, selected, and the reader stays in the box.
    void enterInTheBoxFindsTheNextHitAndKeepsTheFocus()
    {
        w->goToId(2);
        auto* box = part<QLineEdit>(main(), QStringLiteral("txtFind"));
        box->setFocus();
        type(QStringLiteral("faith"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(selected(), QStringLiteral("faith"));
        QVERIFY(box->hasFocus());
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("Faithful"))));
        QCOMPARE(selected(), QStringLiteral("Faith"));
        QVERIFY(box->hasFocus());
        QCOMPARE(part<TextBox>(main(), QStringLiteral("txtMain"))->text(), page);
        // Any other key drops the highlight.
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(part<TextBox>(main(), QStringLiteral("txtMain"))->selLength(), 0);
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("Faithful"))));
    }

    // A button's shortcut acts at once, without waiting out a click animation.
    void buttonShortcutActsAtOnce()
    {
        auto* box = part<QLineEdit>(main(), QStringLiteral("txtFind"));
        box->setFocus();
        type(QStringLiteral("faith"));
        QTest::keyClick(box, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(w->currentId(), qint64(9));
        QTest::keyClick(box, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(w->currentId(), qint64(8));
    }

    void failedSearchRestoresThePosition()
    {
        w->goToId(7);
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        type(QStringLiteral("unicorn"));
        click(0);
        QCOMPARE(w->currentId(), qint64(7));
        QCOMPARE(part<TextBox>(main(), QStringLiteral("txtMain"))->text(), page);
        const auto& messages = w->services.dialogs.messages;
        QCOMPARE(w->services.dialogs.messageTexts(), QStringList({ kNoMore }));
        QCOMPARE(messages.last().title, QString());
        QCOMPARE(messages.last().icon, MessageIcon::Information);
        QCOMPARE(messages.last().buttons, MessageButtons::Ok);

        // Next past the last hit of the book: back on the page of the last one.
        w->services.dialogs.clear();
        type(QStringLiteral("faith"));
        click(3);
        QCOMPARE(w->currentId(), qint64(9));
        click(0);
        QCOMPARE(w->currentId(), qint64(9));
        QVERIFY(w->services.dialogs.messageTexts().contains(kNoMore));
    }

    // Whatever button fails, the reader is left on the page and section they were on, their
    // note kept, and the next search goes on from there.
    void failedFindLeavesTheReaderWhereTheyWere_data()
    {
        QTest::addColumn<QString>("placeBy"); // "text/button" that brings the reader to the start
        QTest::addColumn<int>("startAt"); // first section of the page it shows
        QTest::addColumn<QString>("failBy"); // "text/button" that finds nothing further
        QTest::addColumn<QString>("continueBy"); // "text/button" pressed afterwards
        QTest::addColumn<int>("continuedAt"); // first section of the page it shows
        QTest::addColumn<QString>("selectedThen");
        QTest::newRow("next past the last hit") << "faith/3" << 9 << "faith/0"
                                                << "faith/1" << 8 << "Faith";
        QTest::newRow("previous before the first hit") << "faith/2" << 2 << "faith/1"
                                                       << "faith/0" << 2 << "Faith";
        QTest::newRow("first of a text the book lacks") << "fear/2" << 7 << "unicorn/2"
                                                        << "faith/1" << 4 << "faith";
        QTest::newRow("last of a text the book lacks") << "fear/2" << 7 << "unicorn/3"
                                                       << "hope/0" << 11 << "Hope";
    }

    void failedFindLeavesTheReaderWhereTheyWere()
    {
        QFETCH(QString, placeBy);
        QFETCH(int, startAt);
        QFETCH(QString, failBy);
        QFETCH(QString, continueBy);
        QFETCH(int, continuedAt);
        QFETCH(QString, selectedThen);
        auto rows = findRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].note = QStringLiteral("Note %1").arg(i + 1);
        w = std::make_unique<SearchWindow>(rows);
        FrmMain& m = main();
        auto* box = part<QLineEdit>(m, QStringLiteral("txtFind"));
        auto* page = part<TextBox>(m, QStringLiteral("txtMain"));
        auto* note = part<TextBox>(m, QStringLiteral("txtNote"));
        QVERIFY(box && page && note);
        const auto press = [&](const QString& how) {
            const QStringList parts = how.split(u'/');
            box->setText(parts[0]);
            auto* button = part<QPushButton>(m, QStringLiteral("cmdFind_") + parts[1]);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };

        press(placeBy);
        QVERIFY(w->services.dialogs.messages.isEmpty());
        QVERIFY(pageStartsWith(startAt));
        // A note being typed when the search fails is kept, on its own section.
        note->setFocus();
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(note, QStringLiteral(" typed"));
        const QString caption = m.windowTitle();
        const QString text = page->text();
        const QString noteText = note->text();
        QVERIFY(noteText.endsWith(QStringLiteral(" typed")));
        const int selStartBefore = page->selStart();
        const int selLengthBefore = page->selLength();

        press(failBy);
        QCOMPARE(w->services.dialogs.messageTexts().last(), kNoMore);
        QCOMPARE(m.windowTitle(), caption);
        QCOMPARE(page->text(), text);
        QCOMPARE(note->text(), noteText);
        // The hit the reader was at stays selected.
        QCOMPARE(page->selStart(), selStartBefore);
        QCOMPARE(page->selLength(), selLengthBefore);

        w->services.dialogs.clear();
        press(continueBy);
        QVERIFY(w->services.dialogs.messages.isEmpty());
        QVERIFY2(pageStartsWith(continuedAt), qPrintable(page->text().left(40)));
        QCOMPARE(page->selText(), selectedThen);
        QCOMPARE(FixtureBook::noteInFile(w->path, startAt), std::optional<QString>(noteText));
    }

    // A text of one character is not selected on every page shown, but the find of one selects
    // the hit it moved to.
    void oneCharacterHitIsSelectedAfterTheMove_data()
    {
        QTest::addColumn<int>("startAt");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("foundId");
        QTest::newRow("first") << 12 << 2 << 1; // "The book"
        QTest::newRow("next") << 5 << 0 << 11; // "maketh"
        QTest::newRow("previous") << 14 << 1 << 11;
        QTest::newRow("last") << 1 << 3 << 11;
    }
    void oneCharacterHitIsSelectedAfterTheMove()
    {
        QFETCH(int, startAt);
        QFETCH(int, button);
        QFETCH(int, foundId);
        w->goToId(startAt);
        type(QStringLiteral("k"));
        click(button);
        QCOMPARE(w->currentId(), qint64(foundId));
        QVERIFY(pageStartsWith(foundId));
        const QString body = *findRows()[std::size_t(foundId - 1)].body;
        QCOMPARE(selStart(), int(body.indexOf(u'k')));
        QCOMPARE(selected(), QStringLiteral("k"));
        QVERIFY(part<TextBox>(main(), QStringLiteral("txtMain"))->hasFocus());
        QVERIFY(w->services.dialogs.messages.isEmpty());
    }

    void emptyTextIsRefused()
    {
        w->goToId(5);
        type(QStringLiteral("   "));
        click(2);
        QCOMPARE(w->services.dialogs.messageTexts(),
            QStringList { QStringLiteral("Please enter some text to first look for.") });
        QCOMPARE(w->currentId(), qint64(5));
        QCOMPARE(part<QLineEdit>(main(), QStringLiteral("txtFind"))->text(), QString());
    }

    // Whole Word: between non-word characters or at the ends of the body; the box keeps the
    // trimmed text and the highlight covers the word alone.
    void wholeWordAtPunctuationAndBodyEnds()
    {
        wholeWord();
        type(QStringLiteral(" faith  "));
        click(2);
        QCOMPARE(
            part<QLineEdit>(main(), QStringLiteral("txtFind"))->text(), QStringLiteral("faith"));
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(selected(), QStringLiteral("faith"));
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();

        click(0); // on the page: "Faithful" is passed over, "faith," is found
        QCOMPARE(w->currentId(), qint64(2));
        QCOMPARE(selStart(), int(page.indexOf(QStringLiteral("faith,"))));
        QCOMPARE(selected(), QStringLiteral("faith"));

        click(0); // moves on past "Faithful" (section 3) to section 4
        QCOMPARE(w->currentId(), qint64(4));
        QCOMPARE(selStart(), 3);

        w->goToId(5);
        click(0); // start of a body, capital letter, on the page shown
        QCOMPARE(w->currentId(), qint64(5));
        QCOMPARE(selStart(),
            int(part<TextBox>(main(), QStringLiteral("txtMain"))
                    ->text()
                    .indexOf(QStringLiteral("Faith at"))));
        QCOMPARE(selected(), QStringLiteral("Faith"));
        w->goToId(9);
        click(2);
        click(3); // end of a body
        QCOMPARE(w->currentId(), qint64(9));
        QCOMPARE(selected(), QStringLiteral("faith"));

        // A part of a word is no whole word.
        w->services.dialogs.clear();
        type(QStringLiteral("sloth"));
        click(2);
        QCOMPARE(w->currentId(), qint64(9));
        QVERIFY(w->services.dialogs.messageTexts().contains(kNoMore));
    }

    void quotesAndPatternCharacters()
    {
        type(QStringLiteral("don't"));
        click(0);
        QCOMPARE(w->currentId(), qint64(10));
        QCOMPARE(selected(), QStringLiteral("Don't"));
        QVERIFY(w->services.dialogs.messages.isEmpty());

        // A star is a pattern for the find; the page holds no literal star to select.
        w->goToId(1);
        type(QStringLiteral("rub*es"));
        click(0);
        QCOMPARE(w->currentId(), qint64(6));
        QCOMPARE(part<TextBox>(main(), QStringLiteral("txtMain"))->selLength(), 0);
        type(QStringLiteral("sl?thful"));
        click(2);
        QCOMPARE(w->currentId(), qint64(14));
    }
};

QTEST_MAIN(TestTextFind)
#include "test_textfind.moc"
