#include "model/compiledcriterion.h"

#include "match/criterionnode.h"
#include "match/likepattern.h"
#include "match/literalsearch.h"
#include "match/nearwords.h"
#include "match/wordforms.h"
#include "model/bookdata.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace tessaly {

// Each node remembers its last answer in each direction: a later question whose answer must be
// the same (no match can lie between) is answered without scanning again.
class CompiledCriterion::Node {
public:
    explicit Node(std::size_t size)
        : m_size(size)
    {
    }
    virtual ~Node() = default;

    std::size_t next(std::size_t from)
    {
        if (from >= m_size)
            return m_size;
        if (m_nextValid && m_nextFrom <= from && from <= m_nextResult)
            return m_nextResult;
        m_nextFrom = from;
        m_nextResult = computeNext(from);
        m_nextValid = true;
        return m_nextResult;
    }

    std::ptrdiff_t previous(std::size_t before)
    {
        before = std::min(before, m_size);
        if (before == 0)
            return -1;
        if (m_prevValid && before <= m_prevBefore
            && m_prevResult < static_cast<std::ptrdiff_t>(before))
            return m_prevResult;
        m_prevBefore = before;
        m_prevResult = computePrevious(before);
        m_prevValid = true;
        return m_prevResult;
    }

protected:
    virtual std::size_t computeNext(std::size_t from) = 0;
    virtual std::ptrdiff_t computePrevious(std::size_t before) = 0;
    std::size_t m_size;

private:
    bool m_nextValid = false;
    std::size_t m_nextFrom = 0;
    std::size_t m_nextResult = 0;
    bool m_prevValid = false;
    std::size_t m_prevBefore = 0;
    std::ptrdiff_t m_prevResult = -1;
};

namespace {

    using Node = CompiledCriterion::Node;
    using NodePtr = std::unique_ptr<Node>;

    class AllRows final : public Node {
    public:
        using Node::Node;

    protected:
        std::size_t computeNext(std::size_t from) override { return from; }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            return static_cast<std::ptrdiff_t>(before) - 1;
        }
    };

    class RowSet final : public Node {
    public:
        RowSet(std::size_t size, const std::vector<std::uint32_t>& rows)
            : Node(size)
            , m_rows(rows)
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), from);
            return it == m_rows.end() ? m_size : *it;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), before);
            return it == m_rows.begin() ? -1 : static_cast<std::ptrdiff_t>(*(it - 1));
        }

    private:
        const std::vector<std::uint32_t>& m_rows;
    };

    class SingleRow final : public Node {
    public:
        SingleRow(std::size_t size, std::optional<std::size_t> row)
            : Node(size)
            , m_row(row)
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            return m_row && *m_row >= from ? *m_row : m_size;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            return m_row && *m_row < before ? static_cast<std::ptrdiff_t>(*m_row) : -1;
        }

    private:
        std::optional<std::size_t> m_row;
    };

    // Any test of one row at a time.
    template <typename Test> class RowTest final : public Node {
    public:
        RowTest(std::size_t size, Test test)
            : Node(size)
            , m_test(std::move(test))
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            for (std::size_t r = from; r < m_size; ++r)
                if (m_test(r))
                    return r;
            return m_size;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            for (std::size_t r = before; r-- > 0;)
                if (m_test(r))
                    return static_cast<std::ptrdiff_t>(r);
            return -1;
        }

    private:
        Test m_test;
    };

    template <typename Test> NodePtr rowTest(std::size_t size, Test test)
    {
        return std::make_unique<RowTest<Test>>(size, std::move(test));
    }

    // `*literal*`: scan the column's buffer; a hit names its row.
    class ContainsLiteral final : public Node {
    public:
        ContainsLiteral(std::size_t size, const FoldedColumn& column, std::string literal)
            : Node(size)
            , m_column(column)
            , m_literal(std::move(literal))
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            const std::size_t hit = findLiteralForward(
                m_column.data(), m_column.begin(from), m_column.size(), m_literal);
            return hit == kNotFound ? m_size : m_column.rowAt(hit);
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            const std::size_t hit
                = findLiteralBackward(m_column.data(), 0, m_column.end(before - 1), m_literal);
            return hit == kNotFound ? -1 : static_cast<std::ptrdiff_t>(m_column.rowAt(hit));
        }

    private:
        const FoldedColumn& m_column;
        std::string m_literal;
    };

    class AndNode final : public Node {
    public:
        AndNode(std::size_t size, std::vector<NodePtr> children)
            : Node(size)
            , m_children(std::move(children))
        {
        }

    protected:
        // Leapfrog: move to the furthest answer until every child agrees.
        std::size_t computeNext(std::size_t from) override
        {
            std::size_t at = from;
            for (;;) {
                bool agreed = true;
                for (const NodePtr& child : m_children) {
                    const std::size_t r = child->next(at);
                    if (r >= m_size)
                        return m_size;
                    if (r != at) {
                        at = r;
                        agreed = false;
                    }
                }
                if (agreed)
                    return at;
            }
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            std::ptrdiff_t at = static_cast<std::ptrdiff_t>(before) - 1;
            for (;;) {
                bool agreed = true;
                for (const NodePtr& child : m_children) {
                    const std::ptrdiff_t r = child->previous(static_cast<std::size_t>(at) + 1);
                    if (r < 0)
                        return -1;
                    if (r != at) {
                        at = r;
                        agreed = false;
                    }
                }
                if (agreed)
                    return at;
            }
        }

    private:
        std::vector<NodePtr> m_children;
    };

    class OrNode final : public Node {
    public:
        OrNode(std::size_t size, std::vector<NodePtr> children)
            : Node(size)
            , m_children(std::move(children))
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            std::size_t best = m_size;
            for (const NodePtr& child : m_children)
                best = std::min(best, child->next(from));
            return best;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            std::ptrdiff_t best = -1;
            for (const NodePtr& child : m_children)
                best = std::max(best, child->previous(before));
            return best;
        }

    private:
        std::vector<NodePtr> m_children;
    };

    // The rows of inner whose stored text also passes a further check.
    class CheckedNode final : public Node {
    public:
        CheckedNode(std::size_t size, NodePtr inner, std::function<bool(std::size_t)> check)
            : Node(size)
            , m_inner(std::move(inner))
            , m_check(std::move(check))
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            std::size_t r = m_inner->next(from);
            while (r < m_size && !m_check(r))
                r = m_inner->next(r + 1);
            return r;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            std::ptrdiff_t r = m_inner->previous(before);
            while (r >= 0 && !m_check(static_cast<std::size_t>(r)))
                r = m_inner->previous(static_cast<std::size_t>(r));
            return r;
        }

    private:
        NodePtr m_inner;
        std::function<bool(std::size_t)> m_check;
    };

    // The rows the inner node does not match.
    class NotNode final : public Node {
    public:
        NotNode(std::size_t size, NodePtr inner)
            : Node(size)
            , m_inner(std::move(inner))
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            std::size_t r = from;
            while (r < m_size && m_inner->next(r) == r)
                ++r;
            return r;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            std::ptrdiff_t r = static_cast<std::ptrdiff_t>(before) - 1;
            while (r >= 0 && m_inner->previous(static_cast<std::size_t>(r) + 1) == r)
                --r;
            return r;
        }

    private:
        NodePtr m_inner;
    };

    using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

    // Runs of rows [first, last), ascending and apart, made when first asked for: a find whose
    // text is nowhere never needs them.
    class RowRanges final : public Node {
    public:
        RowRanges(std::size_t size, std::function<Ranges()> make)
            : Node(size)
            , m_make(std::move(make))
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            const Ranges& ranges = made();
            // The first run that ends after from.
            const auto it = std::upper_bound(ranges.begin(), ranges.end(), from,
                [](std::size_t row, const auto& range) { return row < range.second; });
            return it == ranges.end() ? m_size : std::max(from, it->first);
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            const Ranges& ranges = made();
            // The last run that starts before before.
            auto it = std::lower_bound(ranges.begin(), ranges.end(), before,
                [](const auto& range, std::size_t row) { return range.first < row; });
            if (it == ranges.begin())
                return -1;
            --it;
            return static_cast<std::ptrdiff_t>(std::min(before, it->second) - 1);
        }

    private:
        const Ranges& made()
        {
            if (m_make) {
                m_ranges = m_make();
                m_make = nullptr;
            }
            return m_ranges;
        }

        std::function<Ranges()> m_make;
        Ranges m_ranges;
    };

    Ranges headingParts(const FoldedColumn* roman, std::size_t size, const QStringList& labels)
    {
        std::vector<std::string> wanted;
        for (const QString& label : labels)
            wanted.push_back(foldForMatch(label.trimmed()));
        const auto trimmed = [](std::string_view text) {
            const auto blank
                = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
            while (!text.empty() && blank(text.front()))
                text.remove_prefix(1);
            while (!text.empty() && blank(text.back()))
                text.remove_suffix(1);
            return text;
        };
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        bool inside = false;
        // Most rows have no label: their text is the NUL that ends it, passed over eight at once.
        const char* text = roman->data();
        const std::size_t bytes = roman->size();
        for (std::size_t at = 0; at < bytes;) {
            if (at + 8 <= bytes) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, text + at, 8);
                if (eight == 0) {
                    at += 8;
                    continue;
                }
            }
            if (text[at] == 0) {
                ++at;
                continue;
            }
            const std::size_t r = roman->rowAt(at);
            at = roman->end(r) + 1;
            if (roman->isNull(r))
                continue;
            const std::string_view label = trimmed(roman->text(r));
            if (label.empty())
                continue;
            const bool opens = std::find(wanted.begin(), wanted.end(), label) != wanted.end();
            if (opens && !inside)
                ranges.emplace_back(r, size);
            else if (!opens && inside)
                ranges.back().second = r;
            inside = opens;
        }
        return ranges;
    }

    NodePtr underHeadings(const Criterion::Node& node, const BookData& data)
    {
        const std::size_t size = data.size();
        const FoldedColumn* roman = data.column(Field::Roman);
        return std::make_unique<RowRanges>(size,
            [roman, size, labels = node.labels] { return headingParts(roman, size, labels); });
    }

    // A row that holds one term and has the other at most `reach` rows before or after it.
    class NearRowsNode final : public Node {
    public:
        NearRowsNode(std::size_t size, NodePtr first, NodePtr second, std::size_t reach)
            : Node(size)
            , m_first(std::move(first))
            , m_second(std::move(second))
            , m_reach(reach)
        {
        }

    protected:
        std::size_t computeNext(std::size_t from) override
        {
            for (std::size_t r = from; r < m_size; ++r) {
                const std::size_t a = m_first->next(r);
                const std::size_t b = m_second->next(r);
                r = std::min(a, b);
                if (r >= m_size)
                    break;
                if ((a == r && within(*m_second, r)) || (b == r && within(*m_first, r)))
                    return r;
            }
            return m_size;
        }
        std::ptrdiff_t computePrevious(std::size_t before) override
        {
            for (std::size_t r = before; r > 0;) {
                const std::ptrdiff_t a = m_first->previous(r);
                const std::ptrdiff_t b = m_second->previous(r);
                const std::ptrdiff_t at = std::max(a, b);
                if (at < 0)
                    break;
                const auto row = static_cast<std::size_t>(at);
                if ((a == at && within(*m_second, row)) || (b == at && within(*m_first, row)))
                    return at;
                r = row;
            }
            return -1;
        }

    private:
        bool within(Node& other, std::size_t row) const
        {
            const std::size_t low = row > m_reach ? row - m_reach : 0;
            const std::size_t hit = other.next(low);
            return hit < m_size && hit <= row + m_reach;
        }

        NodePtr m_first;
        NodePtr m_second;
        std::size_t m_reach;
    };

    QString numberText(const SectionRows& rows, std::size_t row, Field field)
    {
        return QString::number(field == Field::ID ? rows.id(row) : rows.page(row));
    }

    NodePtr compileLike(const Criterion::Node& node, const BookData& data)
    {
        const std::size_t size = data.size();
        const auto& rows = data.rows();
        const FoldedColumn* column = data.column(node.field, node.mode);
        LikePattern pattern(node.text, node.mode);
        if (column == nullptr) {
            return rowTest(size,
                [&rows, field = node.field, mode = node.mode, pattern = std::move(pattern)](
                    std::size_t r) {
                    return pattern.matches(foldForMatch(numberText(rows, r, field), mode));
                });
        }
        if (pattern.isContainsLiteral())
            return std::make_unique<ContainsLiteral>(size, *column, pattern.containedLiteral());
        if (pattern.matchesEveryText())
            return rowTest(size, [column](std::size_t r) { return !column->isNull(r); });
        return rowTest(size, [column, pattern = std::move(pattern)](std::size_t r) {
            return !column->isNull(r) && pattern.matches(column->text(r));
        });
    }

    NodePtr compile(const Criterion::Node& node, const BookData& data)
    {
        using Kind = Criterion::Node::Kind;
        const std::size_t size = data.size();
        const auto& rows = data.rows();
        const FoldedColumn* column = data.column(node.field);
        switch (node.kind) {
        case Kind::Like: {
            NodePtr like = compileLike(node, data);
            if (!node.check || node.field == Field::ID || node.field == Field::Page)
                return like;
            return std::make_unique<CheckedNode>(size, std::move(like),
                [&rows, field = node.field, check = node.check](std::size_t r) {
                    const std::optional<QString> text = rows.column(field).text(r);
                    return text && check(*text);
                });
        }
        case Kind::EqualsNumber:
            if (node.field == Field::ID) {
                // Rows are in ascending ID: at most one row, found by search.
                return std::make_unique<SingleRow>(size, data.indexOfId(node.number));
            }
            if (node.field == Field::Page)
                return rowTest(
                    size, [&rows, n = node.number](std::size_t r) { return rows.page(r) == n; });
            return rowTest(
                size, [column, text = foldForMatch(QString::number(node.number))](std::size_t r) {
                    return !column->isNull(r) && column->text(r) == text;
                });
        case Kind::EqualsText: {
            const std::string folded = foldForMatch(node.text);
            if (column == nullptr) {
                return rowTest(size, [&rows, field = node.field, folded](std::size_t r) {
                    return foldForMatch(numberText(rows, r, field)) == folded;
                });
            }
            return rowTest(size, [column, folded](std::size_t r) {
                return !column->isNull(r) && column->text(r) == folded;
            });
        }
        case Kind::And:
        case Kind::Or: {
            std::vector<NodePtr> children;
            for (const auto& child : node.children)
                children.push_back(compile(*child, data));
            if (node.kind == Kind::And)
                return std::make_unique<AndNode>(size, std::move(children));
            return std::make_unique<OrNode>(size, std::move(children));
        }
        case Kind::Not:
            return std::make_unique<NotNode>(size, compile(*node.children.front(), data));
        case Kind::Between:
            if (node.field == Field::ID)
                return rowTest(
                    size, [&rows, low = node.number, high = node.highest](std::size_t r) {
                        return low <= rows.id(r) && rows.id(r) <= high;
                    });
            return rowTest(size, [&rows, low = node.number, high = node.highest](std::size_t r) {
                return low <= rows.page(r) && rows.page(r) <= high;
            });
        case Kind::UnderHeadings:
            return underHeadings(node, data);
        case Kind::WordForms: {
            const FoldedColumn* folded = data.column(node.field, node.mode);
            if (folded == nullptr)
                return std::make_unique<SingleRow>(size, std::nullopt);
            WordForms forms(node.text, node.wholeWord, node.mode);
            const std::string prefilter = forms.prefilter();
            const auto check = [folded, forms = std::move(forms)](std::size_t r) {
                return !folded->isNull(r) && forms.foundIn(folded->text(r));
            };
            // Only the rows holding the literal every form holds are stemmed.
            if (prefilter.empty())
                return rowTest(size, check);
            return std::make_unique<CheckedNode>(
                size, std::make_unique<ContainsLiteral>(size, *folded, prefilter), check);
        }
        case Kind::Near: {
            const Criterion::Node& a = *node.children[0];
            const Criterion::Node& b = *node.children[1];
            if (node.reach.sections > 0) {
                return std::make_unique<NearRowsNode>(size, compile(a, data), compile(b, data),
                    static_cast<std::size_t>(node.reach.sections));
            }
            std::vector<NodePtr> both;
            both.push_back(compile(a, data));
            both.push_back(compile(b, data));
            const FoldedColumn* folded = data.column(node.field, node.mode);
            if (folded == nullptr)
                return std::make_unique<AndNode>(size, std::move(both));
            return std::make_unique<CheckedNode>(size,
                std::make_unique<AndNode>(size, std::move(both)),
                [folded, first = TermHits(nearTerm(a), a.mode),
                    second = TermHits(nearTerm(b), b.mode), words = node.reach.words](
                    std::size_t r) { return holdsNear(folded->text(r), first, second, words); });
        }
        }
        return std::make_unique<AllRows>(size);
    }

} // namespace

CompiledCriterion::CompiledCriterion(const Criterion& criterion, const BookData& data)
    : m_root(criterion.matchesAll() ? std::make_unique<AllRows>(data.size())
                                    : compile(*criterion.m_node, data))
    , m_size(data.size())
{
}

CompiledCriterion::CompiledCriterion(
    const Criterion& criterion, const BookData& data, const std::vector<std::uint32_t>& onlyRows)
    : m_size(data.size())
{
    std::vector<NodePtr> children;
    children.push_back(std::make_unique<RowSet>(m_size, onlyRows));
    if (!criterion.matchesAll())
        children.push_back(compile(*criterion.m_node, data));
    m_root = std::make_unique<AndNode>(m_size, std::move(children));
}

CompiledCriterion::~CompiledCriterion() = default;

std::size_t CompiledCriterion::next(std::size_t from)
{
    return m_root->next(from);
}

std::ptrdiff_t CompiledCriterion::previous(std::size_t before)
{
    return m_root->previous(before);
}

std::vector<std::uint32_t> CompiledCriterion::allMatches()
{
    std::vector<std::uint32_t> result;
    for (std::size_t r = m_root->next(0); r < m_size; r = m_root->next(r + 1))
        result.push_back(static_cast<std::uint32_t>(r));
    return result;
}

} // namespace tessaly
