#include "view/readingzoom.h"

#include <algorithm>

namespace tessaly {

int zoomedFontSize(int current, int steps)
{
    int size = current;
    for (; steps > 0; --steps) {
        const auto* up = std::upper_bound(kZoomSizes.begin(), kZoomSizes.end(), size);
        // Already at or beyond the largest step: zooming in never makes the type smaller.
        if (up == kZoomSizes.end())
            return std::max(size, kZoomSizes.back());
        size = *up;
    }
    for (; steps < 0; ++steps) {
        const auto* down = std::lower_bound(kZoomSizes.begin(), kZoomSizes.end(), size);
        if (down == kZoomSizes.begin())
            return std::min(size, kZoomSizes.front());
        size = *(down - 1);
    }
    return size;
}

} // namespace tessaly
