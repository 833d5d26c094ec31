#include "formats/booksource.h"
#include "formats/sectionrows.h"
#include "formats/sqlitedb.h"
#include "match/criterion.h"
#include "match/likepattern.h"
#include "model/bookdata.h"
#include "model/compiledcriterion.h"
#include "model/datacontrol.h"
#include "support/fixturebook.h"
#include "support/memorybook.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// Texts a stored field can hold: Null and empty told apart, every UTF-8 length, a NUL inside.
std::vector<std::optional<QString>> texts()
{
    return { std::nullopt, u""_s, u"plain"_s, u"Bahá’í ß ﬁ İ"_s, u"Cafe\u0301"_s,
        u"\U0001D11E astral"_s, QString(u"a\0b"_s), QString(3000, u'x') };
}

std::vector<std::size_t> hits(const BookData& data, const Criterion& c)
{
    std::vector<std::size_t> found;
    for (const std::uint32_t row : CompiledCriterion(c, data).allMatches())
        found.push_back(row);
    return found;
}

} // namespace

class TestSectionRows final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every text, in every field, comes back as it went in; the next row's never runs into it.
    void rowsComeBackAsStored()
    {
        const auto all = texts();
        std::vector<SectionRecord> records;
        for (std::size_t i = 0; i < all.size(); ++i)
            records.push_back({ qint64(i) * 7 - 3, qint64(i) + 1, all[(i + 1) % all.size()], all[i],
                all[(i + 3) % all.size()] });
        const SectionRows rows = SectionRows::fromRecords(records);
        QCOMPARE(rows.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            QVERIFY2(sameRecord(rows.record(i), records[i]), qPrintable(QString::number(i)));
            QCOMPARE(rows.text(i, Field::Body), records[i].body);
            QCOMPARE(rows.text(i, Field::ID), QString::number(records[i].id));
            const TextColumn& body = rows.column(Field::Body);
            QCOMPARE(body.rowAt(body.begin(i)), i);
            QCOMPARE(body.rowAt(body.end(i)), i); // the separator belongs to the row
            QCOMPARE(body.data()[body.end(i)], '\0');
        }
    }

    // A note that grows, shrinks, empties and goes Null leaves every other row as it was, and the
    // folded note a note search reads follows it.
    void notesChangeInPlace()
    {
        std::vector<SectionRecord> records;
        for (int i = 1; i <= 5; ++i)
            records.push_back({ i, i, std::nullopt, u"body %1"_s.arg(i), u"note %1"_s.arg(i) });
        BookData data(std::make_unique<MemoryBook>(records));
        const Criterion onNote = Criterion::like(Field::Note, u"*zeal*"_s, MatchMode::Folded);
        QVERIFY(hits(data, onNote).empty()); // folded before the writes
        const std::vector<std::pair<std::size_t, QString>> writes
            = { { 2, u"Zéal, a longer note"_s }, { 0, u"zeal"_s }, { 2, u"z"_s }, { 4, QString() },
                  { 0, u"no more"_s }, { 3, u"ZEAL at the end"_s } };
        for (const auto& [row, note] : writes) {
            QCOMPARE(data.writeNote(row, note).outcome, NoteWrite::Outcome::Written);
            records[row].note = note;
            for (std::size_t r = 0; r < records.size(); ++r)
                QVERIFY(sameRecord(data.record(r), records[r]));
        }
        QCOMPARE(hits(data, onNote), (std::vector<std::size_t> { 3 }));
        QCOMPARE(hits(data, Criterion::like(Field::Note, u"*no more*"_s)),
            (std::vector<std::size_t> { 0 }));
    }

    // A column whose text stays in memory kept elsewhere reads it there, in its copies too, and
    // copies it into its own buffer only when it changes; a short text in its own buffer survives
    // moves and copies.
    void keptTextIsReadInPlaceUntilItChanges()
    {
        const std::string text("first\0\0\0third row\0", 18);
        auto keep = std::make_shared<const std::string>(text);
        const std::weak_ptr<const void> held = keep;
        std::optional<TextColumn> kept = TextColumn::adopt(std::string_view(*keep), keep,
            std::vector<std::uint32_t> { 0, 6, 7, 8, 18 },
            std::vector<std::uint8_t> { 0, 0, 1, 0 });
        keep.reset();
        QVERIFY(kept);
        QCOMPARE(kept->data(), static_cast<const std::string*>(held.lock().get())->data());
        const auto rowsOf = [](const TextColumn& c) {
            QStringList out;
            for (std::size_t row = 0; row < c.rowCount(); ++row)
                out << c.text(row).value_or(u"(Null)"_s);
            return out;
        };
        const QStringList stored { u"first"_s, QString(), u"(Null)"_s, u"third row"_s };
        TextColumn copy = *kept;
        TextColumn moved = std::move(*kept);
        QCOMPARE(rowsOf(copy), stored);
        QCOMPARE(rowsOf(moved), stored);
        QCOMPARE(kept->rowCount(), std::size_t(0));
        copy.replace(1, std::string_view("second"));
        QCOMPARE(
            rowsOf(copy), (QStringList { u"first"_s, u"second"_s, u"(Null)"_s, u"third row"_s }));
        QCOMPARE(rowsOf(moved), stored);
        QVERIFY(!held.expired()); // moved still reads it
        moved.append(std::string_view("fourth"));
        QVERIFY(held.expired());
        QCOMPARE(rowsOf(moved), stored + QStringList { u"fourth"_s });

        // Short enough to live inside the string itself.
        TextColumn small;
        small.append(std::string_view("ab"));
        small.append(std::nullopt);
        TextColumn smallMoved = std::move(small);
        TextColumn smallCopy;
        smallCopy = smallMoved;
        smallMoved = TextColumn(smallCopy);
        for (const TextColumn* c : { &smallMoved, &smallCopy })
            QCOMPARE(rowsOf(*c), (QStringList { u"ab"_s, u"(Null)"_s }));
        QVERIFY(smallCopy.data() != smallMoved.data());

        // Parts that disagree are refused in place as they are when copied.
        QVERIFY(!TextColumn::adopt(std::string_view(text), nullptr,
            std::vector<std::uint32_t> { 0, 6, 8, 9, 18 },
            std::vector<std::uint8_t> { 0, 0, 1, 0 }));
    }

    // Rows delivered out of order are put in ID order with their fields kept together.
    void sortingKeepsRowsWhole()
    {
        std::vector<SectionRecord> records;
        const qint64 ids[] = { 40, -2, 17, 0, 99, 3 };
        for (const qint64 id : ids)
            records.push_back({ id, id + 100, u"r%1"_s.arg(id), u"b%1"_s.arg(id),
                id % 2 ? std::optional<QString>(u"n%1"_s.arg(id)) : std::nullopt });
        SectionRows rows = SectionRows::fromRecords(records);
        QVERIFY(!rows.isSortedById());
        rows.sortById();
        QVERIFY(rows.isSortedById());
        std::sort(records.begin(), records.end(),
            [](const SectionRecord& a, const SectionRecord& b) { return a.id < b.id; });
        for (std::size_t i = 0; i < records.size(); ++i)
            QVERIFY(sameRecord(rows.record(i), records[i]));
    }

    // A fold made in the background is the fold made on the spot; a book may go while one runs.
    void backgroundFoldIsTheSameFold()
    {
        std::vector<SectionRecord> records;
        const auto all = texts();
        for (int i = 0; i < 3000; ++i)
            records.push_back({ i, i / 10 + 1, all[std::size_t(i) % all.size()],
                all[std::size_t(i * 5) % all.size()], std::nullopt });
        for (const MatchMode mode : { MatchMode::Folded, MatchMode::Exact }) {
            BookData background(std::make_unique<MemoryBook>(records));
            BookData onTheSpot(std::make_unique<MemoryBook>(records));
            background.foldInBackground(mode);
            for (const Field field : { Field::Body, Field::Roman }) {
                const FoldedColumn* a = background.column(field, mode);
                const FoldedColumn* b = onTheSpot.column(field, mode);
                QCOMPARE(
                    std::string_view(a->data(), a->size()), std::string_view(b->data(), b->size()));
            }
            BookData leftAtOnce(std::make_unique<MemoryBook>(records));
            leftAtOnce.foldInBackground(mode);
        }
    }

    // Text stored as bytes that are not UTF-8 (a damaged or foreign file) reads as Qt reads such
    // bytes, and finds still see the sound letters around them.
    void textThatIsNotUtf8()
    {
        FixtureBook book;
        const QString path = book.write({ { 1, 1, u"I"_s, u"x"_s, std::nullopt },
            { 2, 1, std::nullopt, u"x"_s, std::nullopt } });
        const QByteArray bytes("Gr\xC3\xBC\xFF\xC3 faith\xE2\x80", 14);
        {
            sql::Database db(path, sql::Database::Mode::ReadWrite);
            db.exec("UPDATE tblMain SET body = CAST(X'4772C3BCFFC3206661697468E280' AS TEXT) "
                    "WHERE ID = 2");
        }
        DataControl data;
        data.setDatabaseName(path);
        data.refresh();
        Recordset& rs = data.recordset();
        QCOMPARE(rs.textAt(1, Field::Body).value_or(u"(Null)"_s), QString::fromUtf8(bytes));
        QVERIFY(rs.findFirst(Criterion::like(Field::Body, u"*FAITH*"_s, MatchMode::Folded)));
        QCOMPARE(rs.current().id, 2);
        QVERIFY(rs.findFirst(Criterion::like(Field::Body, u"*gru*"_s, MatchMode::Folded)));
        QCOMPARE(rs.current().id, 2);
    }
};

QTEST_GUILESS_MAIN(TestSectionRows)
#include "test_sectionrows.moc"
