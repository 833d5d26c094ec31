// View > Highlights and Topics: every highlight and topic-tagged section in one list, its
// filters and count, going there, and the export.
#include "../app/toolrunner.h"
#include "formats/sqlitedb.h"
#include "match/criterion.h"
#include "model/bookstudy.h"
#include "notes/frmrenametopic.h"
#include "notes/frmstudylist.h"
#include "notes/frmtopics.h"
#include "notes/studyaccess.h"
#include "notes/studyexport.h"
#include "notes/topicsedit.h"
#include "settings/highlightcolours.h"
#include "studyfixture.h"
#include "support/readonlypath.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <random>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// Section 3 carries Prayer and two highlights (the one nearer its start first in the list);
// section 5, with a note, carries faith (the topic Faith, spelt as first given); section 7 an
// accented highlight; section 10 one more; and one highlight lies in a section the book no
// longer holds.
struct Listed : StudyReader {
    Listed()
    {
        QVERIFY(!highlight(3, 17, 5, 0, u"Promise kept"_s, { u"Faith"_s }).isEmpty());
        QVERIFY(!highlight(3, 0, 4, 1).isEmpty());
        QVERIFY(tag(3, { u"Prayer"_s }));
        QVERIFY(tag(5, { u"faith"_s }));
        QVERIFY(!highlight(7, 0, 5, 2, QString(), { u"Faith"_s, u"Prayer"_s }).isEmpty());
        QVERIFY(!highlight(10, 28, 5, 0, u"=1+1 \"so\""_s).isEmpty());
        Highlight gone;
        gone.spans.push_back({ 99, 0, 10, u"gone words"_s });
        gone.colour = 3;
        QVERIFY(!store().add(gone).failed());
        state.currentSettings.highlightNames[0] = u"Promise"_s;
        QVERIFY(openBook());
    }

    FrmStudyList* list()
    {
        part<QAction>(*main, u"mnuStudyList"_s)->trigger();
        auto* window = main->findChild<FrmStudyList*>(u"frmStudyList"_s);
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    static QStringList rowsShown(const FrmStudyList& w)
    {
        QStringList out;
        const QAbstractItemModel* m = w.lstStudy->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }

    static QStringList sectionsShown(const FrmStudyList& w)
    {
        QStringList out;
        for (const QString& row : rowsShown(w))
            out << row.section(u'|', 1, 1) + u':' + row.section(u'|', 4, 4).left(5);
        return out;
    }

    QString exportAs(FrmStudyList& w, int format, const QString& name)
    {
        const QString target = book.dir() + u'/' + name;
        w.cboExportFormat->setCurrentIndex(format);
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

class TestStudyList final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { CLEAR_OWN_NOTE_STORE(); }

    void listsEverythingInReadingOrder()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"Highlights and Topics"_s);
        QCOMPARE(Listed::rowsShown(*w),
            (QStringList {
                u"2|3||Prayer|Body 3 speaks of mercy and truth.|"_s,
                u"2|3|Green||Body|"_s,
                u"2|3|Promise|Faith|mercy|Promise kept"_s,
                u"3|5||Faith|Body 5 speaks of mercy and truth.|A note on five"_s,
                u"4|7|Blue|Faith, Prayer|Na\u00efve|"_s,
                u"5|10|Promise||truth|=1+1 \"so\""_s,
                u"not placed|99|Pink||gone words|"_s,
            }));
        QCOMPARE(w->lblCount->text(), u"7 entries"_s);
        QVERIFY(w->txtFilter->hasFocus());
        // The topics to filter by are the book's, and the colours the reader's names.
        QStringList topics;
        for (int i = 0; i < w->cboTopic->count(); ++i)
            topics << w->cboTopic->itemText(i);
        QCOMPARE(topics, (QStringList { u"All topics"_s, u"Faith"_s, u"Prayer"_s }));
        QCOMPARE(w->cboColour->itemText(1), u"Promise"_s);
        QCOMPARE(w->cboColour->itemText(2), u"Green"_s);
        // Asking again brings the same window to the front.
        QCOMPARE(r.list(), w);
        QCOMPARE(r.main->findChildren<FrmStudyList*>().size(), 1);
    }

    void filters_data()
    {
        QTest::addColumn<int>("colour"); // the list's index: 0 all, 1 the first colour
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("count");
        QTest::newRow("a colour leaves out the sections")
            << 1 << QString() << QString() << QStringList { u"3:mercy"_s, u"10:truth"_s }
            << u"2 of 7 entries"_s;
        QTest::newRow("a topic, on sections and highlights")
            << 0 << u"Faith"_s << QString()
            << QStringList { u"3:mercy"_s, u"5:Body "_s, u"7:Na\u00efve"_s } << u"3 of 7 entries"_s;
        QTest::newRow("text in the quote, accents folded")
            << 0 << QString() << u"NAIVE"_s << QStringList { u"7:Na\u00efve"_s }
            << u"1 of 7 entries"_s;
        QTest::newRow("text in the note") << 0 << QString() << u"promise"_s
                                          << QStringList { u"3:mercy"_s } << u"1 of 7 entries"_s;
        QTest::newRow("quotes and patterns are the reader's text")
            << 0 << QString() << u"\"s?\""_s << QStringList { u"10:truth"_s }
            << u"1 of 7 entries"_s;
        QTest::newRow("all three at once")
            << 1 << u"Faith"_s << u"kept"_s << QStringList { u"3:mercy"_s } << u"1 of 7 entries"_s;
        QTest::newRow("nothing") << 4 << u"Prayer"_s << QString() << QStringList {}
                                 << u"0 of 7 entries"_s;
    }
    void filters()
    {
        QFETCH(int, colour);
        QFETCH(QString, topic);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        QFETCH(QString, count);
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        w->cboColour->setCurrentIndex(colour);
        if (!topic.isEmpty())
            w->cboTopic->setCurrentIndex(w->cboTopic->findText(topic));
        QTest::keyClicks(w->txtFilter, text);
        QCOMPARE(Listed::sectionsShown(*w), shown);
        QCOMPARE(w->lblCount->text(), count);
        QCOMPARE(w->cmdGo->isEnabled(), !shown.isEmpty());
        QCOMPARE(w->cmdExport->isEnabled(), !shown.isEmpty());
    }

    // Enter goes there by the one road: a highlight's text is selected on its page, a section's
    // page begins with it; one not placed is said to be so, and nothing moves.
    void enterGoesThere()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        w->cboColour->setCurrentIndex(1);
        QCOMPARE(Listed::sectionsShown(*w).value(1), u"10:truth"_s);
        QTest::keyClick(w->txtFilter, Qt::Key_Down);
        QSignalSpy chosen(&r.main->data(), &DataControl::spanChosen);
        QTest::keyClick(w->txtFilter, Qt::Key_Return);
        QCOMPARE(r.currentId(), qint64(10));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).value<SectionSpan>(), (SectionSpan { 10, 28, 5 }));
        QCOMPARE(part<TextBox>(*r.main, u"txtMain"_s)->selText(), u"truth"_s);

        w->cboColour->setCurrentIndex(0);
        w->lstStudy->setFocus();
        w->lstStudy->setCurrentIndex(w->lstStudy->model()->index(3, 0)); // section 5
        QTest::keyClick(w->lstStudy, Qt::Key_Return);
        QCOMPARE(r.currentId(), qint64(5));
        QVERIFY(part<TextBox>(*r.main, u"txtMain"_s)->text().startsWith(u"Body 5 speaks"_s));

        QSignalSpy moved(&r.main->data(), &DataControl::repositioned);
        w->lstStudy->setCurrentIndex(w->lstStudy->model()->index(6, 0)); // not placed
        QTest::keyClick(w->lstStudy, Qt::Key_Return);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { u"This highlight is not placed: its text is no longer found in "
                          "section 99 of the book."_s });
    }

    // Topics... opens the topics dialog for the entry chosen: a highlight's (and its section's),
    // or a section's; what is stored shows in the list at once.
    void givesTheChosenEntryTopics()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        const auto dialog = [w] {
            for (FrmTopics* d : w->findChildren<FrmTopics*>()) {
                if (d->isVisible())
                    return d;
            }
            return static_cast<FrmTopics*>(nullptr);
        };
        const auto targetsOf = [](const FrmTopics& d) {
            QStringList out;
            for (int i = 0; i < d.cboTarget->count(); ++i)
                out << d.cboTarget->itemText(i);
            return out;
        };
        w->lstStudy->setCurrentIndex(w->lstStudy->model()->index(2, 0));
        QTest::mouseClick(w->cmdEntryTopics, Qt::LeftButton);
        FrmTopics* d = dialog();
        QVERIFY(d);
        QCOMPARE(targetsOf(*d),
            (QStringList { u"Highlight \u201cmercy\u201d"_s, u"Section 3 (page 2)"_s }));
        QCOMPARE(d->txtTopics->text(), u"Faith"_s);
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!dialog());

        w->lstStudy->setCurrentIndex(w->lstStudy->model()->index(3, 0)); // section 5
        QTest::mouseClick(w->cmdEntryTopics, Qt::LeftButton);
        d = dialog();
        QVERIFY(d);
        QCOMPARE(targetsOf(*d), QStringList { u"Section 5 (page 3)"_s });
        d->txtTopics->setText(u"Faith, Hope"_s);
        QTest::keyClick(d->txtTopics, Qt::Key_Return);
        QTRY_VERIFY(!dialog());
        QCOMPARE(Listed::rowsShown(*w).value(3),
            u"3|5||Faith, Hope|Body 5 speaks of mercy and truth.|A note on five"_s);
        QCOMPARE(r.stored().sectionTopics.value(5), (QStringList { u"Faith"_s, u"Hope"_s }));

        // One not placed is offered alone: it has no section to speak of.
        w->lstStudy->setCurrentIndex(w->lstStudy->model()->index(6, 0));
        QTest::mouseClick(w->cmdEntryTopics, Qt::LeftButton);
        d = dialog();
        QVERIFY(d);
        QCOMPARE(targetsOf(*d), QStringList { u"Highlight \u201cgone words\u201d"_s });
    }

    // During a query the list holds the query's sections, as All Notes does, and follows the
    // rows read when they change; a highlight whose section is left out is not "not placed".
    void holdsTheQuerysSections()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        r.main->data().setRecordSource(
            RecordSource::selection(Criterion::like(Field::Body, u"*1?*"_s)));
        r.main->data().refresh();
        QCOMPARE(Listed::sectionsShown(*w), (QStringList { u"10:truth"_s, u"99:gone "_s }));
        QCOMPARE(w->lblCount->text(), u"2 entries"_s);
        r.main->showWholeBook();
        QCOMPARE(w->lblCount->text(), u"7 entries"_s);
    }

    // Topics given in the dialog show in the open list at once.
    void followsTheTopicsDialog()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        r.main->activateWindow();
        QTRY_VERIFY(r.main->isActiveWindow());
        r.main->notePane().setFocus();
        QTest::keyClick(r.main.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        auto* dialog = r.main->findChild<FrmTopics*>(u"frmTopics"_s);
        QVERIFY(dialog);
        dialog->txtTopics->setText(u"Light"_s);
        QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
        QCOMPARE(w->lblCount->text(), u"8 entries"_s);
        QCOMPARE(
            Listed::rowsShown(*w).value(0), u"1|1||Light|Body 1 speaks of mercy and truth.|"_s);
        QCOMPARE(w->cboTopic->findText(u"Light"_s), 2);

        // So does a highlight made in the window.
        Highlight h;
        h.spans.push_back({ 12, 0, 4, u"Body"_s });
        h.colour = 4;
        QVERIFY(!r.main->study().add(h).failed());
        QCOMPARE(w->lblCount->text(), u"9 entries"_s);
        QCOMPARE(Listed::rowsShown(*w).value(7), u"6|12|Orange||Body|"_s);
        const QModelIndex colour = w->lstStudy->model()->index(7, 2);
        QCOMPARE(colour.data(Qt::DecorationRole).value<QColor>(), highlightHue(4));
    }

    // A topic chosen in the filter can be renamed (into another, the two become one; a comma is
    // refused) or taken off everything that has it, after the reader says yes.
    void renamesAndRemovesTheChosenTopic()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        QVERIFY(!w->cmdRenameTopic->isEnabled());
        QVERIFY(!w->cmdRemoveTopic->isEnabled());
        w->cboTopic->setCurrentIndex(w->cboTopic->findText(u"Prayer"_s));
        QVERIFY(w->cmdRenameTopic->isEnabled());
        QTest::mouseClick(w->cmdRenameTopic, Qt::LeftButton);
        auto* rename = w->findChild<FrmRenameTopic*>(u"frmRenameTopic"_s);
        QVERIFY(rename && QTest::qWaitForWindowExposed(rename));
        QCOMPARE(rename->txtTopicName->text(), u"Prayer"_s);
        QTest::keyClicks(rename->txtTopicName, u"Faith, hope"_s);
        QTest::keyClick(rename->txtTopicName, Qt::Key_Return);
        QCOMPARE(
            r.ts.dialogs.messageTexts(), QStringList { u"A topic's name cannot hold a comma."_s });
        QVERIFY(rename->isVisible());
        rename->txtTopicName->setText(u"faith"_s);
        QTest::keyClick(rename->txtTopicName, Qt::Key_Return);
        QTRY_VERIFY(!rename->isVisible());
        QCOMPARE(w->cboTopic->count(), 2);
        QCOMPARE(w->cboTopic->currentText(), u"Faith"_s);
        QCOMPARE(Listed::sectionsShown(*w),
            (QStringList { u"3:Body "_s, u"3:mercy"_s, u"5:Body "_s, u"7:Naïve"_s }));
        QCOMPARE(r.stored().sectionTopics.value(3), QStringList { u"Faith"_s });

        r.ts.dialogs.clear();
        r.ts.dialogs.answers.push_back(MessageAnswer::No);
        QTest::mouseClick(w->cmdRemoveTopic, Qt::LeftButton);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { u"Take the topic “Faith” off every section and highlight "
                          "that has it?"_s });
        QCOMPARE(w->lblCount->text(), u"4 of 7 entries"_s);
        r.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        QTest::mouseClick(w->cmdRemoveTopic, Qt::LeftButton);
        QCOMPARE(w->cboTopic->count(), 1);
        QCOMPARE(w->lblCount->text(), u"5 entries"_s);
        const StudyData after = r.stored();
        QVERIFY(after.topics.empty());
        QVERIFY(after.sectionTopics.isEmpty());
        QCOMPARE(after.highlights.size(), std::size_t(5));
    }

    // What a damaged or tampered file may hold in the study tables, as values (a table of cases)
    // and as bytes (seeded flips in the pages they lie in, the file cut short): each is listed
    // and exported as far as it can be read, or refused with a reason; never a crash, and never
    // an entry that points outside its section's text.
    void hostileStudyDataIsListedOrRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("flips"); // -1: the file cut short
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("start before the text")
            << u"UPDATE tblHighlightSpans SET start = -5"_s << 0 << 0u;
        QTest::newRow("length past the end")
            << u"UPDATE tblHighlightSpans SET length = 1000000000"_s << 0 << 0u;
        QTest::newRow("start past the end")
            << u"UPDATE tblHighlightSpans SET start = 2147483647"_s << 0 << 0u;
        QTest::newRow("colour out of range")
            << u"UPDATE tblHighlights SET colour = 99 WHERE rowid % 2 = 0; "
               "UPDATE tblHighlights SET colour = -3 WHERE rowid % 2 = 1"_s
            << 0 << 0u;
        QTest::newRow("empty quotes") << u"UPDATE tblHighlightSpans SET quote = ''"_s << 0 << 0u;
        QTest::newRow("text where numbers belong")
            << u"UPDATE tblHighlightSpans SET ID = 'x', start = 'y'"_s << 0 << 0u;
        QTest::newRow("highlights without spans") << u"DELETE FROM tblHighlightSpans"_s << 0 << 0u;
        QTest::newRow("spans without their highlight") << u"DELETE FROM tblHighlights"_s << 0 << 0u;
        QTest::newRow("tags of topics not listed") << u"DELETE FROM tblTopics"_s << 0 << 0u;
        for (int i = 0; i < 24; ++i)
            QTest::addRow("bytes, seed %d", i)
                << QString() << (i % 4 == 3 ? -1 : 1 + i % 3) << unsigned(i);
    }
    void hostileStudyDataIsListedOrRefused()
    {
        QFETCH(QString, statement);
        QFETCH(int, flips);
        QFETCH(unsigned, seed);
        Listed r;
        r.main.reset();
        if (!statement.isEmpty()) {
            sql::Database(r.path, sql::Database::Mode::ReadWrite)
                .exec(statement.toUtf8().constData());
        } else {
            QFile f(r.path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            std::mt19937 random(seed);
            const auto below = [&](qsizetype n) { return qsizetype(random() % quint64(n)); };
            // The study tables were made after the book's: they lie in the file's last pages.
            const qsizetype tail = std::min<qsizetype>(bytes.size(), 6 * 4096);
            if (flips < 0)
                bytes.truncate(bytes.size() - 1 - below(tail));
            for (int n = 0; n < flips; ++n) {
                const qsizetype at = bytes.size() - 1 - below(tail);
                bytes[at] = char(bytes[at] ^ char(1 + below(255)));
            }
            QVERIFY(f.resize(0) && f.seek(0) && f.write(bytes) == bytes.size());
        }
        DataControl data;
        data.setDatabaseName(r.path);
        try {
            data.refresh();
        } catch (const BookError&) {
            return; // the book itself refused, as start-up refuses it
        }
        BookStudy study(data, r.book.dir() + u"/notes.sqlite"_s);
        const QString refused = study.reload();
        const std::vector<StudyEntry> entries
            = collectStudy(data, study, { u"Promise"_s, u"Green"_s });
        QVERIFY(refused.isEmpty() || entries.empty());
        for (const StudyEntry& e : entries) {
            QVERIFY(!e.isHighlight() || !e.colourName.isEmpty());
            if (!e.placed)
                continue;
            const std::optional<SectionRecord> row = data.sectionById(e.section);
            QVERIFY(row);
            QVERIFY(e.start >= 0 && e.length >= 0
                && e.start + e.length <= row->body.value_or(QString()).size());
        }
        for (const NotesFormat format :
            { NotesFormat::Markdown, NotesFormat::Html, NotesFormat::Text, NotesFormat::Csv })
            QVERIFY(!studyDocument(entries, format, u"T"_s).isEmpty());
        for (const QString& topic : topicNames(study.data()))
            sectionsWithTopic(study.data(), topic);
        // tessaly-book reads it the same way: a listing or a reason, never a crash.
        const ToolRun listed = runTool(bookTool(), { u"study"_s, r.path });
        QVERIFY2(listed.exitCode == 0 || listed.exitCode == 1, qPrintable(listed.err));
        QVERIFY(listed.exitCode == 0 || listed.err.startsWith(u"tessaly-book study: "_s));
    }

    void exportWritesEachFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Markdown")
            << 0 << u"study"_s
            << QByteArray("# Highlights and Topics\r\n"
                          "\r\n## Page 2, section 3 (I)\r\n\r\n> mercy\r\n\r\n"
                          "Colour: Promise\\\r\nTopics: Faith\r\n\r\nPromise kept\r\n"
                          "\r\n## Page 3, section 5 (I)\r\n\r\n"
                          "> Body 5 speaks of mercy and truth.\r\n\r\nTopics: Faith\r\n"
                          "\r\nA note on five\r\n"
                          "\r\n## Page 4, section 7 (II)\r\n\r\n> Na\xc3\xafve\r\n\r\n"
                          "Colour: Blue\\\r\nTopics: Faith, Prayer\r\n");
        QTest::newRow("HTML")
            << 1 << u"study.html"_s
            << QByteArray("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>"
                          "Highlights and Topics</title></head><body>\r\n"
                          "<h1>Highlights and Topics</h1>\r\n"
                          "<section>\r\n<h2>Page 2, section 3 (I)</h2>\r\n"
                          "<blockquote>mercy</blockquote>\r\n"
                          "<p>Colour: Promise<br>\r\nTopics: Faith</p>\r\n<p>Promise kept</p>\r\n"
                          "</section>\r\n<section>\r\n<h2>Page 3, section 5 (I)</h2>\r\n"
                          "<blockquote>Body 5 speaks of mercy and truth.</blockquote>\r\n"
                          "<p>Topics: Faith</p>\r\n<p>A note on five</p>\r\n</section>\r\n"
                          "<section>\r\n<h2>Page 4, section 7 (II)</h2>\r\n"
                          "<blockquote>Na\xc3\xafve</blockquote>\r\n"
                          "<p>Colour: Blue<br>\r\nTopics: Faith, Prayer</p>\r\n</section>\r\n"
                          "</body></html>\r\n");
        QTest::newRow("text")
            << 2 << u"study.txt"_s
            << QByteArray("Highlights and Topics\r\n"
                          "\r\nPage 2, section 3 (I)\r\nmercy\r\nColour: Promise\r\n"
                          "Topics: Faith\r\nNote:\r\nPromise kept\r\n"
                          "\r\nPage 3, section 5 (I)\r\nBody 5 speaks of mercy and truth.\r\n"
                          "Topics: Faith\r\nNote:\r\nA note on five\r\n"
                          "\r\nPage 4, section 7 (II)\r\nNa\xc3\xafve\r\nColour: Blue\r\n"
                          "Topics: Faith, Prayer\r\n");
        QTest::newRow("CSV") << 3 << u"study.csv"_s
                             << QByteArray("\xef\xbb\xbfkind,page,section,heading,quote,colour,"
                                           "topics,note\r\n"
                                           "highlight,2,3,\"I\",\"mercy\",\"Promise\",\"Faith\","
                                           "\"Promise kept\"\r\n"
                                           "section,3,5,\"I\",\"Body 5 speaks of mercy and "
                                           "truth.\",\"\",\"Faith\",\"A note on five\"\r\n"
                                           "highlight,4,7,\"II\",\"Na\xc3\xafve\",\"Blue\","
                                           "\"Faith; Prayer\",\"\"\r\n");
    }
    // What is shown (the topic Faith here), in each format, as UTF-8, read back from the file.
    void exportWritesEachFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        w->cboTopic->setCurrentIndex(w->cboTopic->findText(u"Faith"_s));
        const QString target = r.exportAs(*w, format, name);
        const QString suffix = QStringList { u"md"_s, u"html"_s, u"txt"_s, u"csv"_s }[format];
        const QString written
            = QFileInfo(target).suffix().isEmpty() ? target + u'.' + suffix : target;
        QVERIFY2(
            r.ts.dialogs.messages.isEmpty(), qPrintable(r.ts.dialogs.messageTexts().join(u'\n')));
        QCOMPARE(
            r.ts.dialogs.saveRequests.last().suggestedName, u"Highlights and Topics."_s + suffix);
        QCOMPARE(QString::fromUtf8(readAll(written)), QString::fromUtf8(expected));
    }

    // The reader's text stays text: a formula is not one in CSV, markup is escaped, and a highlight
    // not placed has no page.
    void exportKeepsTheReadersTextAsText()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        const QString csv = QString::fromUtf8(readAll(r.exportAs(*w, 3, u"all.csv"_s)));
        QVERIFY2(csv.contains(u"highlight,5,10,\"II\",\"truth\",\"Promise\",\"\","
                              "\"'=1+1 \"\"so\"\"\"\r\n"_s),
            qPrintable(csv));
        QVERIFY(csv.endsWith(u"highlight,,99,\"\",\"gone words\",\"Pink\",\"\",\"\"\r\n"_s));
        const QString md = QString::fromUtf8(readAll(r.exportAs(*w, 0, u"all.md"_s)));
        QVERIFY2(md.contains(u"## Not placed (was in section 99)\r\n\r\n> gone words\r\n"_s),
            qPrintable(md));
    }

    // What the reader declines or the disk refuses leaves any earlier file as it was.
    void exportFailuresLoseNothing()
    {
        Listed r;
        FrmStudyList* w = r.list();
        QVERIFY(w);
        const QString existing = r.book.dir() + u"/old.md"_s;
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        r.ts.dialogs.answers.push_back(MessageAnswer::No);
        r.exportAs(*w, 0, u"old.md"_s);
        QCOMPARE(r.ts.dialogs.messageTexts(), QStringList { u"File Exists. Overwrite it?"_s });
        QCOMPARE(readAll(existing), QByteArray("old"));

        r.ts.dialogs.clear();
        const QByteArray bookBefore = readAll(r.path);
        r.exportAs(*w, 2, u"orvane.mdb"_s);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY(r.ts.dialogs.messages[0].text.contains(u"is the book Tessaly is reading"_s));
        QCOMPARE(readAll(r.path), bookBefore);

        r.ts.dialogs.clear();
        r.exportAs(*w, 0, u"no such folder/study.md"_s);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY2(r.ts.dialogs.messages[0].text.startsWith(
                     u"The highlights and topics could not be saved to "_s),
            qPrintable(r.ts.dialogs.messages[0].text));
        QVERIFY(r.ts.dialogs.messages[0].text.endsWith(u"Any earlier file there is unchanged."_s));
    }
};

QTEST_MAIN(TestStudyList)
#include "test_studylist.moc"
