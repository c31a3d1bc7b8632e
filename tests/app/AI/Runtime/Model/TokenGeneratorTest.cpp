// The generation loop's forward side on a tiny model, with a scripted chooser standing in for the sampler.

#include "TokenGenerator.h"
#include "TinyQwen3Writer.h"

#include <gtest/gtest.h>

namespace {

// Returns the scripted ids in order (nullopt past the end) and keeps what it was shown.
class ScriptedChooser : public TokenChooser {
public:
    explicit ScriptedChooser(std::vector<std::optional<std::int32_t>> script) : m_script(std::move(script)) {}
    std::optional<std::int32_t> choose(std::span<const float> logits, std::span<const std::int32_t> tokens) override
    {
        // Copied, because a span does not own its data and the tests compare these values after
        // the generation has ended.
        seenLogits.emplace_back(logits.begin(), logits.end());
        seenTokens.emplace_back(tokens.begin(), tokens.end());
        // Past the end m_next stays put, so further calls keep returning nullopt.
        return m_next < m_script.size() ? m_script[m_next++] : std::nullopt;
    }
    // One entry per choose call, so the size also tells how often the chooser was asked, and empty
    // means never.
    std::vector<std::vector<float>> seenLogits;
    std::vector<std::vector<std::int32_t>> seenTokens;

private:
    std::vector<std::optional<std::int32_t>> m_script;
    std::size_t m_next = 0;
};

// gtest builds a new fixture for each test, so a test gets a freshly written and loaded model. The
// default shape has 512 tokens, so scripted ids must stay below that unless an error is wanted.
class TokenGeneration : public testing::Test {
protected:
    void SetUp() override
    {
        writeTinyQwen3(m_folder.path(), {});
        auto model = Qwen3Model::load(m_folder.path(), {.threads = 2});
        // A fatal failure here makes gtest skip the test body, so the tests can dereference
        // m_model without checking it.
        ASSERT_TRUE(model) << model.error().message;
        m_model = std::move(*model);
    }
    // Declared before m_model so that it is destroyed after it: the files outlive the model loaded
    // from them.
    TempFolder m_folder;
    std::unique_ptr<Qwen3Model> m_model;
    const std::vector<std::int32_t> m_prompt = {10, 20, 30};
};

// The script is what the chooser offers; emitted is what must reach the callback, which can be
// shorter.
struct EndCase {
    const char* name;
    std::vector<std::optional<std::int32_t>> script;
    int maxTokens;
    GenerationEnd end;
    std::vector<std::int32_t> emitted;
};

// The first row stops at 3, which is in the stop list the test passes, so 9 is not reached. The
// second has a fourth token ready, but the budget of 3 ends it. In the last, a budget of 10 leaves
// the missing token as the reason to end.
const EndCase kEndCases[] = {
    {"stop_token_ends_and_is_not_emitted", {7, 8, 3, 9}, 10, GenerationEnd::stopToken, {7, 8}},
    {"budget_reached", {7, 8, 9, 11}, 3, GenerationEnd::maxTokens, {7, 8, 9}},
    {"zero_budget_emits_nothing", {7}, 0, GenerationEnd::maxTokens, {}},
    {"chooser_without_token", {7, std::nullopt}, 10, GenerationEnd::noToken, {7}},
};

TEST_F(TokenGeneration, EndsAsTheTableSays)
{
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        // A new chooser per row, since its position in the script only moves forward.
        ScriptedChooser chooser(c.script);
        std::vector<std::int32_t> emitted;
        const auto end = generateTokens(*m_model, m_prompt, chooser, {.maxTokens = c.maxTokens, .stopTokenIds = {3, 4}},
                                        {}, [&](std::int32_t t) { emitted.push_back(t); });
        // Must be fatal: the next line dereferences the result.
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, c.end);
        EXPECT_EQ(emitted, c.emitted);
    }
}

// Each step's logits are those of the whole sequence so far: the chosen token is what the next step runs.
TEST_F(TokenGeneration, EachStepSeesTheLogitsOfTheSequenceSoFar)
{
    ScriptedChooser chooser({7, 8, 9});
    ASSERT_TRUE(generateTokens(*m_model, m_prompt, chooser, {.maxTokens = 3}, {}, nullptr));
    ASSERT_EQ(chooser.seenLogits.size(), 3u);
    // The last chosen token, 9, is left out: the budget ends there, so no step sees logits that
    // include it.
    const std::vector<std::int32_t> full = {10, 20, 30, 7, 8};
    KvCache cache = m_model->newCache();
    // Gives vocab floats per token, one row after another, from a fresh cache.
    const auto all = m_model->forward(full, cache, LogitsFor::everyToken);
    ASSERT_TRUE(all);
    const std::size_t vocab = static_cast<std::size_t>(m_model->config().vocabSize);
    for (std::size_t step = 0; step < 3; ++step) {
        // The prompt's last token yields the first choice, so steps 0, 1 and 2 match rows 2, 3 and
        // 4, and the chooser has then seen 3, 4 and 5 tokens.
        const std::size_t position = m_prompt.size() - 1 + step;
        // Compared exactly, with no tolerance: running token by token has to give the same floats
        // as a single pass.
        EXPECT_EQ(chooser.seenLogits[step],
                  std::vector<float>(all->begin() + static_cast<std::ptrdiff_t>(position * vocab),
                                     all->begin() + static_cast<std::ptrdiff_t>((position + 1) * vocab)));
        EXPECT_EQ(chooser.seenTokens[step],
                  std::vector<std::int32_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(position + 1)));
    }
}

TEST_F(TokenGeneration, CancellationStopsBeforeTheNextStep)
{
    ScriptedChooser chooser({7, 8, 9, 11, 12});
    std::stop_source source;
    std::vector<std::int32_t> emitted;
    const auto end =
        generateTokens(*m_model, m_prompt, chooser, {.maxTokens = 10}, source.get_token(), [&](std::int32_t t) {
            emitted.push_back(t);
            // The stop is requested from inside the callback for 8. The script and the budget both
            // have room left, so only the cancellation can end the run with two tokens.
            if (emitted.size() == 2) source.request_stop();
        });
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, GenerationEnd::cancelled);
    EXPECT_EQ(emitted, (std::vector<std::int32_t>{7, 8}));

    // With the stop requested beforehand the chooser must not be asked even once.
    std::stop_source already;
    already.request_stop();
    ScriptedChooser untouched({7});
    EXPECT_EQ(*generateTokens(*m_model, m_prompt, untouched, {}, already.get_token(), nullptr),
              GenerationEnd::cancelled);
    EXPECT_TRUE(untouched.seenLogits.empty());
}

// A long prompt runs chunk by chunk: cancelling during the first chunk stops before the second, and a prompt
// fed in chunks gives the logits of the whole prompt in one pass.
TEST_F(TokenGeneration, CancellationDuringTheFirstPrefillChunkStopsBeforeTheNext)
{
    const TempFolder folder;
    writeTinyQwen3(folder.path(), {});
    // Needs its own model, because the chunk size is fixed at load.
    auto model = Qwen3Model::load(folder.path(), {.threads = 2, .prefillChunk = 16});
    ASSERT_TRUE(model) << model.error().message;
    std::vector<std::int32_t> prompt(40);
    // The ids run from 0 to 39 * 7 = 273, all different and inside the vocabulary of 512.
    for (std::size_t i = 0; i < prompt.size(); ++i) prompt[i] = static_cast<std::int32_t>(i * 7 % 500);

    std::stop_source source;
    std::vector<std::size_t> chunksDone;
    ScriptedChooser cancelled({7});
    const auto end = generateTokens(**model, prompt, cancelled, {.maxTokens = 3}, source.get_token(), nullptr,
                                    [&](std::size_t done) {
                                        chunksDone.push_back(done);
                                        source.request_stop();  // as if the user cancelled during that chunk
                                    });
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, GenerationEnd::cancelled);
    // The braces make a list with the single element 16, not 16 zeros: one report, after the first
    // chunk.
    EXPECT_EQ(chunksDone, std::vector<std::size_t>{16});
    EXPECT_TRUE(cancelled.seenLogits.empty());

    chunksDone.clear();
    ScriptedChooser whole({7});
    ASSERT_TRUE(generateTokens(**model, prompt, whole, {.maxTokens = 1}, {}, nullptr,
                               [&](std::size_t done) { chunksDone.push_back(done); }));
    // The callback gets the running total, not the chunk's size: 40 tokens run as 16, 16 and a
    // remainder of 8.
    EXPECT_EQ(chunksDone, (std::vector<std::size_t>{16, 32, 40}));
    KvCache cache = (*model)->newCache();
    const auto onePass = (*model)->forward(prompt, cache);
    ASSERT_TRUE(onePass);
    ASSERT_EQ(whole.seenLogits.size(), 1u);
    // Exact equality again, so chunk borders must not change a single bit of the last token's
    // logits.
    EXPECT_EQ(whole.seenLogits[0], *onePass);
}

TEST_F(TokenGeneration, TokenOutsideTheVocabularyIsAnError)
{
    // 7 is valid, so the failure comes from the second choice; the budget of 5 leaves a step that
    // would have to run it. The result is an error, not one of the GenerationEnd values.
    ScriptedChooser chooser({7, 100'000});
    const auto end = generateTokens(*m_model, m_prompt, chooser, {.maxTokens = 5}, {}, nullptr);
    ASSERT_FALSE(end);
    EXPECT_EQ(end.error().code, ModelErrorCode::badInput);
}

}  // namespace
