#pragma once
// How fast this machine streams memory to its processors as more threads read: the figure that bounds a decode
// step, which reads every weight once, and the point past which more decode threads only wait on memory.

#include <cstddef>
#include <span>
#include <vector>

namespace ReadBandwidth {

struct Reading {
    std::vector<double> bytesPerSecond;  // by 1, 2, ... threads
    // A reader had its processor for less than 90 % of a pass: other work took turns with it, so the figures say
    // less than what the memory gives.
    bool disturbed = false;
};

// Bytes per second read by 1, 2, ... maxThreads threads streaming through one buffer of `bytes` (far larger than
// the processors' caches), each its own contiguous part, again and again for at least `passSeconds` a pass (a pass
// of a few milliseconds is mostly the threads' starting and stopping); each figure the best of `passes`. About a
// second and a half for 16 threads. Blocks; any thread.
Reading byThreads(unsigned maxThreads, std::size_t bytes = std::size_t{512} << 20, int passes = 3,
                  double passSeconds = 0.03);

// The fewest threads whose figure reaches `share` of the best one: where reading saturates. 1 for no figures.
unsigned saturatingThreads(std::span<const double> bytesPerSecond, double share = 0.9);

}  // namespace ReadBandwidth
