#include "book/literalsearch.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TESSALY_HAVE_X86 1
#endif

namespace tessaly {

namespace {

    // Portable forward search: memchr on the first byte, then compare.
    std::size_t forwardPortable(
        const char* text, std::size_t begin, std::size_t end, std::string_view needle)
    {
        const std::size_t k = needle.size();
        if (end < begin + k)
            return kNotFound;
        const char first = needle[0];
        const char* p = text + begin;
        const char* last = text + end - k; // last possible start
        while (p <= last) {
            p = static_cast<const char*>(
                std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
            if (p == nullptr)
                return kNotFound;
            if (std::memcmp(p + 1, needle.data() + 1, k - 1) == 0)
                return static_cast<std::size_t>(p - text);
            ++p;
        }
        return kNotFound;
    }

    std::size_t backwardPortable(
        const char* text, std::size_t begin, std::size_t end, std::string_view needle)
    {
        const std::size_t k = needle.size();
        if (end < begin + k)
            return kNotFound;
        const char first = needle[0];
        for (std::size_t p = end - k + 1; p-- > begin;)
            if (text[p] == first && std::memcmp(text + p + 1, needle.data() + 1, k - 1) == 0)
                return p;
        return kNotFound;
    }

#ifdef TESSALY_HAVE_X86
    // Candidate starts are where both the first and the last byte of the needle sit at the right
    // distance; only those are compared in full.
    __attribute__((target("avx2"))) std::size_t forwardAvx2(
        const char* text, std::size_t begin, std::size_t end, std::string_view needle)
    {
        const std::size_t k = needle.size();
        if (end < begin + k)
            return kNotFound;
        const __m256i first = _mm256_set1_epi8(needle[0]);
        const __m256i last = _mm256_set1_epi8(needle[k - 1]);
        std::size_t p = begin;
        auto candidates = [&](std::size_t at) __attribute__((target("avx2")))
        {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
            const __m256i b
                = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at + k - 1));
            return _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last));
        };
        auto confirm = [&](std::size_t at, unsigned mask) -> std::size_t {
            while (mask != 0) {
                const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
                if (k <= 2 || std::memcmp(text + at + bit + 1, needle.data() + 1, k - 2) == 0)
                    return at + bit;
                mask &= mask - 1;
            }
            return kNotFound;
        };
        // Two blocks of 32 candidate starts a turn, one test for both when neither has a candidate;
        // the last-byte load stays inside [begin, end).
        while (p + k - 1 + 64 <= end) {
            const __m256i lo = candidates(p);
            const __m256i hi = candidates(p + 32);
            if (!_mm256_testz_si256(_mm256_or_si256(lo, hi), _mm256_or_si256(lo, hi))) {
                std::size_t hit = confirm(p, static_cast<unsigned>(_mm256_movemask_epi8(lo)));
                if (hit == kNotFound)
                    hit = confirm(p + 32, static_cast<unsigned>(_mm256_movemask_epi8(hi)));
                if (hit != kNotFound)
                    return hit;
            }
            p += 64;
        }
        while (p + k - 1 + 32 <= end) {
            const std::size_t hit
                = confirm(p, static_cast<unsigned>(_mm256_movemask_epi8(candidates(p))));
            if (hit != kNotFound)
                return hit;
            p += 32;
        }
        return forwardPortable(text, p, end, needle);
    }

    __attribute__((target("avx2"))) std::size_t backwardAvx2(
        const char* text, std::size_t begin, std::size_t end, std::string_view needle)
    {
        const std::size_t k = needle.size();
        if (end < begin + k)
            return kNotFound;
        const __m256i first = _mm256_set1_epi8(needle[0]);
        const __m256i last = _mm256_set1_epi8(needle[k - 1]);
        // Candidate starts run over [begin, end - k]; take blocks of 32 from the top.
        std::size_t top = end - k + 1; // one past the highest candidate start
        while (top >= begin + 32) {
            const std::size_t p = top - 32;
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + p));
            const __m256i b
                = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + p + k - 1));
            auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
                _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
            while (mask != 0) {
                const unsigned bit = 31U - static_cast<unsigned>(__builtin_clz(mask));
                if (k <= 2 || std::memcmp(text + p + bit + 1, needle.data() + 1, k - 2) == 0)
                    return p + bit;
                mask &= ~(1U << bit);
            }
            top = p;
        }
        return backwardPortable(text, begin, top + k - 1, needle);
    }

    bool cpuHasAvx2()
    {
        static const bool has = __builtin_cpu_supports("avx2");
        return has;
    }
#endif

    bool g_vectorised = true;

} // namespace

void setLiteralSearchVectorised(bool enabled)
{
    g_vectorised = enabled;
}

bool literalSearchVectorised()
{
#ifdef TESSALY_HAVE_X86
    return g_vectorised && cpuHasAvx2();
#else
    return false;
#endif
}

std::size_t findLiteralForward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle)
{
    if (needle.empty())
        return begin <= end ? begin : kNotFound;
#ifdef TESSALY_HAVE_X86
    if (literalSearchVectorised())
        return forwardAvx2(text, begin, end, needle);
#endif
    return forwardPortable(text, begin, end, needle);
}

std::size_t findLiteralBackward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle)
{
    if (needle.empty())
        return begin <= end ? end : kNotFound;
#ifdef TESSALY_HAVE_X86
    if (literalSearchVectorised())
        return backwardAvx2(text, begin, end, needle);
#endif
    return backwardPortable(text, begin, end, needle);
}

} // namespace tessaly
