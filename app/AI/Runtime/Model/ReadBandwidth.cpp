#include "ReadBandwidth.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

namespace ReadBandwidth {
namespace {
// Four independent streams of 64-bit loads: enough in flight for one core to pull what its memory path allows.
std::uint64_t readRange(const std::uint64_t* words, std::size_t count)
{
    std::uint64_t a = 0, b = 0, c = 0, d = 0;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        a ^= words[i];
        b ^= words[i + 1];
        c ^= words[i + 2];
        d ^= words[i + 3];
    }
    for (; i < count; ++i) a ^= words[i];
    return a ^ b ^ c ^ d;
}
}  // namespace

std::vector<double> byThreads(unsigned maxThreads, std::size_t bytes, int passes)
{
    std::vector<double> figures;
    const std::size_t words = std::max<std::size_t>(bytes / 8, 1024);
    const auto buffer = std::make_unique_for_overwrite<std::uint64_t[]>(words);
    // Written first: pages never written all map to one zero page, which the caches would serve.
    std::memset(buffer.get(), 0x5a, words * 8);
    std::atomic<std::uint64_t> sink{0};
    using Clock = std::chrono::steady_clock;
    for (unsigned threads = 1; threads <= std::max(1u, maxThreads); ++threads) {
        // Each reader times its own part: a pass lasts from the first start to the last end, so a timing thread
        // that the system sets aside for a moment changes nothing.
        std::vector<Clock::time_point> starts(threads), ends(threads);
        std::barrier sync(static_cast<std::ptrdiff_t>(threads) + 1);
        std::vector<std::thread> readers;
        for (unsigned t = 0; t < threads; ++t)
            readers.emplace_back([&, t] {
                const std::size_t from = words * t / threads, to = words * (t + 1) / threads;
                for (int pass = 0; pass < passes; ++pass) {
                    sync.arrive_and_wait();
                    starts[t] = Clock::now();
                    sink.fetch_xor(readRange(buffer.get() + from, to - from), std::memory_order_relaxed);
                    ends[t] = Clock::now();
                    sync.arrive_and_wait();
                }
            });
        double best = 0;
        for (int pass = 0; pass < passes; ++pass) {
            sync.arrive_and_wait();
            sync.arrive_and_wait();
            const double seconds = std::chrono::duration<double>(*std::max_element(ends.begin(), ends.end()) -
                                                                 *std::min_element(starts.begin(), starts.end()))
                                       .count();
            if (seconds > 0) best = std::max(best, static_cast<double>(words * 8) / seconds);
        }
        for (std::thread& reader : readers) reader.join();
        figures.push_back(best);
    }
    return figures;
}

unsigned saturatingThreads(std::span<const double> bytesPerSecond, double share)
{
    if (bytesPerSecond.empty()) return 1;
    const double best = *std::max_element(bytesPerSecond.begin(), bytesPerSecond.end());
    for (std::size_t i = 0; i < bytesPerSecond.size(); ++i)
        if (bytesPerSecond[i] >= share * best) return static_cast<unsigned>(i + 1);
    return static_cast<unsigned>(bytesPerSecond.size());
}

}  // namespace ReadBandwidth
