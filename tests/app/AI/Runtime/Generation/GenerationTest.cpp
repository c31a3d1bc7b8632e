// The generation loop on a tiny random model with a tiny byte-level tokenizer: prompt, streamed chunks, the ways it
// ends, and the seeded sampler.

#include "Generation.h"

#include "TinyRuntimeTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stop_token>
#include <string>
#include <vector>

namespace {

// Byte tokens take their own value as id, so 'o' in a script is the id of "o"; these two marker
// ids lie above that range.
constexpr TokenId kImStart = 257, kImEnd = 258;

std::vector<std::optional<std::int32_t>> bytesOf(std::string_view text)
{
    std::vector<std::optional<std::int32_t>> ids;
    // The cast keeps bytes from 0x80 up positive where char is signed: \xC3 becomes id 195, not
    // -61.
    for (const char c : text) ids.emplace_back(static_cast<unsigned char>(c));
    return ids;
}

// Returns the scripted ids in order (nullopt past the end) and keeps the token lists it was shown.
class ScriptedChooser : public TokenChooser {
public:
    explicit ScriptedChooser(std::vector<std::optional<std::int32_t>> script) : m_script(std::move(script)) {}
    std::optional<std::int32_t> choose(std::span<const float>, std::span<const std::int32_t> tokens) override
    {
        // The span is copied because the loop's token list grows after this call; each entry stays
        // as it was at its step.
        seenTokens.emplace_back(tokens.begin(), tokens.end());
        // Past the end m_next stops moving and each further call returns nullopt, which the loop
        // reports as GenerationEnd::noToken.
        return m_next < m_script.size() ? m_script[m_next++] : std::nullopt;
    }
    // One entry per choose call, so its size is the number of steps the loop asked for.
    std::vector<std::vector<std::int32_t>> seenTokens;

private:
    std::vector<std::optional<std::int32_t>> m_script;
    std::size_t m_next = 0;
};

struct StreamedRun {
    ModelResult<GenerationOutcome> outcome;
    std::vector<std::string> chunks;
};

class GenerationLoop : public TinyRuntimeTest {
protected:
    // Runs the loop on m_turns with a chooser that ignores the logits, so the script alone decides
    // the text. The optional callback lets a test act in the middle of a run.
    StreamedRun scripted(ScriptedChooser& chooser, int maxTokens, std::stop_token cancel = {},
                         ChunkCallback also = nullptr)
    {
        std::vector<std::string> chunks;
        Generation generation(*m_model, *m_tokenizer);
        auto outcome = generation.chat(m_turns, chooser, maxTokens, std::move(cancel), [&](std::string_view chunk) {
            chunks.emplace_back(chunk);
            // Called after the chunk is stored, so a chunk that triggers a cancel is still in the
            // result.
            if (also) also(chunk);
        });
        return {std::move(outcome), std::move(chunks)};
    }

    // Takes the chat overload that samples from the model's own logits. Each call builds a new
    // Generation, so with equal budgets only the seed can make two runs differ.
    StreamedRun sampled(std::uint64_t seed, int maxTokens)
    {
        std::vector<std::string> chunks;
        Generation generation(*m_model, *m_tokenizer);
        auto outcome = generation.chat(m_turns, {.maxTokens = maxTokens, .temperature = 1.0f, .seed = seed}, {},
                                       [&](std::string_view chunk) { chunks.emplace_back(chunk); });
        return {std::move(outcome), std::move(chunks)};
    }

    // Checks the streamed text two ways: against the outcome's text, and against decoding all ids
    // at once, which must agree although streaming decodes piece by piece.
    void expectChunksJoinToDecodedText(const StreamedRun& run) const
    {
        ASSERT_TRUE(run.outcome) << run.outcome.error().message;
        std::string joined;
        for (const std::string& chunk : run.chunks) {
            EXPECT_FALSE(chunk.empty());
            EXPECT_TRUE(isWholeUtf8(chunk)) << testing::PrintToString(chunk);
            joined += chunk;
        }
        EXPECT_EQ(joined, run.outcome->text);
        EXPECT_EQ(joined, m_tokenizer->decode(run.outcome->tokens));
    }

    // Shared by both run helpers and by the prompt test, which renders the same turns to get the
    // ids it expects.
    const std::vector<ChatTurn> m_turns = {{ChatRole::system, "sys"}, {ChatRole::user, "hi"}};
};

}  // namespace

TEST_F(GenerationLoop, StopsOnTheModelEndIdAndTheChatEndMarker)
{
    Generation generation(*m_model, *m_tokenizer);
    EXPECT_EQ(generation.stopTokenIds(), (std::vector<TokenId>{3, kImEnd}));  // the tiny config's eos is 3
}

TEST_F(GenerationLoop, TheFirstStepSeesTheRenderedChatPrompt)
{
    ScriptedChooser chooser({'o', 'k'});
    const StreamedRun run = scripted(chooser, 10);
    ASSERT_TRUE(run.outcome) << run.outcome.error().message;
    ASSERT_FALSE(chooser.seenTokens.empty());
    const std::vector<TokenId> prompt = m_tokenizer->encode(QwenChatTemplate::render(m_turns, {}));
    // The first recorded list predates any generated token, so it must equal the encoded prompt
    // exactly.
    EXPECT_EQ(chooser.seenTokens.front(), prompt);
    EXPECT_EQ(prompt.front(), kImStart);
    EXPECT_EQ(run.outcome->text, "ok");
    EXPECT_EQ(run.outcome->end, GenerationEnd::noToken);
}

TEST_F(GenerationLoop, ChunksAreWholeCharactersAndJoinToTheDecodedIds)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> chunks;
    };
    // Each byte is one token, so chunks show what is held back. In "a\xC3\xA9" the second step
    // emits nothing and the third emits both bytes. \xFF can't begin a character and becomes
    // U+FFFD (EF BF BD) without waiting for "z". \xE2\x82 is two bytes of a three-byte character,
    // so it stays pending until the script ends, then comes out as a single U+FFFD.
    const Case cases[] = {
        {"ascii", "ab", {"a", "b"}},
        {"two_byte_character_held_back", "a\xC3\xA9", {"a", "\xC3\xA9"}},
        {"four_byte_emoji", "\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}},
        {"byte_that_never_fits", "\xFFz", {"\xEF\xBF\xBD", "z"}},
        {"character_left_open_at_the_end", "a\xE2\x82", {"a", "\xEF\xBF\xBD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser(bytesOf(c.bytes));
        const StreamedRun run = scripted(chooser, 100);
        expectChunksJoinToDecodedText(run);
        EXPECT_EQ(run.chunks, c.chunks);
    }
}

TEST_F(GenerationLoop, EndsAsTheTableSays)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::int32_t>> script;
        int maxTokens;
        GenerationEnd end;
        std::string text;
    };
    // The 'x' after a stop id would show up in the text if the loop ran on. The budget row has
    // four tokens for a limit of two, so it ends by maxTokens, not by running out of script.
    const Case cases[] = {
        {"chat_end_marker_not_emitted", {'h', 'i', kImEnd, 'x'}, 10, GenerationEnd::stopToken, "hi"},
        {"model_end_id_not_emitted", {'h', 3, 'x'}, 10, GenerationEnd::stopToken, "h"},
        {"budget", {'a', 'b', 'c', 'd'}, 2, GenerationEnd::maxTokens, "ab"},
        {"zero_budget", {'a'}, 0, GenerationEnd::maxTokens, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser(c.script);
        const StreamedRun run = scripted(chooser, c.maxTokens);
        expectChunksJoinToDecodedText(run);
        EXPECT_EQ(run.outcome->end, c.end);
        EXPECT_EQ(run.outcome->text, c.text);
    }
}

TEST_F(GenerationLoop, CancellingFromTheCallbackStopsBeforeTheNextStep)
{
    ScriptedChooser chooser(bytesOf("abcdefgh"));
    std::stop_source stop;
    const StreamedRun run = scripted(chooser, 100, stop.get_token(), [&](std::string_view chunk) {
        // The request comes during the second step. That token is kept, and the loop must notice
        // the stop before asking for a third, hence "ab" and two recorded lists.
        if (chunk == "b") stop.request_stop();
    });
    expectChunksJoinToDecodedText(run);
    EXPECT_EQ(run.outcome->end, GenerationEnd::cancelled);
    EXPECT_EQ(run.outcome->text, "ab");
    EXPECT_EQ(chooser.seenTokens.size(), 2u);
}

TEST_F(GenerationLoop, SampledTextStreamsWholeCharactersWithinTheBudget)
{
    const StreamedRun run = sampled(11, 40);
    expectChunksJoinToDecodedText(run);
    const auto& tokens = run.outcome->tokens;
    EXPECT_LE(tokens.size(), 40u);
    // A stop id may end the run early, but an end by budget means that exactly 40 tokens were
    // kept.
    if (run.outcome->end == GenerationEnd::maxTokens) { EXPECT_EQ(tokens.size(), 40u); }
    for (const TokenId id : tokens) {
        // The model's 512 ids go past the tokenizer's 259: an id without text must never be drawn.
        EXPECT_LT(static_cast<std::size_t>(id), m_tokenizer->size());
        // Stop ids end the run without being added to the outcome's tokens.
        EXPECT_NE(id, 3);
        EXPECT_NE(id, kImEnd);
    }
}

TEST_F(GenerationLoop, TheSameSeedGivesTheSameText)
{
    const StreamedRun first = sampled(7, 24);
    const StreamedRun again = sampled(7, 24);
    ASSERT_TRUE(first.outcome && again.outcome);
    // Two empty runs would compare equal and prove nothing.
    EXPECT_FALSE(first.outcome->tokens.empty());
    EXPECT_EQ(first.outcome->tokens, again.outcome->tokens);
    EXPECT_EQ(first.chunks, again.chunks);
    bool anotherSeedDiffers = false;
    // Another seed could draw the same tokens by chance, so up to four are tried, none of them 7,
    // and one difference is enough.
    for (std::uint64_t seed = 1; seed <= 4 && !anotherSeedDiffers; ++seed) {
        const StreamedRun other = sampled(seed, 24);
        ASSERT_TRUE(other.outcome);
        anotherSeedDiffers = other.outcome->tokens != first.outcome->tokens;
    }
    EXPECT_TRUE(anotherSeedDiffers) << "the seed does not reach the sampler";
}
