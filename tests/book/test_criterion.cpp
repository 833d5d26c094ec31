#include "formats/booksource.h"
#include "match/criterion.h"
#include "model/bookdata.h"
#include "model/compiledcriterion.h"
#include "model/datacontrol.h"
#include "support/memorybook.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tessaly;
using tessaly::test::MemoryBook;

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
        Criterion::equalsText(Field::Roman, QStringLiteral("x")) && body("*12*"),
        body("*nowhere*") };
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

QTEST_MAIN(TestCriterion)
#include "test_criterion.moc"
