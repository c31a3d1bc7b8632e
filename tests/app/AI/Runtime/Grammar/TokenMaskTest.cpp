// Token masks of the tool-call grammar over the model's real vocabulary (from the npm tokenizer package): tokens
// known to be allowed or forbidden after given outputs, including tokens that span several JSON characters, the
// arguments' end and the closing tag; masks plugged into the sampler; and random generations through the
// constrained chooser, each checked by an independent reading of the output (a JSON parser and the tools' rules).

#include "AssistantToolSchemas.h"
#include "ConstrainedChooser.h"
#include "TokenMaskCache.h"
#include "TokenTrie.h"
#include "ToolCallGrammar.h"

#include "../Text/LlmTextSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kTextTags[] = {ToolCallGrammar::kTrigger, ToolCallGrammar::kCloseTag};

// The grammar, trie and mask cache over the real vocabulary, built once per program (the trie takes a moment).
class RealVocabulary {
public:
    RealVocabulary(const Tokenizer& tokenizer, ToolCallGrammar grammar)
        : tokenizer(tokenizer), grammar(std::move(grammar)),
          trie(TokenTrie::build(tokenizer, kTextTags)), endIds{*tokenizer.tokenId("<|im_end|>"),
                                                               *tokenizer.tokenId("<|endoftext|>")},
          masks(this->grammar.automaton(), trie, tokenizer.size(), endIds)
    {}
    RealVocabulary(const RealVocabulary&) = delete;
    RealVocabulary& operator=(const RealVocabulary&) = delete;

    AutomatonState stateAfter(std::string_view output) const { return grammar.automaton().walk(0, output); }
    bool allows(std::string_view output, TokenId id)
    {
        const AutomatonState state = stateAfter(output);
        return state != ByteDfa::kDead && masks.allowed(state).allows(id);
    }
    std::vector<TokenId> allowedIds(AutomatonState state)
    {
        std::vector<TokenId> ids;
        const AllowedTokens mask = masks.allowed(state);
        for (std::size_t id = 0; id < tokenizer.size(); ++id)
            if (mask.allows(static_cast<TokenId>(id))) ids.push_back(static_cast<TokenId>(id));
        return ids;
    }

    const Tokenizer& tokenizer;
    const ToolCallGrammar grammar;
    const TokenTrie trie;
    const std::vector<TokenId> endIds;
    TokenMaskCache masks;
};

RealVocabulary* realVocabulary()
{
    static const std::unique_ptr<RealVocabulary> vocabulary = []() -> std::unique_ptr<RealVocabulary> {
        const Tokenizer* tokenizer = realTokenizer();
        auto grammar = ToolCallGrammar::compile(assistantTools());
        if (!tokenizer || !grammar) return nullptr;
        return std::make_unique<RealVocabulary>(*tokenizer, std::move(*grammar));
    }();
    return vocabulary.get();
}

// An independent reading of a whole output: free text, or free text and one call whose tag texts are exact, whose
// arguments a JSON parser reads as an object holding exactly the tool's one argument with a value of the right kind,
// with no white-space run outside strings longer than the bound, and nothing after the call.
bool readsAsAReply(const std::string& output)
{
    const std::size_t trigger = output.find("<tool_call>");
    if (trigger == std::string::npos) return true;
    const std::string call = output.substr(trigger);
    const std::string tail = "}\n</tool_call>";
    for (const ToolSchema& tool : assistantTools()) {
        const std::string head = "<tool_call>\n{\"name\": \"" + tool.name + "\", \"arguments\": ";
        if (call.size() < head.size() + tail.size() || call.compare(0, head.size(), head) != 0 ||
            call.compare(call.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string arguments = call.substr(head.size(), call.size() - head.size() - tail.size());
        if (arguments.empty() || arguments.front() != '{' || arguments.back() != '}') return false;
        const auto json = nlohmann::json::parse(arguments, nullptr, false);
        if (json.is_discarded() || !json.is_object() || json.size() != 1) return false;
        const std::string& parameter =
            std::get<PlainValue::Object>(std::get<PlainValue::Object>(tool.parameters.value)[1].second.value)[0].first;
        const auto value = json.find(parameter);
        if (value == json.end() || !value->is_string()) return false;
        const auto& pages = navigablePages();
        if (tool.name == "navigate" && std::find(pages.begin(), pages.end(), value->get<std::string>()) == pages.end())
            return false;
        int run = 0;
        bool inString = false, escaped = false;
        for (const char c : arguments) {
            if (inString) {
                inString = escaped || c != '"';
                escaped = !escaped && c == '\\';
                continue;
            }
            inString = c == '"';
            run = (c == ' ' || c == '\n' || c == '\t' || c == '\r') ? run + 1 : 0;
            if (run > 16) return false;  // the white-space bound per gap
        }
        return true;
    }
    return false;
}

class RealVocabularyMasks : public testing::Test {
protected:
    void SetUp() override
    {
        vocabulary = realVocabulary();
        ASSERT_NE(vocabulary, nullptr) << missingOracleMessage();
    }
    TokenId id(std::string_view text) const
    {
        const auto found = vocabulary->tokenizer.tokenId(text);
        EXPECT_TRUE(found) << "no token is exactly \"" << text << "\"";
        return found.value_or(-1);
    }
    RealVocabulary* vocabulary = nullptr;
};

const std::string kNameOpen = "<tool_call>\n{\"name\": \"";
const std::string kStorageOpen = kNameOpen + "navigate\", \"arguments\": {\"module\": \"";
const std::string kStorageCall = callText("navigate", "{\"module\": \"storage\"}");

TEST_F(RealVocabularyMasks, KnownTokensAfterKnownOutputs)
{
    struct Case {
        std::string output;
        const char* token;
        bool allowed;
    };
    const Case cases[] = {
        {"", "<tool_call>", true},
        {"", "<|im_end|>", true},
        {"", "<|endoftext|>", true},
        {"", "Bonjour", true},
        {"", "<|im_start|>", false},
        {"", "<think>", false},
        {"", "<tool_response>", false},
        {"Voici", "</tool_call>", true},  // in free text the closing tag's bytes are just text
        {"<tool_call>", "\n", true},
        {"<tool_call>", "<|im_end|>", false},
        {"<tool_call>", "Hello", false},
        {kNameOpen, "navigate", true},
        {kNameOpen, "nav", true},
        {kNameOpen, "kill", true},
        {kNameOpen, "clean", true},
        {kNameOpen, "re", true},
        {kNameOpen, "open", false},
        {kNameOpen, "\"", false},
        {kNameOpen + "navigate", "\",", true},
        {kStorageOpen, "storage", true},
        {kStorageOpen, "st", true},
        {kStorageOpen, "Storage", false},
        {kStorageOpen, "network", false},
        {kStorageOpen + "storage", "\"}}\n", true},  // string end, both objects' ends and the tag's line feed
        {kStorageOpen + "storage", "\"}", true},
        {kStorageOpen + "storage", "s", false},
        {kStorageOpen + "storage", "<|im_end|>", false},
        {kStorageOpen + "storage\"", "}}", true},
        {kStorageOpen + "storage\"", " }", true},
        {kStorageOpen + "storage\"}", "}\n", true},
        {kStorageOpen + "storage\"", "}\n", false},
        {kStorageOpen + "storage\"", ",", false},
        {kStorageOpen + "storage\"}}\n", "</tool_call>", true},
        {kStorageOpen + "storage\"}}\n", "</", true},
        {kStorageOpen + "storage\"}}\n", "<|im_end|>", false},
        {kStorageCall, "<|im_end|>", true},
        {kStorageCall, "<|endoftext|>", true},
        {kStorageCall, "\n", false},
        {kStorageCall, "<tool_call>", false},
        {kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf", "ari", true},
        {kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf", "\"}}\n", true},
        {kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf", "\\\"", true},
        {kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf", "\n", false},
        {kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf", "<|im_end|>", false},
        {kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf", "é", true},
    };
    for (const Case& c : cases) {
        const TokenId token = id(c.token);
        EXPECT_EQ(vocabulary->allows(c.output, token), c.allowed)
            << "after «" << c.output << "» token «" << c.token << "»";
    }
}

// After the name's opening quote only pieces of a tool name, and of what follows it, can come.
TEST_F(RealVocabularyMasks, AfterTheNameQuoteOnlyToolNamePrefixes)
{
    const std::vector<TokenId> allowed = vocabulary->allowedIds(vocabulary->stateAfter(kNameOpen));
    EXPECT_GE(allowed.size(), 8u);
    EXPECT_LT(allowed.size(), 200u);
    for (const TokenId token : allowed) {
        const std::string_view bytes = vocabulary->tokenizer.tokenBytes(token);
        bool fits = false;
        for (const ToolSchema& tool : assistantTools()) {
            const std::string continuation = tool.name + "\", \"arguments\": {";
            fits = fits || continuation.starts_with(bytes);
        }
        EXPECT_TRUE(fits) << "token «" << bytes << "»";
    }
}

// The trie walk against the plain way: every token's bytes walked on their own from the same state.
TEST_F(RealVocabularyMasks, TrieWalkMatchesWalkingEveryTokenAlone)
{
    const Tokenizer& tokenizer = vocabulary->tokenizer;
    const ByteDfa& dfa = vocabulary->grammar.automaton();
    const std::string outputs[] = {"",
                                   "Bonjour <tool",
                                   kNameOpen,
                                   kNameOpen + "re",
                                   kStorageOpen + "st",
                                   kStorageOpen + "storage\"}}\n",
                                   kNameOpen + "kill\", \"arguments\": {\"process\": \"Saf\\u00"};
    for (const std::string& output : outputs) {
        const AutomatonState state = vocabulary->stateAfter(output);
        ASSERT_NE(state, ByteDfa::kDead) << output;
        const AllowedTokens mask = vocabulary->masks.allowed(state);
        std::size_t differences = 0, allowed = 0;
        for (std::size_t i = 0; i < tokenizer.size(); ++i) {
            const auto token = static_cast<TokenId>(i);
            const std::string_view bytes = tokenizer.tokenBytes(token);
            const bool isTag = bytes == ToolCallGrammar::kTrigger || bytes == ToolCallGrammar::kCloseTag;
            const bool isEnd =
                std::find(vocabulary->endIds.begin(), vocabulary->endIds.end(), token) != vocabulary->endIds.end();
            const bool expected = isEnd ? dfa.isAccepting(state)
                                        : !bytes.empty() && (!tokenizer.isAddedToken(token) || isTag) &&
                                              dfa.walk(state, bytes) != ByteDfa::kDead;
            differences += mask.allows(token) != expected;
            allowed += expected;
        }
        EXPECT_EQ(differences, 0u) << "after «" << output << "»";
        EXPECT_GT(allowed, 0u) << "after «" << output << "»";
    }
}

// A padded id past the tokenizer's and every added token the grammar does not write stay out of every mask.
TEST_F(RealVocabularyMasks, PaddingAndMarkersNeverAllowed)
{
    const std::string outputs[] = {"", "Bonjour", kStorageOpen, kStorageCall};
    for (const std::string& output : outputs) {
        const AutomatonState state = vocabulary->stateAfter(output);
        const AllowedTokens mask = vocabulary->masks.allowed(state);
        EXPECT_FALSE(mask.allows(static_cast<TokenId>(vocabulary->tokenizer.size()))) << output;
        for (std::size_t i = 0; i < vocabulary->tokenizer.size(); ++i) {
            const auto token = static_cast<TokenId>(i);
            if (!vocabulary->tokenizer.isAddedToken(token) || !mask.allows(token)) continue;
            const std::string_view bytes = vocabulary->tokenizer.tokenBytes(token);
            const bool isEnd =
                std::find(vocabulary->endIds.begin(), vocabulary->endIds.end(), token) != vocabulary->endIds.end();
            EXPECT_TRUE(isEnd || bytes == ToolCallGrammar::kTrigger || bytes == ToolCallGrammar::kCloseTag)
                << "after «" << output << "» marker «" << bytes << "»";
        }
    }
}

// The mask is the sampler's: over many seeds at a high temperature, with the best logits on forbidden tokens, only
// pieces of a page name are drawn after the page's opening quote.
TEST_F(RealVocabularyMasks, SamplerNeverDrawsAMaskedToken)
{
    std::vector<float> logits(vocabulary->tokenizer.size());
    std::mt19937 random(3);
    std::normal_distribution<float> normal(0.0f, 2.0f);
    for (float& logit : logits) logit = normal(random);
    for (const char* forbidden : {"Storage", "network", "\"", "<|im_end|>", "Overview", "open"}) {
        const TokenId token = id(forbidden);
        ASSERT_GE(token, 0);
        logits[static_cast<std::size_t>(token)] = 40.0f;
    }
    const AllowedTokens mask = vocabulary->masks.allowed(vocabulary->stateAfter(kStorageOpen));
    std::set<TokenId> drawn;
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        Sampler sampler({.temperature = 1.5f, .topK = 20, .topP = 0.95f}, seed);
        const auto token = sampler.sample(logits, {}, &mask);
        ASSERT_TRUE(token);
        drawn.insert(*token);
    }
    EXPECT_GT(drawn.size(), 3u) << "the draws vary";
    for (const TokenId token : drawn) {
        const std::string_view bytes = vocabulary->tokenizer.tokenBytes(token);
        bool fits = false;
        for (const std::string& page : navigablePages()) fits = fits || (page + "\"}}\n").starts_with(bytes);
        EXPECT_TRUE(fits) << "drew «" << bytes << "»";
    }
}

// Random generations through the constrained chooser: each step puts high logits on a few random allowed tokens
// (some holding JSON punctuation, so strings close) and higher ones on a few forbidden tokens; half the runs open
// a call at once. Every token drawn must be one the grammar takes, no forbidden one is ever drawn, and every run
// ends with an end token on an output the independent reading accepts.
TEST_F(RealVocabularyMasks, RandomGenerationsEndInAcceptedReplies)
{
    const Tokenizer& tokenizer = vocabulary->tokenizer;
    std::vector<char> punctuated(tokenizer.size(), 0);
    for (std::size_t i = 0; i < tokenizer.size(); ++i)
        punctuated[i] =
            tokenizer.tokenBytes(static_cast<TokenId>(i)).find_first_of("\"{}:,\\<>/\n") != std::string_view::npos;
    const TokenId trigger = id("<tool_call>");
    std::vector<float> logits(151'936, 0.0f);  // the model's padded vocabulary
    int calls = 0;
    for (std::uint64_t run = 1; run <= 120; ++run) {
        std::mt19937_64 random(run);
        ConstrainedChooser chooser(vocabulary->masks, tokenizer, {.temperature = 1.0f, .topK = 20, .topP = 0.8f}, run);
        GrammarMatcher check(vocabulary->grammar.automaton());
        std::string output;
        std::vector<TokenId> history;
        bool ended = false;
        for (int step = 0; step < 400 && !ended; ++step) {
            const AutomatonState state = chooser.matcher().state();
            const std::vector<TokenId> allowed = vocabulary->allowedIds(state);
            ASSERT_FALSE(allowed.empty()) << output;
            std::vector<TokenId> allowedPunctuated;
            for (const TokenId t : allowed)
                if (punctuated[static_cast<std::size_t>(t)]) allowedPunctuated.push_back(t);
            std::vector<TokenId> boosted, forbidden;
            const auto pick = [&](const std::vector<TokenId>& from) { return from[random() % from.size()]; };
            if (step == 0 && run % 2 == 0) {
                boosted.push_back(trigger);
            } else {
                for (int i = 0; i < 4; ++i) boosted.push_back(pick(allowed));
                if (!allowedPunctuated.empty())
                    for (int i = 0; i < 4; ++i) boosted.push_back(pick(allowedPunctuated));
                if (vocabulary->masks.allowed(state).allows(vocabulary->endIds[0]) && random() % 4 == 0)
                    boosted = {vocabulary->endIds[random() % 2]};
            }
            for (int i = 0; forbidden.size() < 5 && i < 200; ++i) {
                const auto t = static_cast<TokenId>(random() % logits.size());
                if (!std::binary_search(allowed.begin(), allowed.end(), t)) forbidden.push_back(t);
            }
            std::uniform_real_distribution<float> jitter(0.0f, 1.0f);
            for (const TokenId t : boosted) logits[static_cast<std::size_t>(t)] = 10.0f + jitter(random);
            for (const TokenId t : forbidden) logits[static_cast<std::size_t>(t)] = 60.0f;
            const auto token = chooser.choose(logits, history);
            for (const TokenId t : boosted) logits[static_cast<std::size_t>(t)] = 0.0f;
            for (const TokenId t : forbidden) logits[static_cast<std::size_t>(t)] = 0.0f;

            ASSERT_TRUE(token) << output;
            ASSERT_EQ(std::find(forbidden.begin(), forbidden.end(), *token), forbidden.end())
                << "drew forbidden " << *token << " after «" << output << "»";
            if (vocabulary->masks.isEndToken(*token)) {
                ended = true;
                break;
            }
            const std::string_view bytes = tokenizer.tokenBytes(*token);
            ASSERT_TRUE(check.advance(bytes)) << "«" << bytes << "» after «" << output << "»";
            output += bytes;
            history.push_back(*token);
        }
        EXPECT_TRUE(ended) << "run " << run << " did not end: «" << output << "»";
        EXPECT_TRUE(readsAsAReply(output)) << "run " << run << ": «" << output << "»";
        calls += output.find("</tool_call>") != std::string::npos;
    }
    EXPECT_GE(calls, 40) << "most runs that open a call finish it";
}

}  // namespace
