// File > Import Notes... and the notes files it reads: the program's own CSV and Markdown
// exports of All Notes come back as the notes they were, a preview says what would change, a
// note that differs keeps both texts, and a damaged file changes nothing.
#include "notes/frmallnotes.h"
#include "notesfixture.h"
#include "reading/notesimport.h"
#include "support/filebytes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <random>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kMarkdown = 0;
constexpr int kCsv = 3;

// Notes that test every escape of both formats.
std::vector<FixtureRow> awkwardRows(bool crLfOnly)
{
    std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(40);
    const QStringList notes {
        u"He said \"no\", then \"yes\"."_s,
        u"commas, and more, commas"_s,
        u"line one\r\nline two\r\n\r\nafter a blank line"_s,
        u"music \U0001D11E and \u00e9t\u00e9"_s,
        u"=SUM(A1)"_s,
        u"'quoted from the start"_s,
        u"## not a heading\r\n> not a quote\r\n- not a list\r\n1. not a list"_s,
        u"a path C:\\temp\\\r\n*stars* _under_ [link](x) <b> & | ~ ! # `code`"_s,
        u"   indented\r\ntrailing   "_s,
        u"ends with a line end\r\n"_s,
        u"\\\\"_s,
        crLfOnly ? u"one more"_s : u"bare\nline\rends"_s,
    };
    for (qsizetype i = 0; i < notes.size(); ++i)
        rows[std::size_t(2 * i + 1)].note = notes[i];
    return rows;
}

std::vector<std::pair<qint64, QString>> notesOf(const std::vector<FixtureRow>& rows)
{
    std::vector<std::pair<qint64, QString>> out;
    for (const FixtureRow& r : rows) {
        if (r.note && !r.note->trimmed().isEmpty())
            out.push_back({ r.id, *r.note });
    }
    return out;
}

struct Reading : Reader {
    FixtureBook book;
    QString path;

    explicit Reading(const std::vector<FixtureRow>& rows)
    {
        path = book.write(rows, FixtureBook::sampleLikeHeadings());
    }

    QString exportAll(int format, bool withText, const QString& file)
    {
        part<QAction>(*main, u"mnuAllNotes"_s)->trigger();
        auto* w = main->findChild<FrmAllNotes*>(u"frmAllNotes"_s);
        if (!w)
            return {};
        w->cboExportFormat->setCurrentIndex(format);
        w->chkExportText->setChecked(withText);
        ts.dialogs.fileNames.push_back(file);
        QTest::mouseClick(w->cmdExport, Qt::LeftButton);
        w->close();
        return file;
    }

    void importFile(const QString& file, MessageAnswer answer)
    {
        ts.dialogs.openFileNames.push_back(file);
        ts.dialogs.answers.push_back(answer);
        part<QAction>(*main, u"mnuImportNotes"_s)->trigger();
    }

    std::optional<QString> noteIn(qint64 id) { return FixtureBook::noteInFile(path, id); }
};

} // namespace

class TestImportNotes final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Exported from one book and imported into the same book without notes: every note as it was.
    void anExportReadsBackToTheSameNotes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<bool>("crLfOnly"); // Markdown keeps the lines, in the pane's CR LF
        QTest::newRow("CSV") << kCsv << false << false;
        QTest::newRow("CSV with the text") << kCsv << true << false;
        QTest::newRow("Markdown") << kMarkdown << false << true;
        QTest::newRow("Markdown with the text") << kMarkdown << true << true;
    }
    void anExportReadsBackToTheSameNotes()
    {
        QFETCH(int, format);
        QFETCH(bool, withText);
        QFETCH(bool, crLfOnly);
        const std::vector<FixtureRow> rows = awkwardRows(crLfOnly);
        Reading from(rows);
        QVERIFY(from.open(from.path));
        const QString file = from.exportAll(
            format, withText, from.book.dir() + (format == kCsv ? u"/n.csv"_s : u"/n.md"_s));
        QVERIFY(QFileInfo::exists(file));

        const NotesFileRead read = readNotesFile(file);
        QCOMPARE(read.error, QString());
        std::vector<std::pair<qint64, QString>> got;
        for (const ImportedNote& n : read.notes)
            got.push_back({ n.id, n.note });
        QCOMPARE(got, notesOf(rows));

        // Into the book without its notes, through the menu.
        std::vector<FixtureRow> bare = rows;
        for (FixtureRow& r : bare)
            r.note.reset();
        Reading to(bare);
        QVERIFY(to.open(to.path));
        to.importFile(file, MessageAnswer::Yes);
        QCOMPARE(to.ts.dialogs.messages.size(), 1);
        QVERIFY2(to.ts.dialogs.messages.first().text.contains(
                     u"new notes: %1\n"_s.arg(notesOf(rows).size())),
            qPrintable(to.ts.dialogs.messages.first().text));
        for (const auto& [id, note] : notesOf(rows))
            QCOMPARE(to.noteIn(id), std::optional<QString>(note));
        QCOMPARE(to.note().text(), to.noteIn(to.currentId()).value_or(QString()));
    }

    // The preview names what changes; No changes nothing, Yes merges a differing note as two
    // copies writing one note are merged, and leaves alone what the book holds already.
    void thePreviewSaysWhatChanges()
    {
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(20);
        rows[1].note = u"only in the file"_s;
        rows[3].note = u"the same in both"_s;
        rows[5].note = u"the file's version"_s;
        rows[7].note = u" "_s; // the blank placeholder brings nothing
        const QString csv = QChar(QChar::ByteOrderMark)
            + u"page,section,heading,note\r\n1,2,\"\",\"only in the file\"\r\n"
              "1,4,\"\",\"the same in both\"\r\n1,6,\"\",\"the file's version\"\r\n"
              "1,8,\"\",\" \"\r\n9,999,\"\",\"on no section\"\r\n"_s;
        std::vector<FixtureRow> own = FixtureBook::sampleLikeRows(20);
        own[3].note = u"the same in both"_s;
        own[5].note = u"the book's version"_s;
        own[7].note = u"kept as it is"_s;
        Reading r(own);
        const QString file = r.book.dir() + u"/import.csv"_s;
        writeFile(file, csv.toUtf8());
        QVERIFY(r.open(r.path));

        r.importFile(file, MessageAnswer::No);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        const RecordedMessage asked = r.ts.dialogs.messages.first();
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        for (const QString& part : { u"new notes: 1\n"_s,
                 u"notes that differ from the book's, merged with both texts kept: 1\n"_s,
                 u"notes the book holds already: 2\n"_s,
                 u"notes on sections this book does not have, left out: 1 (999)"_s })
            QVERIFY2(asked.text.contains(part), qPrintable(asked.text));
        QCOMPARE(r.noteIn(2), std::nullopt);
        QCOMPARE(r.noteIn(6), std::optional<QString>(u"the book's version"_s));

        r.ts.dialogs.clear();
        r.importFile(file, MessageAnswer::Yes);
        QCOMPARE(r.noteIn(2), std::optional<QString>(u"only in the file"_s));
        QCOMPARE(r.noteIn(4), std::optional<QString>(u"the same in both"_s));
        QCOMPARE(r.noteIn(6), mergeChangedNote(u"the book's version"_s, u"the file's version"_s));
        QVERIFY(r.noteIn(6)->contains(u"the book's version"_s));
        QCOMPARE(r.noteIn(8), std::optional<QString>(u"kept as it is"_s));
        QCOMPARE(r.ts.dialogs.messages.size(), 1); // the preview; nothing failed

        // Again: the book holds it all now.
        r.ts.dialogs.clear();
        r.importFile(file, MessageAnswer::Yes);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY(r.ts.dialogs.messages.first().text.endsWith(u"There is nothing to import."_s));

        // A window opened read-only takes none.
        r.main->setNotesReadOnly();
        r.ts.dialogs.clear();
        r.ts.dialogs.openFileNames.push_back(file);
        part<QAction>(*r.main, u"mnuImportNotes"_s)->trigger();
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY(r.ts.dialogs.messages.first().text.contains(u"read-only"_s));
        QVERIFY(r.ts.dialogs.openRequests.isEmpty());
    }

    // Damaged exports, made the same way on every run: each is refused with a reason or read to
    // notes, and what the book held is never lost (a merge keeps it in the new note).
    void aDamagedFileLosesNothing_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("CSV") << kCsv;
        QTest::newRow("Markdown") << kMarkdown;
    }
    void aDamagedFileLosesNothing()
    {
        QFETCH(int, format);
        const std::vector<FixtureRow> rows = awkwardRows(true);
        Reading from(rows);
        QVERIFY(from.open(from.path));
        const QByteArray whole = readAll(from.exportAll(
            format, true, from.book.dir() + (format == kCsv ? u"/n.csv"_s : u"/n.md"_s)));
        QVERIFY(!whole.isEmpty());

        std::vector<FixtureRow> own = FixtureBook::sampleLikeRows(40);
        for (std::size_t i = 0; i < own.size(); i += 3)
            own[i].note = u"the book's own %1"_s.arg(i);
        Reading r(own);
        QVERIFY(r.open(r.path));
        std::mt19937 random(30 + unsigned(format));
        int refused = 0;
        for (int i = 0; i < 40; ++i) {
            QByteArray bytes = whole;
            if (i % 4 == 3) {
                bytes.truncate(qsizetype(random() % quint64(bytes.size())));
            } else {
                const qsizetype at = qsizetype(random() % quint64(bytes.size()));
                bytes[at] = char(bytes[at] ^ char(1 + random() % 255));
            }
            const QString file = r.book.dir() + u"/damaged%1"_s.arg(i);
            writeFile(file, bytes);
            r.ts.dialogs.clear();
            r.importFile(file, MessageAnswer::Yes);
            QVERIFY(!r.ts.dialogs.messages.isEmpty());
            const QString said = r.ts.dialogs.messages.first().text;
            if (said.contains(u" cannot be imported: "_s)) {
                ++refused;
                QVERIFY2(said.endsWith(u". Nothing was changed."_s), qPrintable(said));
            }
            for (std::size_t k = 0; k < own.size(); k += 3)
                QVERIFY2(r.noteIn(own[k].id).value_or(QString()).contains(*own[k].note),
                    qPrintable(u"damaged%1 lost the note on section %2"_s.arg(i).arg(own[k].id)));
        }
        QVERIFY2(refused > 0, "no damaged file was refused");
    }
};

QTEST_MAIN(TestImportNotes)
#include "test_importnotes.moc"
