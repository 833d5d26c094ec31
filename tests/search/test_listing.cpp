#include "formats/booksource.h"
#include "formats/sqlitedb.h"
#include "match/textfold.h"
#include "model/datacontrol.h"
#include "reading/findtext.h"
#include "reading/headerline.h"
#include "reading/querybuild.h"
#include "reading/searchscope.h"
#include "reading/sectionlisting.h"
#include "support/fixturebook.h"
#include "support/prerequisite.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;
using namespace tessaly::test;

Q_DECLARE_METATYPE(tessaly::Criterion)

namespace {

SectionRecord body(const QString& text)
{
    SectionRecord r;
    r.body = text;
    return r;
}

std::vector<FixtureRow> listingRows()
{
    return {
        { 1, 1, QStringLiteral("Tessaly"), QStringLiteral("The book of Tessaly."), std::nullopt },
        { 2, 3, std::nullopt,
            QStringLiteral("  Wisdom crieth without; she uttereth her voice in the streets."),
            std::nullopt },
        { 3, 4, std::nullopt, QStringLiteral("The fear of the LORD is the beginning of wisdom."),
            std::nullopt },
        { 4, 9, std::nullopt,
            QStringLiteral(
                "Happy is the man that findeth wisdom, and the man that getteth understanding."),
            std::nullopt },
        { 5, 9, std::nullopt, QStringLiteral("Wisdomless words."), std::nullopt },
        { 6, 12, std::nullopt, QStringLiteral("Love covereth all sins."), std::nullopt },
        { 7, 13, std::nullopt, QStringLiteral("Bah\u00e1\u2019\u00ed friends at the caf\u00e9."),
            std::nullopt },
    };
}

// A book long enough to be read in several parts: IDs with gaps and below zero, the text that
// is looked for at the edges of the parts and at the ends, and notes and labels in some rows.
std::vector<FixtureRow> longRows()
{
    std::vector<FixtureRow> rows;
    const int count = 6000;
    for (int i = 0; i < count; ++i) {
        FixtureRow r;
        r.id = i * 3 - 500;
        r.page = 1 + i / 40;
        const bool edge = i == 0 || i == count - 1 || (i % 2048) <= 1 || (i % 2048) == 2047;
        r.body = edge ? u"The NEEDLE at row %1."_s.arg(i)
                      : (i % 97 == 0 ? u"Caf\u00e9 n\u00e9edle %1"_s.arg(i)
                                     : u"Plain verse %1 of the book."_s.arg(i));
        if (i % 500 == 7)
            r.roman = u"Needle label %1"_s.arg(i);
        if (i % 700 == 3)
            r.note = u"needle in a note"_s;
        rows.push_back(r);
    }
    return rows;
}

// What the reading window's own data control selects with the condition, as header lines.
QString listedByTheWindow(const QString& path, const Criterion& where)
{
    DataControl data;
    data.setDatabaseName(path);
    data.setRecordSource(RecordSource::selection(where));
    data.refresh();
    QString text;
    const Recordset& rs = data.recordset();
    for (qint64 at = 0; at < rs.recordCount(); ++at)
        text += headerLine(rs.rowAt(at)) + u'\n';
    const qint64 count = rs.recordCount();
    return text + u"%1 %2 found.\n"_s.arg(count).arg(count == 1 ? u"section"_s : u"sections"_s);
}

QString listed(const QString& path, const Criterion& where)
{
    QString text;
    QTextStream out(&text);
    listMatchingSections(path, where, out);
    out.flush();
    return text;
}

QString toolPath()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
}

} // namespace

class TestListing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole-word rule: non-word characters or the ends of the body around the text, as the
    // body is stored; folded, the letters compare without accents and apostrophes.
    void wholeWordCriterion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("anyPart");
        QTest::addColumn<bool>("foldedWhole");
        QTest::addColumn<bool>("foldedAnyPart");
        const auto row = [](const char* name, const QString& text, const QString& body, bool whole,
                             bool anyPart, bool foldedWhole, bool foldedAnyPart) {
            QTest::newRow(name) << text << body << whole << anyPart << foldedWhole << foldedAnyPart;
        };
        const auto same
            = [&row](const char* name, const QString& text, const QString& body, bool whole,
                  bool anyPart) { row(name, text, body, whole, anyPart, whole, anyPart); };
        same("between blanks", u"faith"_s, u"keep the faith of"_s, true, true);
        same("comma after", u"faith"_s, u"by faith, and"_s, true, true);
        same("start of body", u"faith"_s, u"Faith at the start"_s, true, true);
        same("end of body", u"faith"_s, u"ends in faith"_s, true, true);
        same("whole body", u"faith"_s, u"FAITH"_s, true, true);
        same("inside a word", u"faith"_s, u"faithful men"_s, false, true);
        same("end of a word", u"faith"_s, u"unfaith"_s, false, true);
        same("digit after", u"faith"_s, u"faith2"_s, false, true);
        same("accented letter after", u"caf"_s, u"un caf\u00e9"_s, false, true);
        same("typographic quote", u"son"_s, u"my son\u2019s way"_s, true, true);
        same("line end", u"son"_s, u"my son\r\nhear"_s, true, true);
        same("second occurrence whole", u"faith"_s, u"faithful in faith."_s, true, true);
        same("quote in text", u"don't"_s, u"Don't answer"_s, true, true);
        same("star is a pattern", u"f*h"_s, u"the faith here"_s, true, true);
        same("absent", u"hope"_s, u"the faith here"_s, false, false);
        // Letters, marks and digits of every script make words, as Unicode's word rules say.
        row("a mark belongs to its word", u"cafe"_s, u"un cafe\u0301 noir"_s, false, true, true,
            true);
        same("dot below", u"usayn"_s, u"of \u1E24usayn"_s, false, true);
        row("dot below and accent", u"van"_s, u"Ri\u1E0Dv\u00E1n"_s, false, false, false, true);
        same("decomposed accent before", u"h"_s, u"Alla\u0301h"_s, false, true);
        row("ligature", u"ine"_s, u"a \uFB01ne day"_s, false, false, false, true);
        same("Greek", u"\u03BB\u03B7"_s, u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1"_s,
            false, true);
        same("Cyrillic", u"\u0438\u0440"_s, u"\u043C\u0438\u0440"_s, false, true);
        same("Greek whole word", u"\u03BA\u03B1\u03BB\u03B7"_s,
            u"\u03BA\u03B1\u03BB\u03B7 \u03BC\u03AD\u03C1\u03B1"_s, true, true);
        row("apostrophe left out", u"lords"_s, u"the Lord\u2019s house"_s, false, false, true,
            true);
        same("apostrophe ends the word", u"lord"_s, u"the Lord\u2019s house"_s, true, true);
        row("accents left out", u"bahai"_s, u"the Bah\u00e1\u2019\u00eds"_s, false, false, false,
            true);
        row("sharp s", u"strasse"_s, u"die Stra\u00dfe"_s, false, false, true, true);
        row("pattern over folded text", u"b?h*s"_s, u"the Bah\u00e1\u2019\u00eds"_s, true, true,
            true, true);
    }
    void wholeWordCriterion()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        QFETCH(bool, whole);
        QFETCH(bool, anyPart);
        QFETCH(bool, foldedWhole);
        QFETCH(bool, foldedAnyPart);
        QCOMPARE(findCriterion(text, true, MatchMode::Exact).matches(::body(body)), whole);
        QCOMPARE(findCriterion(text, false, MatchMode::Exact).matches(::body(body)), anyPart);
        QCOMPARE(findCriterion(text, true, MatchMode::Folded).matches(::body(body)), foldedWhole);
        QCOMPARE(
            findCriterion(text, false, MatchMode::Folded).matches(::body(body)), foldedAnyPart);
        if (!text.contains(u'*')) {
            QCOMPARE(findInText(body, text, 0, true) >= 0, whole);
            QCOMPARE(findHit(body, text, 0, true, MatchMode::Folded).found(), foldedWhole);
        }
    }
    // The page's highlight and the book-wide find draw the word's edge at the same characters.
    void wholeWordRuleAgreesEverywhere()
    {
        QList<char16_t> chars;
        for (char16_t c = 1; c < 0x0300; ++c)
            chars << c;
        chars << 0x0301 << 0x0391 << 0x03B1 << 0x0410 << 0x1E00 << 0x1E24 << 0x1E0D << 0x2019
              << 0x201C << 0x2014 << 0x212A << 0xFB01 << 0x0660 << 0x4E00 << 0x00A0 << 0x3000;
        for (const MatchMode mode : { MatchMode::Exact, MatchMode::Folded }) {
            for (const char16_t c : chars) {
                for (const QString& text :
                    QStringList { QString(QChar(c)) + u"faith"_s, u"faith"_s + QChar(c) }) {
                    const bool onPage = findHit(text, u"faith"_s, 0, true, mode).found();
                    QVERIFY2(findCriterion(u"faith"_s, true, mode).matches(::body(text)) == onPage,
                        qPrintable(u"U+%1"_s.arg(int(c), 4, 16, QLatin1Char('0'))));
                }
            }
        }
    }

    void findInTextOffsets()
    {
        const QString page = QStringLiteral("Faithful faith, FAITH");
        QCOMPARE(findInText(page, QStringLiteral("faith"), 0, false), 0);
        QCOMPARE(findInText(page, QStringLiteral("faith"), 1, false), 9);
        QCOMPARE(findInText(page, QStringLiteral("faith"), 0, true), 9);
        QCOMPARE(findInText(page, QStringLiteral("faith"), 10, true), 16);
        QCOMPARE(findInText(page, QStringLiteral("faith"), 17, true), -1);
        QCOMPARE(findInText(page, QString(), 0, false), -1);
        QCOMPARE(findInText(page, QStringLiteral("f*h"), 0, false), -1); // literal on the page
    }

    // A folded hit covers whole characters of the page: the marks after its last letter, the
    // apostrophes inside it, and those at an end only where the reader typed one.
    void foldedHitOnThePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("selected"); // empty: not found
        QTest::addColumn<int>("start");
        const auto row = [](const char* name, const QString& page, const QString& text, int from,
                             bool wholeWord, const QString& selected, int start) {
            QTest::newRow(name) << page << text << from << wholeWord << selected << start;
        };
        const QString bahai = u"the Bah\u00e1\u2019\u00eds"_s;
        row("accents and apostrophe inside", bahai, u"bahai"_s, 0, false,
            u"Bah\u00e1\u2019\u00ed"_s, 4);
        row("decomposed page", u"Baha\u0301\u2019i\u0301s"_s, u"bahai"_s, 0, false,
            u"Baha\u0301\u2019i\u0301"_s, 0);
        row("decomposed text, composed page", u"un caf\u00e9."_s, u"cafe\u0301"_s, 0, false,
            u"caf\u00e9"_s, 3);
        row("mark after the last letter", u"Cafe\u0301 noir"_s, u"cafe"_s, 0, true, u"Cafe\u0301"_s,
            0);
        const QString abdul = u"\u2018Abdu\u2019l-Bah\u00e1\u2019"_s;
        row("apostrophes at the ends left out", abdul, u"abdul"_s, 0, false, u"Abdu\u2019l"_s, 1);
        row("typed apostrophe at the start", abdul, u"'abdul"_s, 0, false, u"\u2018Abdu\u2019l"_s,
            0);
        row("typed apostrophe at the end", abdul, u"baha'"_s, 0, false, u"Bah\u00e1\u2019"_s, 8);
        row("sharp s whole", u"die Stra\u00dfe hin"_s, u"strasse"_s, 0, true, u"Stra\u00dfe"_s, 4);
        row("half of sharp s widens", u"die Stra\u00dfe hin"_s, u"se"_s, 0, false, u"\u00dfe"_s, 8);
        row("capital I with dot", u"\u0130stanbul"_s, u"istanbul"_s, 0, true, u"\u0130stanbul"_s,
            0);
        row("ligature", u"a \ufb01ne day"_s, u"fine"_s, 0, true, u"\ufb01ne"_s, 2);
        row("half of a ligature widens", u"a \ufb01ne day"_s, u"ine"_s, 0, false, u"\ufb01ne"_s, 2);
        row("whole word across an apostrophe", u"the Lord\u2019s house"_s, u"lords"_s, 0, true,
            u"Lord\u2019s"_s, 4);
        row("word ends at an apostrophe", u"the Lord\u2019s house"_s, u"lord"_s, 0, true, u"Lord"_s,
            4);
        row("part of a word", bahai, u"bahai"_s, 0, true, QString(), -1);
        row("from a later offset", u"Bah\u00e1\u2019\u00ed and Bahai"_s, u"bahai"_s, 1, false,
            u"Bahai"_s, 11);
        row("only apostrophes, as typed", bahai, u"\u2019"_s, 0, false, u"\u2019"_s, 8);
    }
    void foldedHitOnThePage()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(bool, wholeWord);
        QFETCH(QString, selected);
        QFETCH(int, start);
        const TextHit hit = findHit(page, text, from, wholeWord, MatchMode::Folded);
        QCOMPARE(hit.start, start);
        QCOMPARE(page.mid(hit.start, hit.length), hit.found() ? selected : QString());
    }
    // Seeded random text of the spellings that fold: the page's hit and the book-wide find agree,
    // a hit of a piece of the text is found no later than that piece, and no hit splits a
    // character in two.
    void foldedFindsAgreeOnRandomText()
    {
        const QStringList pieces { u"a"_s, u"B"_s, u"h"_s, u" "_s, u"ab"_s, u"ha"_s, u"\u00e1"_s,
            u"a\u0301"_s, u"\u2019"_s, u"'"_s, u"\u00df"_s, u"ss"_s, u"\ufb01"_s, u"\u0130"_s,
            u"\u0131"_s, u"\u0301"_s, u"\U0001F600"_s, u"\u00f8"_s, u"-"_s, u"\u2014"_s,
            u"\u00a0"_s, QString(QChar(0xD800)), u"*"_s, u"?"_s };
        QRandomGenerator random(1844);
        const auto randomText = [&](int most) {
            QString text;
            for (int n = int(random.bounded(most)) + 1; n > 0; --n)
                text += pieces[int(random.bounded(pieces.size()))];
            return text;
        };
        for (int round = 0; round < 3000; ++round) {
            const QString page = randomText(12);
            const QString text = round % 2
                ? randomText(4)
                : page.mid(random.bounded(int(page.size())), random.bounded(1, 5));
            if (text.contains(u'*') || text.contains(u'?'))
                continue;
            const bool wholeWord = round % 3 == 0;
            const TextHit hit = findHit(page, text, 0, wholeWord, MatchMode::Folded);
            // Behind an accent the page is folded the long way, with the same hit, two on.
            const TextHit behind
                = findHit(u"\u00e9,"_s + page, text, 0, wholeWord, MatchMode::Folded);
            const auto units = [](const QString& t) {
                QStringList out;
                for (const QChar c : t)
                    out << QString::number(c.unicode(), 16);
                return out.join(u' ');
            };
            const QString where = u"page %1, text %2, whole word %3"_s.arg(
                units(page), units(text), wholeWord ? u"yes"_s : u"no"_s);
            QVERIFY2(findCriterion(text, wholeWord, MatchMode::Folded).matches(::body(page))
                    == hit.found(),
                qPrintable(where));
            QVERIFY2(behind.found() == hit.found()
                    && (!hit.found() || behind == (TextHit { hit.start + 2, hit.length })),
                qPrintable(where));
            if (!hit.found()) {
                // A piece of the page is found, unless it cuts a pair of surrogates.
                const bool cut = text.front().isLowSurrogate() || text.back().isHighSurrogate();
                QVERIFY2(wholeWord || round % 2 || cut, qPrintable(where));
                continue;
            }
            QVERIFY2(hit.start >= 0 && hit.length > 0 && hit.start + hit.length <= page.size(),
                qPrintable(where));
            const auto splitsAPair = [&page](int at) {
                return at > 0 && at < page.size() && page.at(at - 1).isHighSurrogate()
                    && page.at(at).isLowSurrogate();
            };
            QVERIFY2(
                !splitsAPair(hit.start) && !splitsAPair(hit.start + hit.length), qPrintable(where));
            QVERIFY2(foldLoose(page.mid(hit.start, hit.length)).find(foldLoose(text))
                    != std::string::npos,
                qPrintable(where));
        }
    }
    // Exact, a hit is the text as typed, letter case aside.
    void exactHitIsTheTypedText()
    {
        const QString page = u"the Lord\u2019s Stra\u00dfe, LORD's"_s;
        QCOMPARE(findHit(page, u"lord's"_s, 0, false, MatchMode::Exact), (TextHit { 19, 6 }));
        QVERIFY(!findHit(page, u"lords"_s, 0, false, MatchMode::Exact).found());
        QVERIFY(!findHit(page, u"strasse"_s, 0, false, MatchMode::Exact).found());
        QCOMPARE(findHit(page, u"lord"_s, 0, true, MatchMode::Exact), (TextHit { 4, 4 }));
    }

    void queryCriterion_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("text");
        QTest::newRow("one term") << QStringList { u"faith"_s } << u"body like \"*faith*\""_s;
        QTest::newRow("and / or") << QStringList {
            u"faith"_s, u"and"_s, u"love"_s, u"OR"_s, u"hope"_s
        } << u"body like \"*faith*\" AND BODY LIKE \"*love*\" OR BODY LIKE \"*hope*\""_s;
        QTest::newRow("or / and") << QStringList {
            u"faith"_s, u"OR"_s, u"love"_s, u"AND"_s, u"hope"_s
        } << u"body like \"*faith*\" OR BODY LIKE \"*love*\" AND BODY LIKE \"*hope*\""_s;
        QTest::newRow("empty later term") << QStringList { u"faith"_s, u"OR"_s, u""_s, u"AND"_s,
            u"hope"_s } << u"body like \"*faith*\" AND BODY LIKE \"*hope*\""_s;
        QTest::newRow("blanks kept") << QStringList { u" a "_s } << u"body like \"* a *\""_s;
        QTest::newRow("and not, near")
            << QStringList { u"faith"_s, u"and"_s, u"Not"_s, u"love"_s, u"NEAR"_s, u"hope"_s }
            << u"body like \"*faith*\" AND NOT BODY LIKE \"*love*\" NEAR 10 "
               "WORDS BODY LIKE \"*hope*\""_s;
        QTest::newRow("not as the last term") << QStringList { u"faith"_s, u"AND"_s, u"NOT"_s }
                                              << u"body like \"*faith*\" AND BODY LIKE \"*NOT*\""_s;
    }
    void queryCriterion()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, text);
        QString error;
        const auto terms = parseQueryWords(words, &error);
        QVERIFY2(terms, qPrintable(error));
        const auto where = buildQueryCriterion(*terms, MatchMode::Exact);
        QVERIFY(where);
        QCOMPARE(where->toText(), text);
    }

    // NEAR binds tightest, then AND and AND NOT, then OR, whatever the order of the connectors:
    // the query window's terms a, b, c, d joined by A (AND), O (OR), N (AND NOT) or R (NEAR),
    // and which rows match.
    void queryGroupsAndBeforeOr_data()
    {
        QTest::addColumn<QString>("connectors");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("matching"); // of the rows "a", "b", "c", "bc", "abd", "ab", "d"
        QTest::newRow("a") << QString() << u"body like \"*a*\""_s << u"a abd ab"_s;
        QTest::newRow("a AND b OR c")
            << u"AO"_s << u"body like \"*a*\" AND BODY LIKE \"*b*\" OR BODY LIKE \"*c*\""_s
            << u"c bc abd ab"_s;
        QTest::newRow("a OR b AND c")
            << u"OA"_s << u"body like \"*a*\" OR BODY LIKE \"*b*\" AND BODY LIKE \"*c*\""_s
            << u"a bc abd ab"_s;
        QTest::newRow("a AND b OR c AND d") << u"AOA"_s
                                            << u"body like \"*a*\" AND BODY LIKE \"*b*\" OR "
                                               "BODY LIKE \"*c*\" AND BODY LIKE \"*d*\""_s
                                            << u"abd ab"_s;
        QTest::newRow("a AND NOT b")
            << u"N"_s << u"body like \"*a*\" AND NOT BODY LIKE \"*b*\""_s << u"a"_s;
        QTest::newRow("a OR b AND NOT c")
            << u"ON"_s << u"body like \"*a*\" OR BODY LIKE \"*b*\" AND NOT BODY LIKE \"*c*\""_s
            << u"a b abd ab"_s;
        QTest::newRow("a AND NOT b NEAR c")
            << u"NR"_s
            << u"body like \"*a*\" AND NOT BODY LIKE \"*b*\" NEAR 10 WORDS BODY LIKE \"*c*\""_s
            << u"a abd ab"_s;
        QTest::newRow("a NEAR b OR c AND d")
            << u"ROA"_s
            << u"body like \"*a*\" NEAR 10 WORDS BODY LIKE \"*b*\" OR BODY LIKE \"*c*\" AND "
               "BODY LIKE \"*d*\""_s
            << u"abd ab"_s;
        QTest::newRow("a OR b NEAR c AND NOT d")
            << u"ORN"_s
            << u"body like \"*a*\" OR BODY LIKE \"*b*\" NEAR 10 WORDS BODY LIKE \"*c*\" AND NOT "
               "BODY LIKE \"*d*\""_s
            << u"a bc abd ab"_s;
        QTest::newRow("a NEAR b NEAR c: each with the one before")
            << u"RR"_s
            << u"body like \"*a*\" NEAR 10 WORDS BODY LIKE \"*b*\" AND BODY LIKE \"*b*\" NEAR 10 "
               "WORDS BODY LIKE \"*c*\""_s
            << QString();
        QTest::newRow("a NEAR b AND NOT c NEAR d")
            << u"RNR"_s
            << u"body like \"*a*\" NEAR 10 WORDS BODY LIKE \"*b*\" AND NOT BODY LIKE \"*c*\" "
               "NEAR 10 WORDS BODY LIKE \"*d*\""_s
            << u"abd ab"_s;
    }
    void queryGroupsAndBeforeOr()
    {
        QFETCH(QString, connectors);
        QFETCH(QString, text);
        QFETCH(QString, matching);
        std::vector<QueryTerm> terms { { u"a"_s, QueryConnector::And } };
        for (int i = 0; i < connectors.size(); ++i)
            terms.push_back({ QString(QChar(u'b' + i)),
                connectors[i] == u'O'       ? QueryConnector::Or
                    : connectors[i] == u'N' ? QueryConnector::AndNot
                    : connectors[i] == u'R' ? QueryConnector::Near
                                            : QueryConnector::And });
        const auto where = buildQueryCriterion(terms, MatchMode::Folded);
        QVERIFY(where);
        QCOMPARE(where->toText(), text);
        QStringList matched;
        for (const QString& row : { u"a"_s, u"b"_s, u"c"_s, u"bc"_s, u"abd"_s, u"ab"_s, u"d"_s })
            if (where->matches(body(row)))
                matched << row;
        QStringList want = matching.split(u' ', Qt::SkipEmptyParts);
        std::sort(want.begin(), want.end());
        std::sort(matched.begin(), matched.end());
        QCOMPARE(matched, want);
    }

    void badQueryWords_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList() << u"no term given"_s;
        QTest::newRow("bad connector") << QStringList { u"faith"_s, u"XOR"_s, u"hope"_s }
                                       << u"expected AND, AND NOT, OR or NEAR, found 'XOR'"_s;
        QTest::newRow("dangling connector")
            << QStringList { u"faith"_s, u"AND"_s } << u"a term must follow 'AND'"_s;
        QTest::newRow("dangling near")
            << QStringList { u"faith"_s, u"near"_s } << u"a term must follow 'near'"_s;
        QTest::newRow("not alone") << QStringList { u"faith"_s, u"NOT"_s, u"hope"_s }
                                   << u"expected AND, AND NOT, OR or NEAR, found 'NOT'"_s;
    }
    void badQueryWords()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, error);
        QString reason;
        QVERIFY(!parseQueryWords(words, &reason));
        QCOMPARE(reason, error);
        QVERIFY(
            !buildQueryCriterion({ { QString() }, { QStringLiteral("hope") } }, MatchMode::Folded));
    }

    void pageRanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("first"); // 0: refused
        QTest::addColumn<qint64>("last");
        QTest::newRow("range") << u"3-9"_s << qint64(3) << qint64(9);
        QTest::newRow("blanks") << u" 3 - 9 "_s << qint64(3) << qint64(9);
        QTest::newRow("one page") << u"12"_s << qint64(12) << qint64(12);
        QTest::newRow("to the end") << u"12-"_s << qint64(12) << qint64(0);
        QTest::newRow("backwards") << u"9-3"_s << qint64(0) << qint64(0);
        QTest::newRow("page 0") << u"0-3"_s << qint64(0) << qint64(0);
        QTest::newRow("no start") << u"-3"_s << qint64(0) << qint64(0);
        QTest::newRow("words") << u"three"_s << qint64(0) << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0) << qint64(0);
    }
    void pageRanges()
    {
        QFETCH(QString, text);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QString error;
        const auto range = parsePageRange(text, &error);
        QCOMPARE(range.has_value(), first > 0);
        if (range)
            QCOMPARE(*range, (std::pair { first, last }));
        else
            QVERIFY(error.contains(u"FIRST-LAST"_s));
    }

    void scopeDescribed()
    {
        QCOMPARE(SearchScope().describe(), u"the whole book"_s);
        QVERIFY(SearchScope().criterion().matchesAll());
        QCOMPARE((SearchScope { { u"I"_s, u"II"_s }, 3, 9 }.describe()), u"I, II; pages 3 to 9"_s);
        QCOMPARE((SearchScope { {}, 4, 4 }.describe()), u"page 4"_s);
        QCOMPARE((SearchScope { {}, 4, 0 }.describe()), u"pages 4 to the end"_s);
    }

    void listsEverySectionThenACount()
    {
        FixtureBook book;
        const QString path = book.write(listingRows());
        QString text;
        QTextStream out(&text);
        QCOMPARE(listMatchingSections(
                     path, findCriterion(QStringLiteral("wisdom"), true, MatchMode::Folded), out),
            qint64(3));
        out.flush();
        QCOMPARE(text,
            QStringLiteral(
                " Page: 3  Wisdom crieth without; she uttereth her voice in the streets....\n"
                " Page: 4  The fear of the LORD is the beginning of wisdom....\n"
                " Page: 9  Happy is the man that findeth wisdom, and the man that getteth "
                "underst...\n"
                "3 sections found.\n"));
        text.clear();
        QCOMPARE(listMatchingSections(
                     path, findCriterion(QStringLiteral("unicorn"), false, MatchMode::Folded), out),
            qint64(0));
        out.flush();
        QCOMPARE(text, QStringLiteral("0 sections found.\n"));
        QVERIFY_THROWS_EXCEPTION(BookError,
            listMatchingSections(book.dir() + QStringLiteral("/missing.mdb"), Criterion(), out));
    }

    // A listing reads the book a part at a time and only the fields it needs; it lists what the
    // reading window selects, at the edges of the parts too.
    void listingAgreesWithTheWindowOnALongBook_data()
    {
        QTest::addColumn<Criterion>("where");
        QTest::newRow("find") << findCriterion(u"needle"_s, false, MatchMode::Folded);
        QTest::newRow("find exact") << findCriterion(u"NEEDLE"_s, false, MatchMode::Exact);
        QTest::newRow("whole word") << findCriterion(u"needle"_s, true, MatchMode::Folded);
        QTest::newRow("pattern") << findCriterion(u"row 2?4#"_s, false, MatchMode::Folded);
        QTest::newRow("query") << *buildQueryCriterion(
            { { u"needle"_s }, { u"row"_s }, { u"verse 9"_s, QueryConnector::Or } },
            MatchMode::Folded);
        QTest::newRow("query, and not, near")
            << *buildQueryCriterion({ { u"needle"_s }, { u"row 1"_s, QueryConnector::AndNot },
                                        { u"at"_s, QueryConnector::Near } },
                   MatchMode::Folded, { 1, 0 });
        QTest::newRow("near across a part's edge") << Criterion::near(
            Field::Body, u"row 2047."_s, u"row 2048."_s, { 0, 1 }, MatchMode::Folded);
        QTest::newRow("first and last heading")
            << scoped(findCriterion(u"needle"_s, false, MatchMode::Folded),
                   { { u"needle label 7"_s, u"Needle label 5507"_s }, 0, 0 });
        QTest::newRow("pages across a part's edge")
            << scoped(findCriterion(u"needle"_s, false, MatchMode::Folded), { {}, 50, 54 });
        QTest::newRow("label") << Criterion::like(Field::Roman, u"*needle*"_s, MatchMode::Folded);
        QTest::newRow("note") << Criterion::like(Field::Note, u"*needle*"_s, MatchMode::Folded);
        QTest::newRow("page") << Criterion::equals(Field::Page, 52);
        QTest::newRow("every row") << Criterion();
        QTest::newRow("none") << findCriterion(u"unicorn"_s, false, MatchMode::Folded);
    }
    void listingAgreesWithTheWindowOnALongBook()
    {
        QFETCH(Criterion, where);
        static FixtureBook book;
        static const QString path = book.write(longRows());
        const QString expected = listedByTheWindow(path, where);
        QVERIFY(expected.count(u'\n') > 1 || QLatin1String(QTest::currentDataTag()) == "none"_L1);
        QCOMPARE(listed(path, where), expected);
    }

    // A book the reading window refuses is refused with the same message, and nothing is listed,
    // wherever in the book the fault is.
    void listingRefusesWhatTheWindowRefuses_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("page 0 late in the book") << QStringList { u"UPDATE tblMain SET page = 0 "
                                                                  "WHERE ID = 11002"_s };
        QTest::newRow("pages below 1 in every part")
            << QStringList { u"UPDATE tblMain SET page = -1 WHERE ID % 1500 = 1"_s };
        QTest::newRow("a text page after a page 0")
            << QStringList { u"UPDATE tblMain SET page = 0 WHERE ID = 100"_s,
                   u"UPDATE tblMain SET page = 'x' WHERE ID = 16000"_s };
    }
    void listingRefusesWhatTheWindowRefuses()
    {
        QFETCH(QStringList, faults);
        FixtureBook book;
        const QString path = book.write(longRows());
        {
            sql::Database db(path, sql::Database::Mode::ReadWrite);
            for (const QString& fault : faults)
                db.exec(fault.toUtf8().constData());
        }
        QString expected;
        try {
            DataControl data;
            data.setDatabaseName(path);
            data.refresh();
            QFAIL("the window opened the damaged book");
        } catch (const BookError& e) {
            expected = e.message();
        }
        const Criterion where = findCriterion(u"needle"_s, false, MatchMode::Folded);
        QString text;
        QTextStream out(&text);
        try {
            listMatchingSections(path, where, out);
            QFAIL("the damaged book was listed");
        } catch (const BookError& e) {
            QCOMPARE(e.message(), expected);
        }
        out.flush();
        QVERIFY(text.isEmpty());
    }

    // The commands as a reader scripts them.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("find any part")
            << QStringList { u"find"_s, u"BOOK"_s, u"wisdom"_s } << 0 << u"4 sections found."_s;
        QTest::newRow("find whole word") << QStringList { u"find"_s, u"BOOK"_s, u"wisdom"_s,
            u"--whole-word"_s } << 0 << u"3 sections found."_s;
        QTest::newRow("find one") << QStringList { u"find"_s, u"--whole-word"_s, u"BOOK"_s,
            u"sins"_s } << 0 << u"1 section found."_s;
        QTest::newRow("query and/or") << QStringList { u"query"_s, u"BOOK"_s, u"fear"_s, u"AND"_s,
            u"lord"_s, u"or"_s, u"love"_s }
                                      << 0 << u"2 sections found."_s;
        QTest::newRow("query bad connector") << QStringList { u"query"_s, u"BOOK"_s, u"fear"_s,
            u"NOT"_s, u"lord"_s } << 2 << QString();
        QTest::newRow("find folded") << QStringList { u"find"_s, u"BOOK"_s, u"bahai"_s,
            u"--whole-word"_s } << 0 << u"1 section found."_s;
        QTest::newRow("find exact") << QStringList { u"find"_s, u"--exact"_s, u"BOOK"_s,
            u"bahai"_s } << 0 << u"0 sections found."_s;
        QTest::newRow("find exact, same spelling") << QStringList { u"find"_s, u"BOOK"_s,
            u"friends"_s, u"--exact"_s } << 0 << u"1 section found."_s;
        QTest::newRow("query folded") << QStringList { u"query"_s, u"BOOK"_s, u"bahai"_s, u"AND"_s,
            u"cafe"_s } << 0 << u"1 section found."_s;
        QTest::newRow("query exact")
            << QStringList { u"query"_s, u"BOOK"_s, u"bahai"_s, u"AND"_s, u"cafe"_s, u"--exact"_s }
            << 0 << u"0 sections found."_s;
        QTest::newRow("find empty text")
            << QStringList { u"find"_s, u"BOOK"_s, u"  "_s } << 2 << QString();
        QTest::newRow("find missing book")
            << QStringList { u"find"_s, u"MISSING"_s, u"x"_s } << 1 << QString();
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, lastLine);
        if (!QFileInfo::exists(toolPath()))
            SKIP_OR_FAIL_IN_CI("tessaly-book is not built");
        FixtureBook book;
        const QString path = book.write(listingRows());
        args.replaceInStrings(QStringLiteral("BOOK"), path);
        args.replaceInStrings(
            QStringLiteral("MISSING"), book.dir() + QStringLiteral("/missing.mdb"));
        QProcess tool;
        tool.start(toolPath(), args);
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), exitCode);
        const QStringList out
            = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (lastLine.isEmpty()) {
            QVERIFY(out.isEmpty());
            QVERIFY(!tool.readAllStandardError().isEmpty());
        } else {
            QCOMPARE(out.last(), lastLine);
            QCOMPARE(out.first().startsWith(QStringLiteral(" Page: ")), out.size() > 1);
        }
    }
};

QTEST_MAIN(TestListing)
#include "test_listing.moc"
