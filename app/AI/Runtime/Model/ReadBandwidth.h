#pragma once
// How fast this machine streams memory to its processors as more threads read: the figure that bounds a decode
// step, which reads every weight once, and the point past which more decode threads only wait on memory.

#include <cstddef>
#include <span>
#include <vector>

namespace ReadBandwidth {

// Bytes per second read by 1, 2, ... maxThreads threads streaming through one buffer of `bytes` (far larger than
// the processors' caches), each its own contiguous part; each figure the best of `passes`. About half a second for
// a 256 MiB buffer up to 16 threads. Blocks; any thread.
std::vector<double> byThreads(unsigned maxThreads, std::size_t bytes = std::size_t{256} << 20, int passes = 3);

// The fewest threads whose figure reaches `share` of the best one: where reading saturates. 1 for no figures.
unsigned saturatingThreads(std::span<const double> bytesPerSecond, double share = 0.9);

}  // namespace ReadBandwidth
