#pragma once

#include "match/textfold.h"

#include <QString>

namespace tessaly {

// Letters, marks and digits of any script and the underscore; everything else (blanks, CR LF,
// punctuation, typographic quotes and dashes) ends a word.
bool isWordChar(QChar c);
// The characters that end a word as a LIKE list, for a Whole Word pattern with pattern
// characters (whose matcher compares case-folded text): the Latin scripts' letters only.
QString nonWordLikeList();

// Where a hit lies in the haystack: the characters a selection of it covers.
struct TextHit {
    int start = -1;
    int length = 0;
    bool found() const { return start >= 0; }
    bool operator==(const TextHit&) const = default;
};

// The first occurrence of needle in haystack starting at or after from. A whole word must not
// touch a word character on either side. Folded, the hit covers whole characters of haystack:
// the combining marks after its last letter, and the apostrophes at an end where needle has one.
TextHit findHit(
    const QString& haystack, const QString& needle, int from, bool wholeWord, MatchMode mode);

// 0-based offset of the first occurrence of needle in haystack at or after from, letter case
// ignored, or -1. A whole word must not touch a word character on either side.
int findInText(const QString& haystack, const QString& needle, int from, bool wholeWord);

} // namespace tessaly
