// Reading Jet / Access books through libmdb, against the shared Jet test files.
#include "formats/booksource.h"
#include "formats/jetbook.h"
#include "formats/jetfile.h"
#include "notestore/notestore.h"
#include "support/jetfixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <functional>
#include <unistd.h>

using namespace tessaly;
using tessaly::test::jetFixture;
using tessaly::test::sha256;

namespace {

// Runs fn with fd 2 sent to a file; returns what was written there.
QByteArray stderrOf(const std::function<void()>& fn)
{
    QTemporaryFile sink;
    if (!sink.open())
        return "cannot capture";
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(sink.handle(), 2);
    try {
        fn();
    } catch (...) {
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        throw;
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    sink.seek(0);
    return sink.readAll();
}

QString describe(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("NULL");
    const QString s = v.toString();
    if (s.isEmpty())
        return QStringLiteral("EMPTY");
    return s;
}

// One expected value of the .tsv: NULL, EMPTY, "quoted" text with \r \n \t \\ escapes, or a long
// text given by its length, UTF-8 size, sha256 and tail.
void compareValue(const QVariant& actual, const QString& expected, const QString& where)
{
    const QString& context = where;
    if (expected == QLatin1String("NULL")) {
        QVERIFY2(!actual.isValid(),
            qPrintable(context + QStringLiteral(" should be Null, is ") + describe(actual)));
        return;
    }
    QVERIFY2(actual.isValid(), qPrintable(context + QStringLiteral(" is Null")));
    const QString text = actual.toString();
    if (expected == QLatin1String("EMPTY")) {
        QVERIFY2(text.isEmpty(), qPrintable(context + QStringLiteral(" should be empty")));
        return;
    }
    if (expected.startsWith(QLatin1Char('"')) && expected.endsWith(QLatin1Char('"'))) {
        QString want;
        const QString body = expected.mid(1, expected.size() - 2);
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] == QLatin1Char('\\') && i + 1 < body.size()) {
                const QChar c = body[++i];
                want += c == QLatin1Char('r') ? QChar(u'\r')
                    : c == QLatin1Char('n')   ? QChar(u'\n')
                    : c == QLatin1Char('t')   ? QChar(u'\t')
                                              : c;
            } else {
                want += body[i];
            }
        }
        QVERIFY2(text == want,
            qPrintable(context + QStringLiteral(": ") + text + QStringLiteral(" != ") + want));
        return;
    }
    static const QRegularExpression longForm(
        QStringLiteral("^(\\d+) chars/(\\d+) UTF-8 bytes, sha256=([0-9a-f]{64}), ends \"(.*)\"$"));
    const QRegularExpressionMatch m = longForm.match(expected);
    QVERIFY2(
        m.hasMatch(), qPrintable(context + QStringLiteral(": unknown expected form ") + expected));
    const QByteArray utf8 = text.toUtf8();
    QVERIFY2(text.size() == m.captured(1).toInt(),
        qPrintable(
            context + QStringLiteral(": %1 characters, want ").arg(text.size()) + m.captured(1)));
    QCOMPARE(utf8.size(), m.captured(2).toInt());
    QCOMPARE(QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex(),
        m.captured(3).toLatin1());
    QVERIFY(text.endsWith(m.captured(4)));
}

struct ExpectedRow {
    qint64 id;
    qint64 page;
    QStringList values; // roman, body, note as the .tsv writes them
};

std::vector<ExpectedRow> expectedSample()
{
    std::vector<ExpectedRow> rows;
    QFile f(jetFixture(QStringLiteral("orvane-sample.expected.tsv")));
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList cells = QString::fromUtf8(lines[i]).split(QLatin1Char('\t'));
        if (cells.size() != 6)
            continue;
        rows.push_back({ cells[1].toLongLong(), cells[2].toLongLong(), cells.mid(3) });
    }
    return rows;
}

QString copyTo(
    const QTemporaryDir& dir, const QString& source, const QString& name, qint64 size = -1)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    if (size >= 0)
        bytes.truncate(size);
    const QString path = dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    out.write(bytes);
    return path;
}

const QStringList kBookFields { QStringLiteral("ID"), QStringLiteral("page"),
    QStringLiteral("roman"), QStringLiteral("body"), QStringLiteral("note") };

} // namespace

class TestJetBook final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleValuesEqualTheExpectedTable();
    void environmentDoesNotChangeTheText_data();
    void environmentDoesNotChangeTheText();
    void bookRowsComeInIdOrderWithHeadings();
    void fieldNamesIgnoreLetterCase();
    void accessCompressedUnicodeDecodes();
    void jet3CodePageTextDecodes();
    void aceLongTextDecodes();
    void rowVisitorGivesWhatReadTableGives_data();
    void rowVisitorGivesWhatReadTableGives();
    void notAJetFileGetsAClearMessage_data();
    void notAJetFileGetsAClearMessage();
    void truncatedFileNeverGivesPartialRows();
    void damagedPointersGetAClearMessage_data();
    void damagedPointersGetAClearMessage();
    void missingTableOrFieldIsNamed();
    void readingNeverWritesTheFile();
    void openBookDispatchesJetFiles();
};

void TestJetBook::sampleValuesEqualTheExpectedTable()
{
    REQUIRE_JET_FIXTURES();
    const std::vector<ExpectedRow> expected = expectedSample();
    QCOMPARE(expected.size(), std::size_t(30));

    jet::File file(jetFixture(QStringLiteral("orvane-sample.mdb")));
    QCOMPARE(file.format(), BookFormat::Jet4);
    const jet::Table table = file.readTable(QStringLiteral("tblMain"), kBookFields);
    QCOMPARE(table.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<QVariant>& row = table.rows[i];
        const QString at = QStringLiteral("row %1 (ID %2)").arg(i).arg(expected[i].id);
        QCOMPARE(row[0].toLongLong(), expected[i].id);
        QCOMPARE(row[1].toLongLong(), expected[i].page);
        for (int c = 0; c < 3; ++c) {
            compareValue(row[std::size_t(2 + c)], expected[i].values[c],
                at + QLatin1Char(' ') + kBookFields[2 + c]);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestJetBook::environmentDoesNotChangeTheText_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("MDBICONV=UTF-16") << QByteArray("MDBICONV") << QByteArray("UTF-16");
    QTest::newRow("MDBICONV=ISO-8859-1") << QByteArray("MDBICONV") << QByteArray("ISO-8859-1");
    QTest::newRow("MDBICONV=nonsense") << QByteArray("MDBICONV") << QByteArray("NO-SUCH-CHARSET");
    QTest::newRow("MDB_JET3_CHARSET=CP1251")
        << QByteArray("MDB_JET3_CHARSET") << QByteArray("CP1251");
}

void TestJetBook::environmentDoesNotChangeTheText()
{
    REQUIRE_JET_FIXTURES();
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    const auto read = [](const QString& file, const QString& tableName, const QStringList& fields) {
        jet::File f(jetFixture(file));
        return f.readTable(tableName, fields).rows;
    };
    const auto plainSample
        = read(QStringLiteral("orvane-sample.mdb"), QStringLiteral("tblMain"), kBookFields);
    const QStringList jet3Fields { QStringLiteral("PROJ_NAME"),
        QStringLiteral("PROJ_PROP_AUTHOR") };
    const auto plainJet3 = read(
        QStringLiteral("jackcess_test2V1997.mdb"), QStringLiteral("MSP_PROJECTS"), jet3Fields);

    qputenv(name.constData(), value);
    const auto cleanup = qScopeGuard([&] { qunsetenv(name.constData()); });
    QCOMPARE(read(QStringLiteral("orvane-sample.mdb"), QStringLiteral("tblMain"), kBookFields),
        plainSample);
    QCOMPARE(
        read(QStringLiteral("jackcess_test2V1997.mdb"), QStringLiteral("MSP_PROJECTS"), jet3Fields),
        plainJet3);
    QCOMPARE(qgetenv(name.constData()), value); // put back as it was
}

void TestJetBook::bookRowsComeInIdOrderWithHeadings()
{
    REQUIRE_JET_FIXTURES();
    const std::vector<ExpectedRow> expected = expectedSample();
    std::unique_ptr<BookSource> book
        = openJetFile(jetFixture(QStringLiteral("orvane-sample.mdb")), BookFormat::Jet4);
    const std::vector<SectionRecord> rows = book->loadRows().records();
    QCOMPARE(rows.size(), std::size_t(30));
    for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].id, qint64(i + 1)); // IDs 1..30, whatever order the file keeps them in
    for (const ExpectedRow& e : expected) {
        const SectionRecord& r = rows[std::size_t(e.id - 1)];
        QCOMPARE(r.page, e.page);
        compareValue(
            r.roman ? QVariant(*r.roman) : QVariant(), e.values[0], QStringLiteral("roman"));
        compareValue(r.body ? QVariant(*r.body) : QVariant(), e.values[1], QStringLiteral("body"));
        compareValue(r.note ? QVariant(*r.note) : QVariant(), e.values[2], QStringLiteral("note"));
    }
    // No tblHeadings in a Jet file: the non-empty roman values in reading order (15's is empty).
    QCOMPARE(book->headingTitles(),
        QStringList({ QStringLiteral("i"), QStringLiteral("iv"), QStringLiteral("ii"),
            QStringLiteral("vi") }));
    QCOMPARE(book->format(), BookFormat::Jet4);
    // The rows are handed over once; asked again, the book gives the same.
    const std::vector<SectionRecord> again = book->loadRows().records();
    QCOMPARE(again.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        QVERIFY(again[i].id == rows[i].id && again[i].body == rows[i].body
            && again[i].note == rows[i].note && again[i].roman == rows[i].roman);

    std::unique_ptr<BookSource> kjv
        = openJetFile(jetFixture(QStringLiteral("kjv-book.mdb")), BookFormat::Jet4);
    const QStringList titles = kjv->headingTitles();
    QCOMPARE(titles.size(), 20);
    QCOMPARE(titles.first(), QStringLiteral("Genesis 1"));
    QCOMPARE(titles.last(), QStringLiteral("Genesis 20"));
    const std::vector<SectionRecord> verses = kjv->loadRows().records();
    QCOMPARE(verses.size(), std::size_t(31102));
    QCOMPARE(verses.back().id, qint64(31102));
    QCOMPARE(verses.back().page, qint64(2592));
    QVERIFY(verses.front().body->startsWith(QStringLiteral("In the beginning")));
}

void TestJetBook::fieldNamesIgnoreLetterCase()
{
    REQUIRE_JET_FIXTURES();
    jet::File file(jetFixture(QStringLiteral("orvane-sample.mdb")));
    const jet::Table table = file.readTable(
        QStringLiteral("TBLMAIN"), { QStringLiteral("id"), QStringLiteral("ROMAN") });
    QCOMPARE(table.columns, QStringList({ QStringLiteral("ID"), QStringLiteral("roman") }));
    QCOMPARE(table.rows.front()[1].toString(), QStringLiteral("i"));
}

void TestJetBook::accessCompressedUnicodeDecodes()
{
    REQUIRE_JET_FIXTURES();
    jet::File file(jetFixture(QStringLiteral("jackcess_testUnicodeCompV2003.mdb")));
    const jet::Table table = file.readTable(
        QStringLiteral("Table"), { QStringLiteral("ID"), QStringLiteral("Unicode") });
    QString allLatin1;
    for (char16_t c = 1; c <= 0xFF; ++c)
        allLatin1 += QChar(c);
    const QStringList expected { QStringLiteral("only ascii chars"), QStringLiteral("ääkkösiä"),
        QStringLiteral("Мир"),
        QStringLiteral("\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C "
                       "\u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1"),
        QStringLiteral("漢字仮名交じり文"), QStringLiteral("3L9\u001D52\u0002_AB(¥\u0005!!V"),
        QStringLiteral("ümlaut"), allLatin1 };
    QCOMPARE(table.rows.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        QCOMPARE(table.rows[i][0].toLongLong(), qint64(i + 1));
        QCOMPARE(table.rows[i][1].toString(), expected[qsizetype(i)]);
    }
}

void TestJetBook::jet3CodePageTextDecodes()
{
    REQUIRE_JET_FIXTURES();
    jet::File file(jetFixture(QStringLiteral("jackcess_test2V1997.mdb")));
    QCOMPARE(file.format(), BookFormat::Jet3);
    const jet::Table table = file.readTable(QStringLiteral("MSP_PROJECTS"),
        { QStringLiteral("PROJ_NAME"), QStringLiteral("PROJ_PROP_AUTHOR"),
            QStringLiteral("PROJ_PROP_COMPANY"), QStringLiteral("PROJ_PROP_TITLE"),
            QStringLiteral("PROJ_INFO_CAL_NAME"), QStringLiteral("PROJ_PROP_KEYWORDS") });
    QCOMPARE(table.rows.size(), std::size_t(1));
    const std::vector<QVariant>& row = table.rows.front();
    QCOMPARE(row[0].toString(), QStringLiteral("Project1"));
    const QString author = row[1].toString();
    QCOMPARE(author.size(), 348); // a memo, longer than any inline text
    QVERIFY(author.startsWith(QStringLiteral("Jon Iles this is a a vawesrasoih")));
    QVERIFY(author.endsWith(
        QStringLiteral("jasodfj902384jsdf9 aw90se fisajldkfj lkasj dlkfslkd jflksjadf as")));
    QCOMPARE(row[2].toString(), QStringLiteral("T"));
    QCOMPARE(row[3].toString(), QStringLiteral("Project1"));
    QCOMPARE(row[4].toString(), QStringLiteral("Standard"));
    QVERIFY(!row[5].isValid());
}

void TestJetBook::aceLongTextDecodes()
{
    REQUIRE_JET_FIXTURES();
    jet::File file(jetFixture(QStringLiteral("mdbreader_longtext.accdb")));
    QCOMPARE(file.format(), BookFormat::Ace);
    const jet::Table table
        = file.readTable(QStringLiteral("Table1"), { QStringLiteral("LongText") });
    QCOMPARE(table.rows.size(), std::size_t(1));
    const QString text = table.rows.front()[0].toString();
    QCOMPARE(text.size(), 5000);
    QVERIFY(
        text.startsWith(QStringLiteral("Lorem ipsum dolor sit amet, consetetur sadipscing elitr")));
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
}

void TestJetBook::rowVisitorGivesWhatReadTableGives_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<qint64>>("loneSurrogatesAt");
    QTest::newRow("Jet 4 book: Null, empty, long, compressed")
        << QStringLiteral("orvane-sample.mdb") << QStringLiteral("tblMain") << kBookFields
        << QList<qint64>();
    // The euro sign and a CJK character of an uncompressed body turned into a lone high and a
    // lone low surrogate.
    QTest::newRow("Jet 4 book: lone surrogates")
        << QStringLiteral("orvane-sample.mdb") << QStringLiteral("tblMain") << kBookFields
        << QList<qint64>({ 201932, 201978 });
    QTest::newRow("Access's mixed compressed Unicode")
        << QStringLiteral("jackcess_testUnicodeCompV2003.mdb") << QStringLiteral("Table")
        << QStringList({ QStringLiteral("ID"), QStringLiteral("Unicode") }) << QList<qint64>();
    QTest::newRow("Jet 3 code page, memos, Null")
        << QStringLiteral("jackcess_test2V1997.mdb") << QStringLiteral("MSP_PROJECTS")
        << QStringList({ QStringLiteral("PROJ_NAME"), QStringLiteral("PROJ_PROP_AUTHOR"),
               QStringLiteral("PROJ_PROP_COMPANY"), QStringLiteral("PROJ_PROP_TITLE"),
               QStringLiteral("PROJ_INFO_CAL_NAME"), QStringLiteral("PROJ_PROP_KEYWORDS") })
        << QList<qint64>();
    QTest::newRow("Access 2007 long text")
        << QStringLiteral("mdbreader_longtext.accdb") << QStringLiteral("Table1")
        << QStringList({ QStringLiteral("LongText") }) << QList<qint64>();
}

// The row visitor's UTF-8, Null and numbers are readTable's values converted as the rows kept
// them before: toString().toUtf8(), isValid(), toLongLong().
void TestJetBook::rowVisitorGivesWhatReadTableGives()
{
    REQUIRE_JET_FIXTURES();
    QFETCH(QString, fixture);
    QFETCH(QString, tableName);
    QFETCH(QStringList, fields);
    QFETCH(QList<qint64>, loneSurrogatesAt);
    QTemporaryDir dir;
    const QString path = copyTo(dir, jetFixture(fixture), fixture);
    if (!loneSurrogatesAt.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const char units[2][2] = { { '\x00', '\xD8' }, { '\x00', '\xDC' } };
        for (qsizetype i = 0; i < loneSurrogatesAt.size(); ++i) {
            QVERIFY(f.seek(loneSurrogatesAt[i]));
            f.write(units[i % 2], 2);
        }
    }
    jet::File file(path);
    const jet::Table table = file.readTable(tableName, fields);
    std::size_t at = 0;
    int lone = 0;
    const jet::Table names = file.visitRows(tableName, fields, [&](const jet::Row& row) {
        QVERIFY(at < table.rows.size());
        for (std::size_t c = 0; c < std::size_t(fields.size()); ++c) {
            const QVariant& want = table.rows[at][c];
            const QString where
                = QStringLiteral("row %1 field %2").arg(at).arg(fields[qsizetype(c)]);
            QVERIFY2(row.isNull(c) == !want.isValid(), qPrintable(where));
            QVERIFY2(row.integer(c) == want.toLongLong(), qPrintable(where));
            std::string utf8 = "x";
            QVERIFY2(row.appendUtf8(c, utf8) == want.isValid(), qPrintable(where));
            QVERIFY2(QByteArray::fromStdString(utf8) == "x" + want.toString().toUtf8(),
                qPrintable(where));
            for (const QChar ch : want.toString())
                lone += ch.isSurrogate() ? 1 : 0;
        }
        ++at;
    });
    QCOMPARE(at, table.rows.size());
    QCOMPARE(names.columns, table.columns);
    QCOMPARE(lone, int(loneSurrogatesAt.size()));
}

void TestJetBook::notAJetFileGetsAClearMessage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("zeros, three pages")
        << QByteArray(3 * 4096, '\0') << QStringLiteral("is not a Jet or Access database");
    QTest::newRow("ten zeros") << QByteArray(10, '\0')
                               << QStringLiteral("is not a Jet or Access database");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("is not a Jet or Access database");
    QTest::newRow("text") << QByteArray("Standard Jet DB, honestly\n")
                          << QStringLiteral("is not a Jet or Access database");
    QByteArray header("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    QTest::newRow("Jet header alone") << header << QStringLiteral("is damaged");
    QTest::newRow("Jet header then zeros")
        << header + QByteArray(8 * 4096 - header.size(), '\0') << QStringLiteral("is damaged");
}

void TestJetBook::notAJetFileGetsAClearMessage()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane.mdb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    QString message;
    const QByteArray chatter = stderrOf([&] {
        try {
            openJetBook(path, BookFormat::Jet4);
        } catch (const BookError& e) {
            message = e.message();
        }
    });
    QVERIFY2(message.contains(path) && message.contains(reason), message.toUtf8());
    QCOMPARE(chatter, QByteArray());
}

void TestJetBook::truncatedFileNeverGivesPartialRows()
{
    REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString source = jetFixture(QStringLiteral("orvane-sample.mdb"));
    const qint64 size = QFileInfo(source).size();
    const std::vector<SectionRecord> whole
        = openJetFile(source, BookFormat::Jet4)->loadRows().records();
    QCOMPARE(whole.size(), std::size_t(30));

    int refused = 0;
    // Every cut at a page boundary, and some inside a page.
    std::vector<qint64> cuts;
    for (qint64 at = 4096; at < size; at += 4096)
        cuts.push_back(at);
    for (const qint64 at : { qint64(100), qint64(5000), size / 2 + 17, size - 1 })
        cuts.push_back(at);
    for (const qint64 at : cuts) {
        const QString path = copyTo(dir, source, QStringLiteral("cut%1.mdb").arg(at), at);
        QString message;
        std::vector<SectionRecord> rows;
        const QByteArray chatter = stderrOf([&] {
            try {
                rows = openJetFile(path, BookFormat::Jet4)->loadRows().records();
            } catch (const BookError& e) {
                message = e.message();
            }
        });
        QVERIFY2(chatter.isEmpty(), chatter.constData());
        if (!message.isEmpty()) {
            ++refused;
            QVERIFY2(message.contains(path) && message.contains(QLatin1String("is damaged")),
                message.toUtf8());
        } else {
            // A cut that only took unused pages leaves the book whole.
            QCOMPARE(rows.size(), whole.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                QCOMPARE(rows[i].body, whole[i].body);
                QCOMPARE(rows[i].note, whole[i].note);
            }
        }
    }
    QVERIFY(refused >= int(cuts.size()) / 2);
}

void TestJetBook::damagedPointersGetAClearMessage_data()
{
    // Places in orvane-sample.mdb: tblMain's definition is page 24 (its page map pointer at byte
    // 55); section 18's 40,000-character body has its memo header at byte 4016 of page 27, and
    // section 1's body, held inline, at byte 4049.
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("reason");
    const qint64 tdef = 24 * 4096 + 55;
    const qint64 memo = 27 * 4096 + 4016;
    QTest::newRow("page map past the end")
        << tdef << quint32(200u << 8) << QStringLiteral("past the file's 55 pages");
    QTest::newRow("page map on a missing row")
        << tdef << quint32((1u << 8) | 200u)
        << QStringLiteral("page map of table tblMain points to a missing row");
    QTest::newRow("long text past the end")
        << memo + 4 << quint32(0x7f00u) << QStringLiteral("past the file's");
    QTest::newRow("long text longer than the file")
        << memo << quint32(0x3fffffffu) << QStringLiteral("longer than the file");
    QTest::newRow("inline long text cut short") << qint64(27 * 4096 + 4049) << quint32(0x80001000u)
                                                << QStringLiteral("shorter than it says");
}

void TestJetBook::damagedPointersGetAClearMessage()
{
    REQUIRE_JET_FIXTURES();
    QFETCH(qint64, offset);
    QFETCH(quint32, value);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = copyTo(
        dir, jetFixture(QStringLiteral("orvane-sample.mdb")), QStringLiteral("orvane.mdb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    const char bytes[4] = { char(value & 0xff), char((value >> 8) & 0xff),
        char((value >> 16) & 0xff), char(value >> 24) };
    f.write(bytes, 4);
    f.close();

    QString message;
    const QByteArray chatter = stderrOf([&] {
        try {
            openJetBook(path, BookFormat::Jet4)->loadRows().records();
        } catch (const BookError& e) {
            message = e.message();
        }
    });
    QVERIFY2(message.contains(path) && message.contains(QLatin1String("is damaged"))
            && message.contains(reason),
        qPrintable(message));
    QCOMPARE(chatter, QByteArray());
}

void TestJetBook::missingTableOrFieldIsNamed()
{
    REQUIRE_JET_FIXTURES();
    // The Access-written file has a table, but not tblMain.
    const QString other = jetFixture(QStringLiteral("jackcess_testUnicodeCompV2003.mdb"));
    QString message;
    try {
        openJetBook(other, BookFormat::Jet4);
    } catch (const BookError& e) {
        message = e.message();
    }
    QVERIFY2(message.contains(other) && message.contains(QLatin1String("has no table tblMain")),
        message.toUtf8());

    jet::File file(jetFixture(QStringLiteral("orvane-sample.mdb")));
    try {
        file.readTable(
            QStringLiteral("tblMain"), { QStringLiteral("ID"), QStringLiteral("verse") });
        QFAIL("a missing field was not reported");
    } catch (const BookError& e) {
        QVERIFY2(
            e.message().contains(QLatin1String("has no field \"verse\"")), e.message().toUtf8());
    }
}

void TestJetBook::readingNeverWritesTheFile()
{
    REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString path = copyTo(
        dir, jetFixture(QStringLiteral("orvane-sample.mdb")), QStringLiteral("orvane.mdb"));
    const QByteArray before = sha256(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        std::unique_ptr<BookSource> book = openJetFile(path, BookFormat::Jet4);
        book->loadRows().records();
        book->headingTitles();
        const QString refusal = book->writeNote(1, QStringLiteral("typed")).reason;
        QVERIFY2(refusal.contains(path), refusal.toUtf8()); // the file alone refuses to be written
    }
    QCOMPARE(sha256(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

void TestJetBook::openBookDispatchesJetFiles()
{
    REQUIRE_JET_FIXTURES();
    QCOMPARE(detectBookFormat(jetFixture(QStringLiteral("orvane-sample.mdb"))), BookFormat::Jet4);
    QCOMPARE(
        detectBookFormat(jetFixture(QStringLiteral("jackcess_test2V1997.mdb"))), BookFormat::Jet3);
    QCOMPARE(
        detectBookFormat(jetFixture(QStringLiteral("mdbreader_longtext.accdb"))), BookFormat::Ace);
    std::unique_ptr<BookSource> book;
    try {
        book = openBook(jetFixture(QStringLiteral("orvane-sample.mdb")));
    } catch (const BookError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(book->format(), BookFormat::Jet4);
    QCOMPARE(book->loadRows().records().size(), std::size_t(30));
}

QTEST_MAIN(TestJetBook)
#include "test_jetbook.moc"
