// Speed of one matrix product on one thread, per kernel variant: the prefill GEMM in multiply-adds per second, the
// decode GEMV in bytes of weights streamed per second (over matrices far larger than the caches; also in two
// streams side by side where the variant can), on the shapes of the 4B model (group 64; 4-bit unless --bits 8). Run by
// hand to compare kernels; not a test.
//
// usage: LlmKernelBench [--tokens 64] [--rows 9728] [--cols 2560] [--bits 4|8]

#include "Kernels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QuantMatrix randomMatrix(int rows, int cols, int bits, std::mt19937& rng)
{
    constexpr int kGroup = 64;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(rows) * cols * bits / 32);
    for (auto& w : words) w = static_cast<std::uint32_t>(rng());
    std::vector<std::uint16_t> scales(static_cast<std::size_t>(rows) * (cols / kGroup), 0x3c00);  // 0.0078
    std::vector<std::uint16_t> biases(scales.size(), 0xbd70);                                     // -0.0586
    auto m = QuantMatrix::fromMlx("bench", words.data(), scales.data(), biases.data(), TensorType::bf16, rows, cols,
                                  bits, kGroup);
    if (!m) std::abort();
    return std::move(*m);
}

struct Prepared {
    std::vector<float> x, dx, xsum;
    std::vector<std::int8_t> xq;
    std::vector<std::int32_t> xqsum;
    PreparedInput in;
};

Prepared prepare(const KernelSet& kernels, int tokens, int cols, int bits, std::mt19937& rng)
{
    constexpr int kGroup = 64;
    Prepared p;
    std::normal_distribution<float> value(0.0f, 1.0f);
    p.x.resize(static_cast<std::size_t>(tokens) * cols);
    for (auto& v : p.x) v = value(rng);
    const int groups = cols / kGroup;
    p.xq.resize(p.x.size());
    p.dx.resize(static_cast<std::size_t>(tokens) * groups);
    p.xsum.resize(p.dx.size());
    p.xqsum.resize(p.dx.size());
    p.in = {.x = p.x.data(),
            .rows = tokens,
            .cols = cols,
            .groupSize = kGroup,
            .limit = bits == 4 ? kernels.activationLimit4 : kernels.activationLimit8};
    if (p.in.limit > 0) {
        for (int m = 0; m < tokens; ++m)
            kernels.quantizeRow(p.x.data() + static_cast<std::size_t>(m) * cols, cols, kGroup, p.in.limit,
                                p.xq.data() + static_cast<std::size_t>(m) * cols, p.dx.data() + m * groups,
                                p.xsum.data() + m * groups, p.xqsum.data() + m * groups);
        p.in.xq = p.xq.data();
        p.in.dx = p.dx.data();
        p.in.xsum = p.xsum.data();
        p.in.xqsum = p.xqsum.data();
    }
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    int tokens = 64, rows = 9728, cols = 2560, bits = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--tokens") tokens = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--rows") rows = std::max(16, std::atoi(argv[i + 1]));
        if (flag == "--cols") cols = std::max(64, std::atoi(argv[i + 1]) / 64 * 64);
        if (flag == "--bits") bits = std::atoi(argv[i + 1]) == 8 ? 8 : 4;
    }
    std::mt19937 rng(1);
    const QuantMatrix w = randomMatrix(rows, cols, bits, rng);
    // Enough copies of the matrix to flush the caches between two passes over the same one.
    const int copies = static_cast<int>(std::max<std::size_t>(2, (std::size_t{768} << 20) / w.bytes()));
    std::vector<QuantMatrix> stream;
    for (int i = 0; i < copies; ++i) stream.push_back(randomMatrix(rows, cols, bits, rng));
    std::vector<const void*> measured;
    for (const KernelVariant variant : availableKernelVariants()) {
        const KernelSet& kernels = *kernelSetFor(variant);
        if (variant == KernelVariant::scalar && tokens > 8) continue;  // minutes per pass
        // Variants that differ only in attention share their matrix kernels.
        const void* matmul = reinterpret_cast<const void*>(kernels.matmul);
        if (std::find(measured.begin(), measured.end(), matmul) != measured.end()) continue;
        measured.push_back(matmul);
        Prepared gemm = prepare(kernels, tokens, cols, bits, rng);
        std::vector<float> y(static_cast<std::size_t>(tokens) * rows);
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            const auto t0 = Clock::now();
            kernels.matmul(w, gemm.in, y.data(), static_cast<std::size_t>(rows), 0, w.tiles());
            best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        const double macs = static_cast<double>(tokens) * rows * cols;
        Prepared gemv = prepare(kernels, 1, cols, bits, rng);
        double bestStream = 1e30;
        for (int run = 0; run < 3; ++run) {
            const auto t0 = Clock::now();
            for (const QuantMatrix& m : stream)
                kernels.matmul(m, gemv.in, y.data(), static_cast<std::size_t>(rows), 0, m.tiles());
            bestStream = std::min(bestStream, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        std::printf("%-11s %d-bit GEMM %d tokens: %.1f GMAC/s   GEMV: %.1f GB/s", kernelVariantName(variant), bits,
                    tokens, macs / best / 1e9, static_cast<double>(w.bytes()) * copies / bestStream / 1e9);
        // A variant may read only some matrices side by side (false: it did nothing).
        if (kernels.gemvSideBySide && kernels.gemvSideBySide(w, 0, w, 0, 1, gemv.in, y.data(), y.data())) {
            // As a decode step reads a product: tile i and tile i + half side by side.
            double bestTwo = 1e30;
            for (int run = 0; run < 3; ++run) {
                const auto t0 = Clock::now();
                for (const QuantMatrix& m : stream) {
                    const std::size_t half = m.tiles() / 2;
                    kernels.gemvSideBySide(m, 0, m, half, half, gemv.in, y.data(), y.data());
                    if (m.tiles() % 2 != 0)
                        kernels.matmul(m, gemv.in, y.data(), static_cast<std::size_t>(rows), 2 * half, m.tiles());
                }
                bestTwo = std::min(bestTwo, std::chrono::duration<double>(Clock::now() - t0).count());
            }
            std::printf("   in two streams: %.1f GB/s", static_cast<double>(w.bytes()) * copies / bestTwo / 1e9);
        }
        std::printf("\n");
    }
    return 0;
}
