// Constrained generation end to end on a tiny random model with a byte-level tokenizer: the generation loop runs
// the constrained chooser, the grammar follows every token, and the stream turns the chunks into text and calls.
// A steering chooser adds a large bonus to the next byte of a script, as a model that "wants" to write it; where the
// script breaks the grammar, the mask wins.

#include "AssistantToolSchemas.h"
#include "ConstrainedChooser.h"
#include "Generation.h"
#include "TokenMaskCache.h"
#include "TokenTrie.h"
#include "ToolCallGrammar.h"
#include "ToolCallStream.h"

#include "../Generation/TinyRuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr TokenId kImEnd = 258;

class SteeredChooser : public TokenChooser {
public:
    SteeredChooser(TokenChooser& inner, std::string script) : m_inner(inner), m_script(std::move(script)) {}
    std::optional<std::int32_t> choose(std::span<const float> logits, std::span<const std::int32_t> tokens) override
    {
        std::vector<float> steered(logits.begin(), logits.end());
        const TokenId wanted = m_next < m_script.size() ? static_cast<unsigned char>(m_script[m_next]) : kImEnd;
        steered[static_cast<std::size_t>(wanted)] += 1000.0f;
        const auto id = m_inner.choose(steered, tokens);
        ++m_next;
        return id;
    }

private:
    TokenChooser& m_inner;
    std::string m_script;
    std::size_t m_next = 0;
};

class ConstrainedGeneration : public TinyRuntimeTest {
protected:
    void SetUp() override
    {
        TinyRuntimeTest::SetUp();
        if (HasFatalFailure()) return;
        auto grammar = ToolCallGrammar::compile(assistantTools());
        ASSERT_TRUE(grammar) << grammar.error().message;
        m_grammar = std::make_unique<ToolCallGrammar>(std::move(*grammar));
        m_trie = std::make_unique<TokenTrie>(TokenTrie::build(*m_tokenizer, {}));
    }

    struct Run {
        GenerationOutcome outcome;
        std::vector<ToolCallStreamEvent> events;
    };

    Run steered(const std::string& script, int maxTokens)
    {
        Generation generation(*m_model, *m_tokenizer);
        TokenMaskCache masks(m_grammar->automaton(), *m_trie, m_tokenizer->size(), generation.stopTokenIds());
        ConstrainedChooser constrained(masks, *m_tokenizer, {.temperature = 0.0f}, 1);
        SteeredChooser chooser(constrained, script);
        ToolCallStream stream;
        Run run;
        const std::vector<ChatTurn> turns = {{ChatRole::user, "Où est passé mon disque ?"}};
        // Adjacent text chunks are joined, as a reader sees them.
        const auto collect = [&](std::vector<ToolCallStreamEvent> events) {
            for (auto& e : events) {
                const auto* text = std::get_if<std::string>(&e);
                auto* last = run.events.empty() ? nullptr : std::get_if<std::string>(&run.events.back());
                if (text && last)
                    *last += *text;
                else
                    run.events.push_back(std::move(e));
            }
        };
        auto outcome = generation.chat(turns, chooser, maxTokens, {},
                                       [&](std::string_view chunk) { collect(stream.push(chunk)); });
        EXPECT_TRUE(outcome) << outcome.error().message;
        collect(stream.finish());
        EXPECT_EQ(constrained.matcher().state(), m_grammar->automaton().walk(0, outcome->text))
            << "the grammar followed every token";
        run.outcome = std::move(*outcome);
        return run;
    }

    std::unique_ptr<ToolCallGrammar> m_grammar;
    std::unique_ptr<TokenTrie> m_trie;
};

const std::string kStorageCall = callText("navigate", "{\"module\": \"storage\"}");

TEST_F(ConstrainedGeneration, AScriptedCallBecomesTextThenACallEvent)
{
    const Run run = steered("Regarde ça. " + kStorageCall, 200);
    EXPECT_EQ(run.outcome.end, GenerationEnd::stopToken);
    EXPECT_EQ(run.outcome.text, "Regarde ça. " + kStorageCall);
    const std::vector<ToolCallStreamEvent> expected = {
        std::string("Regarde ça. "),
        ToolCall{"navigate", PlainValue{PlainValue::Object{{"module", textValue("storage")}}}}};
    EXPECT_EQ(run.events, expected);
}

TEST_F(ConstrainedGeneration, NothingFollowsTheCallButTheEnd)
{
    const Run run = steered(kStorageCall + " Voilà, c’est ouvert.", 200);
    EXPECT_EQ(run.outcome.end, GenerationEnd::stopToken);
    EXPECT_EQ(run.outcome.text, kStorageCall);
}

// The script asks for a page that does not exist and an argument the tool does not take: the mask turns the model
// elsewhere, and whatever it writes instead, a finished reply is one the grammar accepts.
TEST_F(ConstrainedGeneration, AScriptAgainstTheGrammarIsTurnedAside)
{
    const std::string scripts[] = {
        callText("navigate", "{\"module\": \"Storage\"}"),
        callText("kill", "{\"process\": \"Safari\", \"pid\": 42}"),
        "<tool_call>\n{\"name\": \"open\", \"arguments\": {}}\n</tool_call>",
    };
    for (const std::string& script : scripts) {
        const Run run = steered(script, 120);
        EXPECT_NE(run.outcome.text, script);
        EXPECT_NE(m_grammar->automaton().walk(0, run.outcome.text), ByteDfa::kDead) << run.outcome.text;
        if (run.outcome.end == GenerationEnd::stopToken) {
            EXPECT_TRUE(m_grammar->accepts(run.outcome.text)) << run.outcome.text;
        }
        for (const ToolCallStreamEvent& e : run.events) {
            const auto* call = std::get_if<ToolCall>(&e);
            if (!call) continue;
            EXPECT_NE(call->name, "open");
            EXPECT_EQ(std::get<PlainValue::Object>(call->arguments.value).size(), 1u) << run.outcome.text;
        }
    }
}

}  // namespace
