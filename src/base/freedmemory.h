#pragma once

#include <cstddef>

namespace tessaly {

// Gives the heap's free pages back to the system. A large block that was freed otherwise stays
// with the process: glibc raises its threshold for mapping blocks of their own each time one is
// freed, so the next list of that size comes from the heap, and the heap keeps what it frees.
// Worth its cost (a walk of the heap) only after a large block has gone.
void returnFreedMemory();

// Blocks of this size or more are large in that sense.
inline constexpr std::size_t kLargeBlock = std::size_t(8) << 20;

} // namespace tessaly
