#pragma once

#include <cstddef>
#include <string_view>

namespace tessaly {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Offset of the first occurrence of needle (non-empty) wholly inside text[begin, end), or
// kNotFound. Uses AVX2 when the processor has it (chosen at run time).
std::size_t findLiteralForward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle);
// Offset of the last occurrence wholly inside text[begin, end), or kNotFound.
std::size_t findLiteralBackward(
    const char* text, std::size_t begin, std::size_t end, std::string_view needle);

// For tests and benchmarks: turn the vector path off to exercise the portable one.
void setLiteralSearchVectorised(bool enabled);
bool literalSearchVectorised();

} // namespace tessaly
