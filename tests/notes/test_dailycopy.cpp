// The daily copy of a book's notes: one a day into the reader's data folder, the newest seven
// kept, each an export that Import Notes reads back.
#include "app/tessalyapp.h"
#include "model/bookstudy.h"
#include "notes/dailycopy.h"
#include "notesfixture.h"
#include "reading/notesimport.h"
#include "settings/displaysettings.h"
#include "support/filebytes.h"

#include <QDir>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

class TestDailyCopy final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneCopyADayTheNewestSevenKept()
    {
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(20);
        rows[1].note = u"a note, \"quoted\"\r\non two lines"_s;
        rows[4].note = u"\U0001F4D6 another"_s;
        FixtureBook book;
        const QString path = book.write(rows, FixtureBook::sampleLikeHeadings());
        DataControl data;
        data.setDatabaseName(path);
        data.refresh();
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"daily"_s);

        const QDate first(2027, 1, 1);
        QCOMPARE(writeDailyCopy(data, first, folder), QString());
        const QString copy = folder + u"/notes-2027-01-01.csv"_s;
        const NotesFileRead read = readNotesFile(copy);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.notes.size(), std::size_t(2));
        QCOMPARE(read.notes[0].note, *rows[1].note);
        QCOMPARE(read.notes[1].note, *rows[4].note);

        // The same day again: that day's copy stands as it was.
        const QByteArray made = readAll(copy);
        QVERIFY(!data.writeNote(3, u"typed later that day"_s).failed());
        QCOMPARE(writeDailyCopy(data, first, folder), QString());
        QCOMPARE(readAll(copy), made);

        for (int d = 1; d < 10; ++d)
            QCOMPARE(writeDailyCopy(data, first.addDays(d), folder), QString());
        QStringList expected;
        for (int d = 3; d < 10; ++d)
            expected << u"notes-%1.csv"_s.arg(first.addDays(d).toString(Qt::ISODate));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
        QVERIFY(readAll(folder + u"/"_s + expected.last()).contains("typed later that day"));
    }

    // A book without notes has nothing to keep; two books keep their copies apart.
    void eachBookHasItsOwnCopies()
    {
        FixtureBook empty;
        const QString path = empty.write(FixtureBook::sampleLikeRows(20));
        DataControl data;
        data.setDatabaseName(path);
        data.refresh();
        QTemporaryDir dir;
        QCOMPARE(writeDailyCopy(data, QDate(2027, 1, 1), dir.path()), QString());
        QVERIFY(QDir(dir.path()).isEmpty());

        FixtureBook other;
        QVERIFY(
            dailyCopyFolder(path) != dailyCopyFolder(other.write(FixtureBook::sampleLikeRows(20))));
        QVERIFY(dailyCopyFolder(path).startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + u"/orvane/daily/orvane-"_s));
    }

    // Highlights and topics have a file of their own in the day's copy, colours by the
    // reader's names; the notes' file is as before.
    void highlightsAndTopicsAreCopiedToo()
    {
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(20);
        rows[1].note = u"a note"_s;
        FixtureBook book;
        const QString path = book.write(rows, FixtureBook::sampleLikeHeadings());
        DataControl data;
        data.setDatabaseName(path);
        data.refresh();
        QTemporaryDir dir;
        BookStudy study(data, dir.filePath(u"notes.sqlite"_s));
        QCOMPARE(study.reload(), QString());
        Highlight h;
        h.spans = { { 3, 0, 4, rows[2].body->left(4) } };
        h.colour = 1;
        const StudyWrite added = study.add(h);
        QVERIFY(!added.failed() && added.stored);
        QVERIFY(!study.tagHighlight(added.stored->id, u"Promise"_s).failed());
        DisplaySettings settings;
        settings.highlightNames[1] = u"Prayer"_s;

        const QString folder = dir.filePath(u"daily"_s);
        QCOMPARE(writeDailyCopy(data, QDate(2027, 1, 2), folder, &study, &settings), QString());
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
            QStringList({ u"highlights-2027-01-02.csv"_s, u"notes-2027-01-02.csv"_s }));
        const QString copied = QString::fromUtf8(readAll(folder + u"/highlights-2027-01-02.csv"_s));
        QVERIFY2(copied.contains(u"Prayer"_s) && copied.contains(u"Promise"_s)
                && copied.contains(rows[2].body->left(4)),
            qPrintable(copied));
        QCOMPARE(readNotesFile(folder + u"/notes-2027-01-02.csv"_s).notes.size(), std::size_t(1));
    }

    // The start makes the day's copy.
    void theStartMakesTheDaysCopy()
    {
        std::vector<FixtureRow> rows = FixtureBook::sampleLikeRows(20);
        rows[1].note = u"kept daily"_s;
        FixtureBook book;
        const QString path = book.write(rows, FixtureBook::sampleLikeHeadings());
        TestServices t;
        TessalyApp app(t.services, book.dir());
        QCOMPARE(app.start(), TessalyApp::StartResult::Running);
        const QString copy = dailyCopyFolder(path) + u"/notes-"_s
            + QDate::currentDate().toString(Qt::ISODate) + u".csv"_s;
        QVERIFY(readAll(copy).contains("kept daily"));
        app.mainWindow()->close();
    }
};

QTEST_MAIN(TestDailyCopy)
#include "test_dailycopy.moc"
