// View > All Notes: every note in one list, its filter, going there and the export.
#include "notes/frmallnotes.h"
#include "notes/notelist.h"
#include "notesfixture.h"
#include "notestore/notestore.h"
#include "support/jetfixtures.h"
#include "support/ownnotestore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// Sections 1..12 on pages 1..6, headings at 1 and 7; notes on 2, 5, 9 and 11, and the
// placeholder, a lone character, blanks and an empty note elsewhere.
std::vector<FixtureRow> notedRows()
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= 12; ++id) {
        std::optional<QString> roman;
        if (id == 1)
            roman = u"I"_s;
        if (id == 7)
            roman = u"II"_s;
        rows.push_back({ id, (id + 1) / 2, roman, u"Body %1."_s.arg(id), std::nullopt });
    }
    rows[1].note = u"\r\n  Mercy and justice\r\nsecond line"_s;
    rows[2].note = u" "_s;
    rows[3].note = u"x"_s;
    rows[4].note = u"Faith, na\u00efve & <b>bold</b>"_s;
    rows[5].note = u"  \r\n "_s;
    rows[6].note = QString();
    rows[8].note = u"=SUM(A1) \"quoted\", mercy"_s;
    rows[10].note = u"# Not a heading"_s;
    return rows;
}

struct Notes : Reader {
    FixtureBook book;
    QString path;

    explicit Notes(const std::vector<FixtureRow>& rows = notedRows())
    {
        path = book.write(rows);
        QVERIFY(open(path));
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    FrmAllNotes* list()
    {
        part<QAction>(*main, u"mnuAllNotes"_s)->trigger();
        auto* window = main->findChild<FrmAllNotes*>(u"frmAllNotes"_s);
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    static QStringList rowsShown(const FrmAllNotes& w)
    {
        QStringList out;
        const QAbstractItemModel* m = w.lstNotes->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }

    QString exportAs(FrmAllNotes& w, int format, bool withText, const QString& name)
    {
        const QString target = book.dir() + u'/' + name;
        w.cboExportFormat->setCurrentIndex(format);
        w.chkExportText->setChecked(withText);
        ts.dialogs.fileNames.push_back(target);
        QTest::mouseClick(w.cmdExport, Qt::LeftButton);
        return target;
    }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAllNotes final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Copies of one test book are one book to the note store: each test starts without notes.
    void init() { CLEAR_OWN_NOTE_STORE(); }

    void listsEveryNoteInReadingOrder()
    {
        Notes r;
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"All Notes"_s);
        QCOMPARE(Notes::rowsShown(*w),
            (QStringList { u"1|I|2|Mercy and justice"_s, u"3|I|5|Faith, na\u00efve & <b>bold</b>"_s,
                u"5|II|9|=SUM(A1) \"quoted\", mercy"_s, u"6|II|11|# Not a heading"_s }));
        QCOMPARE(w->lblCount->text(), u"4 notes"_s);
        QVERIFY(w->txtFilter->hasFocus());
        // Asking again brings the same window to the front.
        QCOMPARE(r.list(), w);
        QCOMPARE(r.main->findChildren<FrmAllNotes*>().size(), 1);
    }

    // N in the View menu is the note window's alone.
    void theNoteWindowKeepsItsLetter()
    {
        Notes r;
        auto* view = part<QMenu>(*r.main, u"mnuMain_2"_s);
        auto* noteWindow = part<QAction>(*r.main, u"mnuView_2"_s);
        const bool before = noteWindow->isChecked();
        view->popup(r.main->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::keyClick(view, Qt::Key_N);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(noteWindow->isChecked(), !before);
        QVERIFY(!r.main->findChild<FrmAllNotes*>(u"frmAllNotes"_s));
    }

    void filterMatchesAsTheNoteSearchDoes_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("count");
        QTest::newRow("letter case ignored")
            << u"MERCY"_s << QStringList { u"2"_s, u"9"_s } << u"2 of 4 notes"_s;
        QTest::newRow("pattern characters")
            << u"m?rcy a"_s << QStringList { u"2"_s } << u"1 of 4 notes"_s;
        QTest::newRow("quotes are text")
            << u"\"quoted\""_s << QStringList { u"9"_s } << u"1 of 4 notes"_s;
        QTest::newRow("accented letter")
            << u"na\u00efve"_s << QStringList { u"5"_s } << u"1 of 4 notes"_s;
        QTest::newRow("accents ignored")
            << u"naive"_s << QStringList { u"5"_s } << u"1 of 4 notes"_s;
        QTest::newRow("nothing") << u"nowhere"_s << QStringList {} << u"0 of 4 notes"_s;
        QTest::newRow("empty shows all")
            << QString() << QStringList { u"2"_s, u"5"_s, u"9"_s, u"11"_s } << u"4 notes"_s;
    }
    void filterMatchesAsTheNoteSearchDoes()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, sections);
        QFETCH(QString, count);
        Notes r;
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        QTest::keyClicks(w->txtFilter, u"zz"_s);
        w->txtFilter->setText(filter);
        QStringList shown;
        for (const QString& row : Notes::rowsShown(*w))
            shown << row.section(u'|', 2, 2);
        QCOMPARE(shown, sections);
        QCOMPARE(w->lblCount->text(), count);
        QCOMPARE(w->cmdGo->isEnabled(), !sections.isEmpty());
        QCOMPARE(w->cmdExport->isEnabled(), !sections.isEmpty());
    }

    // Matching exactly, the accent counts, as in the note search.
    void exactMatchingKeepsAccents()
    {
        Notes r;
        r.state.currentSettings.matchExactly = true;
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        w->txtFilter->setText(u"naive"_s);
        QCOMPARE(w->lblCount->text(), u"0 of 4 notes"_s);
        w->txtFilter->setText(u"na\u00efve"_s);
        QCOMPARE(w->lblCount->text(), u"1 of 4 notes"_s);
    }

    // Enter in the filter box or the list, or a double-click, goes to the section by the one
    // road: the page starts there and the note pane shows its note.
    void goesThere_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Enter in the filter box") << u"filter"_s;
        QTest::newRow("Enter in the list") << u"list"_s;
        QTest::newRow("double-click") << u"double"_s;
        QTest::newRow("Go To") << u"button"_s;
    }
    void goesThere()
    {
        QFETCH(QString, way);
        Notes r;
        r.main->findChild<QAction*>(u"mnuView_2"_s)->trigger(); // the note pane off
        QVERIFY(!r.noteInSight());
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        QSignalSpy moved(&r.main->data(), &DataControl::repositioned);
        QTest::keyClicks(w->txtFilter, u"mercy"_s);
        QTest::keyClick(w->txtFilter, Qt::Key_Down); // the second of the two
        if (way == u"filter"_s) {
            QTest::keyClick(w->txtFilter, Qt::Key_Return);
        } else if (way == u"list"_s) {
            w->lstNotes->setFocus();
            QTest::keyClick(w->lstNotes, Qt::Key_Return);
        } else if (way == u"double"_s) {
            const QRect cell = w->lstNotes->visualRect(w->lstNotes->model()->index(1, 3));
            // A double-click comes after the press of its first click.
            QTest::mouseClick(w->lstNotes->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(w->lstNotes->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::mouseClick(w->cmdGo, Qt::LeftButton);
        }
        QCOMPARE(r.currentId(), qint64(9));
        QCOMPARE(moved.count(), 1);
        QVERIFY(part<TextBox>(*r.main, u"txtMain"_s)->text().startsWith(u"Body 9."_s));
        QVERIFY(r.noteInSight());
        QCOMPARE(r.note().text(), u"=SUM(A1) \"quoted\", mercy"_s);
        QTRY_VERIFY(r.note().hasFocus());
        QCOMPARE(r.note().toolTip(), u"The note on section 9, page 5"_s);
        QCOMPARE(r.note().accessibleDescription(), r.note().toolTip());
    }

    // A note typed in the pane is in the list as soon as the list is opened or comes back.
    void typedNotesShow()
    {
        Notes r;
        r.type(u"Typed just now"_s);
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        QVERIFY(Notes::rowsShown(*w).contains(u"1|I|1|Typed just now"_s));

        r.main->activateWindow();
        QTRY_VERIFY(r.main->isActiveWindow());
        r.next();
        r.next(); // section 3, the placeholder
        r.type(u"Another"_s);
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        QTRY_COMPARE(w->lblCount->text(), u"6 notes"_s);
        QVERIFY(Notes::rowsShown(*w).contains(u"2|I|3|Another"_s));
    }

    void exportWritesEachFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray ai = QByteArray("na\xc3\xaf") + "ve";
        QTest::newRow("Markdown") << 0 << false << u"notes"_s
                                  << QByteArray(
                                         "# Notes holding \xe2\x80\x9c\\[jv\\]\xe2\x80\x9d\r\n"
                                         "\r\n## Page 1, section 2 (I)\r\n\r\n"
                                         "\r\n  Mercy and justice\\\r\nsecond line\r\n"
                                         "\r\n## Page 3, section 5 (I)\r\n\r\n"
                                         "Faith, "
                                         + ai + " \\& \\<b\\>bold\\</b\\>\r\n");
        QTest::newRow("HTML with text")
            << 1 << true << u"notes.html"_s
            << QByteArray("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Notes "
                          "holding \xe2\x80\x9c[jv]\xe2\x80\x9d</title></head><body>\r\n"
                          "<h1>Notes holding \xe2\x80\x9c[jv]\xe2\x80\x9d</h1>\r\n"
                          "<section>\r\n<h2>Page 1, section 2 (I)</h2>\r\n<p><br>\r\n  Mercy and "
                          "justice<br>\r\nsecond line</p>\r\n<blockquote>Body 2.</blockquote>\r\n"
                          "</section>\r\n<section>\r\n<h2>Page 3, section 5 (I)</h2>\r\n<p>Faith, "
                   + ai
                   + " &amp; &lt;b&gt;bold&lt;/b&gt;</p>\r\n<blockquote>Body 5.</blockquote>\r\n"
                     "</section>\r\n</body></html>\r\n");
        QTest::newRow("text with text")
            << 2 << true << u"notes.txt"_s
            << QByteArray("Notes holding \xe2\x80\x9c[jv]\xe2\x80\x9d\r\n"
                          "\r\nPage 1, section 2 (I)\r\n\r\n  Mercy and justice\r\nsecond line\r\n"
                          "Section text:\r\nBody 2.\r\n"
                          "\r\nPage 3, section 5 (I)\r\nFaith, "
                   + ai + " & <b>bold</b>\r\nSection text:\r\nBody 5.\r\n");
        QTest::newRow("CSV") << 3 << false << u"notes.csv"_s
                             << QByteArray(
                                    "\xef\xbb\xbfpage,section,heading,note\r\n"
                                    "1,2,\"I\",\"\r\n  Mercy and justice\r\nsecond line\"\r\n"
                                    "3,5,\"I\",\"Faith, "
                                    + ai + " & <b>bold</b>\"\r\n");
    }
    // The notes shown (filtered here) in each format, as UTF-8, escaped as the format needs.
    void exportWritesEachFormat()
    {
        QFETCH(int, format);
        QFETCH(bool, withText);
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        Notes r;
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        // Sections 2 and 5 only.
        w->txtFilter->setText(u"[jv]"_s);
        const QString target = r.exportAs(*w, format, withText, name);
        const QString suffix = QStringList { u"md"_s, u"html"_s, u"txt"_s, u"csv"_s }[format];
        const QString written
            = QFileInfo(target).suffix().isEmpty() ? target + u'.' + suffix : target;
        QVERIFY2(
            r.ts.dialogs.messages.isEmpty(), qPrintable(r.ts.dialogs.messageTexts().join(u'\n')));
        QCOMPARE(r.ts.dialogs.saveRequests.last().suggestedName, u"Notes."_s + suffix);
        const QByteArray bytes = readAll(written);
        QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(expected));
        // Only CSV, which spreadsheets open, begins with the byte order mark.
        QCOMPARE(bytes.startsWith("\xef\xbb\xbf"), format == 3);
    }

    void exportNeutralisesMarkupAndFormulas()
    {
        Notes r;
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        const QString md = QString::fromUtf8(readAll(r.exportAs(*w, 0, false, u"all.md"_s)));
        QVERIFY2(md.contains(u"\r\n\\# Not a heading\r\n"_s), qPrintable(md));
        QVERIFY(md.contains(u"=SUM(A1)"_s));
        const QString csv = QString::fromUtf8(readAll(r.exportAs(*w, 3, false, u"all.csv"_s)));
        QVERIFY2(
            csv.contains(u"5,9,\"II\",\"'=SUM(A1) \"\"quoted\"\", mercy\"\r\n"_s), qPrintable(csv));
        QVERIFY(csv.contains(u"6,11,\"II\",\"# Not a heading\"\r\n"_s));
    }

    // What the reader declines or the disk refuses leaves any earlier file as it was.
    void exportFailuresLoseNothing()
    {
        Notes r;
        FrmAllNotes* w = r.list();
        QVERIFY(w);
        const QString existing = r.book.dir() + u"/old.md"_s;
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        r.ts.dialogs.answers.push_back(MessageAnswer::No);
        r.exportAs(*w, 0, false, u"old.md"_s);
        QCOMPARE(r.ts.dialogs.messageTexts(), QStringList { u"File Exists. Overwrite it?"_s });
        QCOMPARE(readAll(existing), QByteArray("old"));

        r.ts.dialogs.clear();
        const QByteArray bookBefore = readAll(r.path);
        r.exportAs(*w, 2, false, u"orvane.mdb"_s);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY(r.ts.dialogs.messages[0].text.contains(u"is the book Tessaly is reading"_s));
        QCOMPARE(readAll(r.path), bookBefore);

        r.ts.dialogs.clear();
        r.exportAs(*w, 0, false, u"no such folder/notes.md"_s);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY2(r.ts.dialogs.messages[0].text.startsWith(u"The notes could not be saved to "_s),
            qPrintable(r.ts.dialogs.messages[0].text));
        QVERIFY(r.ts.dialogs.messages[0].text.endsWith(u"Any earlier file there is unchanged."_s));

        // Cancel in the save dialog: nothing at all.
        r.ts.dialogs.clear();
        r.ts.dialogs.fileNames.push_back(std::nullopt);
        QTest::mouseClick(w->cmdExport, Qt::LeftButton);
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    // A Jet book's notes are those of the file with the per-user store's laid over them.
    void jetBookIncludesTheStoredNotes()
    {
        REQUIRE_JET_FIXTURES();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orvane.mdb"_s);
        QVERIFY(QFile::copy(jetFixture(u"orvane-sample.mdb"_s), path));
        NoteStore store;
        QCOMPARE(
            store.write(NoteStore::bookKey(path), 1, u"Kept in the store"_s).reason, QString());

        Reader r;
        QVERIFY(r.open(path));
        part<QAction>(*r.main, u"mnuAllNotes"_s)->trigger();
        auto* w = r.main->findChild<FrmAllNotes*>(u"frmAllNotes"_s);
        QVERIFY(w);
        const QStringList rows = Notes::rowsShown(*w);
        QVERIFY2(rows.value(0).endsWith(u"|1|Kept in the store"_s), qPrintable(rows.join(u'\n')));
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QString& row) {
            return row.contains(u"|13|Arabic note: \u0628\u0633\u0645"_s);
        }));
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestAllNotes)
#include "test_allnotes.moc"
