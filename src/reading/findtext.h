#pragma once

#include "match/criterion.h"
#include "reading/pagefind.h"

#include <QString>

namespace tessaly {

// The row condition of a text find: the text anywhere in the body, or, for a whole word, where it
// stands between non-word characters or the ends of the body. The text is a LIKE pattern as
// typed: a quote is an ordinary character, * ? # [ keep their meaning. Folded, a whole word
// without wildcards keeps the word boundaries of the text as stored.
Criterion findCriterion(const QString& text, bool wholeWord, MatchMode mode);

} // namespace tessaly
