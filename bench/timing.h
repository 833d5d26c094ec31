#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace tessaly::bench {

// Seconds for one run, the best of a few runs (for the SQLite statements measured beside ours).
template <typename Run> double bestSeconds(Run run, int runs = 10)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Runs the benchmark loop and returns the mean seconds of one iteration.
template <typename Loop> double timed(benchmark::State& state, Loop loop)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        loop();
    const double total
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return total / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

} // namespace tessaly::bench
