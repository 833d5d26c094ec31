#pragma once

#include "reading/pagefind.h"

#include <QString>
#include <vector>

namespace tessaly {

class Recordset;
struct SectionRecord;

// One hit of the find text: the row's place in the recordset, its ID (to go there, and to tell
// a stale place), and the hit's characters in that row's body.
struct MatchPlace {
    qint64 id = 0;
    qint32 row = 0;
    qint32 start = 0;
    qint32 length = 0;
    // The row whose heading opens the part the hit lies in; -1 before the first heading.
    qint32 headingRow = -1;
};

// Every hit of a text in the recordset's rows, in reading order; nothing moves.
struct MatchList {
    std::vector<MatchPlace> hits;
    qint64 sections = 0; // rows holding at least one hit
};

MatchList collectMatches(
    const Recordset& rs, const QString& needle, bool wholeWord, MatchMode mode);

// A hit as one line of a list: its page and heading, the words around it and where the hit
// lies in it.
struct MatchLine {
    QString text;
    int hitStart = 0;
    int hitLength = 0;
};

inline constexpr int kMatchContext = 40;

MatchLine matchLine(
    const SectionRecord& row, int start, int length, const QString& heading = QString());

} // namespace tessaly
