#include "match/textfold.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TESSALY_HAVE_X86 1
#endif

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

    // Folds of the 16-bit characters, filled as they are met; one table a thread, as columns are
    // folded on threads of their own.
    struct CachedFold {
        bool known = false;
        std::uint8_t size = 0;
        std::array<char16_t, 6> units {};
    };

    CachedFold& cached(char16_t c)
    {
        static thread_local const auto table = std::make_unique<std::array<CachedFold, 0x10000>>();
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

    // The exact form of one code point, through the very route a QString takes.
    std::string exactFold(char32_t c)
    {
        QString one;
        if (QChar::requiresSurrogates(c)) {
            one.append(QChar(QChar::highSurrogate(c)));
            one.append(QChar(QChar::lowSurrogate(c)));
        } else {
            one.append(QChar(char16_t(c)));
        }
        return one.toCaseFolded().toUtf8().toStdString();
    }

    std::string looseFold(char32_t c)
    {
        std::u32string parts;
        decomposeInto(c, parts);
        std::string out;
        for (const char32_t part : parts)
            appendUtf8(out, part);
        return out;
    }

    // The fold of each code point met, as UTF-8 packed in a word: the low byte its length with
    // kKnown set, the bytes above it the text; 0 when not yet known. Kept in blocks of 256 made
    // on first use, so that English text makes none. Atomic, as columns are folded on threads of
    // their own: threads that race on an entry store the same word.
    class FoldCache {
    public:
        using Fill = std::string (*)(char32_t);

        explicit constexpr FoldCache(Fill foldOne)
            : m_fill(foldOne)
        {
        }
        FoldCache(const FoldCache&) = delete;
        FoldCache& operator=(const FoldCache&) = delete;
        ~FoldCache()
        {
            for (auto& block : m_blocks)
                delete block.load(std::memory_order_relaxed);
        }

        // The fold of c packed, or 0 when it is longer than a word holds (then fill(c)).
        std::uint64_t packed(char32_t c)
        {
            std::atomic<std::uint64_t>& slot = entry(c);
            std::uint64_t word = slot.load(std::memory_order_relaxed);
            if (word == 0) {
                word = pack(m_fill(c));
                slot.store(word, std::memory_order_relaxed);
            }
            return word == kTooLong ? 0 : word;
        }

        std::string fill(char32_t c) const { return m_fill(c); }

    private:
        static constexpr std::uint64_t kKnown = 0x80;
        static constexpr std::uint64_t kTooLong = kKnown | 0x7F;
        struct Block {
            std::array<std::atomic<std::uint64_t>, 256> entries {};
        };

        static std::uint64_t pack(const std::string& folded)
        {
            if (folded.size() > 7)
                return kTooLong;
            std::uint64_t word = kKnown | folded.size();
            for (std::size_t i = 0; i < folded.size(); ++i)
                word |= std::uint64_t(static_cast<unsigned char>(folded[i])) << (8 * (i + 1));
            return word;
        }

        std::atomic<std::uint64_t>& entry(char32_t c)
        {
            std::atomic<Block*>& slot = m_blocks[c >> 8];
            Block* block = slot.load(std::memory_order_acquire);
            if (!block) {
                auto made = std::make_unique<Block>();
                if (slot.compare_exchange_strong(block, made.get(), std::memory_order_acq_rel))
                    block = made.release();
            }
            return block->entries[c & 0xFF];
        }

        Fill m_fill;
        std::array<std::atomic<Block*>, 0x1100> m_blocks {};
    };

    constinit FoldCache exactCache(exactFold);
    constinit FoldCache looseCache(looseFold);

    // The code point of the UTF-8 sequence at p, whose first byte is not ASCII, and its length.
    // As QString::fromUtf8 reads it: a byte that starts no valid sequence is a U+FFFD alone.
    char32_t decodeAt(const unsigned char* p, const unsigned char* end, std::size_t& length)
    {
        constexpr char32_t replacement = QChar::ReplacementCharacter;
        length = 1;
        const unsigned char lead = *p;
        std::size_t needed = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0xC2) { // a continuation byte, or the start of an overlong pair
            return replacement;
        } else if (lead < 0xE0) {
            needed = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if (lead < 0xF0) {
            needed = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead < 0xF5) {
            needed = 4;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return replacement;
        }
        if (std::size_t(end - p) < needed)
            return replacement;
        for (std::size_t i = 1; i < needed; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return replacement;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (c < least || QChar::isSurrogate(c) || c > QChar::LastValidCodePoint)
            return replacement;
        length = needed;
        return c;
    }

    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;

    // Eight ASCII bytes with A-Z lowered. The sums set a byte's high bit from 'A' and from past
    // 'Z' without carrying into the next byte, all bytes being below 0x80.
    std::uint64_t lowered(std::uint64_t word)
    {
        const std::uint64_t fromA = word + (0x80 - 'A') * kEachByte;
        const std::uint64_t pastZ = word + (0x80 - 'Z' - 1) * kEachByte;
        return word | (((fromA ^ pastZ) & kHighBits) >> 2);
    }

    // Whether a byte of word (all ASCII) is b.
    bool holds(std::uint64_t word, unsigned char b)
    {
        const std::uint64_t x = word ^ (b * kEachByte);
        return ((x - kEachByte) & ~x & kHighBits) != 0;
    }

    bool droppedLoose(unsigned char c)
    {
        return c == '\'' || c == '`';
    }

#ifdef TESSALY_HAVE_X86
    // 32 bytes at a time while they are ASCII and none is dropped; returns where it stopped.
    __attribute__((target("avx2"))) const unsigned char* foldAsciiBlocksAvx2(
        const unsigned char* p, const unsigned char* end, char*& dst, bool loose)
    {
        const __m256i beforeA = _mm256_set1_epi8('A' - 1);
        const __m256i afterZ = _mm256_set1_epi8('Z' + 1);
        const __m256i caseBit = _mm256_set1_epi8(0x20);
        const __m256i quote = _mm256_set1_epi8('\'');
        const __m256i backQuote = _mm256_set1_epi8('`');
        while (end - p >= 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            if (_mm256_movemask_epi8(bytes) != 0)
                break;
            if (loose
                && !_mm256_testz_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, quote),
                                           _mm256_cmpeq_epi8(bytes, backQuote)),
                    _mm256_set1_epi8(-1)))
                break;
            // Signed compares are right here: every byte is below 0x80.
            const __m256i upper = _mm256_and_si256(
                _mm256_cmpgt_epi8(bytes, beforeA), _mm256_cmpgt_epi8(afterZ, bytes));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                _mm256_or_si256(bytes, _mm256_and_si256(upper, caseBit)));
            p += 32;
            dst += 32;
        }
        return p;
    }
#endif

    // Folds the ASCII bytes from p up to the first other byte (or end) to dst, which has room
    // for end - p bytes; returns where it stopped and moves dst past what it wrote.
    const unsigned char* foldAsciiRun(
        const unsigned char* p, const unsigned char* end, char*& dst, bool loose)
    {
#ifdef TESSALY_HAVE_X86
        static const bool avx2 = __builtin_cpu_supports("avx2");
#else
        constexpr bool avx2 = false;
#endif
        while (p < end) {
#ifdef TESSALY_HAVE_X86
            if (avx2)
                p = foldAsciiBlocksAvx2(p, end, dst, loose);
#endif
            // Where the blocks stopped: a block's worth by words and bytes, then blocks again.
            const unsigned char* const stop = avx2 ? std::min(end, p + 32) : end;
            while (p < stop) {
                std::uint64_t word = 0;
                if (stop - p >= 8 && (std::memcpy(&word, p, 8), (word & kHighBits) == 0)) {
                    const std::uint64_t low = lowered(word);
                    if (!loose || !(holds(word, '\'') || holds(word, '`'))) {
                        std::memcpy(dst, &low, 8);
                        dst += 8;
                    } else {
                        unsigned char bytes[8];
                        std::memcpy(bytes, &low, 8);
                        for (const unsigned char c : bytes) {
                            *dst = char(c);
                            dst += !droppedLoose(c);
                        }
                    }
                    p += 8;
                    continue;
                }
                // The last few bytes, or those before a non-ASCII one.
                const unsigned char c = *p;
                if (c >= 0x80)
                    return p;
                *dst = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
                dst += !(loose && droppedLoose(c));
                ++p;
            }
        }
        return p;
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

void appendFoldedUtf8(std::string& out, std::string_view utf8, MatchMode mode)
{
    const bool loose = mode == MatchMode::Folded;
    FoldCache& cache = loose ? looseCache : exactCache;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = p + utf8.size();
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        p += 3; // a byte-order mark, as QString::fromUtf8 drops it

    // Written in place: out always has room for the rest of the text were it all ASCII, and
    // grows only where a fold is longer than what it folds.
    std::size_t at = out.size();
    out.resize(at + std::size_t(end - p));
    const auto roomFor = [&out, &at, &p, end](std::size_t folded) {
        const std::size_t needed = at + folded + std::size_t(end - p);
        // The string's capacity grows by doubling; its size only as far as needed, since out
        // may be a whole column.
        if (needed > out.size())
            out.resize(needed);
    };
    while (p < end) {
        char* dst = out.data() + at;
        p = foldAsciiRun(p, end, dst, loose);
        at = std::size_t(dst - out.data());
        while (p < end && *p >= 0x80) {
            std::size_t length = 0;
            const char32_t c = decodeAt(p, end, length);
            p += length;
            if (const std::uint64_t packed = cache.packed(c)) {
                const std::size_t n = packed & 0x7F;
                roomFor(n);
                for (std::size_t i = 0; i < n; ++i)
                    out[at++] = char(packed >> (8 * (i + 1)));
            } else {
                const std::string folded = cache.fill(c);
                roomFor(folded.size());
                out.replace(at, folded.size(), folded);
                at += folded.size();
            }
        }
    }
    out.resize(at);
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
