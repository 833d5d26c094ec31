#pragma once

#include <cstdio>
#include <optional>

namespace tessaly {

// --help and --version are answered on out before any window or display is needed; the exit
// code is returned. Any other argument is left to Qt or ignored (nullopt), and the window opens.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out);

} // namespace tessaly
