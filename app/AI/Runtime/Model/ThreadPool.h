#pragma once
// Persistent workers for the matrix products, with two ways of splitting a call's [0, count) (WorkSplit). Idle
// workers spin briefly, then block on an atomic wait: a pool that only spins collapses when the cores are busy.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What the job after the current one will read, so that a thread with nothing left of the current job can bring
// the start of its own share of the next one into its cache while the others finish. The next job's index i reads
// elementsPerIndex elements from each part (side by side), or elements numbered across the parts (one after the
// other), and with secondStream, as many again from secondStream elements further on.
struct NextJobReads {
    struct Part {
        const void* base = nullptr;
        std::size_t elementBytes = 0;
        std::size_t elements = 0;
    };
    Part parts[3];
    int partCount = 0;
    bool sideBySide = false;
    std::size_t elementsPerIndex = 1;
    std::size_t secondStream = 0;
    std::size_t count = 0;  // the next job's count
};

// How a call's indices go out to the threads. Either way a thread the system has descheduled holds up only the
// indices it has claimed (the machine's processors are shared with other programs), never the rest of the job.
enum class WorkSplit {
    // Each thread an equal, contiguous share, taken from its front a sixteenth of what is left at a time, so its
    // reads stay one sequential stream; a thread that runs out takes the back half of the largest share left.
    shares,
    // Chunks of a thirty-second of a thread's part, each taken in turn by whichever thread comes for one from a
    // counter they all share: a late thread leaves nothing of its own behind, and holds one small chunk at most.
    counter,
};

class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);  // 0: processorsToRunOn()
    // `threads` threads, the pool's own i-th thread (1 and up) held to processor heldTo[i] where heldTo names one;
    // the calling thread (0) keeps its own affinity.
    ThreadPool(unsigned threads, const std::vector<int>& heldTo, WorkSplit split = kDefaultSplit);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned size() const { return static_cast<unsigned>(m_workers.size()) + 1; }

    static constexpr WorkSplit kDefaultSplit = WorkSplit::shares;
    // Takes effect from the next call; waits for a call running.
    void setSplit(WorkSplit split);
    WorkSplit split() const { return m_split.load(std::memory_order_relaxed); }
    // The chunk a thread takes from the counter, in units (indices, or runs of them for counts past a
    // million).
    static std::uint32_t counterChunk(std::uint32_t units, unsigned threads);

    // The hardware threads this process may run on (its affinity).
    static unsigned processorsToRunOn();

    // Calls fn(begin, end) on contiguous, non-empty, disjoint ranges covering [0, count), from any of the pool's
    // threads; returns when all are done. Calls from several threads are serialized. The calling thread's share
    // starts at 0; a range is rarely longer than one index once a share runs low. next, when given, is what the
    // call after this one will read.
    template <class F> void parallelFor(std::size_t count, F fn, const NextJobReads* next = nullptr)
    {
        if (count == 0) return;
        run(count, &invoke<F>, &fn, next);
    }

private:
    using Invoker = void (*)(void* fn, std::size_t begin, std::size_t end);
    template <class F> static void invoke(void* fn, std::size_t begin, std::size_t end)
    {
        (*static_cast<F*>(fn))(begin, end);
    }
    void run(std::size_t count, Invoker invoker, void* fn, const NextJobReads* next);
    void prefetchNext(unsigned self, std::uint32_t job, bool isCaller);
    void workerLoop(unsigned self, int heldTo);
    void takeShares(unsigned self, std::uint32_t job);
    void takeFromCounter(unsigned self, std::uint32_t job);
    void takeUnits(unsigned self, std::uint32_t job);

    // A thread's share of the current job: job tag << 40 | begin << 20 | end, in units (see run). Its owner moves
    // begin, a thief moves end, each with one compare-exchange; the tag makes a late worker's claim on a finished
    // job fail. On its own cache line: the owner claims from it while others poll theirs.
    struct alignas(64) Share {
        std::atomic<std::uint64_t> range{0};
    };

    std::vector<std::thread> m_workers;
    std::unique_ptr<Share[]> m_shares;
    // The counter split's next unit, in a share's layout: job tag, next unit, units. A claim is one
    // compare-exchange, which fails for a late worker as its tag is a finished job's.
    alignas(64) std::atomic<std::uint64_t> m_counter{0};
    std::atomic<WorkSplit> m_split{kDefaultSplit};     // written under m_callMutex; what the next job takes
    std::atomic<WorkSplit> m_jobSplit{kDefaultSplit};  // the current job's, written before it is published
    std::mutex m_callMutex;
    // Each on its own cache line: idle workers poll the generation while busy ones count done units.
    alignas(64) std::atomic<std::uint32_t> m_generation{0};  // bumped to wake workers; its low bits tag the job
    alignas(64) std::atomic<std::uint32_t> m_done{0};        // units finished in the current job
    alignas(64) std::atomic<std::uint32_t> m_sleepers{0};
    std::atomic<bool> m_stopping{false};
    // Written by the caller before it publishes the job, read by a worker before its first claim, which succeeds
    // only while the job runs: a job cannot end, nor the next one be written, before its claimed units are done.
    // So no caller waits for late workers, which may be descheduled.
    std::atomic<Invoker> m_invoker{nullptr};
    std::atomic<void*> m_fn{nullptr};
    std::atomic<std::size_t> m_count{0};
    std::atomic<std::uint32_t> m_units{0};
    std::atomic<std::uint32_t> m_chunk{1};  // the counter's claim, in units
    // The next job's reads, per job parity: a late thread may still be reading the plan of the job before the last
    // when it is rewritten, so it is kept in atomic words and read like a sequence lock (see prefetchNext).
    static constexpr std::size_t kPlanWords = (sizeof(NextJobReads) + 7) / 8;
    std::atomic<std::uint64_t> m_plans[2][kPlanWords] = {};
    std::atomic<bool> m_hasPlan[2] = {false, false};
};
