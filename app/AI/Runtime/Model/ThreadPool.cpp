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

// Takes chunks of the current job until none is left. Fields are read only after a ticket of this job was seen
// open, which the caller publishes after writing them.
void ThreadPool::takeChunks()
{
    for (;;) {
        std::uint64_t ticket = m_ticket.load();
        const std::uint64_t chunk = ticket & 0xffff'ffffu;
        if (chunk == kClosed || chunk >= m_chunks) return;
        if (!m_ticket.compare_exchange_weak(ticket, ticket + 1)) continue;
        const std::size_t begin = m_count * chunk / m_chunks, end = m_count * (chunk + 1) / m_chunks;
        m_invoker(m_fn, begin, end);
        if (m_done.fetch_add(1, std::memory_order_acq_rel) + 1 == m_chunks) m_done.notify_one();
    }
}

void ThreadPool::run(std::size_t count, Invoker invoker, void* fn)
{
    const std::scoped_lock lock(m_callMutex);
    if (m_workers.empty() || count == 1) {
        invoker(fn, 0, count);
        return;
    }
    // A worker that woke for the previous job may still be on its way out of takeChunks().
    while (m_busy.load() != 0) cpuRelax();
    m_invoker = invoker;
    m_fn = fn;
    m_count = count;
    m_chunks = static_cast<std::uint32_t>(std::min<std::size_t>(count, std::size_t{kChunksPerThread} * size()));
    m_done.store(0);
    ++m_jobId;
    m_ticket.store(std::uint64_t{m_jobId} << 32);
    m_generation.fetch_add(1, std::memory_order_release);
    if (m_sleepers.load() != 0) m_generation.notify_all();

    takeChunks();
    int spins = 0;
    for (std::uint32_t done = m_done.load(std::memory_order_acquire); done != m_chunks;
         done = m_done.load(std::memory_order_acquire)) {
        if (++spins < kSpinIterations)
            cpuRelax();
        else
            m_done.wait(done, std::memory_order_acquire);
    }
    m_ticket.store((std::uint64_t{m_jobId} << 32) | kClosed);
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
        m_busy.fetch_add(1);
        takeChunks();
        m_busy.fetch_sub(1);
    }
}
