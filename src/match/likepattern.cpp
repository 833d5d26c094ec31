#include "match/likepattern.h"

#include <algorithm>

namespace tessaly {

namespace {

    constexpr std::size_t kNoMatch = std::string_view::npos;

    bool isContinuation(unsigned char c)
    {
        return (c & 0xC0) == 0x80;
    }

    // Decodes one code point of valid UTF-8 at pos; advances pos.
    char32_t decode(std::string_view text, std::size_t& pos)
    {
        const auto c = static_cast<unsigned char>(text[pos]);
        int extra = 0;
        char32_t cp = c;
        if (c >= 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        }
        ++pos;
        for (; extra > 0 && pos < text.size()
             && isContinuation(static_cast<unsigned char>(text[pos]));
             --extra, ++pos)
            cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3F);
        return cp;
    }

    std::size_t nextCodePoint(std::string_view text, std::size_t pos)
    {
        ++pos;
        while (pos < text.size() && isContinuation(static_cast<unsigned char>(text[pos])))
            ++pos;
        return pos;
    }

    std::size_t countCodePoints(std::string_view text)
    {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
            [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
    }

} // namespace

std::string foldForMatch(const QString& text)
{
    const QByteArray utf8 = text.toCaseFolded().toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::string foldForMatch(const QString& text, MatchMode mode)
{
    return mode == MatchMode::Folded ? foldLoose(text) : foldForMatch(text);
}

std::string foldForMatch(std::string_view utf8, MatchMode mode)
{
    std::string out;
    out.reserve(utf8.size());
    appendFoldedUtf8(out, utf8, mode);
    return out;
}

LikePattern::LikePattern(const QString& pattern, MatchMode mode)
{
    const bool folded = mode == MatchMode::Folded;
    const std::u32string p
        = folded ? pattern.toStdU32String() : pattern.toCaseFolded().toStdU32String();
    m_segments.emplace_back();
    auto appendLiteral = [this, folded](char32_t c) {
        const std::u32string parts = folded ? foldLooseChar(c) : std::u32string(1, c);
        if (parts.empty())
            return;
        Segment& segment = m_segments.back();
        if (segment.empty() || segment.back().kind != Unit::Kind::Literal)
            segment.push_back(Unit(Unit::Kind::Literal));
        for (const char32_t part : parts)
            appendUtf8(segment.back().literal, part);
    };
    // One list member or range end: a character of the folded text.
    auto member = [folded](char32_t c) {
        if (!folded)
            return c;
        const std::u32string loose = foldLooseChar(c);
        return loose.empty() ? c : loose.front();
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            m_segments.emplace_back();
        } else if (c == U'?') {
            m_segments.back().push_back(Unit(Unit::Kind::AnyOne));
        } else if (c == U'#') {
            m_segments.back().push_back(Unit(Unit::Kind::Digit));
        } else if (c == U'[' && p.find(U']', i + 1) != std::u32string::npos) {
            const std::size_t close = p.find(U']', i + 1 + (i + 1 < p.size() && p[i + 1] == U'!'));
            if (close == std::u32string::npos) {
                appendLiteral(c);
                continue;
            }
            Unit unit(Unit::Kind::Set);
            std::size_t j = i + 1;
            if (j < close && p[j] == U'!') {
                unit.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                if (j + 2 < close && p[j + 1] == U'-') {
                    // A range compares code points: its ends are only case-folded.
                    const auto end
                        = [folded](char32_t e) { return folded ? QChar::toCaseFolded(e) : e; };
                    unit.ranges.emplace_back(end(p[j]), end(p[j + 2]));
                    j += 2;
                } else {
                    unit.ranges.emplace_back(member(p[j]), member(p[j]));
                }
            }
            i = close;
            // "[]" stands for nothing at all; "[!]" for any one character.
            if (!unit.ranges.empty() || unit.negated)
                m_segments.back().push_back(std::move(unit));
        } else {
            appendLiteral(c);
        }
    }
    // Runs of stars leave empty middle segments; they change nothing.
    if (m_segments.size() > 2) {
        std::vector<Segment> kept { m_segments.front() };
        for (std::size_t i = 1; i + 1 < m_segments.size(); ++i)
            if (!m_segments[i].empty())
                kept.push_back(m_segments[i]);
        kept.push_back(m_segments.back());
        m_segments = std::move(kept);
    }
    if (m_segments.size() == 3 && m_segments[0].empty() && m_segments[2].empty()
        && m_segments[1].size() == 1 && m_segments[1][0].kind == Unit::Kind::Literal
        && m_segments[1][0].literal.find('\0') == std::string::npos)
        m_contained = m_segments[1][0].literal;
}

bool LikePattern::matchesEveryText() const
{
    return m_segments.size() == 2 && m_segments[0].empty() && m_segments[1].empty();
}

std::size_t LikePattern::codePoints(const Segment& segment)
{
    std::size_t n = 0;
    for (const Unit& unit : segment)
        n += unit.kind == Unit::Kind::Literal ? countCodePoints(unit.literal) : 1;
    return n;
}

// End of the segment matched at pos, or kNoMatch.
std::size_t LikePattern::matchAt(const Segment& segment, std::string_view text, std::size_t pos)
{
    for (const Unit& unit : segment) {
        switch (unit.kind) {
        case Unit::Kind::Literal:
            if (text.substr(pos, unit.literal.size()) != unit.literal)
                return kNoMatch;
            pos += unit.literal.size();
            break;
        case Unit::Kind::AnyOne:
            if (pos >= text.size())
                return kNoMatch;
            pos = nextCodePoint(text, pos);
            break;
        case Unit::Kind::Digit:
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
                return kNoMatch;
            ++pos;
            break;
        case Unit::Kind::Set: {
            if (pos >= text.size())
                return kNoMatch;
            const char32_t cp = decode(text, pos);
            const bool inSet = std::any_of(unit.ranges.begin(), unit.ranges.end(),
                [cp](const auto& r) { return cp >= r.first && cp <= r.second; });
            if (inSet == unit.negated)
                return kNoMatch;
            break;
        }
        }
    }
    return pos;
}

// Leftmost start >= pos where the segment matches; its end goes to *end.
std::size_t LikePattern::findIn(
    const Segment& segment, std::string_view text, std::size_t pos, std::size_t* end)
{
    const bool leadingLiteral = segment.front().kind == Unit::Kind::Literal;
    while (pos <= text.size()) {
        if (leadingLiteral) {
            pos = text.find(segment.front().literal, pos);
            if (pos == kNoMatch)
                return kNoMatch;
        }
        const std::size_t e = matchAt(segment, text, pos);
        if (e != kNoMatch) {
            *end = e;
            return pos;
        }
        if (pos == text.size())
            break;
        pos = nextCodePoint(text, pos);
    }
    return kNoMatch;
}

bool LikePattern::matches(std::string_view text) const
{
    if (m_segments.empty())
        return text.empty();
    if (m_segments.size() == 1)
        return matchAt(m_segments[0], text, 0) == text.size();

    std::size_t pos = matchAt(m_segments.front(), text, 0);
    if (pos == kNoMatch)
        return false;
    for (std::size_t i = 1; i + 1 < m_segments.size(); ++i) {
        std::size_t end = 0;
        if (findIn(m_segments[i], text, pos, &end) == kNoMatch)
            return false;
        pos = end;
    }
    // The last segment sits at the very end: step back over its code points.
    const Segment& last = m_segments.back();
    std::size_t start = text.size();
    for (std::size_t n = codePoints(last); n > 0; --n) {
        if (start <= pos)
            return false;
        --start;
        while (start > pos && isContinuation(static_cast<unsigned char>(text[start])))
            --start;
    }
    return start >= pos && matchAt(last, text, start) == text.size();
}

} // namespace tessaly
