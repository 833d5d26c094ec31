#include "match/literalsearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TESSALY_HAVE_X86 1
#endif

namespace tessaly {

namespace {

    // Ranges shorter than this are searched on the needle's first and last bytes: counting them
    // would cost more than any choice could save.
    constexpr std::size_t kCountedRange = 2048;
    // Up to this many new bytes are counted one by one; beyond it, kSample bytes of every kStride,
    // which is enough to rank the bytes of a book and keeps the first search of one cheap.
    constexpr std::size_t kWholeCount = 64 * 1024;
    constexpr std::size_t kStride = 16 * 1024;
    constexpr std::size_t kSample = 512;
    // Bytes tested before a full compare: more are added while the expected share of candidate
    // starts stays above kCandidateRate (a candidate costs a mispredicted branch and a compare,
    // a further byte a few instructions per 64 bytes).
    constexpr std::size_t kMaxFilter = 4;
    constexpr double kCandidateRate = 1.0 / 256;

    struct Filter {
        std::array<std::size_t, kMaxFilter> offset {};
        std::size_t size = 0;
    };

    // How often each byte occurs in one buffer: counted over the ranges searched so far, each
    // byte read once however often the buffer is searched. The last needle's filter is kept too,
    // for a find that steps from hit to hit.
    struct ByteCounts {
        const char* base = nullptr;
        std::size_t lo = 0;
        std::size_t hi = 0;
        std::array<std::uint64_t, 256> weight {};
        std::uint64_t total = 0;
        std::string lastNeedle;
        Filter lastFilter;
    };

    void countBytes(ByteCounts& counts, const char* text, std::size_t from, std::size_t to,
        std::uint64_t weight)
    {
        // Four tables, so that a run of one byte does not wait on its own counter.
        std::array<std::array<std::uint32_t, 256>, 4> part {};
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        std::size_t i = from;
        for (; i + 4 <= to; i += 4) {
            ++part[0][bytes[i]];
            ++part[1][bytes[i + 1]];
            ++part[2][bytes[i + 2]];
            ++part[3][bytes[i + 3]];
        }
        for (; i < to; ++i)
            ++part[0][bytes[i]];
        for (std::size_t b = 0; b < 256; ++b)
            counts.weight[b] += weight * (part[0][b] + part[1][b] + part[2][b] + part[3][b]);
        counts.total += weight * (to - from);
    }

    void countRange(ByteCounts& counts, const char* text, std::size_t from, std::size_t to)
    {
        if (to - from <= kWholeCount) {
            countBytes(counts, text, from, to, 1);
            return;
        }
        // Samples sit at fixed offsets of the buffer, so that ranges counted one after another
        // neither overlap nor weigh differently.
        for (std::size_t at = (from + kStride - 1) / kStride * kStride; at < to; at += kStride)
            countBytes(counts, text, at, std::min(at + kSample, to), kStride / kSample);
    }

    // The counts of the buffer at text, grown to take in [begin, end). A few buffers are kept
    // (each folded column of the book). Only [begin, end) is ever read.
    ByteCounts& countsFor(const char* text, std::size_t begin, std::size_t end)
    {
        struct Cache {
            std::array<ByteCounts, 8> entries;
            std::size_t next = 0;
        };
        thread_local Cache cache;
        for (ByteCounts& counts : cache.entries) {
            if (counts.base != text || end < counts.lo || begin > counts.hi)
                continue;
            if (begin < counts.lo || end > counts.hi)
                counts.lastNeedle.clear();
            if (begin < counts.lo) {
                countRange(counts, text, begin, counts.lo);
                counts.lo = begin;
            }
            if (end > counts.hi) {
                countRange(counts, text, counts.hi, end);
                counts.hi = end;
            }
            return counts;
        }
        ByteCounts& counts = cache.entries[cache.next];
        cache.next = (cache.next + 1) % cache.entries.size();
        counts = ByteCounts {};
        counts.base = text;
        counts.lo = begin;
        counts.hi = end;
        countRange(counts, text, begin, end);
        return counts;
    }

    // The rarest bytes first; of equally rare ones (a repeated letter) the one furthest from
    // those already taken, since neighbouring letters come together more often than by chance.
    Filter chooseFilter(
        const char* text, std::size_t begin, std::size_t end, std::string_view needle)
    {
        Filter filter;
        const std::size_t k = needle.size();
        if (k == 1 || end - begin < kCountedRange) {
            filter.offset[filter.size++] = 0;
            if (k > 1)
                filter.offset[filter.size++] = k - 1;
            return filter;
        }
        ByteCounts& counts = countsFor(text, begin, end);
        if (counts.lastNeedle == needle)
            return counts.lastFilter;
        const double total = double(counts.total) + 256.0;
        double rate = 1.0;
        while (filter.size < std::min(k, kMaxFilter)) {
            std::size_t best = 0;
            std::uint64_t bestWeight = std::numeric_limits<std::uint64_t>::max();
            std::size_t bestGap = 0;
            for (std::size_t i = 0; i < k; ++i) {
                std::size_t gap = k;
                for (std::size_t c = 0; c < filter.size; ++c)
                    gap = std::min(
                        gap, i > filter.offset[c] ? i - filter.offset[c] : filter.offset[c] - i);
                if (gap == 0)
                    continue;
                const std::uint64_t weight = counts.weight[static_cast<unsigned char>(needle[i])];
                if (weight < bestWeight || (weight == bestWeight && gap > bestGap)) {
                    best = i;
                    bestWeight = weight;
                    bestGap = gap;
                }
            }
            filter.offset[filter.size++] = best;
            rate *= (double(bestWeight) + 1.0) / total;
            if (filter.size >= 2 && rate <= kCandidateRate)
                break;
        }
        counts.lastNeedle.assign(needle);
        counts.lastFilter = filter;
        return filter;
    }

    template <typename Word> Word differ(const char* a, const char* b)
    {
        Word x;
        Word y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        return x ^ y;
    }

    // memcmp without the call: a candidate met inside the vector loop would otherwise cost the
    // loop its vector registers (the call may clobber them all) and a vzeroupper, several times
    // what the compare itself costs. Words that overlap cover every length without a byte loop.
    bool matchesAt(const char* text, std::size_t at, std::string_view needle)
    {
        const char* a = text + at;
        const char* b = needle.data();
        const std::size_t k = needle.size();
        if (k >= 8) {
            std::uint64_t d = differ<std::uint64_t>(a + k - 8, b + k - 8);
            for (std::size_t i = 0; i + 8 < k && d == 0; i += 8)
                d = differ<std::uint64_t>(a + i, b + i);
            return d == 0;
        }
        if (k >= 4)
            return (differ<std::uint32_t>(a, b) | differ<std::uint32_t>(a + k - 4, b + k - 4)) == 0;
        if (k >= 2)
            return (differ<std::uint16_t>(a, b) | differ<std::uint16_t>(a + k - 2, b + k - 2)) == 0;
        return *a == *b;
    }

    // Portable search: memchr on the rarest byte, then compare.
    std::size_t forwardPortable(const char* text, std::size_t begin, std::size_t end,
        std::string_view needle, const Filter& filter)
    {
        const std::size_t k = needle.size();
        if (end < begin + k)
            return kNotFound;
        const std::size_t rare = filter.offset[0];
        const char* p = text + begin + rare;
        const char* last = text + end - k + rare; // the rare byte of the last possible start
        while (p <= last) {
            p = static_cast<const char*>(
                std::memchr(p, needle[rare], static_cast<std::size_t>(last - p) + 1));
            if (p == nullptr)
                return kNotFound;
            const auto at = static_cast<std::size_t>(p - text) - rare;
            if (matchesAt(text, at, needle))
                return at;
            ++p;
        }
        return kNotFound;
    }

    const char* lastByte(const char* from, const char* to, char byte)
    {
#ifdef __GLIBC__
        return static_cast<const char*>(memrchr(from, byte, static_cast<std::size_t>(to - from)));
#else
        while (to > from)
            if (*--to == byte)
                return to;
        return nullptr;
#endif
    }

    std::size_t backwardPortable(const char* text, std::size_t begin, std::size_t end,
        std::string_view needle, const Filter& filter)
    {
        const std::size_t k = needle.size();
        if (end < begin + k)
            return kNotFound;
        const std::size_t rare = filter.offset[0];
        const char* low = text + begin + rare;
        const char* top = text + end - k + rare + 1; // one past the rare byte of the last start
        while (top > low) {
            const char* p = lastByte(low, top, needle[rare]);
            if (p == nullptr)
                return kNotFound;
            const auto at = static_cast<std::size_t>(p - text) - rare;
            if (matchesAt(text, at, needle))
                return at;
            top = p;
        }
        return kNotFound;
    }

#ifdef TESSALY_HAVE_X86
    std::size_t firstMatch(
        const char* text, std::size_t at, std::uint64_t mask, std::string_view needle)
    {
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t start = at + static_cast<unsigned>(__builtin_ctzll(mask));
            if (matchesAt(text, start, needle))
                return start;
        }
        return kNotFound;
    }

    std::size_t lastMatch(
        const char* text, std::size_t at, std::uint64_t mask, std::string_view needle)
    {
        while (mask != 0) {
            const unsigned bit = 63U - static_cast<unsigned>(__builtin_clzll(mask));
            if (matchesAt(text, at + bit, needle))
                return at + bit;
            mask &= ~(std::uint64_t(1) << bit);
        }
        return kNotFound;
    }

    using Search
        = std::size_t (*)(const char*, std::size_t, std::size_t, std::string_view, const Filter&);

    // One design for both widths (literalblocks.inc), built for each: SSE2, which every x86-64
    // has, and AVX2 where the processor has it.
    namespace sse2 {
        struct Lanes {
            using Vector = __m128i;
            static constexpr std::size_t kWidth = 16;
            static Vector load(const char* at)
            {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            }
            static Vector splat(char byte) { return _mm_set1_epi8(byte); }
            static Vector equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
            static Vector both(Vector a, Vector b) { return _mm_and_si128(a, b); }
            static Vector either(Vector a, Vector b) { return _mm_or_si128(a, b); }
            static std::uint64_t mask(Vector lanes)
            {
                return static_cast<unsigned>(_mm_movemask_epi8(lanes));
            }
            static bool none(Vector lanes) { return _mm_movemask_epi8(lanes) == 0; }
        };
#include "match/literalblocks.inc"
    } // namespace sse2

#pragma GCC push_options
#pragma GCC target("avx2")
    namespace avx2 {
        struct Lanes {
            using Vector = __m256i;
            static constexpr std::size_t kWidth = 32;
            static Vector load(const char* at)
            {
                return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            }
            static Vector splat(char byte) { return _mm256_set1_epi8(byte); }
            static Vector equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
            static Vector both(Vector a, Vector b) { return _mm256_and_si256(a, b); }
            static Vector either(Vector a, Vector b) { return _mm256_or_si256(a, b); }
            static std::uint64_t mask(Vector lanes)
            {
                return static_cast<unsigned>(_mm256_movemask_epi8(lanes));
            }
            static bool none(Vector lanes) { return _mm256_testz_si256(lanes, lanes) != 0; }
        };
#include "match/literalblocks.inc"
    } // namespace avx2
#pragma GCC pop_options

    bool cpuHasAvx2()
    {
        static const bool has = __builtin_cpu_supports("avx2");
        return has;
    }
#endif

    LiteralPath bestPath()
    {
#ifdef TESSALY_HAVE_X86
        return cpuHasAvx2() ? LiteralPath::Avx2 : LiteralPath::Sse2;
#else
        return LiteralPath::Portable;
#endif
    }

    LiteralPath available(LiteralPath path)
    {
        return std::min(path, bestPath());
    }

    // The best path, unless the environment asks for a lesser one.
    LiteralPath startingPath()
    {
        const char* asked = std::getenv("TESSALY_LITERAL_SEARCH");
        const std::string_view name = asked ? asked : "";
        if (name == "portable")
            return LiteralPath::Portable;
        if (name == "sse2")
            return available(LiteralPath::Sse2);
        return bestPath();
    }

    std::atomic<LiteralPath>& currentPath()
    {
        static std::atomic<LiteralPath> path { startingPath() };
        return path;
    }

    std::size_t searchForward(const char* text, std::size_t begin, std::size_t end,
        std::string_view needle, const Filter& filter)
    {
        switch (currentPath().load(std::memory_order_relaxed)) {
#ifdef TESSALY_HAVE_X86
        case LiteralPath::Avx2:
            return avx2::forward[filter.size - 1](text, begin, end, needle, filter);
        case LiteralPath::Sse2:
            return sse2::forward[filter.size - 1](text, begin, end, needle, filter);
#endif
        default:
            return forwardPortable(text, begin, end, needle, filter);
        }
    }

    std::size_t searchBackward(const char* text, std::size_t begin, std::size_t end,
        std::string_view needle, const Filter& filter)
    {
        switch (currentPath().load(std::memory_order_relaxed)) {
#ifdef TESSALY_HAVE_X86
        case LiteralPath::Avx2:
            return avx2::backward[filter.size - 1](text, begin, end, needle, filter);
        case LiteralPath::Sse2:
            return sse2::backward[filter.size - 1](text, begin, end, needle, filter);
#endif
        default:
            return backwardPortable(text, begin, end, needle, filter);
        }
    }

} // namespace

void setLiteralSearchPath(LiteralPath path)
{
    currentPath().store(available(path));
}

LiteralPath literalSearchPath()
{
    return currentPath().load();
}

void setLiteralSearchVectorised(bool enabled)
{
    setLiteralSearchPath(enabled ? startingPath() : LiteralPath::Portable);
}

bool literalSearchVectorised()
{
    return literalSearchPath() != LiteralPath::Portable;
}

std::vector<std::size_t> literalFilterOffsets(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle)
{
    if (needle.empty() || end < begin)
        return {};
    const Filter filter = chooseFilter(text, begin, end, needle);
    return { filter.offset.begin(), filter.offset.begin() + filter.size };
}

std::size_t findLiteralForward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle)
{
    if (needle.empty())
        return begin <= end ? begin : kNotFound;
    if (end < begin + needle.size())
        return kNotFound;
    return searchForward(text, begin, end, needle, chooseFilter(text, begin, end, needle));
}

std::size_t findLiteralBackward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle)
{
    if (needle.empty())
        return begin <= end ? end : kNotFound;
    if (end < begin + needle.size())
        return kNotFound;
    return searchBackward(text, begin, end, needle, chooseFilter(text, begin, end, needle));
}

} // namespace tessaly
