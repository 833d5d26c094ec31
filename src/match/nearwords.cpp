#include "match/nearwords.h"

#include <QChar>
#include <algorithm>

namespace tessaly {

namespace {

    bool isContinuation(unsigned char c)
    {
        return (c & 0xC0) == 0x80;
    }

    // The code point at pos and its length, for valid or invalid UTF-8 alike.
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

    bool isWordCharacter(char32_t c)
    {
        if (c < 0x80)
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        return QChar::isLetterOrNumber(c) || QChar::isMark(c);
    }

    bool hasPatternCharacter(const QString& term)
    {
        return std::any_of(term.begin(), term.end(),
            [](QChar c) { return c == u'*' || c == u'?' || c == u'#' || c == u'['; });
    }

} // namespace

TermHits::TermHits(const QString& term, MatchMode mode)
{
    const MatchMode used = modeForText(term, mode);
    if (!hasPatternCharacter(term))
        m_literal = foldForMatch(term, used);
    else
        m_pattern = LikePattern(term, used);
}

std::vector<std::pair<std::size_t, std::size_t>> TermHits::in(std::string_view folded) const
{
    std::vector<std::pair<std::size_t, std::size_t>> hits;
    if (!m_literal.empty()) {
        for (std::size_t at = folded.find(m_literal); at != std::string_view::npos;
             at = folded.find(m_literal, at + 1))
            hits.emplace_back(at, at + m_literal.size());
        return hits;
    }
    // A term with pattern characters: the shortest match from each character on. Slow, but only
    // asked of the sections that already hold both terms.
    for (std::size_t start = 0; start < folded.size(); ++start) {
        if (isContinuation(static_cast<unsigned char>(folded[start])))
            continue;
        for (std::size_t end = start + 1; end <= folded.size(); ++end) {
            if (end < folded.size() && isContinuation(static_cast<unsigned char>(folded[end])))
                continue;
            if (m_pattern.matches(folded.substr(start, end - start))) {
                hits.emplace_back(start, end);
                break;
            }
        }
    }
    return hits;
}

std::vector<int> wordNumbers(std::string_view folded)
{
    std::vector<int> numbers(folded.size() + 1, 0);
    int word = 0;
    bool inWord = false;
    for (std::size_t pos = 0; pos < folded.size();) {
        std::size_t length = 1;
        const bool letter = isWordCharacter(decodeAt(folded, pos, length));
        if (letter && !inWord)
            ++word;
        inWord = letter;
        for (std::size_t i = 0; i < length; ++i)
            numbers[pos + i] = word;
        pos += length;
    }
    numbers[folded.size()] = word;
    return numbers;
}

bool holdsNear(std::string_view folded, const TermHits& first, const TermHits& second, int words)
{
    const auto a = first.in(folded);
    if (a.empty())
        return false;
    const auto b = second.in(folded);
    if (b.empty())
        return false;
    const std::vector<int> number = wordNumbers(folded);
    const auto startWord
        = [&number](const std::pair<std::size_t, std::size_t>& hit) { return number[hit.first]; };
    const auto endWord = [&number](const std::pair<std::size_t, std::size_t>& hit) {
        return number[hit.second - 1];
    };
    for (const auto& x : a) {
        for (const auto& y : b) {
            const int apart
                = x.first <= y.first ? startWord(y) - endWord(x) : startWord(x) - endWord(y);
            if (std::max(apart, 0) <= words)
                return true;
        }
    }
    return false;
}

} // namespace tessaly
