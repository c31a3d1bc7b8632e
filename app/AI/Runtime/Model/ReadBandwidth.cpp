#include "ReadBandwidth.h"

#include "Kernels.h"
#include "NumericFormats.h"
#include "QuantMatrix.h"
#include "ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <immintrin.h>
#include <sched.h>

namespace ReadBandwidth {
namespace {
using Clock = std::chrono::steady_clock;
constexpr std::size_t kLine = 128;  // what one step of either reader takes

// Four independent streams: enough loads in flight for one core to pull what its memory path allows.
__attribute__((target("avx2"))) std::uint64_t readVectors(const std::byte* data, std::size_t bytes)
{
    __m256i a = _mm256_setzero_si256(), b = a, c = a, d = a;
    for (std::size_t i = 0; i + kLine <= bytes; i += kLine) {
        a = _mm256_xor_si256(a, _mm256_load_si256(reinterpret_cast<const __m256i*>(data + i)));
        b = _mm256_xor_si256(b, _mm256_load_si256(reinterpret_cast<const __m256i*>(data + i + 32)));
        c = _mm256_xor_si256(c, _mm256_load_si256(reinterpret_cast<const __m256i*>(data + i + 64)));
        d = _mm256_xor_si256(d, _mm256_load_si256(reinterpret_cast<const __m256i*>(data + i + 96)));
    }
    const __m256i all = _mm256_xor_si256(_mm256_xor_si256(a, b), _mm256_xor_si256(c, d));
    return static_cast<std::uint64_t>(_mm256_extract_epi64(all, 0) ^ _mm256_extract_epi64(all, 3));
}

std::uint64_t readWords(const std::byte* data, std::size_t bytes)
{
    const auto* words = reinterpret_cast<const std::uint64_t*>(data);
    std::uint64_t a = 0, b = 0, c = 0, d = 0;
    for (std::size_t i = 0; i + 4 <= bytes / 8; i += 4) {
        a ^= words[i];
        b ^= words[i + 1];
        c ^= words[i + 2];
        d ^= words[i + 3];
    }
    return a ^ b ^ c ^ d;
}

// The best rate of `pass` (seconds for `bytes`) over the passes, after one that wakes the pool's threads and brings
// the page tables in.
double bestRate(const std::function<double()>& pass, std::size_t bytes, int passes, std::chrono::milliseconds atLeast)
{
    pass();
    double best = 0;
    const auto until = Clock::now() + atLeast;
    for (int done = 0; done < passes || Clock::now() < until; ++done) {
        const double seconds = pass();
        if (seconds > 0) best = std::max(best, static_cast<double>(bytes) / seconds);
    }
    return best;
}
// The best of the passes over the buffer on `pool`, split in as many slices as a matrix product gives it.
double bestPass(ThreadPool& pool, const std::byte* data, std::size_t bytes, int passes,
                std::chrono::milliseconds atLeast)
{
    static const bool vectors = __builtin_cpu_supports("avx2");
    const std::size_t slices = std::size_t{pool.size()} * 16, lines = bytes / kLine;
    std::atomic<std::uint64_t> sink{0};
    const auto pass = [&] {
        const auto start = Clock::now();
        pool.parallelFor(slices, [&](std::size_t begin, std::size_t end) {
            const std::size_t from = lines * begin / slices * kLine, to = lines * end / slices * kLine;
            sink.fetch_xor(vectors ? readVectors(data + from, to - from) : readWords(data + from, to - from),
                           std::memory_order_relaxed);
        });
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    return bestRate(pass, lines * kLine, passes, atLeast);
}

// Holds the calling thread to the first processor for the measure and gives its own affinity back after.
class HeldToFirst {
public:
    explicit HeldToFirst(const std::vector<int>& processors)
        : m_holds(!processors.empty() && ::sched_getaffinity(0, sizeof m_own, &m_own) == 0)
    {
        if (m_holds && processors.front() >= 0 && processors.front() < CPU_SETSIZE) {
            cpu_set_t first;
            CPU_ZERO(&first);
            CPU_SET(processors.front(), &first);
            ::sched_setaffinity(0, sizeof first, &first);
        }
    }
    ~HeldToFirst()
    {
        if (m_holds) ::sched_setaffinity(0, sizeof m_own, &m_own);
    }
    HeldToFirst(const HeldToFirst&) = delete;
    HeldToFirst& operator=(const HeldToFirst&) = delete;
    bool holds() const { return m_holds; }

private:
    cpu_set_t m_own;
    bool m_holds;
};

// The all-threads figure first and last, the others between: how far it moved is others' work meanwhile.
Curve measureCurve(unsigned maxThreads, const std::function<double(unsigned)>& measure)
{
    Curve curve;
    const double first = measure(maxThreads);
    for (unsigned threads = 1; threads < maxThreads; ++threads) curve.bytesPerSecond.push_back(measure(threads));
    const double last = maxThreads == 1 ? first : measure(maxThreads);
    curve.bytesPerSecond.push_back(std::max(first, last));
    if (std::max(first, last) > 0) curve.drift = std::abs(first - last) / std::max(first, last);
    return curve;
}

}  // namespace

Curve decodingByThreads(unsigned maxThreads, std::size_t bytes, int passes, std::chrono::milliseconds atLeast,
                        const std::vector<int>& processors, const KernelSet* kernels)
{
    maxThreads = std::max(1u, maxThreads);
    const KernelSet& set = kernels ? *kernels : fastestKernelSet();
    if (!set.matmul) return {};
    // A model's hidden width, 4-bit weights in groups of 64: the shape of most of a decode step's bytes.
    constexpr int kCols = 4096, kGroup = 64;
    const QuantMatrix probe = QuantMatrix::patterned(QuantMatrix::kTileRows, kCols, 4, kGroup);
    const std::size_t rows =
        std::max<std::size_t>(1, bytes / std::max<std::size_t>(1, probe.bytesPerTile())) * QuantMatrix::kTileRows;
    const QuantMatrix matrix =
        QuantMatrix::patterned(static_cast<int>(std::min<std::size_t>(rows, 1 << 30)), kCols, 4, kGroup);
    if (matrix.tiles() == 0) return {};

    std::vector<float> x(kCols, 0.01f), y(static_cast<std::size_t>(matrix.rows()));
    const int groups = kCols / kGroup;
    std::vector<std::int8_t> xq(kCols);
    std::vector<float> dx(groups), xsum(groups);
    std::vector<std::int32_t> xqsum(groups);
    PreparedInput in{.x = x.data(), .rows = 1, .cols = kCols, .groupSize = kGroup, .limit = set.activationLimit4};
    if (in.limit != 0) {
        set.quantizeRow(x.data(), kCols, kGroup, in.limit, xq.data(), dx.data(), xsum.data(), xqsum.data());
        in.xq = xq.data();
        in.dx = dx.data();
        in.xsum = xsum.data();
        in.xqsum = xqsum.data();
    }
    const std::size_t tiles = matrix.tiles(), half = (tiles + 1) / 2;
    const HeldToFirst held(processors);
    return measureCurve(maxThreads, [&](unsigned threads) {
        ThreadPool pool(threads, held.holds() ? processors : std::vector<int>{});
        // As a decode step splits a product: tile i beside tile i + half, two streams per thread.
        const auto pass = [&] {
            const auto start = Clock::now();
            pool.parallelFor(half, [&](std::size_t begin, std::size_t end) {
                const std::size_t second = begin + half,
                                  n = std::min(end, tiles - half) - std::min(begin, tiles - half);
                const bool paired = n > 0 && set.gemvSideBySide &&
                                    set.gemvSideBySide(matrix, begin, matrix, second, n, in, y.data(), y.data());
                if (paired) {
                    if (begin + n < end) set.matmul(matrix, in, y.data(), y.size(), begin + n, end);
                } else {
                    set.matmul(matrix, in, y.data(), y.size(), begin, end);
                    if (n > 0) set.matmul(matrix, in, y.data(), y.size(), second, second + n);
                }
            });
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        return bestRate(pass, matrix.bytes(), passes, atLeast);
    });
}

Curve byThreads(unsigned maxThreads, std::size_t bytes, int passes, std::chrono::milliseconds atLeast,
                const std::vector<int>& processors)
{
    maxThreads = std::max(1u, maxThreads);
    // Huge pages, as the weights have: with 4 KiB pages every page costs a TLB miss.
    AlignedBuffer buffer(std::max(bytes / kLine * kLine, kLine));
    if (!buffer.isAllocated()) return {};
    // Written first: pages never written all map to one zero page, which the caches would serve.
    std::memset(buffer.data(), 0x5a, buffer.size());
    const HeldToFirst held(processors);
    return measureCurve(maxThreads, [&](unsigned threads) {
        ThreadPool pool(threads, held.holds() ? processors : std::vector<int>{});
        return bestPass(pool, buffer.data(), buffer.size(), passes, atLeast);
    });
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
