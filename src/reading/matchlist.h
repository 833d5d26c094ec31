#pragma once

#include "reading/pagefind.h"

#include <QString>
#include <functional>
#include <stop_token>
#include <vector>

namespace tessaly {

class Recordset;
struct RowsSnapshot;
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

// The same over a snapshot of the rows, on any thread, handed over in parts as it goes: each
// part holds the hits after the last one's (sections counts the rows new in it). The first part
// comes as soon as a row holds a hit, the next ones every few milliseconds, the last at the end.
// Stops at the next row once asked to; false when it stopped before the end.
bool streamMatches(const RowsSnapshot& rows, const QString& needle, bool wholeWord, MatchMode mode,
    std::stop_token stop, const std::function<void(MatchList&&)>& deliver);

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
