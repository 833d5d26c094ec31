// A small book and an AND/OR chain of terms from bytes; the compiled criterion must keep exactly
// the rows the plain criterion matches, and step through them the same way both directions.
#include "fuzzinput.h"
#include "match/criterion.h"
#include "model/bookdata.h"
#include "model/compiledcriterion.h"

#include <set>

namespace {

class MemorySource final : public tessaly::BookSource {
public:
    explicit MemorySource(std::vector<tessaly::SectionRecord> rows)
        : m_rows(std::move(rows))
    {
    }
    QString path() const override { return QStringLiteral("memory"); }
    tessaly::BookFormat format() const override { return tessaly::BookFormat::Sqlite; }
    std::vector<tessaly::SectionRecord> loadRows() override { return m_rows; }
    QStringList headingTitles() override { return {}; }
    QString writeNote(qint64, const QString&) override { return QStringLiteral("no"); }

private:
    std::vector<tessaly::SectionRecord> m_rows;
};

std::optional<QString> maybeText(tessaly::fuzz::Input& in, std::uint8_t selector)
{
    if (selector & 1)
        return std::nullopt;
    return in.text(100);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessaly;
    fuzz::Input in(data, size);
    std::vector<SectionRecord> rows(in.byte() % 12);
    std::set<qint64> ids; // a book's IDs are unique; one that repeats them is refused on opening
    for (SectionRecord& row : rows) {
        const std::uint8_t flags = in.byte();
        row.id = qint64(std::int8_t(in.byte()));
        while (!ids.insert(row.id).second)
            ++row.id;
        row.page = in.byte() % 8;
        row.roman = maybeText(in, flags);
        row.body = maybeText(in, flags >> 1);
        row.note = maybeText(in, flags >> 2);
    }
    std::vector<Criterion> terms;
    std::vector<bool> isOr;
    const int count = in.byte() % 6;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t kind = in.byte();
        const auto field = Field(kind % 5);
        switch ((kind / 5) % 3) {
        case 0:
            terms.push_back(Criterion::like(field, in.text()));
            break;
        case 1:
            terms.push_back(Criterion::equals(field, qint64(std::int8_t(in.byte()))));
            break;
        default:
            terms.push_back(Criterion::equalsText(field, in.text()));
            break;
        }
        if (i > 0)
            isOr.push_back(kind & 0x80);
    }
    const Criterion criterion = Criterion::chain(terms, isOr);
    criterion.toText();
    const BookData book(std::make_unique<MemorySource>(rows));

    std::vector<std::uint32_t> expected;
    for (std::size_t r = 0; r < book.size(); ++r)
        if (criterion.matches(book.rows()[r]))
            expected.push_back(std::uint32_t(r));
    CompiledCriterion compiled(criterion, book);
    if (compiled.allMatches() != expected)
        std::abort();
    std::vector<std::uint32_t> forward;
    for (std::size_t r = compiled.next(0); r < book.size(); r = compiled.next(r + 1))
        forward.push_back(std::uint32_t(r));
    if (forward != expected)
        std::abort();
    std::vector<std::uint32_t> backward;
    for (std::ptrdiff_t r = compiled.previous(book.size()); r >= 0;
         r = compiled.previous(std::size_t(r)))
        backward.insert(backward.begin(), std::uint32_t(r));
    if (backward != expected)
        std::abort();

    // Restricted to every other row: the matches among those rows.
    std::vector<std::uint32_t> only;
    for (std::uint32_t r = 0; r < book.size(); r += 2)
        only.push_back(r);
    std::vector<std::uint32_t> expectedOnly;
    for (const std::uint32_t r : expected)
        if (r % 2 == 0)
            expectedOnly.push_back(r);
    CompiledCriterion restricted(criterion, book, only);
    if (restricted.allMatches() != expectedOnly)
        std::abort();
    return 0;
}
