// scripts/make-sample-book: the book the program ships with, made from Debian's bible-kjv.
#include "formats/sqlitedb.h"
#include "support/prerequisite.h"
#include "toolrunner.h"

#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

class TestSampleBook : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_book;
    ToolRun m_firstRun;

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"bible"_s).isEmpty())
            SKIP_OR_FAIL_IN_CI("the bible program (Debian's bible-kjv) is not installed");
        if (!QFileInfo(bookTool()).isExecutable())
            QFAIL("tessaly-book is not built; build the tessaly-book target first");
        m_book = m_dir.filePath(u"orvane.mdb"_s);
        m_firstRun = runTool(
            QStringLiteral(TESSALY_SOURCE_DIR "/scripts/make-sample-book"), { m_book, bookTool() });
        QVERIFY2(m_firstRun.exitCode == 0, qPrintable(m_firstRun.err));
    }

    void holdsProverbsOneToNineteenAfterATitleSection()
    {
        sql::Database db(m_book, sql::Database::Mode::ReadOnly);
        sql::Statement rows = db.prepare("SELECT ID, page, roman, body FROM tblMain ORDER BY ID");
        QStringList romans;
        QSet<qint64> pages;
        qint64 expectedId = 0;
        qint64 lastPage = 0;
        QString firstBody;
        QString chapterTwoOpens;
        while (rows.step()) {
            QCOMPARE(rows.integer(0), ++expectedId);
            const qint64 page = rows.integer(1);
            QVERIFY(page >= lastPage);
            lastPage = page;
            pages.insert(page);
            if (!rows.isNull(2))
                romans << rows.text(2);
            if (expectedId == 1)
                firstBody = rows.text(3);
            if (!rows.isNull(2) && rows.text(2) == u"II"_s)
                chapterTwoOpens = rows.text(3);
            QVERIFY(!rows.text(3).trimmed().isEmpty());
        }
        // 554 verses in Proverbs 1 to 19, after the title section.
        QCOMPARE(expectedId, qint64(555));
        QVERIFY(firstBody.startsWith(u"Tessaly"_s));
        QCOMPARE(chapterTwoOpens,
            u"My son, if thou wilt receive my words, and hide my commandments with thee;"_s);

        QStringList expectedTitles { u"Tessaly"_s };
        for (const char* r : { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI",
                 "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX" })
            expectedTitles << QLatin1String(r);
        QCOMPARE(romans, expectedTitles);

        sql::Statement headings = db.prepare("SELECT title FROM tblHeadings ORDER BY position");
        QStringList titles;
        while (headings.step())
            titles << headings.text(0);
        QCOMPARE(titles, expectedTitles);

        // Every page from 1 to 76 is used.
        QCOMPARE(pages.size(), 76);
        QVERIFY(pages.contains(1) && pages.contains(76));
    }

    void isSoundByTheChecker()
    {
        const ToolRun r = runTool(bookTool(), { u"check"_s, m_book });
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(!r.out.contains(u"warning"_s), qPrintable(r.out));
    }

    void secondRunKeepsTheBookAndItsNotes()
    {
        {
            sql::Database db(m_book, sql::Database::Mode::ReadWrite);
            db.exec("UPDATE tblMain SET note = 'a reader''s note' WHERE ID = 7");
        }
        const ToolRun again = runTool(
            QStringLiteral(TESSALY_SOURCE_DIR "/scripts/make-sample-book"), { m_book, bookTool() });
        QCOMPARE(again.exitCode, 0);
        QVERIFY(again.out.contains(u"up to date"_s));
        sql::Database db(m_book, sql::Database::Mode::ReadOnly);
        sql::Statement note = db.prepare("SELECT note FROM tblMain WHERE ID = 7");
        QVERIFY(note.step());
        QCOMPARE(note.text(0), u"a reader's note"_s);
    }

    void saysWhatIsMissing()
    {
        const ToolRun r = runTool(QStringLiteral(TESSALY_SOURCE_DIR "/scripts/make-sample-book"),
            { m_dir.filePath(u"other/orvane.mdb"_s), m_dir.filePath(u"no-such-tool"_s) });
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(u"build the tessaly-book target first"_s));
    }
};

QTEST_MAIN(TestSampleBook)
#include "test_samplebook.moc"
