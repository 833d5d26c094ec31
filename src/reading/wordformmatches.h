#pragma once

#include "reading/matchlist.h"

#include <QString>

namespace tessaly {

class Recordset;

// Every hit of a text's word forms in the recordset's rows, in reading order, as collectMatches
// gathers the text itself: each hit the words where they stand.
MatchList collectWordFormMatches(
    const Recordset& rs, const QString& needle, bool wholeWord, MatchMode mode);

// The first hit of the word forms of needle in text at or after from.
TextHit findWordFormHit(
    const QString& text, const QString& needle, int from, bool wholeWord, MatchMode mode);

} // namespace tessaly
