#pragma once

#include "match/textfold.h"

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// English word forms (Snowball's stemmer): "prayed", "praying" and "pray" share the stem
// "pray"; "lords" and "lord's" the stem "lord". Words are folded UTF-8, as the find compares.
std::string stemOf(std::string_view foldedWord);

// A text to look for in its word forms: each of its words as a stem.
class WordForms {
public:
    WordForms() = default;
    // wholeWord: a text word matches when its stem is the term word's; otherwise when its stem
    // begins with it ("pray" finds "prayer" too).
    WordForms(const QString& term, bool wholeWord, MatchMode mode);

    bool isEmpty() const { return m_stems.empty(); }
    // A literal every form of the first word begins with (its stem without the endings a stem
    // may change), for a scan to pass over the texts that cannot match; empty when there is none.
    const std::string& prefilter() const { return m_prefilter; }

    // Whether folded text (foldForMatch in the mode) holds the words in these forms.
    bool foundIn(std::string_view folded) const;
    // The first run of words from position from in text (as stored) whose forms match: start
    // and length in text, or start -1.
    std::pair<int, int> hitIn(QStringView text, int from) const;

private:
    bool matchesWord(std::string_view stem, std::size_t index) const;
    // Whether the words from the one starting at start are the term's, in their forms.
    bool matchesFrom(std::string_view folded, std::size_t start) const;

    std::vector<std::string> m_stems;
    std::string m_prefilter;
    bool m_wholeWord = false;
    MatchMode m_mode = MatchMode::Folded;
};

} // namespace tessaly
