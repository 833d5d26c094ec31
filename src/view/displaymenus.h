#pragma once

#include <array>

namespace tessaly {

// Point sizes of the Font Size items "&Small" .. "&Really too large".
inline constexpr std::array<int, 5> kFontSizeItems { 10, 14, 17, 24, 30 };

} // namespace tessaly
