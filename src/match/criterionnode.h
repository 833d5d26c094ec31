#pragma once

#include "match/criterion.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

struct Criterion::Node {
    enum class Kind {
        Like,
        EqualsNumber,
        EqualsText,
        And,
        Or,
        Not,
        Near,
        Between,
        UnderHeadings,
        WordForms
    };
    Kind kind = Kind::Like;
    Field field = Field::Body;
    QString text; // pattern, compared text, or the spelling after "="
    qint64 number = 0; // EqualsNumber; Between: the lowest
    qint64 highest = 0; // Between
    bool wholeWord = false; // WordForms
    QStringList labels; // UnderHeadings: the headings' labels, trimmed
    QString spelling; // Like: how the statement writes "field like" ("BODY LIKE"); empty = default
    QChar quote = u'\''; // Like: the quote around the pattern in the statement text
    MatchMode mode = MatchMode::Exact; // Like
    std::function<bool(const QString&)> check; // Like: also asked of the text as stored
    NearReach reach; // Near
    std::vector<std::shared_ptr<const Node>> children; // And / Or; Not: one; Near: two Likes
};

// The term of one of a Near's two Like children, without the stars round it.
QString nearTerm(const Criterion::Node& like);

// The stored text of a text field; nullptr for the number fields.
inline const std::optional<QString>* textField(const SectionRecord& row, Field field)
{
    switch (field) {
    case Field::Roman:
        return &row.roman;
    case Field::Body:
        return &row.body;
    case Field::Note:
        return &row.note;
    case Field::ID:
    case Field::Page:
        break;
    }
    return nullptr;
}

} // namespace tessaly
