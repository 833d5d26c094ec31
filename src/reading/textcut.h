#pragma once

#include <QString>

namespace tessaly {

// The first `length` characters of text, one more where the cut would split a surrogate pair,
// so a list line never ends in half a character.
QString leftWhole(const QString& text, qsizetype length);

} // namespace tessaly
