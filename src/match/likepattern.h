#pragma once

#include "match/textfold.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Stored text and patterns are compared in this form: Unicode case folding, as UTF-8.
std::string foldForMatch(const QString& text);
// The exact form above, or the loose one of foldLoose.
std::string foldForMatch(const QString& text, MatchMode mode);
// The same from UTF-8 text (appendFoldedUtf8): equal to folding QString::fromUtf8(utf8).
std::string foldForMatch(std::string_view utf8, MatchMode mode);

// A compiled LIKE pattern: `*` any run, `?` one character, `#` one digit 0-9, `[list]`,
// `[a-z]`, `[!list]`; every other character (quotes included) stands for itself. An
// unclosed `[` is a literal. The whole text must match, as with LIKE. Folded, the literal parts
// are folded as the text is; `?` and a list stand for one character of the folded text, and a
// list member that folds to several characters stands for the first of them; a range's ends are
// only case-folded.
class LikePattern {
public:
    LikePattern() = default;
    explicit LikePattern(const QString& pattern, MatchMode mode = MatchMode::Exact);

    // text is folded UTF-8 (foldForMatch in the same mode).
    bool matches(std::string_view text) const;

    // "*literal*": the folded literal, else empty.
    const std::string& containedLiteral() const { return m_contained; }
    bool isContainsLiteral() const { return !m_contained.empty(); }
    // "*" (or only stars): every non-Null text matches.
    bool matchesEveryText() const;

private:
    struct Unit {
        enum class Kind : std::uint8_t { Literal, AnyOne, Digit, Set };
        explicit Unit(Kind k)
            : kind(k)
        {
        }
        Kind kind;
        bool negated = false;
        std::string literal; // Literal
        std::vector<std::pair<char32_t, char32_t>> ranges; // Set
    };
    using Segment = std::vector<Unit>;

    static std::size_t matchAt(const Segment& segment, std::string_view text, std::size_t pos);
    static std::size_t findIn(
        const Segment& segment, std::string_view text, std::size_t pos, std::size_t* end);
    static std::size_t codePoints(const Segment& segment);

    std::vector<Segment> m_segments; // split at the stars
    std::string m_contained;
};

} // namespace tessaly
