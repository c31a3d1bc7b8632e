#include "ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>

#include <sched.h>

namespace {

// About 0.4 ms of spinning, timed: a pause takes 20 ns on current AMD cores and several times longer on Intel's.
// Longer than the gap between two matrix products and than the sampler's between two tokens, so a decode loop
// does not put its workers to sleep; shorter than a scheduler's time slice, which a descheduled spinner would take
// from the thread doing the work.
constexpr auto kSpinTime = std::chrono::microseconds(400);
constexpr int kSpinsPerClockRead = 64;

inline void cpuRelax() { __builtin_ia32_pause(); }

// Spins while the spin time lasts; false once it is over.
class Spinner {
public:
    bool spin()
    {
        if (++m_spins % kSpinsPerClockRead == 0 && std::chrono::steady_clock::now() >= m_until) return false;
        cpuRelax();
        return true;
    }

private:
    std::chrono::steady_clock::time_point m_until = std::chrono::steady_clock::now() + kSpinTime;
    int m_spins = 0;
};

// What an idle thread brings in of its share of the next job: about what it can read in the time between two
// products, well within its core's L2.
constexpr std::size_t kPrefetchBytes = 256 << 10;

constexpr std::uint32_t kTagMask = (1u << 24) - 1;
constexpr std::uint32_t kMaxUnits = (1u << 20) - 1;

std::uint64_t packRange(std::uint32_t job, std::uint64_t begin, std::uint64_t end)
{
    return std::uint64_t{job & kTagMask} << 40 | begin << 20 | end;
}
std::uint32_t jobOf(std::uint64_t range) { return static_cast<std::uint32_t>(range >> 40); }
std::uint32_t beginOf(std::uint64_t range) { return static_cast<std::uint32_t>(range >> 20) & kMaxUnits; }
std::uint32_t endOf(std::uint64_t range) { return static_cast<std::uint32_t>(range) & kMaxUnits; }

// Chunks per thread of the counter split: a decode step's products then go out in chunks of 80 to 250 KB, tens of
// microseconds of reading at 3 threads, while a claim costs a fraction of a microsecond.
constexpr std::uint32_t kChunksPerThread = 32;

}  // namespace

// The processors this process may run on: hardware_concurrency counts them all, also those its affinity excludes,
// and a thread more than the processors only waits for one.
unsigned ThreadPool::processorsToRunOn()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::uint32_t ThreadPool::counterChunk(std::uint32_t units, unsigned threads)
{
    return std::max<std::uint32_t>(1, units / (std::max(1u, threads) * kChunksPerThread));
}

ThreadPool::ThreadPool(unsigned threads) : ThreadPool(threads, {}) {}

ThreadPool::ThreadPool(unsigned threads, const std::vector<int>& heldTo, WorkSplit split) : m_split(split)
{
    if (threads == 0) threads = processorsToRunOn();
    m_shares = std::make_unique<Share[]>(threads);
    for (unsigned i = 1; i < threads; ++i) {
        const int processor = i < heldTo.size() ? heldTo[i] : -1;
        m_workers.emplace_back([this, i, processor] { workerLoop(i, processor); });
    }
}

ThreadPool::~ThreadPool()
{
    m_stopping.store(true);
    m_generation.fetch_add(1);
    m_generation.notify_all();
    for (std::thread& t : m_workers) t.join();
}

void ThreadPool::setSplit(WorkSplit split)
{
    const std::scoped_lock lock(m_callMutex);
    m_split.store(split, std::memory_order_relaxed);
}

void ThreadPool::takeUnits(unsigned self, std::uint32_t job)
{
    if (m_jobSplit.load(std::memory_order_relaxed) == WorkSplit::counter)
        takeFromCounter(self, job);
    else
        takeShares(self, job);
}

// Runs chunks of job `job` from the shared counter until none is left.
void ThreadPool::takeFromCounter(unsigned self, std::uint32_t job)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    constexpr auto acqRel = std::memory_order_acq_rel;
    const std::size_t count = m_count.load(relaxed);
    const std::uint32_t units = m_units.load(relaxed), chunk = m_chunk.load(relaxed);
    const Invoker invoker = m_invoker.load(relaxed);
    void* const fn = m_fn.load(relaxed);
    std::uint32_t finished = 0;
    std::uint64_t seen = m_counter.load(std::memory_order_acquire);
    while (jobOf(seen) == (job & kTagMask) && beginOf(seen) < endOf(seen)) {
        const std::uint32_t begin = beginOf(seen), end = endOf(seen), take = std::min(chunk, end - begin);
        if (!m_counter.compare_exchange_weak(seen, packRange(job, begin + take, end), acqRel)) continue;
        const auto first = static_cast<std::size_t>(static_cast<unsigned __int128>(begin) * count / units);
        const auto last = static_cast<std::size_t>(static_cast<unsigned __int128>(begin + take) * count / units);
        if (first < last) invoker(fn, first, last);
        finished += take;
        seen = m_counter.load(std::memory_order_acquire);
    }
    // As for shares: counted once, when nothing is left to claim.
    if (finished != 0 && m_done.fetch_add(finished, acqRel) + finished == units) m_done.notify_one();
    if (self != 0) prefetchNext(self, job, false);
}

// Runs units of job `job`: its own share first, then shares taken from others, until none is left.
void ThreadPool::takeShares(unsigned self, std::uint32_t job)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    constexpr auto acqRel = std::memory_order_acq_rel;
    const std::size_t count = m_count.load(relaxed);
    const std::uint32_t units = m_units.load(relaxed);
    const Invoker invoker = m_invoker.load(relaxed);
    void* const fn = m_fn.load(relaxed);
    const auto indexOf = [&](std::uint64_t unit) {
        return static_cast<std::size_t>(static_cast<unsigned __int128>(unit) * count / units);
    };
    // Finished units are counted once, when nothing is left: the job cannot end before that, so every unit taken
    // here belongs to the same job.
    std::uint32_t finished = 0;
    std::atomic<std::uint64_t>& own = m_shares[self].range;
    for (;;) {
        // A sixteenth of what is left per claim: few claims on a long share, single units at its end, where
        // others may need to take over.
        std::uint64_t range = own.load(std::memory_order_acquire);
        while (jobOf(range) == (job & kTagMask) && beginOf(range) < endOf(range)) {
            const std::uint32_t begin = beginOf(range), end = endOf(range);
            const std::uint32_t take = 1 + (end - begin) / 16;
            if (!own.compare_exchange_weak(range, packRange(job, begin + take, end), acqRel)) continue;
            const std::size_t first = indexOf(begin), last = indexOf(begin + take);
            if (first < last) invoker(fn, first, last);
            finished += take;
            range = own.load(std::memory_order_acquire);
        }
        if (jobOf(range) != (job & kTagMask)) break;  // late: the job is over
        // The back half of the largest share left becomes this thread's own.
        bool took = false;
        for (;;) {
            unsigned victim = self;
            std::uint64_t seen = 0;
            std::uint32_t most = 0;
            for (unsigned i = 0; i < size(); ++i) {
                const std::uint64_t r = m_shares[i].range.load(std::memory_order_acquire);
                if (i == self || jobOf(r) != (job & kTagMask) || beginOf(r) >= endOf(r)) continue;
                if (endOf(r) - beginOf(r) > most) {
                    most = endOf(r) - beginOf(r);
                    victim = i;
                    seen = r;
                }
            }
            if (victim == self) break;
            const std::uint32_t begin = beginOf(seen), end = endOf(seen), take = (end - begin + 1) / 2;
            if (m_shares[victim].range.compare_exchange_strong(seen, packRange(job, begin, end - take), acqRel)) {
                own.store(packRange(job, end - take, end), std::memory_order_release);
                took = true;
                break;
            }
        }
        if (!took) break;
    }
    if (finished != 0 && m_done.fetch_add(finished, acqRel) + finished == units) m_done.notify_one();
    if (self != 0) prefetchNext(self, job, false);
}

// Called by a thread with nothing left of the current job (the caller: while it waits for the others). Stops as
// soon as the next job starts (the caller: as soon as this one ends).
void ThreadPool::prefetchNext(unsigned self, std::uint32_t job, bool isCaller)
{
    static_assert(std::is_trivially_copyable_v<NextJobReads>);
    constexpr auto relaxed = std::memory_order_relaxed;
    if (m_generation.load(std::memory_order_acquire) != job || !m_hasPlan[job & 1].load(relaxed)) return;
    std::uint64_t words[kPlanWords];
    for (std::size_t i = 0; i < kPlanWords; ++i) words[i] = m_plans[job & 1][i].load(relaxed);
    // Rewritten for a later job while it was read: then the generation has moved on (see run).
    std::atomic_thread_fence(std::memory_order_acquire);
    if (m_generation.load(relaxed) != job) return;
    NextJobReads next;
    std::memcpy(&next, words, sizeof next);

    const std::uint32_t units = m_units.load(relaxed);
    const auto stopped = [&] { return isCaller ? m_done.load(relaxed) == units : m_generation.load(relaxed) != job; };
    // This thread's share of the next job, as run will cut it (for counts a share can hold); with the counter, the
    // chunk it takes if the threads come for their first in turn.
    const std::size_t threads = size();
    std::size_t first = self * next.count / threads * next.elementsPerIndex;
    std::size_t end = (self + 1) * next.count / threads * next.elementsPerIndex;
    if (m_split.load(relaxed) == WorkSplit::counter) {
        const std::size_t chunk =
            counterChunk(static_cast<std::uint32_t>(std::min<std::size_t>(next.count, kMaxUnits)), size());
        first = std::min(next.count, self * chunk) * next.elementsPerIndex;
        end = std::min(next.count, (self + 1) * chunk) * next.elementsPerIndex;
    }
    // Elements [from, to) of the job's reads, up to budget bytes from the front; false: stopped.
    const auto prefetchElements = [&](std::size_t from, std::size_t to, std::size_t budget) {
        if (next.sideBySide) budget /= static_cast<std::size_t>(next.partCount);
        std::size_t offset = 0;  // of the part in the sequence, one after the other
        for (int p = 0; p < next.partCount && budget > 0; ++p) {
            const NextJobReads::Part& part = next.parts[p];
            const std::size_t begin = next.sideBySide ? from : std::max(from, offset) - offset;
            const std::size_t stop = std::min(next.sideBySide ? to : to - std::min(to, offset), part.elements);
            offset += part.elements;
            if (begin >= stop) continue;
            const char* base = static_cast<const char*>(part.base) + begin * part.elementBytes;
            const std::size_t bytes = std::min(budget, (stop - begin) * part.elementBytes);
            for (std::size_t done = 0; done < bytes; done += 64) {
                if (done % 4096 == 0 && stopped()) return false;
                __builtin_prefetch(base + done, 0, 2);
            }
            if (!next.sideBySide) budget -= bytes;
        }
        return true;
    };
    if (next.secondStream == 0) {
        prefetchElements(first, end, kPrefetchBytes);
        return;
    }
    if (prefetchElements(first, end, kPrefetchBytes / 2))
        prefetchElements(first + next.secondStream, end + next.secondStream, kPrefetchBytes / 2);
}

void ThreadPool::run(std::size_t count, Invoker invoker, void* fn, const NextJobReads* next)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const std::scoped_lock lock(m_callMutex);
    if (m_workers.empty() || count == 1) {
        invoker(fn, 0, count);
        return;
    }
    // A unit is one index, or a run of them for counts past what a share can hold.
    const auto units = static_cast<std::uint32_t>(std::min<std::size_t>(count, kMaxUnits));
    const std::uint32_t job = m_generation.load(relaxed) + 1;
    m_invoker.store(invoker, relaxed);
    m_fn.store(fn, relaxed);
    m_count.store(count, relaxed);
    m_units.store(units, relaxed);
    const WorkSplit split = m_split.load(relaxed);
    m_jobSplit.store(split, relaxed);
    m_chunk.store(counterChunk(units, size()), relaxed);
    m_done.store(0, relaxed);
    // Orders the previous job's publication before these stores: a late reader of this slot that sees any of them
    // also sees that the generation moved on.
    std::atomic_thread_fence(std::memory_order_release);
    m_hasPlan[job & 1].store(next != nullptr, relaxed);
    if (next) {
        std::uint64_t words[kPlanWords] = {};
        std::memcpy(words, next, sizeof *next);
        for (std::size_t i = 0; i < kPlanWords; ++i) m_plans[job & 1][i].store(words[i], relaxed);
    }
    if (split == WorkSplit::counter) {
        m_counter.store(packRange(job, 0, units), relaxed);
    } else {
        const std::uint64_t threads = size();
        for (std::uint64_t i = 0; i < threads; ++i)
            m_shares[i].range.store(packRange(job, i * units / threads, (i + 1) * units / threads), relaxed);
    }
    m_generation.store(job, std::memory_order_release);
    if (m_sleepers.load() != 0) m_generation.notify_all();

    takeUnits(0, job);
    prefetchNext(0, job, true);
    Spinner spinner;
    for (std::uint32_t done = m_done.load(std::memory_order_acquire); done != units;
         done = m_done.load(std::memory_order_acquire)) {
        if (!spinner.spin()) m_done.wait(done, std::memory_order_acquire);
    }
}

void ThreadPool::workerLoop(unsigned self, int heldTo)
{
    if (heldTo >= 0 && heldTo < CPU_SETSIZE) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(heldTo, &set);
        ::sched_setaffinity(0, sizeof set, &set);  // refused (a processor taken away since): the thread floats
    }
    std::uint32_t seen = 0;
    for (;;) {
        Spinner spinner;
        std::uint32_t now = m_generation.load(std::memory_order_acquire);
        while (now == seen) {
            if (!spinner.spin()) {
                m_sleepers.fetch_add(1);
                m_generation.wait(seen, std::memory_order_acquire);
                m_sleepers.fetch_sub(1);
            }
            now = m_generation.load(std::memory_order_acquire);
        }
        seen = now;
        if (m_stopping.load()) return;
        takeUnits(self, now);
    }
}
