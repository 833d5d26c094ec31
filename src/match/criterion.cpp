#include "match/criterion.h"

#include "match/criterionnode.h"
#include "match/likepattern.h"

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
        }
        return false;
    }

    bool reads(const Criterion::Node& node, Field field)
    {
        if (node.kind != Criterion::Node::Kind::And && node.kind != Criterion::Node::Kind::Or)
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

} // namespace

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
