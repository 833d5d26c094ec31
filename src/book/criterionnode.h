#pragma once

#include "book/criterion.h"

#include <memory>
#include <vector>

namespace tessaly {

struct Criterion::Node {
    enum class Kind { Like, EqualsNumber, EqualsText, And, Or };
    Kind kind = Kind::Like;
    Field field = Field::Body;
    QString text; // pattern, compared text, or the spelling after "="
    qint64 number = 0; // EqualsNumber
    QString spelling; // Like: how the statement writes "field like" ("BODY LIKE"); empty = default
    QChar quote = u'\''; // Like: the quote around the pattern in the statement text
    MatchMode mode = MatchMode::Exact; // Like
    std::function<bool(const QString&)> check; // Like: also asked of the text as stored
    std::vector<std::shared_ptr<const Node>> children; // And / Or
};

} // namespace tessaly
