#include "match/wordforms.h"

#include "match/likepattern.h"

#include <QChar>
#include <libstemmer.h>
#include <memory>

namespace tessaly {

namespace {

    struct StemmerFree {
        void operator()(sb_stemmer* s) const { sb_stemmer_delete(s); }
    };

    // One stemmer a thread: the stemmer keeps its work in itself.
    sb_stemmer* stemmer()
    {
        thread_local const std::unique_ptr<sb_stemmer, StemmerFree> one(
            sb_stemmer_new("english", "UTF_8"));
        return one.get();
    }

    bool isContinuation(unsigned char c)
    {
        return (c & 0xC0) == 0x80;
    }

    char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t& length)
    {
        const auto c = static_cast<unsigned char>(text[pos]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
        length = 1;
        for (; extra > 0 && pos + length < text.size()
             && isContinuation(static_cast<unsigned char>(text[pos + length]));
             --extra, ++length)
            cp = (cp << 6) | (static_cast<unsigned char>(text[pos + length]) & 0x3Fu);
        return cp;
    }

    // Letters, digits and marks, and an apostrophe inside a word ("lord's", as the stemmer
    // takes it when the text is matched exactly).
    bool isWordCharacter(char32_t c)
    {
        if (c < 0x80)
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                || c == u'\'';
        return c == 0x2019 || QChar::isLetterOrNumber(c) || QChar::isMark(c);
    }

    // The words of folded UTF-8, as [start, end) offsets.
    std::vector<std::pair<std::size_t, std::size_t>> wordsOf(std::string_view text)
    {
        std::vector<std::pair<std::size_t, std::size_t>> words;
        std::size_t start = std::string_view::npos;
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t length = 1;
            const bool letter = isWordCharacter(decodeAt(text, pos, length));
            if (letter && start == std::string_view::npos)
                start = pos;
            if (!letter && start != std::string_view::npos) {
                words.emplace_back(start, pos);
                start = std::string_view::npos;
            }
            pos += length;
        }
        if (start != std::string_view::npos)
            words.emplace_back(start, text.size());
        return words;
    }

    // The words of a stored text, as [start, end) in its UTF-16 units.
    std::vector<std::pair<int, int>> wordsOf(QStringView text)
    {
        std::vector<std::pair<int, int>> words;
        int start = -1;
        for (int i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            const bool letter = isWordCharacter(c) || text[i].isLowSurrogate();
            if (letter && start < 0)
                start = i;
            if (!letter && start >= 0) {
                words.emplace_back(start, i);
                start = -1;
            }
        }
        if (start >= 0)
            words.emplace_back(start, int(text.size()));
        return words;
    }

    // The end of the word that starts at pos.
    std::size_t wordEnd(std::string_view text, std::size_t pos)
    {
        while (pos < text.size()) {
            std::size_t length = 1;
            if (!isWordCharacter(decodeAt(text, pos, length)))
                break;
            pos += length;
        }
        return pos;
    }

    // The start of the next word at or after pos, or text.size().
    std::size_t nextWord(std::string_view text, std::size_t pos)
    {
        while (pos < text.size()) {
            std::size_t length = 1;
            if (isWordCharacter(decodeAt(text, pos, length)))
                break;
            pos += length;
        }
        return pos;
    }

    bool startsWord(std::string_view text, std::size_t pos)
    {
        if (pos == 0)
            return true;
        std::size_t before = pos - 1;
        while (before > 0 && isContinuation(static_cast<unsigned char>(text[before])))
            --before;
        std::size_t length = 1;
        return !isWordCharacter(decodeAt(text, before, length));
    }

} // namespace

std::string stemOf(std::string_view foldedWord)
{
    sb_stemmer* s = stemmer();
    if (s == nullptr || foldedWord.empty())
        return std::string(foldedWord);
    const sb_symbol* stem = sb_stemmer_stem(
        s, reinterpret_cast<const sb_symbol*>(foldedWord.data()), int(foldedWord.size()));
    if (stem == nullptr)
        return std::string(foldedWord);
    return std::string(reinterpret_cast<const char*>(stem), std::size_t(sb_stemmer_length(s)));
}

WordForms::WordForms(const QString& term, bool wholeWord, MatchMode mode)
    : m_wholeWord(wholeWord)
    , m_mode(mode)
{
    const std::string folded = foldForMatch(term, mode);
    for (const auto& [start, end] : wordsOf(std::string_view(folded)))
        m_stems.push_back(stemOf(std::string_view(folded).substr(start, end - start)));
    if (m_stems.empty())
        return;
    // A stem may end in a letter its forms spell otherwise ("happi" of "happy", "hope" of
    // "hoping"): those last letters are left out of the literal.
    std::string prefix = m_stems.front();
    while (
        !prefix.empty() && (prefix.back() == 'e' || prefix.back() == 'i' || prefix.back() == 'y'))
        prefix.pop_back();
    m_prefilter = prefix;
}

bool WordForms::matchesWord(std::string_view stem, std::size_t index) const
{
    const std::string& wanted = m_stems[index];
    return m_wholeWord ? stem == wanted : stem.substr(0, wanted.size()) == wanted;
}

bool WordForms::foundIn(std::string_view folded) const
{
    if (m_stems.empty())
        return false;
    if (m_prefilter.empty()) {
        const auto words = wordsOf(folded);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (matchesFrom(folded, words[i].first))
                return true;
        }
        return false;
    }
    // A form of the first word begins with the literal: only the words that do are stemmed.
    for (std::size_t at = folded.find(m_prefilter); at != std::string_view::npos;
         at = folded.find(m_prefilter, at + 1)) {
        if (startsWord(folded, at) && matchesFrom(folded, at))
            return true;
    }
    return false;
}

bool WordForms::matchesFrom(std::string_view folded, std::size_t start) const
{
    std::size_t at = start;
    for (std::size_t k = 0; k < m_stems.size(); ++k) {
        if (k > 0)
            at = nextWord(folded, at);
        if (at >= folded.size())
            return false;
        const std::size_t end = wordEnd(folded, at);
        if (!matchesWord(stemOf(folded.substr(at, end - at)), k))
            return false;
        at = end;
    }
    return true;
}

std::pair<int, int> WordForms::hitIn(QStringView text, int from) const
{
    if (m_stems.empty())
        return { -1, 0 };
    const auto words = wordsOf(text);
    std::vector<std::string> stems;
    stems.reserve(words.size());
    for (const auto& [start, end] : words)
        stems.push_back(stemOf(foldForMatch(text.mid(start, end - start).toString(), m_mode)));
    for (std::size_t i = 0; i + m_stems.size() <= stems.size(); ++i) {
        if (words[i].first < from)
            continue;
        std::size_t k = 0;
        while (k < m_stems.size() && matchesWord(stems[i + k], k))
            ++k;
        if (k == m_stems.size()) {
            const int start = words[i].first;
            return { start, words[i + k - 1].second - start };
        }
    }
    return { -1, 0 };
}

} // namespace tessaly
