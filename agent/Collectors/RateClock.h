#pragma once
// Elapsed time for the rate collectors: steady clock only (a wall clock stepped back would inflate rates), and
// never less than a millisecond, so two readings in quick succession never divide by zero.

#include <algorithm>
#include <chrono>

inline double rateElapsedSeconds(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point since)
{
    constexpr double kMinimumSeconds = 0.001;
    return std::max(std::chrono::duration<double>(now - since).count(), kMinimumSeconds);
}

// A counter that went backwards (reset, wrap, a device leaving the sum) moved nothing.
inline double counterRate(std::uint64_t now, std::uint64_t before, double elapsedSeconds)
{
    return now >= before ? static_cast<double>(now - before) / elapsedSeconds : 0.0;
}
