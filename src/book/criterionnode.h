#pragma once

#include "book/criterion.h"

#include <memory>
#include <vector>

namespace tessaly {

struct Criterion::Node {
    enum class Kind { Like, EqualsNumber, EqualsText, And, Or };
    Kind kind = Kind::Like;
    Field field = Field::Body;
    QString text;       // pattern, compared text, or the spelling after "="
    qint64 number = 0;  // EqualsNumber
    std::vector<std::shared_ptr<const Node>> children; // And / Or
};

} // namespace tessaly
