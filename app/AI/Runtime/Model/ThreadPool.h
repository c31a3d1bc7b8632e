#pragma once
// Persistent workers for the matrix products. A call cuts [0, count) into a few chunks per thread, large ones
// first and ever smaller ones after; the caller and the workers take chunks from a shared counter, so a worker the
// system has descheduled delays nobody (the machine's cores are shared with other programs), and the last chunks
// are short. Idle workers spin briefly, then block on an atomic wait: a pool that only
// spins collapses when the cores are busy.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);  // 0: the hardware's thread count
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned size() const { return static_cast<unsigned>(m_workers.size()) + 1; }

    // Calls fn(begin, end) on contiguous, non-empty, disjoint ranges covering [0, count), at most
    // chunksPerThread * size() of them, from any of the pool's threads; returns when all are done. Calls from
    // several threads are serialized. Finer chunks even out long jobs whose threads do not all start together.
    template <class F> void parallelFor(std::size_t count, F fn, unsigned chunksPerThread = kChunksPerThread)
    {
        if (count == 0) return;
        run(count, std::max(1u, chunksPerThread), &invoke<F>, &fn);
    }

    static constexpr unsigned kChunksPerThread = 4;

private:
    using Invoker = void (*)(void* fn, std::size_t begin, std::size_t end);
    template <class F> static void invoke(void* fn, std::size_t begin, std::size_t end)
    {
        (*static_cast<F*>(fn))(begin, end);
    }
    void run(std::size_t count, unsigned chunksPerThread, Invoker invoker, void* fn);
    void workerLoop();
    void takeChunks();

    std::vector<std::thread> m_workers;
    std::mutex m_callMutex;
    // Each on its own cache line: idle workers poll the generation while busy ones claim tickets and count done
    // chunks; on one line every claim would stall every poller.
    alignas(64) std::atomic<std::uint32_t> m_generation{0};  // bumped to wake workers
    // The current job's chunk count << 32 | claims so far. A claim is one fetch_add, whatever the contention; a
    // claim at or past the count is void, so a late worker's claim on a finished job takes nothing.
    alignas(64) std::atomic<std::uint64_t> m_ticket{0};
    alignas(64) std::atomic<std::uint32_t> m_done{0};  // chunks finished in the current job
    alignas(64) std::atomic<std::uint32_t> m_sleepers{0};
    std::atomic<bool> m_stopping{false};
    // Written by the caller before it publishes the job's ticket, read by a worker only after a valid claim; a job
    // cannot end, nor the next one be written, before its claimed chunks are done. So no caller waits for late
    // workers, which may be descheduled.
    std::atomic<Invoker> m_invoker{nullptr};
    std::atomic<void*> m_fn{nullptr};
    std::atomic<std::size_t> m_count{0};
};
