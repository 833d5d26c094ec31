#pragma once

#include "book/criterion.h"

#include <QString>

namespace tessaly {

// Letters and digits of the Latin scripts and the underscore; everything else (blanks, CR LF,
// punctuation, typographic quotes and dashes) ends a word.
bool isWordChar(QChar c);

// The row condition of a text find: the text anywhere in the body, or, for a whole word, where it
// stands between non-word characters or the ends of the body. The text is a LIKE pattern as
// typed: a quote is an ordinary character, * ? # [ keep their meaning.
Criterion findCriterion(const QString& text, bool wholeWord);

// 0-based offset of the first occurrence of needle in haystack at or after from, letter case
// ignored, or -1. A whole word must not touch a word character on either side.
int findInText(const QString& haystack, const QString& needle, int from, bool wholeWord);

} // namespace tessaly
