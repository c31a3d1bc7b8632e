#include "ReadBandwidth.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include <time.h>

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

Reading byThreads(unsigned maxThreads, std::size_t bytes, int passes, double passSeconds)
{
    Reading reading;
    const std::size_t words = std::max<std::size_t>(bytes / 8, 1024);
    const auto buffer = std::make_unique_for_overwrite<std::uint64_t[]>(words);
    // Written first: pages never written all map to one zero page, which the caches would serve.
    std::memset(buffer.get(), 0x5a, words * 8);
    std::atomic<std::uint64_t> sink{0};
    using Clock = std::chrono::steady_clock;
    const auto threadSeconds = [] {
        timespec at{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) / 1e9;
    };
    for (unsigned threads = 1; threads <= std::max(1u, maxThreads); ++threads) {
        // Each reader sweeps its part until told to stop and times itself: a pass lasts from the first start to
        // the last end and counts every byte read, so readers that start apart change nothing.
        std::vector<Clock::time_point> starts(threads), ends(threads);
        std::vector<std::uint64_t> read(threads);
        std::vector<double> onProcessor(threads);
        std::atomic<bool> stop{false};
        std::barrier sync(static_cast<std::ptrdiff_t>(threads) + 1);
        std::vector<std::thread> readers;
        for (unsigned t = 0; t < threads; ++t)
            readers.emplace_back([&, t] {
                const std::size_t from = words * t / threads, to = words * (t + 1) / threads;
                for (int pass = 0; pass < passes; ++pass) {
                    sync.arrive_and_wait();
                    starts[t] = Clock::now();
                    const double cpuStart = threadSeconds();
                    std::uint64_t bytesRead = 0;
                    do {
                        sink.fetch_xor(readRange(buffer.get() + from, to - from), std::memory_order_relaxed);
                        bytesRead += (to - from) * 8;
                    } while (!stop.load(std::memory_order_relaxed));
                    ends[t] = Clock::now();
                    onProcessor[t] = threadSeconds() - cpuStart;
                    read[t] = bytesRead;
                    sync.arrive_and_wait();
                }
            });
        double best = 0;
        for (int pass = 0; pass < passes; ++pass) {
            stop.store(false);
            sync.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::duration<double>(passSeconds));
            stop.store(true);
            sync.arrive_and_wait();
            const double seconds = std::chrono::duration<double>(*std::max_element(ends.begin(), ends.end()) -
                                                                 *std::min_element(starts.begin(), starts.end()))
                                       .count();
            std::uint64_t total = 0;
            for (unsigned t = 0; t < threads; ++t) {
                total += read[t];
                const double own = std::chrono::duration<double>(ends[t] - starts[t]).count();
                if (onProcessor[t] < 0.9 * own) reading.disturbed = true;
            }
            if (seconds > 0) best = std::max(best, static_cast<double>(total) / seconds);
        }
        for (std::thread& reader : readers) reader.join();
        reading.bytesPerSecond.push_back(best);
    }
    return reading;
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
