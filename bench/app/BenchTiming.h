#pragma once
// Timing shared by the benchmarks: the best of several runs, the figure least disturbed by other work.

#include <algorithm>
#include <chrono>

// Seconds of the fastest of `runs` calls of `run`.
template <class F> double bestSeconds(int runs, F&& run)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
