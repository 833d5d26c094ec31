#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessaly {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Offset of the first occurrence of needle (non-empty) wholly inside text[begin, end), or
// kNotFound. Uses AVX2 when the processor has it (chosen at run time).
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

// For tests and benchmarks: turn the vector path off to exercise the portable one.
void setLiteralSearchVectorised(bool enabled);
bool literalSearchVectorised();

} // namespace tessaly
