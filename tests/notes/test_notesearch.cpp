#include "notes/frmnotesearch.h"
#include "notesfixture.h"
#include "support/windowpart.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace tessaly;
using namespace tessaly::test;

namespace {

std::vector<FixtureRow> rows()
{
    std::vector<FixtureRow> r;
    auto add = [&r](qint64 id, std::optional<QString> note,
                   const QString& body = QStringLiteral("odd")) {
        r.push_back({ id, id, std::nullopt, QStringLiteral("Section %1 ").arg(id) + body,
            std::move(note) });
    };
    add(1, QStringLiteral("Mercy and justice"));
    add(2, std::nullopt, QStringLiteral("even"));
    add(3, QString());
    add(4, QStringLiteral("Have mercy on me"), QStringLiteral("even"));
    add(5, QStringLiteral("nothing here"));
    add(6, QStringLiteral("It's mercy again"), QStringLiteral("even"));
    add(7, QStringLiteral("a*b?c and room 101"));
    add(8, QStringLiteral("plain"), QStringLiteral("even"));
    return r;
}

} // namespace

class TestNoteSearch : public QObject {
    Q_OBJECT

    FixtureBook m_book;
    QString m_path;

    FrmNoteSearch* openSearch(Reader& r)
    {
        part<QAction>(*r.main, QStringLiteral("mnuTools_3"))->trigger();
        return r.window<FrmNoteSearch>(QStringLiteral("frmNoteSearch"));
    }
    void find(Reader& r, FrmNoteSearch* w, const QString& text, int button)
    {
        w->txtNoteSearch->setText(text);
        r.click(QStringLiteral("cmdNoteSearch_%1").arg(button), w);
    }
    const QString noMore = QStringLiteral("No more notes contain the text: \n\n");

private Q_SLOTS:
    void init() { m_path = m_book.write(rows()); }

    void windowAndFirstNextPreviousAtTheEnds()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        FrmNoteSearch* w = openSearch(r);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Search Notes"));
        const QRect screen = w->screen()->geometry();
        QCOMPARE(w->frameGeometry().right(), screen.right());
        QCOMPARE(w->frameGeometry().top(), screen.top());

        // Found case-blind, highlighted case-sensitively: no exact "mercy" in row 1.
        find(r, w, QStringLiteral("mercy"), 0);
        QCOMPARE(r.currentId(), 1);
        QCOMPARE(r.note().text(), QStringLiteral("Mercy and justice"));
        QCOMPARE(r.note().selStart(), 0);
        QCOMPARE(r.note().selLength(), 5);

        r.click(QStringLiteral("cmdNoteSearch_2"), w);
        QCOMPARE(r.currentId(), 4);
        QCOMPARE(r.note().selText(), QStringLiteral("mercy"));
        QCOMPARE(r.note().selStart(), 5);
        r.click(QStringLiteral("cmdNoteSearch_2"), w);
        QCOMPARE(r.currentId(), 6);
        QCOMPARE(r.note().selStart(), 5);
        QVERIFY(r.ts.dialogs.messages.isEmpty());

        r.click(QStringLiteral("cmdNoteSearch_2"), w);
        // One failure, one notice.
        QCOMPARE(r.ts.dialogs.messageTexts(), QStringList { noMore + QStringLiteral("mercy") });
        const RecordedMessage& m = r.ts.dialogs.messages.last();
        QCOMPARE(m.text, noMore + QStringLiteral("mercy"));
        QCOMPARE(m.title, QStringLiteral("Tessaly"));
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(r.currentId(), 6);
        QCOMPARE(r.note().text(), QStringLiteral("It's mercy again"));

        r.ts.dialogs.clear();
        r.click(QStringLiteral("cmdNoteSearch_3"), w);
        QCOMPARE(r.currentId(), 4);
        r.click(QStringLiteral("cmdNoteSearch_3"), w);
        QCOMPARE(r.currentId(), 1);
        r.click(QStringLiteral("cmdNoteSearch_3"), w);
        QCOMPARE(r.ts.dialogs.messageTexts().count(noMore + QStringLiteral("mercy")), 1);
        QCOMPARE(r.currentId(), 1);
        QVERIFY(w->isVisible());

        QPointer<FrmNoteSearch> guard(w);
        r.click(QStringLiteral("cmdNoteSearch_1"), w);
        QTRY_VERIFY(guard.isNull());
    }

    void enterFindsFirstAndEscCloses()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        r.next();
        r.next();
        r.next();
        r.next(); // past row 4
        FrmNoteSearch* w = openSearch(r);
        QTest::keyClicks(w->txtNoteSearch, QStringLiteral("mercy"));
        QTest::keyClick(w->txtNoteSearch, Qt::Key_Return);
        QCOMPARE(r.currentId(), 1);
        QPointer<FrmNoteSearch> guard(w);
        QTest::keyClick(w->txtNoteSearch, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(r.currentId(), 1);
    }

    // Enter presses the button that has the focus; from the text box it is Find First.
    void enterOnAFocusedButtonPressesIt()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        FrmNoteSearch* w = openSearch(r);
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        find(r, w, QStringLiteral("mercy"), 0);
        QCOMPARE(r.currentId(), 1);

        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        w->cmdNoteSearch[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdNoteSearch[2], Qt::Key_Return);
        QCOMPARE(r.currentId(), 4);

        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        w->cmdNoteSearch[3]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdNoteSearch[3], Qt::Key_Return);
        QCOMPARE(r.currentId(), 1);

        // Back in the text box, Enter is Find First again.
        r.next();
        r.next();
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        w->txtNoteSearch->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->txtNoteSearch, Qt::Key_Return);
        QCOMPARE(r.currentId(), 1);

        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QPointer<FrmNoteSearch> guard(w);
        w->cmdNoteSearch[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdNoteSearch[1], Qt::Key_Return);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(r.currentId(), 1);
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    void nextStartsFromTheCurrentSection()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        r.next();
        r.next();
        r.next();
        r.next(); // row 5
        QCOMPARE(r.currentId(), 5);
        FrmNoteSearch* w = openSearch(r);
        find(r, w, QStringLiteral("mercy"), 2);
        QCOMPARE(r.currentId(), 6);
        r.next(); // moved by other means: Previous continues from row 7
        find(r, w, QStringLiteral("mercy"), 3);
        QCOMPARE(r.currentId(), 6);
    }

    // The reader lands in the note pane of the main window, on the highlighted text.
    void foundNoteTakesTheFocus()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        FrmNoteSearch* w = openSearch(r);
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        find(r, w, QStringLiteral("mercy"), 2);
        QCOMPARE(r.currentId(), 4);
        QTRY_COMPARE(QApplication::focusWidget(), &r.note());
        QCOMPARE(r.note().selText(), QStringLiteral("mercy"));
        QVERIFY(w->isVisible());

        // A failed search leaves the reader in the search window.
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        find(r, w, QStringLiteral("absent"), 0);
        QCOMPARE(r.ts.dialogs.messageTexts().count(noMore + QStringLiteral("absent")), 1);
        QTest::qWait(20);
        QCOMPARE(QApplication::activeWindow(), w);
    }

    void emptyTextIsRefusedAndBlanksAreSearched()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        r.next();
        FrmNoteSearch* w = openSearch(r);
        find(r, w, QString(), 0);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Please enter text to search for.") });
        QCOMPARE(r.ts.dialogs.messages[0].title, QStringLiteral("Tessaly"));
        QCOMPARE(r.currentId(), 2);

        r.ts.dialogs.clear();
        find(r, w, QStringLiteral(" "), 0); // any note with a blank in it
        QVERIFY(r.ts.dialogs.messages.isEmpty());
        QCOMPARE(r.currentId(), 1);
        QCOMPARE(r.note().selStart(), 5);
    }

    // A note typed after the first folded search is found by the next one.
    void typedNoteIsFoundFolded()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        FrmNoteSearch* w = openSearch(r);
        find(r, w, QStringLiteral("mercy"), 0);
        QCOMPARE(r.currentId(), 1);
        while (r.currentId() != 5)
            r.next();
        r.type(QStringLiteral(" at ten o'clock"));
        r.first();
        find(r, w, QStringLiteral("oclock"), 0);
        QCOMPARE(r.currentId(), 5);
        QCOMPARE(r.note().selText(), QStringLiteral("o'clock"));
    }

    // With View > Match Word Forms the note search finds "justly" for "just" and "mercies" for
    // "mercy", each selected where it stands.
    void wordFormsInNotes()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        part<QAction>(*r.main, QStringLiteral("mnuWordForms"))->trigger();
        QVERIFY(r.state.wordForms);
        while (r.currentId() != 5)
            r.next();
        r.type(QStringLiteral(" but mercies"));
        r.first();
        FrmNoteSearch* w = openSearch(r);
        find(r, w, QStringLiteral("mercies"), 0);
        QCOMPARE(r.currentId(), 1);
        QCOMPARE(r.note().selText(), QStringLiteral("Mercy"));
        find(r, w, QStringLiteral("mercies"), 2);
        QCOMPARE(r.currentId(), 4);
        find(r, w, QStringLiteral("mercies"), 2);
        QCOMPARE(r.currentId(), 5);
        QCOMPARE(r.note().selText(), QStringLiteral("mercies"));
        find(r, w, QStringLiteral("justly"), 0);
        QCOMPARE(r.currentId(), 1);
        QCOMPARE(r.note().selText(), QStringLiteral("justice"));
    }

    void patternAndQuoteCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("found"); // 0: no note matches
        QTest::addColumn<int>("selStart");
        QTest::newRow("apostrophe is a letter") << QStringLiteral("It's") << qint64(6) << 0;
        QTest::newRow("star") << QStringLiteral("b*1") << qint64(7) << 0;
        QTest::newRow("question mark") << QStringLiteral("b?c") << qint64(7) << 2;
        QTest::newRow("number sign") << QStringLiteral("room ###") << qint64(7) << 0;
        QTest::newRow("bracket list") << QStringLiteral("[pq]lain") << qint64(8) << 0;
        QTest::newRow("no match") << QStringLiteral("absent'") << qint64(0) << 0;
    }
    void patternAndQuoteCharacters()
    {
        QFETCH(QString, text);
        QFETCH(qint64, found);
        QFETCH(int, selStart);
        Reader r;
        QVERIFY(r.open(m_path));
        r.next();
        FrmNoteSearch* w = openSearch(r);
        find(r, w, text, 0);
        QVERIFY(w->isVisible()); // never the failure path
        if (found == 0) {
            QCOMPARE(r.ts.dialogs.messageTexts().count(noMore + text), 1);
            QCOMPARE(r.currentId(), 2);
            return;
        }
        QVERIFY(r.ts.dialogs.messages.isEmpty());
        QCOMPARE(r.currentId(), found);
        QCOMPARE(r.note().selStart(), selStart);
        // The selection ends with the note at the latest.
        QCOMPARE(r.note().selLength(),
            std::min<qsizetype>(text.size(), r.note().text().size() - selStart));
    }

    // Folded, the note is found and highlighted whole, marks and apostrophes included; exact,
    // as before.
    void foldedNoteSearchHighlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<qint64>("found"); // 0: no note matches
        QTest::addColumn<QString>("selected");
        QTest::newRow("accents and apostrophe") << QStringLiteral("bahai") << false << qint64(2)
                                                << QStringLiteral("Bah\u00e1\u2019\u00ed");
        QTest::newRow("decomposed note")
            << QStringLiteral("caf\u00e9") << false << qint64(3) << QStringLiteral("Cafe\u0301");
        QTest::newRow("apostrophe kinds")
            << QStringLiteral("lord's") << false << qint64(4) << QStringLiteral("Lord\u2019s");
        QTest::newRow("exact misses the accents")
            << QStringLiteral("bahai") << true << qint64(0) << QString();
        QTest::newRow("exact finds the same spelling")
            << QStringLiteral("Bah\u00e1\u2019\u00ed") << true << qint64(2)
            << QStringLiteral("Bah\u00e1\u2019\u00ed");
    }
    void foldedNoteSearchHighlight()
    {
        QFETCH(QString, text);
        QFETCH(bool, exact);
        QFETCH(qint64, found);
        QFETCH(QString, selected);
        FixtureBook book;
        const QString path = book.write({
            { 1, 1, std::nullopt, QStringLiteral("One."), QStringLiteral("plain") },
            { 2, 2, std::nullopt, QStringLiteral("Two."),
                QStringLiteral("On the Bah\u00e1\u2019\u00ed calendar") },
            { 3, 3, std::nullopt, QStringLiteral("Three."), QStringLiteral("Cafe\u0301 talk") },
            { 4, 4, std::nullopt, QStringLiteral("Four."), QStringLiteral("The Lord\u2019s day") },
        });
        Reader r;
        r.state.currentSettings.matchExactly = exact;
        QVERIFY(r.open(path));
        FrmNoteSearch* w = openSearch(r);
        find(r, w, text, 0);
        if (found == 0) {
            QCOMPARE(r.ts.dialogs.messageTexts().count(noMore + text), 1);
            QCOMPARE(r.currentId(), 1);
            return;
        }
        QCOMPARE(r.currentId(), found);
        QCOMPARE(r.note().selText(), selected);
    }

    void searchesTheQueryResultOnly()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        r.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*even*"))));
        r.main->data().refresh();
        r.state.queryActive = true;
        QCOMPARE(r.currentId(), 2);
        FrmNoteSearch* w = openSearch(r);
        find(r, w, QStringLiteral("mercy"), 0);
        QCOMPARE(r.currentId(), 4); // row 1 is not in the result
        r.click(QStringLiteral("cmdNoteSearch_2"), w);
        QCOMPARE(r.currentId(), 6);
        find(r, w, QStringLiteral("room"), 0);
        QCOMPARE(r.ts.dialogs.messageTexts().count(noMore + QStringLiteral("room")), 1);
        QCOMPARE(r.currentId(), 6);
    }

    void menuShowsTheNotePaneFirst()
    {
        Reader r;
        QVERIFY(r.open(m_path));
        QAction* noteWindow = part<QAction>(*r.main, QStringLiteral("mnuView_2"));
        QVERIFY(noteWindow->isChecked());
        noteWindow->trigger();
        QVERIFY(!noteWindow->isChecked());
        QVERIFY(!r.noteInSight());

        FrmNoteSearch* w = openSearch(r);
        QVERIFY(w);
        QVERIFY(noteWindow->isChecked());
        QVERIFY(r.noteInSight());

        // Asking again with the pane shown keeps it shown and the one window.
        part<QAction>(*r.main, QStringLiteral("mnuTools_3"))->trigger();
        QVERIFY(noteWindow->isChecked());
        QCOMPARE(r.main->findChildren<FrmNoteSearch*>().size(), 1);
    }
};

QTEST_MAIN(TestNoteSearch)
#include "test_notesearch.moc"
