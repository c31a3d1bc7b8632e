// Every kernel variant this CPU has, against double-precision references computed from the MLX layout directly.
// A variant the CPU lacks is skipped, never replaced by another.

#include "HeldToOneProcessor.h"
#include "Kernels.h"
#include "ThreadPool.h"
#include "TinyQwen3Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>

#include <sched.h>

namespace {

struct MatmulCase {
    const char* name;
    int rows, cols, groupSize, bits, tokens;
};

const MatmulCase kMatmulCases[] = {
    {"one_group_rows_not_multiple_of_16", 40, 32, 32, 4, 1},
    {"group64_three_tokens", 64, 256, 64, 4, 3},
    {"group64_tile_pair_ending_in_a_partial_tile", 24, 128, 64, 4, 7},
    {"group128_nine_tokens", 48, 512, 128, 4, 9},
    {"eight_bits_partial_tile", 33, 256, 64, 8, 5},
    {"eight_bits_group32_many_tokens", 16, 128, 32, 8, 17},
    {"two_bits", 20, 128, 32, 2, 2},
    {"single_row", 1, 64, 64, 4, 1},
};

struct RandomMatrix {
    std::vector<std::uint32_t> words;
    std::vector<std::uint16_t> scales, biases;
    std::vector<double> dense;  // dequantized in double from the packed words
    std::vector<int> levels;    // q of each element, from the packed words
};

RandomMatrix randomMatrix(const MatmulCase& c, std::mt19937& rng)
{
    RandomMatrix m;
    std::vector<std::uint8_t> q(static_cast<std::size_t>(c.rows) * c.cols);
    std::uniform_int_distribution<int> level(0, (1 << c.bits) - 1);
    for (auto& v : q) v = static_cast<std::uint8_t>(level(rng));
    m.words = packMlx(q, c.rows, c.cols, c.bits);
    std::uniform_real_distribution<float> scale(0.01f, 0.05f), bias(-0.3f, 0.3f);
    const int groups = c.cols / c.groupSize;
    for (int i = 0; i < c.rows * groups; ++i) {
        m.scales.push_back(static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(scale(rng)) >> 16));
        m.biases.push_back(static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(bias(rng)) >> 16));
    }
    // Reference dequantization straight from the words: element k of a row sits at bit k*bits of the row.
    const int perWord = 32 / c.bits;
    for (int r = 0; r < c.rows; ++r)
        for (int k = 0; k < c.cols; ++k) {
            const std::uint32_t word = m.words[(static_cast<std::size_t>(r) * c.cols + k) / perWord];
            const double qv = (word >> ((k % perWord) * c.bits)) & ((1u << c.bits) - 1);
            const std::size_t g = static_cast<std::size_t>(r) * groups + k / c.groupSize;
            const double s = std::bit_cast<float>(std::uint32_t{m.scales[g]} << 16);
            const double b = std::bit_cast<float>(std::uint32_t{m.biases[g]} << 16);
            m.dense.push_back(s * qv + b);
            m.levels.push_back(static_cast<int>(qv));
        }
    return m;
}

class MatmulVariant : public testing::TestWithParam<std::tuple<KernelVariant, MatmulCase>> {};

TEST_P(MatmulVariant, MatchesDoubleReference)
{
    const auto [variant, c] = GetParam();
    const KernelSet* kernels = kernelSetFor(variant);
    if (!kernels) GTEST_SKIP() << kernelVariantName(variant) << " not supported by this CPU";
    std::mt19937 rng(static_cast<std::uint32_t>(c.rows * 131 + c.cols + c.bits));
    const RandomMatrix raw = randomMatrix(c, rng);
    const auto w = QuantMatrix::fromMlx("w", raw.words.data(), raw.scales.data(), raw.biases.data(), TensorType::bf16,
                                        c.rows, c.cols, c.bits, c.groupSize);
    ASSERT_TRUE(w) << w.error().message;

    std::normal_distribution<float> activation(0.0f, 1.0f);
    std::vector<float> x(static_cast<std::size_t>(c.tokens) * c.cols);
    for (auto& v : x) v = activation(rng);
    const int groups = c.cols / c.groupSize;
    std::vector<std::int8_t> xq(x.size());
    std::vector<float> dx(static_cast<std::size_t>(c.tokens) * groups), xsum(dx.size());
    std::vector<std::int32_t> xqsum(dx.size());
    PreparedInput in{.x = x.data(), .rows = c.tokens, .cols = c.cols, .groupSize = c.groupSize};
    in.limit = w->storageBits() == 4 ? kernels->activationLimit4 : kernels->activationLimit8;
    if (in.limit > 0) {
        for (int m = 0; m < c.tokens; ++m)
            kernels->quantizeRow(x.data() + m * c.cols, c.cols, c.groupSize, in.limit, xq.data() + m * c.cols,
                                 dx.data() + m * groups, xsum.data() + m * groups, xqsum.data() + m * groups);
        in.xq = xq.data();
        in.dx = dx.data();
        in.xsum = xsum.data();
        in.xqsum = xqsum.data();
    }
    // Canary columns past the matrix's rows must stay untouched.
    const std::size_t ldy = static_cast<std::size_t>(c.rows) + 3;
    std::vector<float> y(static_cast<std::size_t>(c.tokens) * ldy, 1234.5f);
    kernels->matmul(*w, in, y.data(), ldy, 0, w->tiles());

    double errorSquares = 0, referenceSquares = 0, worst = 0;
    for (int m = 0; m < c.tokens; ++m) {
        for (int n = 0; n < c.rows; ++n) {
            double expected = 0;
            for (int k = 0; k < c.cols; ++k)
                expected +=
                    raw.dense[static_cast<std::size_t>(n) * c.cols + k] * x[static_cast<std::size_t>(m) * c.cols + k];
            const double error = y[m * ldy + n] - expected;
            errorSquares += error * error;
            referenceSquares += expected * expected;
            worst = std::max(worst, std::fabs(error));
        }
        for (std::size_t n = c.rows; n < ldy; ++n) EXPECT_EQ(y[m * ldy + n], 1234.5f) << "wrote past row count";
    }
    const double relativeRms = std::sqrt(errorSquares / referenceSquares);
    if (kernels->activationLimit4 == 0) {
        EXPECT_LT(relativeRms, 1e-6);  // float activations: rounding only
        return;
    }
    // int8 activations per group: under 0.6% relative error here; a wrong nibble, row or group gives tens of %.
    EXPECT_LT(relativeRms, 1e-2);
    EXPECT_GT(relativeRms, 0.0);
    // Given the int8 activations, the integer product is exact: against sum (q - c) * dx * xq + (bias + c * scale) *
    // xsum in double (c the middle of q's range), only float rounding is left. A saturated pair sum misses by a
    // whole product of a large weight and a large activation.
    const double centre = 1 << (c.bits - 1);
    double missSquares = 0;
    for (int m = 0; m < c.tokens; ++m)
        for (int n = 0; n < c.rows; ++n) {
            double expected = 0;
            for (int grp = 0; grp < groups; ++grp) {
                const std::size_t g = static_cast<std::size_t>(n) * groups + grp, row = m * groups + grp;
                const double scale = std::bit_cast<float>(std::uint32_t{raw.scales[g]} << 16);
                const double bias = std::bit_cast<float>(std::uint32_t{raw.biases[g]} << 16);
                std::int64_t dot = 0;
                for (int k = grp * c.groupSize; k < (grp + 1) * c.groupSize; ++k)
                    dot += (raw.levels[static_cast<std::size_t>(n) * c.cols + k] - static_cast<int>(centre)) *
                           xq[static_cast<std::size_t>(m) * c.cols + k];
                expected += scale * dx[row] * static_cast<double>(dot) + (bias + centre * scale) * xsum[row];
            }
            const double miss = y[m * ldy + n] - expected;
            missSquares += miss * miss;
        }
    EXPECT_LT(std::sqrt(missSquares / referenceSquares), 1e-5) << "integer product not exact";
}

std::string matmulName(const testing::TestParamInfo<MatmulVariant::ParamType>& info)
{
    return std::string(kernelVariantName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Kernels, MatmulVariant,
                         testing::Combine(testing::Values(KernelVariant::scalar, KernelVariant::avx2,
                                                          KernelVariant::avx512vnni),
                                          testing::ValuesIn(kMatmulCases)),
                         matmulName);

// One token against runs of tiles of two matrices read side by side: the same bits as two separate products, in
// exactly the rows of those tiles, for each group size the kernels unroll for and both storage widths; and nothing
// done for matrices it does not take.
struct SideBySideCase {
    int groupSize;
    int aRows, bRows;
    std::size_t aFirst, bFirst, tiles;
};

class SideBySideVariant : public testing::TestWithParam<KernelVariant> {};

TEST_P(SideBySideVariant, GivesTheBitsOfTwoProductsInTheirRowsOnly)
{
    const KernelSet* kernels = kernelSetFor(GetParam());
    if (!kernels) GTEST_SKIP() << "not supported by this CPU";
    if (!kernels->gemvSideBySide) GTEST_SKIP() << "this variant reads one matrix at a time";
    const SideBySideCase cases[] = {
        {32, 40, 72, 1, 2, 2},   // both runs end in a partial tile
        {64, 64, 48, 0, 1, 2},   // different starts
        {128, 33, 33, 0, 0, 3},  // whole matrices
    };
    for (const SideBySideCase& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.groupSize));
        const int cols = 256;
        std::mt19937 rng(static_cast<std::uint32_t>(c.groupSize + c.aRows));
        const auto make = [&](int rows, int bits) {
            const RandomMatrix raw = randomMatrix({"m", rows, cols, c.groupSize, bits, 1}, rng);
            auto m = QuantMatrix::fromMlx("m", raw.words.data(), raw.scales.data(), raw.biases.data(), TensorType::bf16,
                                          rows, cols, bits, c.groupSize);
            EXPECT_TRUE(m);
            return std::move(*m);
        };
        // Both storage widths: 4 must be taken, 8 may be (then with the same bits too).
        for (const int bits : {4, 8}) {
            SCOPED_TRACE(std::to_string(bits) + " bits");
            const QuantMatrix a = make(c.aRows, bits), b = make(c.bRows, bits);
            std::normal_distribution<float> activation(0.0f, 1.0f);
            std::vector<float> x(cols);
            for (auto& v : x) v = activation(rng);
            const int groups = cols / c.groupSize;
            const int limit = bits == 4 ? kernels->activationLimit4 : kernels->activationLimit8;
            std::vector<std::int8_t> xq(cols);
            std::vector<float> dx(groups), xsum(groups);
            std::vector<std::int32_t> xqsum(groups);
            kernels->quantizeRow(x.data(), cols, c.groupSize, limit, xq.data(), dx.data(), xsum.data(), xqsum.data());
            const PreparedInput in{.x = x.data(),
                                   .rows = 1,
                                   .cols = cols,
                                   .groupSize = c.groupSize,
                                   .limit = limit,
                                   .xq = xq.data(),
                                   .dx = dx.data(),
                                   .xsum = xsum.data(),
                                   .xqsum = xqsum.data()};
            std::vector<float> aAlone(static_cast<std::size_t>(c.aRows)), bAlone(static_cast<std::size_t>(c.bRows));
            kernels->matmul(a, in, aAlone.data(), aAlone.size(), 0, a.tiles());
            kernels->matmul(b, in, bAlone.data(), bAlone.size(), 0, b.tiles());

            std::vector<float> ya(aAlone.size(), 1234.5f), yb(bAlone.size(), 1234.5f);
            const bool taken = kernels->gemvSideBySide(a, c.aFirst, b, c.bFirst, c.tiles, in, ya.data(), yb.data());
            if (bits == 4) { ASSERT_TRUE(taken); }
            const auto check = [&](const std::vector<float>& y, const std::vector<float>& alone, std::size_t first) {
                for (std::size_t row = 0; row < y.size(); ++row) {
                    const std::size_t tile = row / QuantMatrix::kTileRows;
                    if (taken && tile >= first && tile < first + c.tiles)
                        EXPECT_EQ(y[row], alone[row]) << "row " << row;
                    else
                        EXPECT_EQ(y[row], 1234.5f) << "row " << row << " is outside the tiles asked for";
                }
            };
            check(ya, aAlone, c.aFirst);
            check(yb, bAlone, c.bFirst);
        }

        const QuantMatrix a = make(c.aRows, 4);
        std::vector<float> x(cols, 0.5f);
        const int groups = cols / c.groupSize;
        std::vector<std::int8_t> xq(cols);
        std::vector<float> dx(groups), xsum(groups);
        std::vector<std::int32_t> xqsum(groups);
        kernels->quantizeRow(x.data(), cols, c.groupSize, kernels->activationLimit4, xq.data(), dx.data(), xsum.data(),
                             xqsum.data());
        const PreparedInput in{.x = x.data(),
                               .rows = 1,
                               .cols = cols,
                               .groupSize = c.groupSize,
                               .limit = kernels->activationLimit4,
                               .xq = xq.data(),
                               .dx = dx.data(),
                               .xsum = xsum.data(),
                               .xqsum = xqsum.data()};
        // Other input widths, or 4-bit storage beside 8-bit: not taken, nothing written.
        const QuantMatrix wide = [&] {
            const RandomMatrix raw = randomMatrix({"w", 16, 2 * cols, c.groupSize, 4, 1}, rng);
            return std::move(*QuantMatrix::fromMlx("w", raw.words.data(), raw.scales.data(), raw.biases.data(),
                                                   TensorType::bf16, 16, 2 * cols, 4, c.groupSize));
        }();
        const QuantMatrix eightBits = make(16, 8);
        std::vector<float> untouched(64, 1234.5f);
        EXPECT_FALSE(kernels->gemvSideBySide(a, 0, wide, 0, 1, in, untouched.data(), untouched.data()));
        EXPECT_FALSE(kernels->gemvSideBySide(eightBits, 0, a, 0, 1, in, untouched.data(), untouched.data()));
        for (const float v : untouched) EXPECT_EQ(v, 1234.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SideBySideVariant,
                         testing::Values(KernelVariant::scalar, KernelVariant::avx2, KernelVariant::avx512vnni,
                                         KernelVariant::avx512bf16),
                         [](const testing::TestParamInfo<KernelVariant>& info) {
                             return std::string(kernelVariantName(info.param));
                         });

class ElementwiseVariant : public testing::TestWithParam<KernelVariant> {};

// Three tokens at positions 297-299 against keys and values over two pages, float and bf16, against a double
// softmax in which each token sees only the positions up to its own: two query heads of 48 elements per key/value
// head, and the model's shape (four heads of 128), which the vector variants run on paths of their own.
TEST_P(ElementwiseVariant, AttentionMatchesDoubleCausalSoftmax)
{
    const KernelSet* kernels = kernelSetFor(GetParam());
    if (!kernels) GTEST_SKIP() << "not supported by this CPU";
    constexpr int kKvHeads = 2, kPage = 256, kTokens = 3, kFirst = 297;
    constexpr int kKeys = kFirst + kTokens;
    std::mt19937 rng(7);
    std::normal_distribution<float> value(0.0f, 1.0f);
    for (const auto& [kDim, kHeads, isBf16] :
         {std::tuple{48, 2, false}, std::tuple{48, 2, true}, std::tuple{128, 4, false}, std::tuple{128, 4, true}}) {
        SCOPED_TRACE(testing::Message() << (isBf16 ? "bf16 " : "float ") << kHeads << " heads of " << kDim);
        // Reference values per [position][element], exact in bf16 so both caches hold the same numbers.
        std::vector<float> keyRef(kKeys * kDim), valueRef(kKeys * kDim);
        const auto rounded = [](float v) {
            return std::bit_cast<float>(std::bit_cast<std::uint32_t>(v) & 0xffff0000u);
        };
        for (auto& v : keyRef) v = rounded(value(rng) * 2.0f);
        for (auto& v : valueRef) v = rounded(value(rng));
        const std::size_t pageElements = static_cast<std::size_t>(kKvHeads) * kPage * kDim;
        // Unwritten slots hold 99: a kernel that reads past a token's visible keys, or the wrong slot, shows.
        std::vector<float> keyF(2 * pageElements, 99.0f), valueF(2 * pageElements, 99.0f);
        std::vector<std::uint16_t> keyB(keyF.size(), floatToBf16(99.0f)), valueB(valueF.size(), floatToBf16(99.0f));
        const int kvHead = 1;
        for (int p = 0; p < kKeys; ++p)
            for (int e = 0; e < kDim; ++e) {
                const std::size_t head = static_cast<std::size_t>(p / kPage) * pageElements +
                                         static_cast<std::size_t>(kvHead) * kPage * kDim;
                const float key = keyRef[p * kDim + e], value = valueRef[p * kDim + e];
                keyF[head + keyOffsetInPage(false, p % kPage, e, kDim)] = key;
                valueF[head + valueOffsetInPage(false, p % kPage, e, kDim)] = value;
                keyB[head + keyOffsetInPage(true, p % kPage, e, kDim)] = floatToBf16(key);
                valueB[head + valueOffsetInPage(true, p % kPage, e, kDim)] = floatToBf16(value);
            }
        const auto pages = [&](const std::vector<float>& f, const std::vector<std::uint16_t>& b, int i) {
            return isBf16 ? static_cast<const void*>(b.data() + i * pageElements)
                          : static_cast<const void*>(f.data() + i * pageElements);
        };
        const void* keyPages[2] = {pages(keyF, keyB, 0), pages(keyF, keyB, 1)};
        const void* valuePages[2] = {pages(valueF, valueB, 0), pages(valueF, valueB, 1)};
        // Tokens laid out with a stride wider than their heads, as a model's query rows are.
        const std::size_t kStride = 2 * kHeads * kDim + 8;
        std::vector<float> query(kTokens * kStride), out(kTokens * kStride, -7.0f);
        for (auto& v : query) v = value(rng);
        std::vector<float> scores(attentionScratchFloats(kHeads * kTokens, kKeys));
        const AttentionJob job{.query = query.data() + kHeads * kDim,
                               .queryStride = kStride,
                               .out = out.data() + kHeads * kDim,
                               .outStride = kStride,
                               .headsPerToken = kHeads,
                               .tokenCount = kTokens,
                               .firstPosition = kFirst,
                               .scale = 0.2f,
                               .kv = {.keyPages = keyPages,
                                      .valuePages = valuePages,
                                      .pageTokens = kPage,
                                      .headDim = kDim,
                                      .kvHead = kvHead,
                                      .isBf16 = isBf16},
                               .scores = scores.data()};
        kernels->attend(job);

        // bf16 pair products score queries rounded to bf16, as a bf16 model's queries are.
        const bool roundsQueries = isBf16 && GetParam() == KernelVariant::avx512bf16;
        for (int t = 0; t < kTokens; ++t)
            for (int h = 0; h < kHeads; ++h) {
                std::vector<float> q(query.begin() + t * kStride + (kHeads + h) * kDim,
                                     query.begin() + t * kStride + (kHeads + h + 1) * kDim);
                if (roundsQueries)
                    for (float& v : q) v = bf16ToFloat(floatToBf16(v));
                const int visible = kFirst + t + 1;
                std::vector<double> weights(visible);
                double maxScore = -1e300, total = 0;
                for (int p = 0; p < visible; ++p) {
                    double s = 0;
                    for (int i = 0; i < kDim; ++i) s += static_cast<double>(q[i]) * keyRef[p * kDim + i];
                    weights[p] = s * 0.2;
                    maxScore = std::max(maxScore, weights[p]);
                }
                for (auto& w : weights) total += (w = std::exp(w - maxScore));
                for (int i = 0; i < kDim; ++i) {
                    double expected = 0;
                    for (int p = 0; p < visible; ++p) expected += weights[p] / total * valueRef[p * kDim + i];
                    EXPECT_NEAR(out[t * kStride + (kHeads + h) * kDim + i], expected, 1e-5)
                        << "token " << t << " head " << h << " element " << i;
                }
            }
        for (int t = 0; t < kTokens; ++t)  // the other heads of each token are not this job's
            for (int i = 0; i < kHeads * kDim; ++i) ASSERT_EQ(out[t * kStride + i], -7.0f);
    }
}

TEST_P(ElementwiseVariant, SwigluMatchesDouble)
{
    const KernelSet* kernels = kernelSetFor(GetParam());
    if (!kernels) GTEST_SKIP() << "not supported by this CPU";
    std::vector<float> gate, up;
    for (int i = -400; i <= 400; ++i) {
        gate.push_back(static_cast<float>(i) * 0.25f);  // -100 .. 100: both tails of the exponential
        up.push_back(1.0f + static_cast<float>(i % 7) * 0.1f);
    }
    std::vector<float> out = gate;
    kernels->swiglu(out.data(), up.data(), out.size());
    for (std::size_t i = 0; i < gate.size(); ++i) {
        const double g = gate[i];
        const double expected = g / (1.0 + std::exp(-g)) * up[i];
        EXPECT_NEAR(out[i], expected, 1e-6 * std::max(1.0, std::fabs(expected))) << "gate " << g;
    }
    // A decoded token's row and the same row inside a prefill block are cut differently: same results.
    std::vector<float> split = gate;
    kernels->swiglu(split.data(), up.data(), 37);
    kernels->swiglu(split.data() + 37, up.data() + 37, split.size() - 37);
    EXPECT_EQ(split, out);
}

INSTANTIATE_TEST_SUITE_P(Kernels, ElementwiseVariant,
                         testing::Values(KernelVariant::scalar, KernelVariant::avx2, KernelVariant::avx512vnni,
                                         KernelVariant::avx512bf16),
                         [](const auto& info) { return std::string(kernelVariantName(info.param)); });

TEST(KernelChoice, ScalarIsAlwaysAvailableAndFastestIsAvailable)
{
    const auto variants = availableKernelVariants();
    ASSERT_FALSE(variants.empty());
    EXPECT_EQ(variants.front(), KernelVariant::scalar);
    EXPECT_EQ(fastestKernelSet().variant, variants.back());
}

const char* splitName(WorkSplit split) { return split == WorkSplit::counter ? "counter" : "shares"; }

class ThreadPoolSplits : public testing::TestWithParam<WorkSplit> {};

TEST_P(ThreadPoolSplits, EveryIndexRunsExactlyOnceWhateverTheCount)
{
    for (const unsigned threads : {2u, 4u, 8u}) {
        ThreadPool pool(threads, {}, GetParam());
        for (const std::size_t count : {1u, 3u, 4u, 5u, 9u, 1000u, 5000u}) {
            for (int round = 0; round < 200; ++round) {
                std::vector<int> hits(count, 0);
                pool.parallelFor(count, [&](std::size_t begin, std::size_t end) {
                    ASSERT_LT(begin, end);
                    ASSERT_LE(end, count);
                    for (std::size_t i = begin; i < end; ++i) ++hits[i];
                });
                ASSERT_EQ(hits, std::vector<int>(count, 1)) << threads << " threads, count " << count;
            }
        }
    }
}

// Counts past what a unit can name go out in runs of indices: still each index once, the last ones included.
TEST_P(ThreadPoolSplits, CountsPastAMillionRunEveryIndexOnce)
{
    ThreadPool pool(4, {}, GetParam());
    constexpr std::size_t kCount = (std::size_t{1} << 20) * 3 + 7;
    std::vector<std::uint8_t> hits(kCount, 0);
    pool.parallelFor(kCount, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) ++hits[i];
    });
    EXPECT_EQ(std::count(hits.begin(), hits.end(), std::uint8_t{1}), static_cast<std::ptrdiff_t>(kCount));
}

// The thread that runs index 0 blocks in that range until the rest of the job is done: that only happens if the
// other threads take over all the rest. What it holds meanwhile is what a thread the system sets aside holds up:
// the counter's one chunk, or a part of a share.
TEST_P(ThreadPoolSplits, OthersTakeOverAllButTheRangeOfABlockedThread)
{
    constexpr unsigned kThreads = 4;
    ThreadPool pool(kThreads, {}, GetParam());
    for (const std::size_t count : {400u, 4000u}) {
        SCOPED_TRACE(count);
        std::atomic<std::size_t> done{0};
        bool finishedWithoutIt = false;
        std::size_t blockedLength = 0;
        pool.parallelFor(count, [&](std::size_t begin, std::size_t end) {
            if (begin == 0) {
                blockedLength = end - begin;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (done.load() != count - blockedLength && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                finishedWithoutIt = done.load() == count - blockedLength;
            }
            done += end - begin;
        });
        EXPECT_TRUE(finishedWithoutIt);
        EXPECT_EQ(done.load(), count);
        if (GetParam() == WorkSplit::counter)
            EXPECT_LE(blockedLength, std::max<std::size_t>(1, count / (kThreads * 16)));  // a small chunk
        else
            EXPECT_LT(blockedLength, count / kThreads);  // a share is a quarter of the job; the first claim a part
    }
}

// Every thread but the caller is set aside in the first range it claims, until all the rest is done: the caller
// alone must run the rest, and each of them holds up no more than what it claimed.
TEST_P(ThreadPoolSplits, ThreadsSetAsideHoldUpOnlyWhatTheyClaimed)
{
    constexpr unsigned kThreads = 4;
    constexpr std::size_t kCount = 2000;
    ThreadPool pool(kThreads, {}, GetParam());
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::size_t> held;  // the length each set-aside thread claimed
    std::atomic<std::size_t> heldTotal{0}, done{0};
    std::atomic<int> late{0};
    pool.parallelFor(kCount, [&](std::size_t begin, std::size_t end) {
        if (std::this_thread::get_id() != caller) {
            {
                const std::scoped_lock lock(mutex);
                held.push_back(end - begin);
            }
            heldTotal += end - begin;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (done.load() + heldTotal.load() != kCount && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            late += done.load() + heldTotal.load() != kCount;
        } else {
            done += end - begin;
        }
    });
    EXPECT_EQ(late.load(), 0) << "a set-aside thread waited for the deadline: the caller could not run the rest";
    EXPECT_EQ(done.load() + heldTotal.load(), kCount);
    for (const std::size_t length : held) {
        if (GetParam() == WorkSplit::counter)
            EXPECT_LE(length, kCount / (kThreads * 16));
        else
            EXPECT_LT(length, kCount / kThreads);
    }
}

// Many jobs in a row, each on data the previous one wrote: a worker that wakes late must not run a unit of a job
// that is over, nor one of the next job with the previous job's function. Most jobs name what the next one reads,
// so idle threads prefetch it while the plans are rewritten job after job; the split changes every few jobs.
TEST_P(ThreadPoolSplits, BackToBackJobsSeeEachOthersResults)
{
    ThreadPool pool(8, {}, GetParam());
    const WorkSplit other = GetParam() == WorkSplit::counter ? WorkSplit::shares : WorkSplit::counter;
    std::vector<std::uint64_t> values(333, 1);
    for (int job = 0; job < 2000; ++job) {
        if (job % 7 == 0) pool.setSplit(job % 14 == 0 ? GetParam() : other);
        const std::size_t count = 1 + static_cast<std::size_t>(job) % values.size();
        NextJobReads next;
        next.parts[0] = {values.data(), sizeof(std::uint64_t), values.size()};
        next.parts[1] = {values.data() + 100, 2 * sizeof(std::uint64_t), 100};
        next.partCount = 1 + job % 2;
        next.sideBySide = job % 4 == 1;
        next.count = 1 + static_cast<std::size_t>(job + 1) % values.size();
        pool.parallelFor(
            count,
            [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) values[i] += static_cast<std::uint64_t>(job);
            },
            job % 3 == 2 ? nullptr : &next);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint64_t expected = 1;
        for (int job = 0; job < 2000; ++job)
            if (i < 1 + static_cast<std::size_t>(job) % values.size()) expected += static_cast<std::uint64_t>(job);
        ASSERT_EQ(values[i], expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSplits, ThreadPoolSplits, testing::Values(WorkSplit::shares, WorkSplit::counter),
                         [](const auto& info) { return std::string(splitName(info.param)); });

// A pool of the default size has one thread per processor the process may run on, not per processor the machine
// has: a thread more only waits for one.
TEST(ThreadPoolRanges, DefaultSizeIsTheProcessorsThisProcessMayRunOn)
{
    HeldToOneProcessor one;
    ASSERT_TRUE(one.held());
    const unsigned processors = ThreadPool::processorsToRunOn();
    const unsigned size = ThreadPool(0).size();
    ASSERT_TRUE(one.release());
    EXPECT_EQ(processors, 1u);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(ThreadPool::processorsToRunOn(), static_cast<unsigned>(CPU_COUNT(&one.before())));
}

// A pool held to processors runs each of its own threads on its one processor alone; the calling thread keeps its
// affinity. The caller waits in its first range until the pool's threads ran every other one, so they all work.
TEST(ThreadPoolRanges, EachOfItsThreadsIsHeldToItsProcessor)
{
    cpu_set_t own;
    ASSERT_EQ(::sched_getaffinity(0, sizeof own, &own), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &own)) allowed.push_back(cpu);
    ASSERT_FALSE(allowed.empty());
    const std::vector<int> heldTo = {allowed.front(), allowed[1 % allowed.size()], allowed.back()};
    ThreadPool pool(3, heldTo);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::vector<int>> workerAffinities;
    std::atomic<std::size_t> othersDone{0};
    constexpr std::size_t kCount = 64;
    pool.parallelFor(kCount, [&](std::size_t begin, std::size_t end) {
        if (std::this_thread::get_id() == caller) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (begin == 0 && othersDone.load() < kCount - (end - begin) && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            return;
        }
        cpu_set_t set;
        ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
        std::vector<int> cpus;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
        const std::scoped_lock lock(mutex);
        workerAffinities.push_back(cpus);
        othersDone += end - begin;
    });
    ASSERT_FALSE(workerAffinities.empty());
    for (const std::vector<int>& cpus : workerAffinities) {
        ASSERT_EQ(cpus.size(), 1u) << testing::PrintToString(cpus);
        EXPECT_TRUE(cpus.front() == heldTo[1] || cpus.front() == heldTo[2]) << cpus.front();
    }
    cpu_set_t after;
    ASSERT_EQ(::sched_getaffinity(0, sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&after, &own));
}

}  // namespace
