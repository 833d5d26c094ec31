#include "formats/booksource.h"
#include "match/criterion.h"
#include "match/wordforms.h"
#include "model/bookdata.h"
#include "model/compiledcriterion.h"
#include "model/datacontrol.h"
#include "support/memorybook.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tessaly;
using tessaly::test::MemoryBook;
using namespace Qt::StringLiterals;

namespace {

Criterion body(const char* pattern)
{
    return Criterion::like(Field::Body, QString::fromUtf8(pattern));
}

SectionRecord record(qint64 id, qint64 page, std::optional<QString> roman,
    std::optional<QString> text, std::optional<QString> note = std::nullopt)
{
    return SectionRecord { id, page, std::move(roman), std::move(text), std::move(note) };
}

} // namespace

class TestCriterion final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toText_data();
    void toText();
    void matchesRecords();
    void compiledAgreesWithRowByRow();
    void nearWords_data();
    void nearWords();
    void nearSections_data();
    void nearSections();
    void headingsAndPages_data();
    void headingsAndPages();
    void wordForms_data();
    void wordForms();
    void wordFormHitWhereItStands();
};

void TestCriterion::toText_data()
{
    QTest::addColumn<Criterion>("criterion");
    QTest::addColumn<QString>("text");
    QTest::newRow("body like") << body("*faith*") << QStringLiteral("body like '*faith*'");
    QTest::newRow("note like") << Criterion::like(Field::Note, QStringLiteral("*x*"))
                               << QStringLiteral("note like '*x*'");
    QTest::newRow("quote kept as typed") << body("*it's*") << QStringLiteral("body like '*it's*'");
    QTest::newRow("whole word blanks")
        << body("* faith *") << QStringLiteral("body like '* faith *'");
    QTest::newRow("page, scroll bar form")
        << Criterion::equals(Field::Page, 12) << QStringLiteral("page = 12");
    QTest::newRow("page, go-to form")
        << Criterion::equals(Field::Page, 12, QStringLiteral("12")) << QStringLiteral("page =12");
    QTest::newRow("ID") << Criterion::equals(Field::ID, 57) << QStringLiteral("ID = 57");
    QTest::newRow("negative number")
        << Criterion::equals(Field::Page, -3) << QStringLiteral("page =-3");
    QTest::newRow("roman") << Criterion::equalsText(Field::Roman, QStringLiteral("I"))
                           << QStringLiteral("ROMAN = 'I'");
    QTest::newRow("and") << (body("*a*") && body("*b*"))
                         << QStringLiteral("body like '*a*' AND body like '*b*'");
    QTest::newRow("or") << (body("*a*") || body("*b*"))
                        << QStringLiteral("body like '*a*' OR body like '*b*'");
    QTest::newRow("or inside and keeps brackets")
        << ((body("*a*") || body("*b*")) && body("*c*"))
        << QStringLiteral("(body like '*a*' OR body like '*b*') AND body like '*c*'");
    QTest::newRow("every row") << Criterion() << QString();
    QTest::newRow("not") << (body("*a*") && !body("*b*"))
                         << QStringLiteral("body like '*a*' AND NOT body like '*b*'");
    QTest::newRow("not of a group keeps brackets") << !(
        body("*a*") || body("*b*")) << QStringLiteral("NOT (body like '*a*' OR body like '*b*')");
    QTest::newRow("near words") << Criterion::near(
        Field::Body, QStringLiteral("a"), QStringLiteral("b"), {}, MatchMode::Exact)
                                << QStringLiteral("body like '*a*' NEAR 10 WORDS body like '*b*'");
    QTest::newRow("near sections") << Criterion::near(Field::Body, QStringLiteral("a"),
        QStringLiteral("b"), { 10, 2 },
        MatchMode::Exact) << QStringLiteral("body like '*a*' NEAR 2 SECTIONS body like '*b*'");
}

void TestCriterion::toText()
{
    QFETCH(Criterion, criterion);
    QFETCH(QString, text);
    QCOMPARE(criterion.toText(), text);
}

void TestCriterion::matchesRecords()
{
    const SectionRecord row
        = record(57, 12, QStringLiteral("IV"), QStringLiteral("Faith and hope"));
    const SectionRecord bare = record(58, 12, std::nullopt, std::nullopt);
    QVERIFY(Criterion::equals(Field::ID, 57).matches(row));
    QVERIFY(!Criterion::equals(Field::ID, 58).matches(row));
    QVERIFY(Criterion::equals(Field::Page, 12, QStringLiteral("12")).matches(row));
    QVERIFY(Criterion::equalsText(Field::Roman, QStringLiteral("iv")).matches(row));
    QVERIFY(!Criterion::equalsText(Field::Roman, QStringLiteral("I")).matches(row));
    QVERIFY(body("*HOPE*").matches(row));
    // Null never matches a pattern, not even the star; Null is not ''.
    QVERIFY(!body("*").matches(bare));
    QVERIFY(!body("").matches(bare));
    QVERIFY(!Criterion::equalsText(Field::Roman, QString()).matches(bare));
    QVERIFY(body("").matches(record(1, 1, std::nullopt, QString())));
    QVERIFY(Criterion().matches(bare));
    // A number field can be matched as text.
    QVERIFY(Criterion::like(Field::Page, QStringLiteral("1#")).matches(row));
}

// The compiled form (buffer scans, leapfrogging AND, OR by minimum) must answer exactly what a
// row-by-row test answers, from every starting row, in both directions.
void TestCriterion::compiledAgreesWithRowByRow()
{
    QRandomGenerator random(7);
    const QStringList words { QStringLiteral("faith"), QStringLiteral("hope"),
        QStringLiteral("Love"), QStringLiteral("bahá'í"), QStringLiteral("it's"),
        QStringLiteral("12") };
    std::vector<SectionRecord> rows;
    for (int i = 0; i < 120; ++i) {
        std::optional<QString> text;
        if (random.bounded(8) != 0) {
            QStringList picked;
            for (int w = random.bounded(4); w > 0; --w)
                picked << words[random.bounded(words.size())];
            text = picked.join(u' ');
        }
        std::optional<QString> note;
        if (random.bounded(3) == 0)
            note = words[random.bounded(words.size())];
        rows.push_back(record(i * 3 + 1, i / 5 + 1,
            i % 10 == 0 ? std::optional<QString>(QStringLiteral("X")) : std::nullopt, text, note));
    }
    BookData data(std::make_unique<MemoryBook>(rows));
    const std::vector<Criterion> criteria { body("*faith*"), body("*BAHÁ'Í*"), body("*it's*"),
        body("*"), body("*f?ith*"), body("hope*"),
        Criterion::like(Field::Note, QStringLiteral("*love*")), body("*faith*") && body("*hope*"),
        body("*faith*") || Criterion::like(Field::Note, QStringLiteral("*12*")),
        (body("*faith*") && body("*love*")) || body("*hope*"), Criterion::equals(Field::ID, 31),
        Criterion::equals(Field::Page, 7, QStringLiteral("7")),
        Criterion::equalsText(Field::Roman, QStringLiteral("x")) && body("*12*"), body("*nowhere*"),
        !body("*faith*"), body("*hope*") && !body("*faith*"),
        !(body("*faith*") || body("*love*")) && body("*"),
        Criterion::near(Field::Body, QStringLiteral("faith"), QStringLiteral("hope"), { 1, 0 },
            MatchMode::Folded),
        Criterion::near(Field::Body, QStringLiteral("bahai"), QStringLiteral("l?ve"), { 0, 0 },
            MatchMode::Folded)
            || !body("*"),
        Criterion::wordForms(Field::Body, QStringLiteral("faiths"), true, MatchMode::Folded),
        Criterion::wordForms(Field::Body, QStringLiteral("lov"), false, MatchMode::Exact)
            && !Criterion::wordForms(
                Field::Note, QStringLiteral("hoping"), true, MatchMode::Folded) };
    const std::vector<std::uint32_t> subset { 3, 4, 10, 11, 50, 51, 52, 99, 119 };
    for (const Criterion& c : criteria) {
        std::vector<bool> expected;
        for (const SectionRecord& row : rows)
            expected.push_back(c.matches(row));
        for (bool restricted : { false, true }) {
            CompiledCriterion compiled
                = restricted ? CompiledCriterion(c, data, subset) : CompiledCriterion(c, data);
            auto want = [&](std::size_t r) {
                return expected[r]
                    && (!restricted
                        || std::binary_search(subset.begin(), subset.end(), std::uint32_t(r)));
            };
            // Questions in a jumbled order, so that remembered answers get tried.
            for (int q = 0; q < 400; ++q) {
                const std::size_t from = std::size_t(random.bounded(int(rows.size()) + 1));
                std::size_t next = from;
                while (next < rows.size() && !want(next))
                    ++next;
                QCOMPARE(compiled.next(from), next);
                std::ptrdiff_t previous = std::ptrdiff_t(from) - 1;
                while (previous >= 0 && !want(std::size_t(previous)))
                    --previous;
                QCOMPARE(compiled.previous(from), previous);
            }
        }
    }
}

// One section's text: whether the two terms lie within the words asked for.
void TestCriterion::nearWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("near");
    const QString faithHope = QStringLiteral("faith hope");
    QTest::newRow("next words") << faithHope << u"faith"_s << u"hope"_s << 1 << false << true;
    QTest::newRow("either order") << faithHope << u"hope"_s << u"faith"_s << 1 << false << true;
    QTest::newRow("one between, 1")
        << u"By faith, and by hope"_s << u"faith"_s << u"hope"_s << 2 << false << false;
    QTest::newRow("two between, 3")
        << u"By faith, and by hope"_s << u"faith"_s << u"hope"_s << 3 << false << true;
    QTest::newRow("nearest pair counts")
        << u"hope a b c d faith x hope"_s << u"faith"_s << u"hope"_s << 2 << false << true;
    QTest::newRow("a phrase counts from its end")
        << u"the fear of the LORD is wisdom"_s << u"fear of the lord"_s << u"wisdom"_s << 2 << false
        << true;
    QTest::newRow("only one term")
        << u"faith faith"_s << u"faith"_s << u"hope"_s << 10 << false << false;
    QTest::newRow("accents and apostrophes folded")
        << u"the Bah\u00e1\u2019\u00eds and the Lord\u2019s"_s << u"bahais"_s << u"lords"_s << 3
        << false << true;
    QTest::newRow("exact keeps the accents") << u"the Bah\u00e1\u2019\u00eds and the Lord\u2019s"_s
                                             << u"bahais"_s << u"lords"_s << 3 << true << false;
    QTest::newRow("dashes do not join words")
        << u"faith\u2014and\u2014hope"_s << u"faith"_s << u"hope"_s << 1 << false << false;
    QTest::newRow("pattern term") << u"keep hope, keep faith"_s << u"h?pe"_s << u"f[a]ith"_s << 2
                                  << false << true;
    QTest::newRow("zero words: overlapping")
        << u"faithful"_s << u"faith"_s << u"ful"_s << 0 << false << true;
}

void TestCriterion::nearWords()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, words);
    QFETCH(bool, exact);
    QFETCH(bool, near);
    const Criterion c
        = Criterion::near(Field::Body, first, second, { words, 0 }, matchModeFor(exact));
    QCOMPARE(c.matches(record(1, 1, std::nullopt, text)), near);
    const std::vector<SectionRecord> rows { record(1, 1, std::nullopt, u"nothing"_s),
        record(2, 1, std::nullopt, text), record(3, 1, std::nullopt, std::nullopt) };
    BookData data(std::make_unique<MemoryBook>(rows));
    CompiledCriterion compiled(c, data);
    QCOMPARE(compiled.allMatches(),
        near ? std::vector<std::uint32_t> { 1 } : std::vector<std::uint32_t> {});
}

// Terms in sections at most K apart, at the book's first and last rows.
void TestCriterion::nearSections_data()
{
    QTest::addColumn<int>("sections");
    QTest::addColumn<QString>("bodies"); // one letter a row: f faith, h hope, b both, . neither
    QTest::addColumn<QString>("matching"); // a row's letter when it matches, else .
    QTest::newRow("neighbours at the start") << 1 << u"fh...."_s << u"fh...."_s;
    QTest::newRow("neighbours at the end") << 1 << u"....hf"_s << u"....hf"_s;
    QTest::newRow("two apart, reach 1") << 1 << u"f.h..."_s << u"......"_s;
    QTest::newRow("two apart, reach 2") << 2 << u"f.h..."_s << u"f.h..."_s;
    QTest::newRow("both in one row") << 1 << u"..b..."_s << u"..b..."_s;
    QTest::newRow("one term only") << 3 << u"f.f.f."_s << u"......"_s;
    QTest::newRow("first and last, reach 5") << 5 << u"f....h"_s << u"f....h"_s;
    QTest::newRow("first and last, reach 4") << 4 << u"f....h"_s << u"......"_s;
}

void TestCriterion::nearSections()
{
    QFETCH(int, sections);
    QFETCH(QString, bodies);
    QFETCH(QString, matching);
    std::vector<SectionRecord> rows;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        const QChar c = bodies[i];
        const QString text = c == u'f' ? u"by faith"_s
            : c == u'h'                ? u"in hope"_s
            : c == u'b'                ? u"hope far away from faith, a long way off"_s
                                       : u"plain"_s;
        rows.push_back(record(i + 1, 1, std::nullopt, text));
    }
    BookData data(std::make_unique<MemoryBook>(rows));
    const Criterion c
        = Criterion::near(Field::Body, u"faith"_s, u"hope"_s, { 0, sections }, MatchMode::Folded);
    QVERIFY(c.readsNeighbours());
    CompiledCriterion compiled(c, data);
    QString got(bodies.size(), u'.');
    for (const std::uint32_t r : compiled.allMatches())
        got[r] = bodies[r];
    QCOMPARE(got, matching);
    // Backwards the same rows, from each place.
    for (std::size_t from = 0; from <= rows.size(); ++from) {
        std::ptrdiff_t want = std::ptrdiff_t(from) - 1;
        while (want >= 0 && matching[want] == u'.')
            --want;
        QCOMPARE(compiled.previous(from), want);
    }
}

// The parts of the book under headings and page ranges, at the first and last heading and with
// a page range that a heading cuts.
void TestCriterion::headingsAndPages_data()
{
    QTest::addColumn<Criterion>("criterion");
    QTest::addColumn<QString>("matching"); // x for each row that matches
    const auto pages
        = [](qint64 low, qint64 high) { return Criterion::between(Field::Page, low, high); };
    QTest::newRow("first heading") << Criterion::underHeadings({ u"Title"_s }) << u"xx......."_s;
    QTest::newRow("last heading") << Criterion::underHeadings({ u"III"_s }) << u".......xx"_s;
    QTest::newRow("label blanks and letter case")
        << Criterion::underHeadings({ u" i "_s }) << u"..xxx...."_s;
    QTest::newRow("two headings apart")
        << Criterion::underHeadings({ u"III"_s, u"I"_s }) << u"..xxx..xx"_s;
    QTest::newRow("two headings together")
        << Criterion::underHeadings({ u"I"_s, u"II"_s }) << u"..xxxxx.."_s;
    QTest::newRow("pages cut by a heading") << pages(3, 4) << u"....xxx.."_s;
    QTest::newRow("heading and pages")
        << (Criterion::underHeadings({ u"I"_s }) && pages(3, 3)) << u"....x...."_s;
    QTest::newRow("no such heading") << Criterion::underHeadings({ u"IV"_s }) << u"........."_s;
    QTest::newRow("pages to the end") << pages(5, 1000) << u".......xx"_s;
    QTest::newRow("ID range") << Criterion::between(Field::ID, 2, 3) << u".xx......"_s;
}

void TestCriterion::headingsAndPages()
{
    QFETCH(Criterion, criterion);
    QFETCH(QString, matching);
    const std::vector<std::pair<const char*, qint64>> labels { { "Title", 1 }, { "", 1 },
        { "I", 2 }, { nullptr, 2 }, { "  ", 3 }, { "II", 3 }, { "", 4 }, { "III", 5 },
        { nullptr, 5 } };
    std::vector<SectionRecord> rows;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& [label, page] = labels[i];
        rows.push_back(record(qint64(i) + 1, page,
            label ? std::optional<QString>(QString::fromUtf8(label)) : std::nullopt, u"text"_s));
    }
    QVERIFY(criterion.readsNeighbours() == criterion.refersTo(Field::Roman));
    BookData data(std::make_unique<MemoryBook>(rows));
    CompiledCriterion compiled(criterion, data);
    QString got(qsizetype(rows.size()), u'.');
    for (const std::uint32_t r : compiled.allMatches())
        got[r] = u'x';
    QCOMPARE(got, matching);
    for (std::size_t from = 0; from <= rows.size(); ++from) {
        std::ptrdiff_t want = std::ptrdiff_t(from) - 1;
        while (want >= 0 && matching[want] == u'.')
            --want;
        QCOMPARE(compiled.previous(from), want);
        std::size_t next = from;
        while (next < rows.size() && matching[qsizetype(next)] == u'.')
            ++next;
        QCOMPARE(compiled.next(from), next);
    }
}

// Stems over the folded text: English forms, accents and apostrophes folded unless exact.
void TestCriterion::wordForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("term");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("found");
    QTest::newRow("pray: prayed") << u"and they prayed"_s << u"pray"_s << false << false << true;
    QTest::newRow("pray: praying") << u"Praying always"_s << u"pray"_s << false << false << true;
    QTest::newRow("pray: prayer") << u"hear my prayer"_s << u"pray"_s << false << false << true;
    QTest::newRow("pray: not spray") << u"the sea spray"_s << u"pray"_s << false << false << false;
    QTest::newRow("whole: prayed") << u"and they prayed"_s << u"pray"_s << true << false << true;
    QTest::newRow("whole: not prayer")
        << u"hear my prayer"_s << u"pray"_s << true << false << false;
    QTest::newRow("the term's own form") << u"he prays"_s << u"praying"_s << true << false << true;
    QTest::newRow("lord: lords") << u"the lords of the land"_s << u"lord"_s << true << false
                                 << true;
    QTest::newRow("lord: lord's folded")
        << u"the Lord\u2019s day"_s << u"lord"_s << true << false << true;
    QTest::newRow("lord: lord's exact, plain apostrophe")
        << u"the LORD's day"_s << u"lord"_s << true << true << true;
    QTest::newRow("lord: not lordship") << u"his lordship"_s << u"lord"_s << true << false << false;
    QTest::newRow("accents folded")
        << u"the Bah\u00e1\u2019\u00eds"_s << u"bahai"_s << true << false << true;
    QTest::newRow("accents exact")
        << u"the Bah\u00e1\u2019\u00eds"_s << u"bahai"_s << true << true << false;
    QTest::newRow("a stem the text does not spell")
        << u"their happiness"_s << u"happy"_s << true << false << true;
    QTest::newRow("hope: hoping") << u"hoping still"_s << u"hope"_s << true << false << true;
    QTest::newRow("two words in a row")
        << u"who feared the lords"_s << u"fear the lord"_s << true << false << true;
    QTest::newRow("two words apart")
        << u"fear of the lords"_s << u"fear the lord"_s << true << false << false;
}

void TestCriterion::wordForms()
{
    QFETCH(QString, text);
    QFETCH(QString, term);
    QFETCH(bool, wholeWord);
    QFETCH(bool, exact);
    QFETCH(bool, found);
    const Criterion c = Criterion::wordForms(Field::Body, term, wholeWord, matchModeFor(exact));
    QCOMPARE(c.matches(record(1, 1, std::nullopt, text)), found);
    const std::vector<SectionRecord> rows { record(1, 1, std::nullopt, u"nothing"_s),
        record(2, 1, std::nullopt, text), record(3, 1, std::nullopt, std::nullopt) };
    BookData data(std::make_unique<MemoryBook>(rows));
    CompiledCriterion compiled(c, data);
    QCOMPARE(compiled.allMatches(),
        found ? std::vector<std::uint32_t> { 1 } : std::vector<std::uint32_t> {});
}

void TestCriterion::wordFormHitWhereItStands()
{
    const QString text = u"They prayed, praying for the Lord\u2019s house."_s;
    const WordForms pray(u"pray"_s, true, MatchMode::Folded);
    QCOMPARE(pray.hitIn(text, 0), (std::pair { 5, 6 }));
    QCOMPARE(pray.hitIn(text, 6), (std::pair { 13, 7 }));
    QCOMPARE(pray.hitIn(text, 14), (std::pair { -1, 0 }));
    QCOMPARE(WordForms(u"lords house"_s, true, MatchMode::Folded).hitIn(text, 0),
        (std::pair { 29, 12 }));
}

QTEST_MAIN(TestCriterion)
#include "test_criterion.moc"
