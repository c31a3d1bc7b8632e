// The forward pass of tiny random Qwen3 models written in the real layout, against an independent float64 numpy
// reference (qwen3_reference.py, run with the system's python3), and against itself across the key/value cache and
// the prefill chunks. The vector variants run here where the processor has them, and everywhere as emulations of
// their rounding (EmulatedKernels.h), which must give their bits where both run.

#include "EmulatedKernels.h"
#include "Qwen3Model.h"
#include "TinyQwen3Writer.h"
#include "ProvidedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <optional>
#include <mutex>
#include <random>
#include <set>
#include <span>
#include <string>
#include <thread>

namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool numpyAvailable()
{
    static const bool available =
        std::system((std::string(kPython) + " -c 'import numpy' >/dev/null 2>&1").c_str()) == 0;
    return available;
}

// Logits of every position, vocab per row, or empty when the script failed.
std::vector<double> numpyLogits(const std::filesystem::path& folder, const std::vector<std::int32_t>& tokens)
{
    const std::filesystem::path tokensPath = folder / "tokens.json", outPath = folder / "reference.f64";
    std::ofstream(tokensPath) << nlohmann::json(tokens).dump();
    const std::string script = std::string(ORVANEL_SOURCE_DIR) + "/tests/app/AI/Runtime/Model/qwen3_reference.py";
    const std::string command = std::string(kPython) + " '" + script + "' '" + folder.string() + "' '" +
                                tokensPath.string() + "' '" + outPath.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(outPath, std::ios::binary);
    std::vector<double> values((std::filesystem::file_size(outPath)) / sizeof(double));
    in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(double)));
    return values;
}

std::vector<std::int32_t> randomTokens(int count, int vocab, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::int32_t> id(0, vocab - 1);
    std::vector<std::int32_t> tokens(static_cast<std::size_t>(count));
    for (auto& t : tokens) t = id(rng);
    return tokens;
}

std::unique_ptr<Qwen3Model> loadOrFail(const std::filesystem::path& folder, ModelOptions options)
{
    auto model = Qwen3Model::load(folder, options);
    EXPECT_TRUE(model) << (model ? "" : model.error().message);
    return model ? std::move(*model) : nullptr;
}

struct Fixture {
    const char* name;
    TinyModelShape shape;
};

Fixture fixtureA()
{
    TinyModelShape s;
    s.ropeTheta = 10'000.0;
    s.overrides["model.layers.1.mlp.down_proj"] = {64, 8};
    return {"theta_1e4_group32_down_proj_8bit", s};
}

Fixture fixtureB()
{
    TinyModelShape s;
    s.ropeTheta = 5'000'000.0;
    s.groupSize = 64;
    s.overrides["model.embed_tokens"] = {32, 8};  // the tied head is 8-bit too
    s.sharded = true;
    s.seed = 2;
    return {"theta_5e6_group64_embedding_8bit_sharded", s};
}

// Every module at one bit width and one group size.
Fixture uniformFixture(const char* name, int bits, int groupSize, std::uint32_t seed)
{
    TinyModelShape s;
    s.bits = bits;
    s.groupSize = groupSize;
    s.seed = seed;
    return {name, s};
}

class Qwen3Forward : public testing::TestWithParam<Fixture> {
protected:
    void SetUp() override
    {
        writeTinyQwen3(m_folder.path(), GetParam().shape);
        m_tokens = randomTokens(40, GetParam().shape.vocab, 11);
    }
    TempFolder m_folder;
    std::vector<std::int32_t> m_tokens;
};

TEST_P(Qwen3Forward, ReferenceKernelsMatchNumpyAtEveryPosition)
{
    REQUIRE_PROVIDED(numpyAvailable(), "python3-numpy missing");
    const std::vector<double> expected = numpyLogits(m_folder.path(), m_tokens);
    ASSERT_FALSE(expected.empty()) << "reference script failed";
    auto model = loadOrFail(m_folder.path(), {.kernels = KernelVariant::scalar, .threads = 2});
    ASSERT_TRUE(model);
    KvCache cache = model->newCache();
    const auto logits = model->forward(m_tokens, cache, LogitsFor::everyToken);
    ASSERT_TRUE(logits);
    const std::size_t vocab = static_cast<std::size_t>(GetParam().shape.vocab);
    ASSERT_EQ(expected.size(), logits->size());
    for (std::size_t p = 0; p < m_tokens.size(); ++p) {
        const auto row = expected.begin() + static_cast<std::ptrdiff_t>(p * vocab);
        const double range = *std::max_element(row, row + static_cast<std::ptrdiff_t>(vocab)) -
                             *std::min_element(row, row + static_cast<std::ptrdiff_t>(vocab));
        ASSERT_GT(range, 1.0) << "degenerate fixture";
        double worst = 0;
        for (std::size_t v = 0; v < vocab; ++v) worst = std::max(worst, std::fabs((*logits)[p * vocab + v] - row[v]));
        EXPECT_LE(worst, 1e-4 * range) << "position " << p;
    }
}

// The kernels a model is run with here: every variant this processor has, and each vector variant's emulation, so
// that every variant's rounding is held to the reference on any machine.
struct KernelsUnderTest {
    std::string name;
    ModelOptions options;
};

constexpr KernelVariant kVectorVariants[] = {KernelVariant::avx2, KernelVariant::avx512vnni, KernelVariant::avx512bf16};

std::vector<KernelsUnderTest> kernelsUnderTest(unsigned threads)
{
    std::vector<KernelsUnderTest> out;
    for (const KernelVariant v : availableKernelVariants())
        out.push_back({kernelVariantName(v), {.kernels = v, .threads = threads}});
    for (const KernelVariant v : kVectorVariants)
        out.push_back(
            {std::string("emulated ") + kernelVariantName(v), {.kernelSet = emulatedKernelSet(v), .threads = threads}});
    return out;
}

// One tolerance for every variant and both weight widths, set by what the vector variants' rounding costs: int8
// activations per group over the full +-127 range, keys and values in bf16 (and queries too where scores come from
// bf16 pair products). On these models that costs 1.3e-4 to 1.8e-4 of 1 - cosine on average over the positions
// (never over 4.5e-4 at one), whatever the variant and the bit width; halving the activation range doubles the
// rounding step and takes the average to 5e-4 to 7e-4, so a variant that rounds more than its siblings fails (see
// Qwen3Tolerance below). Position p's logits are those of a (p + 1)-token prompt (see the cache test below).
constexpr double kWorstCosineMiss = 5e-4;
constexpr double kAverageCosineMiss = 3e-4;
// The largest error of one logit, as a share of its row's range, that the same rounding makes: 1.8e-2 at most here.
// A reference top-five id whose logit clears the sixth largest by more than twice that is decided: no rounding within
// it can take the id out of the top five. Nearer the sixth it is a near-tie, which rounding may swap with its
// neighbour. (Twice the error a variant actually made on the row would decide nothing it could fail on.)
constexpr double kWorstLogitMiss = 2.5e-2;

struct Agreement {
    double worstMiss = 0;  // 1 - cosine, at the worst position
    std::size_t worstPosition = 0;
    double averageMiss = 0;                  // over the positions
    int decided = 0;                         // reference top-five ids decided, over the positions
    std::vector<std::string> missedDecided;  // "position p: id i"
};

// logits and expected: vocab values per position.
Agreement agreementWith(const std::vector<float>& logits, const std::vector<double>& expected, std::size_t vocab)
{
    Agreement a;
    const std::size_t positions = expected.size() / vocab;
    for (std::size_t p = 0; p < positions; ++p) {
        const float* got = logits.data() + p * vocab;
        const double* want = expected.data() + p * vocab;
        double dot = 0, a2 = 0, b2 = 0;
        for (std::size_t v = 0; v < vocab; ++v) {
            dot += got[v] * want[v];
            a2 += static_cast<double>(got[v]) * got[v];
            b2 += want[v] * want[v];
        }
        const double miss = 1 - dot / std::sqrt(a2 * b2);
        if (miss > a.worstMiss) {
            a.worstMiss = miss;
            a.worstPosition = p;
        }
        a.averageMiss += miss / static_cast<double>(positions);

        const auto ranked = [vocab](const auto* row) {
            std::vector<std::size_t> ids(vocab);
            std::iota(ids.begin(), ids.end(), 0);
            std::partial_sort(ids.begin(), ids.begin() + 6, ids.end(),
                              [&](std::size_t x, std::size_t y) { return row[x] > row[y]; });
            return ids;
        };
        const std::vector<std::size_t> reference = ranked(want), variant = ranked(got);
        const auto [low, high] = std::minmax_element(want, want + vocab);
        const double margin = 2 * kWorstLogitMiss * (*high - *low), sixth = want[reference[5]];
        for (int i = 0; i < 5; ++i) {
            if (want[reference[i]] - sixth <= margin) continue;
            ++a.decided;
            if (std::find(variant.begin(), variant.begin() + 5, reference[i]) == variant.begin() + 5)
                a.missedDecided.push_back("position " + std::to_string(p) + ": id " + std::to_string(reference[i]));
        }
    }
    return a;
}

TEST_P(Qwen3Forward, EveryVariantAgreesWithNumpyWithinOneTolerance)
{
    REQUIRE_PROVIDED(numpyAvailable(), "python3-numpy missing");
    const std::vector<double> expected = numpyLogits(m_folder.path(), m_tokens);
    ASSERT_FALSE(expected.empty()) << "reference script failed";
    const std::size_t vocab = static_cast<std::size_t>(GetParam().shape.vocab);
    for (const KernelsUnderTest& kernels : kernelsUnderTest(3)) {
        SCOPED_TRACE(kernels.name);
        auto model = loadOrFail(m_folder.path(), kernels.options);
        ASSERT_TRUE(model);
        KvCache cache = model->newCache();
        const auto logits = model->forward(m_tokens, cache, LogitsFor::everyToken);
        ASSERT_TRUE(logits);
        const Agreement a = agreementWith(*logits, expected, vocab);
        EXPECT_LE(a.worstMiss, kWorstCosineMiss) << "position " << a.worstPosition;
        EXPECT_LE(a.averageMiss, kAverageCosineMiss);
        EXPECT_GT(a.decided, static_cast<int>(m_tokens.size()));  // the margin leaves most ids decided
        EXPECT_THAT(a.missedDecided, testing::IsEmpty()) << "decided top-five ids the variant misses";
    }
}

// Each emulation gives the very bits of the variant it copies wherever this processor runs that variant.
TEST_P(Qwen3Forward, EmulationGivesTheBitsOfTheVariantItCopies)
{
    int compared = 0;
    for (const KernelVariant variant : kVectorVariants) {
        if (!kernelSetFor(variant)) continue;
        SCOPED_TRACE(kernelVariantName(variant));
        auto real = loadOrFail(m_folder.path(), {.kernels = variant, .threads = 3});
        auto emulated = loadOrFail(m_folder.path(), {.kernelSet = emulatedKernelSet(variant), .threads = 3});
        ASSERT_TRUE(real && emulated);
        KvCache a = real->newCache(), b = emulated->newCache();
        const auto fromReal = real->forward(m_tokens, a, LogitsFor::everyToken);
        const auto fromEmulation = emulated->forward(m_tokens, b, LogitsFor::everyToken);
        ASSERT_TRUE(fromReal && fromEmulation);
        EXPECT_EQ(*fromEmulation, *fromReal);
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no vector variant on this processor";
}

// Decoding one token at a time through the cache must reproduce the full pass exactly: same kernels, same order.
TEST_P(Qwen3Forward, IncrementalDecodingEqualsTheFullPassAtEveryPosition)
{
    const std::size_t vocab = static_cast<std::size_t>(GetParam().shape.vocab);
    for (const KernelsUnderTest& kernels : kernelsUnderTest(3)) {
        SCOPED_TRACE(kernels.name);
        auto model = loadOrFail(m_folder.path(), kernels.options);
        ASSERT_TRUE(model);
        KvCache full = model->newCache();
        const auto all = model->forward(m_tokens, full, LogitsFor::everyToken);
        ASSERT_TRUE(all);
        // Every other step into one kept vector, as a decode loop does: nothing of the previous step may remain.
        KvCache stepwise = model->newCache();
        std::vector<float> kept;
        for (std::size_t p = 0; p < m_tokens.size(); ++p) {
            const auto token = std::span(m_tokens).subspan(p, 1);
            std::vector<float> one;
            if (p % 2 == 0) {
                auto returned = model->forward(token, stepwise);
                ASSERT_TRUE(returned);
                one = std::move(*returned);
            } else {
                ASSERT_TRUE(model->forward(token, stepwise, kept));
                one = kept;
            }
            ASSERT_EQ(stepwise.length(), static_cast<int>(p + 1));
            const std::vector<float> expected(all->begin() + static_cast<std::ptrdiff_t>(p * vocab),
                                              all->begin() + static_cast<std::ptrdiff_t>((p + 1) * vocab));
            ASSERT_EQ(one, expected) << "position " << p;
        }
    }
}

// However the products' rows go out to the threads, and to however many, each row is computed alike: the logits of
// a prompt and of the steps after it are the very bits of one thread's, for every variant this processor has.
TEST_P(Qwen3Forward, EverySplitAndThreadCountGivesTheBitsOfOneThread)
{
    for (const KernelVariant variant : availableKernelVariants()) {
        SCOPED_TRACE(kernelVariantName(variant));
        auto one = loadOrFail(m_folder.path(), {.kernels = variant, .threads = 1});
        ASSERT_TRUE(one);
        KvCache oneCache = one->newCache();
        const auto prompt = one->forward(std::span(m_tokens).first(30), oneCache, LogitsFor::everyToken);
        ASSERT_TRUE(prompt);
        std::vector<std::vector<float>> steps;
        for (std::size_t p = 30; p < m_tokens.size(); ++p) {
            const auto step = one->forward(std::span(m_tokens).subspan(p, 1), oneCache);
            ASSERT_TRUE(step);
            steps.push_back(*step);
        }
        for (const WorkSplit split : {WorkSplit::shares, WorkSplit::counter}) {
            for (const unsigned threads : {2u, 3u, 5u}) {
                SCOPED_TRACE(testing::Message()
                             << (split == WorkSplit::counter ? "counter" : "shares") << ", " << threads << " threads");
                auto model = loadOrFail(m_folder.path(),
                                        {.kernels = variant, .threads = threads, .decodeThreads = 2, .split = split});
                ASSERT_TRUE(model);
                KvCache cache = model->newCache();
                const auto logits = model->forward(std::span(m_tokens).first(30), cache, LogitsFor::everyToken);
                ASSERT_TRUE(logits);
                EXPECT_EQ(*logits, *prompt);
                for (std::size_t p = 30; p < m_tokens.size(); ++p) {
                    const auto step = model->forward(std::span(m_tokens).subspan(p, 1), cache);
                    ASSERT_TRUE(step);
                    ASSERT_EQ(*step, steps[p - 30]) << "step " << p;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TinyModels, Qwen3Forward,
                         testing::Values(fixtureA(), fixtureB(), uniformFixture("all_4bit_group32", 4, 32, 3),
                                         uniformFixture("all_4bit_group64", 4, 64, 4),
                                         uniformFixture("all_8bit_group32", 8, 32, 5),
                                         uniformFixture("all_8bit_group64", 8, 64, 6)),
                         [](const auto& info) { return std::string(info.param.name); });

// Prompts around the 512-token prefill step: chunked and single-pass prefill give the same last logits, and the
// reference kernels match numpy there. Past one attention segment, the last token decoded alone (its keys spread
// over the threads in segments) gives them too.
TEST(Qwen3Prefill, PromptLengthsAroundTheChunkGiveIdenticalLastLogits)
{
    const TempFolder folder;
    const Fixture f = fixtureA();
    writeTinyQwen3(folder.path(), f.shape);
    const std::vector<std::int32_t> tokens = randomTokens(1100, f.shape.vocab, 5);
    const std::size_t vocab = static_cast<std::size_t>(f.shape.vocab);
    std::vector<double> expected;
    if (numpyAvailable()) {
        expected = numpyLogits(folder.path(), tokens);
        ASSERT_EQ(expected.size(), tokens.size() * vocab) << "reference script failed";
    }
    for (const KernelVariant variant : availableKernelVariants()) {
        SCOPED_TRACE(kernelVariantName(variant));
        auto chunked = loadOrFail(folder.path(), {.kernels = variant, .threads = 4, .prefillChunk = 512});
        auto whole = loadOrFail(folder.path(), {.kernels = variant, .threads = 4, .prefillChunk = 4096});
        ASSERT_TRUE(chunked && whole);
        for (const int length : {1, 511, 512, 513, 1100}) {
            SCOPED_TRACE(length);
            const std::span prompt(tokens.data(), static_cast<std::size_t>(length));
            KvCache a = chunked->newCache(), b = whole->newCache();
            const auto viaChunks = chunked->forward(prompt, a);
            const auto inOnePass = whole->forward(prompt, b);
            ASSERT_TRUE(viaChunks && inOnePass);
            EXPECT_EQ(a.length(), length);
            EXPECT_EQ(*viaChunks, *inOnePass);
            if (length > kAttentionSegment) {
                KvCache c = chunked->newCache();
                ASSERT_TRUE(chunked->forward(prompt.first(prompt.size() - 1), c));
                const auto decoded = chunked->forward(prompt.last(1), c);
                ASSERT_TRUE(decoded);
                EXPECT_EQ(*decoded, *inOnePass);
            }
            if (variant != KernelVariant::scalar || expected.empty()) continue;
            const auto row = expected.begin() + static_cast<std::ptrdiff_t>((length - 1) * vocab);
            const double range = *std::max_element(row, row + static_cast<std::ptrdiff_t>(vocab)) -
                                 *std::min_element(row, row + static_cast<std::ptrdiff_t>(vocab));
            for (std::size_t v = 0; v < vocab; ++v) ASSERT_NEAR((*viaChunks)[v], row[v], 1e-4 * range) << "logit " << v;
        }
    }
}

// Past one attention segment a prompt's later rows merge two segments, and a decoded token spreads its segments over
// the threads: the emulations give their variants' bits there too.
TEST(KernelEmulation, PastOneAttentionSegmentGivesTheBitsOfTheVariant)
{
    const TempFolder folder;
    const Fixture f = fixtureA();
    writeTinyQwen3(folder.path(), f.shape);
    const std::vector<std::int32_t> tokens = randomTokens(kAttentionSegment + 40, f.shape.vocab, 9);
    const std::span prompt = std::span(tokens).first(kAttentionSegment + 30);
    int compared = 0;
    for (const KernelVariant variant : kVectorVariants) {
        if (!kernelSetFor(variant)) continue;
        SCOPED_TRACE(kernelVariantName(variant));
        auto real = loadOrFail(folder.path(), {.kernels = variant, .threads = 4});
        auto emulated = loadOrFail(folder.path(), {.kernelSet = emulatedKernelSet(variant), .threads = 4});
        ASSERT_TRUE(real && emulated);
        KvCache a = real->newCache(), b = emulated->newCache();
        const auto prefilled = real->forward(prompt, a, LogitsFor::everyToken);
        const auto emulatedPrefill = emulated->forward(prompt, b, LogitsFor::everyToken);
        ASSERT_TRUE(prefilled && emulatedPrefill);
        EXPECT_EQ(*emulatedPrefill, *prefilled);
        for (std::size_t p = prompt.size(); p < tokens.size(); ++p) {
            const auto token = std::span(tokens).subspan(p, 1);
            const auto decoded = real->forward(token, a);
            const auto emulatedDecode = emulated->forward(token, b);
            ASSERT_TRUE(decoded && emulatedDecode);
            ASSERT_EQ(*emulatedDecode, *decoded) << "position " << p;
        }
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no vector variant on this processor";
}

// The tolerances fail variants that round more than their siblings. The AVX2 8-bit product once bounded its
// activations by 63 (to keep vpmaddubsw from saturating), which doubles their rounding step against 8-bit weights:
// the cosines catch it. Activations of four bits move decided top-five ids as well.
TEST(Qwen3Tolerance, VariantsThatRoundMoreThanTheirSiblingsFail)
{
    REQUIRE_PROVIDED(numpyAvailable(), "python3-numpy missing");
    struct Coarser {
        const char* what;
        int limit4, limit8;
        bool movesDecidedIds;
    };
    const Coarser cases[] = {{"8-bit products with activations within +-63", 127, 63, false},
                             {"activations within +-7", 7, 7, true}};
    for (const Fixture& f :
         {uniformFixture("all_8bit_group32", 8, 32, 5), uniformFixture("all_8bit_group64", 8, 64, 6)}) {
        SCOPED_TRACE(f.name);
        const TempFolder folder;
        writeTinyQwen3(folder.path(), f.shape);
        const std::vector<std::int32_t> tokens = randomTokens(40, f.shape.vocab, 11);
        const std::vector<double> expected = numpyLogits(folder.path(), tokens);
        ASSERT_FALSE(expected.empty()) << "reference script failed";
        for (const Coarser& c : cases) {
            SCOPED_TRACE(c.what);
            KernelSet coarser = *emulatedKernelSet(KernelVariant::avx2);
            coarser.activationLimit4 = c.limit4;
            coarser.activationLimit8 = c.limit8;
            auto model = loadOrFail(folder.path(), {.kernelSet = &coarser, .threads = 3});
            ASSERT_TRUE(model);
            KvCache cache = model->newCache();
            const auto logits = model->forward(tokens, cache, LogitsFor::everyToken);
            ASSERT_TRUE(logits);
            const Agreement a = agreementWith(*logits, expected, static_cast<std::size_t>(f.shape.vocab));
            EXPECT_GT(a.averageMiss, kAverageCosineMiss);
            EXPECT_GT(a.worstMiss, kWorstCosineMiss);
            if (c.movesDecidedIds) { EXPECT_THAT(a.missedDecided, testing::Not(testing::IsEmpty())); }
        }
    }
}

TEST(Qwen3Load, ShardedFolderGivesTheSameModel)
{
    const TempFolder single, sharded;
    TinyModelShape shape;
    writeTinyQwen3(single.path(), shape);
    shape.sharded = true;
    writeTinyQwen3(sharded.path(), shape);
    ASSERT_TRUE(std::filesystem::exists(sharded.path() / "model.safetensors.index.json"));
    auto a = loadOrFail(single.path(), {.threads = 2});
    auto b = loadOrFail(sharded.path(), {.threads = 2});
    ASSERT_TRUE(a && b);
    const auto tokens = randomTokens(9, shape.vocab, 3);
    KvCache ca = a->newCache(), cb = b->newCache();
    EXPECT_EQ(*a->forward(tokens, ca), *b->forward(tokens, cb));
}

namespace {
// The threads that ran matrix products since the last clear, through the scalar kernels.
std::mutex g_productThreadsMutex;
std::set<std::thread::id> g_productThreads;
void recordingMatmul(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
                     std::size_t tileEnd)
{
    {
        const std::scoped_lock lock(g_productThreadsMutex);
        g_productThreads.insert(std::this_thread::get_id());
    }
    kernelSetFor(KernelVariant::scalar)->matmul(w, in, y, ldy, tileBegin, tileEnd);
}
std::size_t productThreadsSinceClear(bool clear)
{
    const std::scoped_lock lock(g_productThreadsMutex);
    const std::size_t count = g_productThreads.size();
    if (clear) g_productThreads.clear();
    return count;
}
}  // namespace

// The tiny model twice: `tested` with the options given over kernels that record their threads, `reference` on
// the same arithmetic with other threads, both after the same prompt; step() decodes the greedy choice on both.
struct DecodeBeside {
    TempFolder folder;
    TinyModelShape shape;
    KernelSet recording = *kernelSetFor(KernelVariant::scalar);
    std::unique_ptr<Qwen3Model> tested, reference;
    std::optional<KvCache> a, b;
    std::vector<float> logitsA, logitsB;

    DecodeBeside(ModelOptions options, unsigned referenceThreads, int promptTokens, std::uint64_t seed)
    {
        writeTinyQwen3(folder.path(), shape);
        recording.matmul = &recordingMatmul;
        options.kernelSet = &recording;
        tested = loadOrFail(folder.path(), options);
        reference = loadOrFail(folder.path(), {.kernels = KernelVariant::scalar, .threads = referenceThreads});
        if (!tested || !reference) return;
        a.emplace(tested->newCache());
        b.emplace(reference->newCache());
        const std::vector<std::int32_t> prompt = randomTokens(promptTokens, shape.vocab, seed);
        EXPECT_TRUE(tested->forward(prompt, *a, logitsA));
        EXPECT_TRUE(reference->forward(prompt, *b, logitsB));
        EXPECT_EQ(logitsA, logitsB);
    }
    bool loaded() const { return tested && reference; }
    void step()
    {
        const std::int32_t next =
            static_cast<std::int32_t>(std::max_element(logitsA.begin(), logitsA.end()) - logitsA.begin());
        ASSERT_TRUE(tested->forward(std::span(&next, 1), *a, logitsA));
        ASSERT_TRUE(reference->forward(std::span(&next, 1), *b, logitsB));
        ASSERT_EQ(logitsA, logitsB);
    }
};

// Steps of one token run on the decode threads, prompts on the others; the logits are those of one pool for both.
TEST(Qwen3Threads, DecodeStepsRunOnTheirOwnThreads)
{
    DecodeBeside pair({.threads = 4, .decodeThreads = 2}, 4, 48, 21);
    ASSERT_TRUE(pair.loaded());
    // Steps of one token on both models, each the greedy choice of the last: the same logits at every step.
    const auto decodeBoth = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            pair.step();
            if (testing::Test::HasFatalFailure()) return;
        }
    };
    productThreadsSinceClear(true);
    decodeBoth(20);
    const std::size_t decoding = productThreadsSinceClear(true);
    EXPECT_GE(decoding, 1u);
    EXPECT_LE(decoding, 2u);

    // Set again between steps: the next steps run on the new number of threads, with the same logits, in either
    // split of the rows.
    for (const unsigned threads : {3u, 1u, 0u}) {
        pair.tested->setDecodeThreads(threads);
        pair.tested->setSplit(threads == 3 ? WorkSplit::shares : WorkSplit::counter);
        EXPECT_EQ(pair.tested->decodeThreads(), threads == 0 ? 4u : threads);
        productThreadsSinceClear(true);
        SCOPED_TRACE(threads);
        decodeBoth(12);
        EXPECT_LE(productThreadsSinceClear(true), threads == 0 ? 4u : threads) << threads;
    }
}

// Steps that learn their thread count run on several counts one after the other, each step on the pool the tuner
// asks for: the logits stay those of one thread at every step, in either split, and what was learnt is kept while
// the same start is asked again.
TEST(Qwen3Threads, DecodeStepsLearningTheirCountGiveOneThreadsLogits)
{
    DecodeBeside pair({.threads = 4, .decodeThreads = 2, .adaptDecodeThreads = true}, 1, 40, 23);
    ASSERT_TRUE(pair.loaded());
    std::size_t mostThreads = 0;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        if (step == 30) pair.tested->setSplit(WorkSplit::counter);
        productThreadsSinceClear(true);
        ASSERT_NO_FATAL_FAILURE(pair.step());
        mostThreads = std::max(mostThreads, productThreadsSinceClear(true));
    }
    EXPECT_LE(mostThreads, 4u);
    const unsigned learnt = pair.tested->decodeThreads();
    EXPECT_GE(learnt, 1u);
    EXPECT_LE(learnt, 4u);
    pair.tested->setDecodeThreads(3);
    EXPECT_EQ(pair.tested->decodeThreads(), 3u);
    pair.tested->setDecodeThreads(2, true);
    EXPECT_EQ(pair.tested->decodeThreads(), learnt);
}

TEST(Qwen3Forward, BadInputFailsAndLeavesTheCacheAsItWas)
{
    const TempFolder folder;
    writeTinyQwen3(folder.path(), {});
    auto model = loadOrFail(folder.path(), {.threads = 2});
    ASSERT_TRUE(model);
    KvCache cache = model->newCache();
    ASSERT_TRUE(model->forward(std::vector<std::int32_t>{1, 2}, cache));
    const std::vector<std::vector<std::int32_t>> bad = {{}, {5, 512}, {-1}};
    for (const auto& tokens : bad) {
        const auto result = model->forward(tokens, cache);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, ModelErrorCode::badInput);
        EXPECT_EQ(cache.length(), 2);
    }
}

// Active bytes = weights + live caches + scratch in use; cache bytes = scratch and key/value pages kept for reuse
// until clearCache().
TEST(Qwen3Memory, ReadingsFollowCachesAndScratch)
{
    const TempFolder folder;
    const TinyModelShape shape;
    writeTinyQwen3(folder.path(), shape);
    for (const KernelVariant variant : availableKernelVariants()) {
        SCOPED_TRACE(kernelVariantName(variant));
        auto model = loadOrFail(folder.path(), {.kernels = variant, .threads = 2});
        ASSERT_TRUE(model);
        const MemoryReading loaded = model->memory();
        EXPECT_GT(loaded.activeBytes, 0u);
        EXPECT_EQ(loaded.cacheBytes, 0u);
        const std::uint64_t element = variant == KernelVariant::scalar ? 4 : 2;
        // One 256-position page per layer, keys and values, for each key/value head.
        const std::uint64_t onePage =
            static_cast<std::uint64_t>(shape.layers) * 2 * shape.kvHeads * 256 * shape.headDim * element;
        {
            KvCache cache = model->newCache();
            ASSERT_TRUE(model->forward(randomTokens(300, shape.vocab, 1), cache));
            const MemoryReading during = model->memory();
            EXPECT_EQ(cache.bytes(), 2 * onePage);
            EXPECT_EQ(during.activeBytes, loaded.activeBytes + 2 * onePage);
            EXPECT_GT(during.cacheBytes, 0u);
            model->clearCache();
            EXPECT_EQ(model->memory().cacheBytes, 0u);
            EXPECT_EQ(model->memory().activeBytes, during.activeBytes);
        }
        EXPECT_EQ(model->memory().activeBytes, loaded.activeBytes);
        EXPECT_EQ(model->memory().cacheBytes, 2 * onePage);  // the pages wait for the next request
        {
            KvCache again = model->newCache();
            const auto first = model->forward(randomTokens(10, shape.vocab, 2), again);
            ASSERT_TRUE(first);
            EXPECT_EQ(again.bytes(), onePage);
            EXPECT_EQ(model->memory().activeBytes, loaded.activeBytes + onePage);
            model->clearCache();  // the other page and the scratch
            EXPECT_EQ(model->memory().cacheBytes, 0u);
            // A request on reused pages gives the same logits as on new ones.
            auto fresh = loadOrFail(folder.path(), {.kernels = variant, .threads = 2});
            KvCache clean = fresh->newCache();
            EXPECT_EQ(*fresh->forward(randomTokens(10, shape.vocab, 2), clean), *first);
        }
        EXPECT_EQ(model->memory().cacheBytes, onePage);
        model->clearCache();
        EXPECT_EQ(model->memory().cacheBytes, 0u);
        EXPECT_EQ(model->memory().activeBytes, loaded.activeBytes);
    }
}

}  // namespace
