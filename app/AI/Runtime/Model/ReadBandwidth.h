#pragma once
// How fast this machine streams memory to its processors as more threads read: the figure that bounds a decode
// step, which reads every weight once, and the point past which more decode threads only wait on memory.

#include <chrono>
#include <cstddef>
#include <span>
#include <vector>

struct KernelSet;

namespace ReadBandwidth {

// Far larger than any processor's last-level cache, as the weights are.
inline constexpr std::size_t kProbeBytes = std::size_t{1} << 30;

struct Curve {
    std::vector<double> bytesPerSecond;  // by threads: [0] for one thread
    // How far the all-threads figure moved between the start and the end of the measure, as a share of the larger:
    // others' work that came or went meanwhile.
    double drift = 0;
};

// Bytes per second read by 1, 2, ... maxThreads threads streaming through one buffer of `bytes` read-only, as a
// decode step reads its weights: on the model's own thread pool (same threads, same shares, same stealing), huge
// pages, the kernels' vector loads. Each figure is the best pass of at least `passes` lasting `atLeast` together;
// the all-threads figure is measured first and last. With `processors` (one per physical core), the i-th thread of
// each measure is held to processors[i], so that no two share a core's memory path; the calling thread is given its
// own affinity back after. A few seconds for 1 GiB up to 16 threads. Blocks; any thread.
Curve byThreads(unsigned maxThreads, std::size_t bytes = kProbeBytes, int passes = 3,
                std::chrono::milliseconds atLeast = std::chrono::milliseconds(100),
                const std::vector<int>& processors = {});

// The same curve as a decode step meets it: the bytes per second of one token's product through a 4-bit matrix of
// `bytes` on 1, 2, ... maxThreads threads, with the kernels a decode runs (their loads, unpacking and arithmetic) and
// its split of the tiles in two streams per thread. A core that computes while it reads asks less of memory than
// a bare reader, so this saturates later than byThreads; past its knee more threads only wait. Same passes, timing,
// affinity and drift as byThreads. Empty when the matrix cannot be allocated or the kernels have no product.
Curve decodingByThreads(unsigned maxThreads, std::size_t bytes = kProbeBytes, int passes = 3,
                        std::chrono::milliseconds atLeast = std::chrono::milliseconds(100),
                        const std::vector<int>& processors = {}, const KernelSet* kernels = nullptr);

// The fewest threads whose figure reaches `share` of the best one: where reading saturates. 1 for no figures.
unsigned saturatingThreads(std::span<const double> bytesPerSecond, double share = 0.9);

}  // namespace ReadBandwidth
