#pragma once

#include <array>

namespace tessaly {

// The sizes the zoom keys and Ctrl+wheel step through, in points.
inline constexpr std::array<int, 22> kZoomSizes { 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24,
    26, 28, 32, 36, 40, 48, 56, 64, 72 };
// Ctrl+0: the size a first start reads at (FontSize's default).
inline constexpr int kZoomResetSize = 12;

// The next size up (steps > 0) or down (steps < 0) from current, one step per unit; a size
// between two steps goes to the neighbour in that direction, and 6 and 72 are the ends.
int zoomedFontSize(int current, int steps);

} // namespace tessaly
