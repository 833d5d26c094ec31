#include "match/criterion.h"

#include "match/criterionnode.h"
#include "match/likepattern.h"
#include "match/nearwords.h"
#include "match/wordforms.h"

#include <QStringList>
#include <algorithm>

namespace tessaly {

namespace {

    using NodePtr = std::shared_ptr<const Criterion::Node>;

    std::optional<QString> fieldText(const SectionRecord& row, Field field)
    {
        if (const std::optional<QString>* text = textField(row, field))
            return *text;
        return QString::number(field == Field::ID ? row.id : row.page);
    }

    bool evaluate(const Criterion::Node& node, const SectionRecord& row)
    {
        using Kind = Criterion::Node::Kind;
        switch (node.kind) {
        case Kind::Like: {
            const auto text = fieldText(row, node.field);
            return text && LikePattern(node.text, node.mode).matches(foldForMatch(*text, node.mode))
                && (!node.check || node.check(*text));
        }
        case Kind::EqualsNumber:
            if (node.field == Field::ID)
                return row.id == node.number;
            if (node.field == Field::Page)
                return row.page == node.number;
            return fieldText(row, node.field) == QString::number(node.number);
        case Kind::EqualsText: {
            const auto text = fieldText(row, node.field);
            return text && text->toCaseFolded() == node.text.toCaseFolded();
        }
        case Kind::And:
            for (const auto& child : node.children)
                if (!evaluate(*child, row))
                    return false;
            return true;
        case Kind::Or:
            for (const auto& child : node.children)
                if (evaluate(*child, row))
                    return true;
            return false;
        case Kind::Not:
            return !evaluate(*node.children.front(), row);
        case Kind::WordForms: {
            const auto text = fieldText(row, node.field);
            return text
                && WordForms(node.text, node.wholeWord, node.mode)
                       .foundIn(foldForMatch(*text, node.mode));
        }
        case Kind::Between: {
            const qint64 n = node.field == Field::ID ? row.id : row.page;
            return node.number <= n && n <= node.highest;
        }
        case Kind::UnderHeadings: {
            const QString label = row.roman.value_or(QString()).trimmed().toCaseFolded();
            return !label.isEmpty()
                && std::any_of(node.labels.begin(), node.labels.end(),
                    [&label](const QString& l) { return l.toCaseFolded() == label; });
        }
        case Kind::Near: {
            const auto text = fieldText(row, node.field);
            if (!text || !evaluate(*node.children[0], row) || !evaluate(*node.children[1], row))
                return false;
            if (node.reach.sections > 0)
                return true;
            const Criterion::Node& a = *node.children[0];
            const Criterion::Node& b = *node.children[1];
            return holdsNear(foldForMatch(*text, node.mode), TermHits(nearTerm(a), a.mode),
                TermHits(nearTerm(b), b.mode), node.reach.words);
        }
        }
        return false;
    }

    bool reads(const Criterion::Node& node, Field field)
    {
        if (node.children.empty())
            return node.field == field;
        return std::any_of(node.children.begin(), node.children.end(),
            [field](const std::shared_ptr<const Criterion::Node>& child) {
                return reads(*child, field);
            });
    }

    QString render(const Criterion::Node& node, bool insideAnd)
    {
        using Kind = Criterion::Node::Kind;
        switch (node.kind) {
        case Kind::Like:
            return (node.spelling.isEmpty() ? fieldName(node.field) + QStringLiteral(" like")
                                            : node.spelling)
                + QLatin1Char(' ') + node.quote + node.text + node.quote;
        case Kind::EqualsNumber:
            return fieldName(node.field) + QStringLiteral(" =") + node.text;
        case Kind::EqualsText:
            return fieldName(node.field) + QStringLiteral(" = '") + node.text + QLatin1Char('\'');
        case Kind::And:
        case Kind::Or: {
            const bool isAnd = node.kind == Kind::And;
            QStringList parts;
            for (const auto& child : node.children)
                parts << render(*child, isAnd);
            const QString joined
                = parts.join(isAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
            // An OR under an AND needs its brackets to keep its meaning.
            return !isAnd && insideAnd ? QLatin1Char('(') + joined + QLatin1Char(')') : joined;
        }
        case Kind::Not: {
            const Criterion::Node& child = *node.children.front();
            const bool group = child.kind == Kind::And || child.kind == Kind::Or;
            const QString inner = render(child, false);
            return QStringLiteral("NOT ")
                + (group ? QLatin1Char('(') + inner + QLatin1Char(')') : inner);
        }
        case Kind::WordForms:
            return fieldName(node.field)
                + (node.wholeWord ? QStringLiteral(" HAS FORMS OF WORD '")
                                  : QStringLiteral(" HAS FORMS OF '"))
                + node.text + QLatin1Char('\'');
        case Kind::Between:
            return fieldName(node.field)
                + QStringLiteral(" BETWEEN %1 AND %2").arg(node.number).arg(node.highest);
        case Kind::UnderHeadings: {
            QStringList quoted;
            for (const QString& label : node.labels)
                quoted << QLatin1Char('\'') + label + QLatin1Char('\'');
            return QStringLiteral("HEADING IN (") + quoted.join(QStringLiteral(", "))
                + QLatin1Char(')');
        }
        case Kind::Near: {
            const QString reach = node.reach.sections > 0
                ? QStringLiteral(" NEAR %1 SECTIONS ").arg(node.reach.sections)
                : QStringLiteral(" NEAR %1 WORDS ").arg(node.reach.words);
            return render(*node.children[0], true) + reach + render(*node.children[1], true);
        }
        }
        return QString();
    }

    std::shared_ptr<Criterion::Node> likeNode(
        Field field, const QString& pattern, const QString& spelling, QChar quote, MatchMode mode)
    {
        auto node = std::make_shared<Criterion::Node>();
        node->kind = Criterion::Node::Kind::Like;
        node->field = field;
        node->text = pattern;
        node->spelling = spelling;
        node->quote = quote;
        node->mode = modeForText(pattern, mode);
        return node;
    }

    NodePtr join(Criterion::Node::Kind kind, const NodePtr& a, const NodePtr& b)
    {
        auto node = std::make_shared<Criterion::Node>();
        node->kind = kind;
        for (const NodePtr& part : { a, b }) {
            if (part->kind == kind)
                node->children.insert(
                    node->children.end(), part->children.begin(), part->children.end());
            else
                node->children.push_back(part);
        }
        return node;
    }

    bool reachesNeighbours(const Criterion::Node& node)
    {
        if (node.kind == Criterion::Node::Kind::Near)
            return node.reach.sections > 0;
        if (node.kind == Criterion::Node::Kind::UnderHeadings)
            return true;
        return std::any_of(node.children.begin(), node.children.end(),
            [](const NodePtr& child) { return reachesNeighbours(*child); });
    }

} // namespace

QString nearTerm(const Criterion::Node& like)
{
    // near() wraps each term in one star on each side.
    return like.text.mid(1, like.text.size() - 2);
}

QString fieldName(Field field)
{
    switch (field) {
    case Field::ID:
        return QStringLiteral("ID");
    case Field::Page:
        return QStringLiteral("page");
    case Field::Roman:
        return QStringLiteral("ROMAN");
    case Field::Body:
        return QStringLiteral("body");
    case Field::Note:
        return QStringLiteral("note");
    }
    return QString();
}

Criterion::Criterion() = default;

Criterion::Criterion(std::shared_ptr<const Node> node)
    : m_node(std::move(node))
{
}

Criterion Criterion::like(Field field, const QString& pattern, MatchMode mode)
{
    return like(field, pattern, QString(), u'\'', mode);
}

Criterion Criterion::like(
    Field field, const QString& pattern, const QString& spelling, QChar quote, MatchMode mode)
{
    return Criterion(likeNode(field, pattern, spelling, quote, mode));
}

Criterion Criterion::likeChecked(
    Field field, const QString& pattern, MatchMode mode, std::function<bool(const QString&)> check)
{
    auto node = likeNode(field, pattern, QString(), u'\'', mode);
    node->check = std::move(check);
    return Criterion(std::move(node));
}

Criterion Criterion::equals(Field field, qint64 value, const QString& spelled)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::EqualsNumber;
    node->field = field;
    node->number = value;
    node->text = spelled;
    return Criterion(std::move(node));
}

Criterion Criterion::equals(Field field, qint64 value)
{
    // As Str$ spells a number: a blank stands where a minus sign would.
    return equals(field, value,
        value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value));
}

Criterion Criterion::equalsText(Field field, const QString& text)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::EqualsText;
    node->field = field;
    node->text = text;
    return Criterion(std::move(node));
}

Criterion Criterion::wordForms(Field field, const QString& text, bool wholeWord, MatchMode mode)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::WordForms;
    node->field = field;
    node->text = text;
    node->wholeWord = wholeWord;
    node->mode = modeForText(text, mode);
    return Criterion(std::move(node));
}

Criterion Criterion::between(Field field, qint64 low, qint64 high)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Between;
    node->field = field;
    node->number = low;
    node->highest = high;
    return Criterion(std::move(node));
}

Criterion Criterion::underHeadings(const QStringList& labels)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::UnderHeadings;
    node->field = Field::Roman;
    for (const QString& label : labels)
        node->labels << label.trimmed();
    return Criterion(std::move(node));
}

Criterion Criterion::operator&&(const Criterion& other) const
{
    if (matchesAll())
        return other;
    if (other.matchesAll())
        return *this;
    return Criterion(join(Node::Kind::And, m_node, other.m_node));
}

Criterion Criterion::operator||(const Criterion& other) const
{
    if (matchesAll() || other.matchesAll())
        return Criterion();
    return Criterion(join(Node::Kind::Or, m_node, other.m_node));
}

Criterion Criterion::operator!() const
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Not;
    // NOT of every row is no row: an empty Or answers false everywhere.
    if (matchesAll()) {
        auto none = std::make_shared<Node>();
        none->kind = Node::Kind::Or;
        return Criterion(std::move(none));
    }
    node->children.push_back(m_node);
    return Criterion(std::move(node));
}

Criterion Criterion::near(Field field, const QString& first, const QString& second, NearReach reach,
    MatchMode mode, const QString& firstSpelling, const QString& secondSpelling, QChar quote)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Near;
    node->field = field;
    node->mode = mode;
    node->reach = { std::max(reach.words, 0), std::max(reach.sections, 0) };
    const auto star = [](const QString& text) -> QString {
        return QStringLiteral("*") + text + QStringLiteral("*");
    };
    node->children.push_back(likeNode(field, star(first), firstSpelling, quote, mode));
    node->children.push_back(likeNode(field, star(second), secondSpelling, quote, mode));
    return Criterion(std::move(node));
}

bool Criterion::readsNeighbours() const
{
    return m_node && reachesNeighbours(*m_node);
}

bool Criterion::matchesAll() const
{
    return m_node == nullptr;
}

bool Criterion::matches(const SectionRecord& row) const
{
    return matchesAll() || evaluate(*m_node, row);
}

bool Criterion::refersTo(Field field) const
{
    return m_node && reads(*m_node, field);
}

QString Criterion::toText() const
{
    return matchesAll() ? QString() : render(*m_node, false);
}

} // namespace tessaly
