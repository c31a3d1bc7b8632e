#include "ThreadPool.h"

#include <algorithm>

namespace {

// About 20-50 microseconds of spinning: longer than the gap between two matrix products of one token, far shorter
// than the time a descheduled spinner would steal from the thread doing the work.
constexpr int kSpinIterations = 20'000;

inline void cpuRelax() { __builtin_ia32_pause(); }

}  // namespace

ThreadPool::ThreadPool(unsigned threads)
{
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 1; i < threads; ++i) m_workers.emplace_back([this] { workerLoop(); });
}

ThreadPool::~ThreadPool()
{
    m_stopping.store(true);
    m_generation.fetch_add(1);
    m_generation.notify_all();
    for (std::thread& t : m_workers) t.join();
}

// Takes chunks of the current job until none is left.
void ThreadPool::takeChunks()
{
    constexpr auto relaxed = std::memory_order_relaxed;
    // Finished chunks are counted once, when no chunk is left: the job cannot end before that, so every chunk
    // taken here belongs to the same job.
    std::uint32_t finished = 0, chunks = 0;
    for (;;) {
        const std::uint64_t ticket = m_ticket.fetch_add(1, std::memory_order_acq_rel);
        const auto chunk = static_cast<std::uint32_t>(ticket);
        if (chunk >= static_cast<std::uint32_t>(ticket >> 32)) break;
        chunks = static_cast<std::uint32_t>(ticket >> 32);
        const std::size_t count = m_count.load(relaxed);
        // Chunk c starts at count * (1 - ((chunks - c) / chunks)^2): large chunks first, then ever smaller ones,
        // so the threads run out of work close together. A chunk rounded down to nothing is skipped.
        const auto start = [&](std::uint64_t c) {
            const std::uint64_t rest = chunks - c;
            const unsigned __int128 share = static_cast<unsigned __int128>(count) * rest * rest;
            return count - static_cast<std::size_t>(share / (std::uint64_t{chunks} * chunks));
        };
        const std::size_t begin = start(chunk), end = start(chunk + 1);
        if (begin < end) m_invoker.load(relaxed)(m_fn.load(relaxed), begin, end);
        ++finished;
    }
    if (finished != 0 && m_done.fetch_add(finished, std::memory_order_acq_rel) + finished == chunks)
        m_done.notify_one();
}

void ThreadPool::run(std::size_t count, unsigned chunksPerThread, Invoker invoker, void* fn)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const std::scoped_lock lock(m_callMutex);
    if (m_workers.empty() || count == 1) {
        invoker(fn, 0, count);
        return;
    }
    const auto chunks = static_cast<std::uint32_t>(
        std::min<std::size_t>({count, std::size_t{chunksPerThread} * size(), std::size_t{1} << 20}));
    m_invoker.store(invoker, relaxed);
    m_fn.store(fn, relaxed);
    m_count.store(count, relaxed);
    m_done.store(0, relaxed);
    m_ticket.store(std::uint64_t{chunks} << 32, std::memory_order_release);
    m_generation.fetch_add(1, std::memory_order_release);
    if (m_sleepers.load() != 0) m_generation.notify_all();

    takeChunks();
    int spins = 0;
    for (std::uint32_t done = m_done.load(std::memory_order_acquire); done != chunks;
         done = m_done.load(std::memory_order_acquire)) {
        if (++spins < kSpinIterations)
            cpuRelax();
        else
            m_done.wait(done, std::memory_order_acquire);
    }
}

void ThreadPool::workerLoop()
{
    std::uint32_t seen = 0;
    for (;;) {
        int spins = 0;
        std::uint32_t now = m_generation.load(std::memory_order_acquire);
        while (now == seen) {
            if (++spins < kSpinIterations) {
                cpuRelax();
            } else {
                m_sleepers.fetch_add(1);
                m_generation.wait(seen, std::memory_order_acquire);
                m_sleepers.fetch_sub(1);
            }
            now = m_generation.load(std::memory_order_acquire);
        }
        seen = now;
        if (m_stopping.load()) return;
        takeChunks();
    }
}
