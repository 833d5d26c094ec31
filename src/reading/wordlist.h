#pragma once

#include "match/textfold.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace tessaly {

class BookData;

// One word of the book (folded) and where it stands.
struct WordEntry {
    std::string word; // UTF-8, folded
    qint64 hits = 0;
    qint64 sections = 0;
    // (heading place in WordList::headings, hits under it), in reading order; -1 before the
    // first heading.
    std::vector<std::pair<int, qint64>> headings;
};

struct WordList {
    std::vector<WordEntry> words; // alphabetical (by bytes of the folded form)
    QStringList headings; // the labels, in reading order
};

// Every word of the book's text, folded in mode: a word is a run of letters and digits.
WordList buildWordList(const BookData& data, MatchMode mode);

} // namespace tessaly
