#pragma once

namespace tessaly {
class BookPrefetch;
}

// Where libtessaly-windows.so takes over from the program (main.cpp): builds the application and
// its windows and runs them; the exit code is returned. It owns prefetch, which may be null.
extern "C" int tessaly_run_windows(int argc, char** argv, tessaly::BookPrefetch* prefetch);

// The name it is found by in the library.
inline constexpr const char* kWindowsEntryName = "tessaly_run_windows";
