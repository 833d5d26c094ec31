#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// How a reader's text matches the book's.
enum class MatchMode {
    Exact, // letter case ignored, all else as typed
    Folded, // accents, apostrophes and the forms of quotes, dashes and blanks ignored too
};

// The reader's setting "match exactly" as a mode.
inline MatchMode matchModeFor(bool matchExactly)
{
    return matchExactly ? MatchMode::Exact : MatchMode::Folded;
}

// The loose form both sides of a folded search are compared in: full case folding, canonical
// decomposition with the combining marks dropped, a few letters taken as their base (ø ł đ ħ ŧ ı
// æ œ), apostrophes dropped, typographic quotes, dashes and blanks as their plain forms. UTF-8.
std::string foldLoose(const QString& text);

// The same fold as UTF-16; sourceOf[i] is the index in text of the character that gave folded
// unit i.
QString foldLooseMapped(QStringView text, std::vector<int>& sourceOf);

// The loose form of one character (a code point): empty when it is dropped.
std::u32string foldLooseChar(char32_t c);

// Appends the fold of UTF-8 text in mode to out: the same bytes as folding
// QString::fromUtf8(utf8) (each bad byte a U+FFFD, a leading byte-order mark dropped), without
// the QString.
void appendFoldedUtf8(std::string& out, std::string_view utf8, MatchMode mode);

// One code point as UTF-8. Not through QString: its UTF-32 conversion takes a lone U+FEFF for a
// byte-order mark and drops it.
void appendUtf8(std::string& out, char32_t c);

// The mode a reader's text is matched in: a text the fold would leave nothing of (apostrophes or
// marks alone, stars aside) is matched exactly rather than everywhere.
MatchMode modeForText(const QString& text, MatchMode mode);

} // namespace tessaly
