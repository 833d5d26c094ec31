#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessaly {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The ways a search runs: the portable one (memchr on the rarest byte), and the vector one in
// SSE2 (which every x86-64 has) or AVX2.
enum class LiteralPath { Portable, Sse2, Avx2 };

// Offset of the first occurrence of needle (non-empty) wholly inside text[begin, end), or
// kNotFound. Takes the best path the processor has (chosen at run time), unless the environment
// variable TESSALY_LITERAL_SEARCH asks for a lesser one ("sse2" or "portable").
//
// Candidates are where the needle's rarest bytes sit at their distances; how rare a byte is comes
// from a count of the bytes of text, kept per buffer from its first search on (so text should be
// the start of the buffer, as a folded column's data() is). The count only steers speed: a buffer
// changed or replaced at the same address still gets exact answers.
std::size_t findLiteralForward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle);
// Offset of the last occurrence wholly inside text[begin, end), or kNotFound.
std::size_t findLiteralBackward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle);

// For tests and benchmarks: the offsets into needle whose bytes a search over text[begin, end)
// tests before comparing it whole, rarest first (in a range of a few KiB, its first and last).
std::vector<std::size_t> literalFilterOffsets(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle);

// For tests and benchmarks: the path searches take from now on (a path the processor lacks
// gives the best one it has).
void setLiteralSearchPath(LiteralPath path);
LiteralPath literalSearchPath();
// The same in two steps: off is the portable path, on the one searches start with.
void setLiteralSearchVectorised(bool enabled);
bool literalSearchVectorised();

} // namespace tessaly
