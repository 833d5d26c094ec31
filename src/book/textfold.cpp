#include "book/textfold.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <memory>

namespace tessaly {

namespace {

    bool isApostrophe(char32_t c)
    {
        switch (c) {
        case U'\'':
        case U'`':
        case 0x00B4: // acute accent
        case 0x02BB: // turned comma (ʻokina)
        case 0x02BC: // modifier apostrophe
        case 0x02BE: // right half ring (hamza)
        case 0x02BF: // left half ring (ʿayn)
        case 0x2018:
        case 0x2019:
        case 0x201B:
            return true;
        default:
            return false;
        }
    }

    // Letters without a decomposition that readers still type as their base letter.
    const char32_t* baseLetter(char32_t c)
    {
        switch (c) {
        case 0x00F8: // ø
            return U"o";
        case 0x0142: // ł
            return U"l";
        case 0x0111: // đ
            return U"d";
        case 0x0127: // ħ
            return U"h";
        case 0x0167: // ŧ
            return U"t";
        case 0x0131: // ı
            return U"i";
        case 0x00E6: // æ
            return U"ae";
        case 0x0153: // œ
            return U"oe";
        default:
            return nullptr;
        }
    }

    char32_t plainForm(char32_t c)
    {
        switch (c) {
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x00AB:
        case 0x00BB:
            return U'"';
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
            return U'-';
        case 0x00A0:
        case 0x202F:
            return U' ';
        default:
            return c;
        }
    }

    // One decomposed character: case-folded, marks dropped, mapped to its plain form.
    void foldDecomposed(char32_t c, std::u32string& out)
    {
        if (QChar::combiningClass(c) != 0 || isApostrophe(c))
            return;
        const char32_t lower = QChar::toCaseFolded(c);
        if (lower == 0x00DF) {
            out += U"ss";
            return;
        }
        if (const char32_t* base = baseLetter(lower)) {
            out += base;
            return;
        }
        out += plainForm(lower);
    }

    void decomposeInto(char32_t c, std::u32string& out)
    {
        // Half a pair is no character: it must never match a half of a real one.
        if (QChar::isSurrogate(c)) {
            out.push_back(QChar::ReplacementCharacter);
            return;
        }
        const QChar::Decomposition tag = QChar::decompositionTag(c);
        // Ligatures (ﬁ ﬀ ŉ ...) fold to their letters under full case folding.
        const bool ligature = tag == QChar::Compat && ((c >= 0xFB00 && c <= 0xFB17) || c == 0x0149);
        if (tag != QChar::Canonical && !ligature) {
            foldDecomposed(c, out);
            return;
        }
        const QString parts = QChar::decomposition(c);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            char32_t part = parts.at(i).unicode();
            if (QChar::isHighSurrogate(part) && i + 1 < parts.size()) {
                part = QChar::surrogateToUcs4(parts.at(i).unicode(), parts.at(i + 1).unicode());
                ++i;
            }
            decomposeInto(part, out);
        }
    }

    // Folds of the 16-bit characters, filled as they are met (one GUI thread, no workers).
    struct CachedFold {
        bool known = false;
        std::uint8_t size = 0;
        std::array<char16_t, 6> units {};
    };

    CachedFold& cached(char16_t c)
    {
        static const auto table = std::make_unique<std::array<CachedFold, 0x10000>>();
        return (*table)[c];
    }

    char asciiFold(char16_t c)
    {
        return c >= u'A' && c <= u'Z' ? char(c + 32) : char(c);
    }

    // Calls emit(codePoint, sourceIndex) for each folded code point of text, in order.
    template <typename Emit> void foldEach(QStringView text, Emit emit)
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        std::u32string scratch;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = units[i];
            if (u < 0x80) {
                if (u != u'\'' && u != u'`')
                    emit(char32_t(asciiFold(u)), int(i));
                continue;
            }
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                scratch.clear();
                decomposeInto(QChar::surrogateToUcs4(u, units[i + 1]), scratch);
                for (const char32_t c : scratch)
                    emit(c, int(i));
                ++i;
                continue;
            }
            CachedFold& entry = cached(u);
            if (!entry.known) {
                scratch.clear();
                decomposeInto(u, scratch);
                // By hand, not through QString::fromUcs4, which drops a U+FEFF.
                std::u16string asUtf16;
                for (const char32_t c : scratch) {
                    if (QChar::requiresSurrogates(c)) {
                        asUtf16 += QChar::highSurrogate(c);
                        asUtf16 += QChar::lowSurrogate(c);
                    } else {
                        asUtf16 += char16_t(c);
                    }
                }
                if (asUtf16.size() > entry.units.size()) {
                    for (const char32_t c : scratch)
                        emit(c, int(i));
                    continue;
                }
                entry.size = std::uint8_t(asUtf16.size());
                std::copy(asUtf16.begin(), asUtf16.end(), entry.units.begin());
                entry.known = true;
            }
            for (std::size_t k = 0; k < entry.size; ++k) {
                char32_t c = entry.units[k];
                if (QChar::isHighSurrogate(c) && k + 1 < entry.size) {
                    c = QChar::surrogateToUcs4(entry.units[k], entry.units[k + 1]);
                    ++k;
                }
                emit(c, int(i));
            }
        }
    }

} // namespace

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::string foldLoose(const QString& text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    foldEach(text, [&out](char32_t c, int) { appendUtf8(out, c); });
    return out;
}

QString foldLooseMapped(QStringView text, std::vector<int>& sourceOf)
{
    std::u16string out;
    out.reserve(std::size_t(text.size()));
    sourceOf.clear();
    sourceOf.reserve(std::size_t(text.size()));
    foldEach(text, [&](char32_t c, int source) {
        if (QChar::requiresSurrogates(c)) {
            out.push_back(QChar::highSurrogate(c));
            out.push_back(QChar::lowSurrogate(c));
            sourceOf.push_back(source);
        } else {
            out.push_back(char16_t(c));
        }
        sourceOf.push_back(source);
    });
    return QString::fromUtf16(out.data(), qsizetype(out.size()));
}

std::u32string foldLooseChar(char32_t c)
{
    std::u32string out;
    if (c < 0x80) {
        if (c != U'\'' && c != U'`')
            out.push_back(char32_t(asciiFold(char16_t(c))));
        return out;
    }
    decomposeInto(c, out);
    return out;
}

MatchMode modeForText(const QString& text, MatchMode mode)
{
    if (mode == MatchMode::Exact)
        return mode;
    QString rest = text;
    rest.remove(u'*');
    return !rest.isEmpty() && foldLoose(rest).empty() ? MatchMode::Exact : mode;
}

} // namespace tessaly
