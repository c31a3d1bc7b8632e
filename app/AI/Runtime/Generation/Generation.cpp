/*
 * Takes a conversation through prompt rendering, encoding, the token loop and streaming decoding
 * in one call. The overload taking settings wraps the sampler in a chooser and hands over to the
 * overload taking a chooser, which does the work. There generateTokens calls back with an id,
 * which is recorded and pushed through the detokenizer; the text that comes out goes to the
 * caller, then into the outcome. The stop ids are gathered at construction and reused by each
 * chat.
 */
#include "Generation.h"

#include "StreamingDetokenizer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The model's vocabulary is padded past the tokenizer's ids; the sampler must never draw an id without text.
class SamplerChooser : public TokenChooser {
public:
    SamplerChooser(const GenerationSettings& settings, std::size_t tokenizerSize)
        : m_sampler({.temperature = settings.temperature}, settings.seed), m_tokenizerSize(tokenizerSize)
    {}
    std::optional<std::int32_t> choose(std::span<const float> logits, std::span<const std::int32_t> tokens) override
    {
        // With 1000 logits and 990 tokenizer ids, ids 990 to 999 are cut off. The min matters in
        // the opposite case, since first() may not ask for more than the span holds.
        return m_sampler.sample(logits.first(std::min(logits.size(), m_tokenizerSize)), tokens);
    }

private:
    Sampler m_sampler;
    std::size_t m_tokenizerSize;
};

}  // namespace

Generation::Generation(Qwen3Model& model, const Tokenizer& tokenizer) : m_model(model), m_tokenizer(tokenizer)
{
    m_stopTokenIds = m_model.config().eosTokenIds;
    constexpr std::array<std::string_view, 3> kEndMarkers = {"<|im_end|>", "<|end|>", "<end_of_turn>"};
    for (const std::string_view marker : kEndMarkers) {
        const auto id = m_tokenizer.tokenId(marker);
        // A marker the tokenizer lacks is skipped, and an id the model's configuration already
        // lists is not added twice.
        if (id && std::find(m_stopTokenIds.begin(), m_stopTokenIds.end(), *id) == m_stopTokenIds.end()) {
            m_stopTokenIds.push_back(*id);
        }
    }
}

ModelResult<GenerationOutcome> Generation::chat(std::span<const ChatTurn> turns, const GenerationSettings& settings,
                                                std::stop_token cancel, const ChunkCallback& onChunk)
{
    SamplerChooser chooser(settings, m_tokenizer.size());
    return chat(turns, chooser, settings.maxTokens, std::move(cancel), onChunk);
}

ModelResult<GenerationOutcome> Generation::chat(std::span<const ChatTurn> turns, TokenChooser& chooser, int maxTokens,
                                                std::stop_token cancel, const ChunkCallback& onChunk)
{
    const std::vector<TokenId> prompt = m_tokenizer.encode(QwenChatTemplate::render(turns, {}));
    GenerationOutcome outcome;
    StreamingDetokenizer detokenizer(m_tokenizer);
    const auto deliver = [&](std::string chunk) {
        if (chunk.empty()) return;
        if (onChunk) onChunk(chunk);
        outcome.text += chunk;
    };
    const auto end = generateTokens(m_model, prompt, chooser, {.maxTokens = maxTokens, .stopTokenIds = m_stopTokenIds},
                                    std::move(cancel), [&](std::int32_t id) {
                                        outcome.tokens.push_back(id);
                                        deliver(detokenizer.push(id));
                                    });
    // Chunks already handed to onChunk are not taken back; the partial outcome is dropped.
    if (!end) return end.error();
    // A character left open at the end still reaches the caller, so the chunks always join to the decoded ids.
    deliver(detokenizer.finish());
    outcome.end = *end;
    return outcome;
}
