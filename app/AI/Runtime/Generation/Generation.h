#pragma once
// One generation request from conversation to text: renders the chat prompt, encodes it, draws tokens with the
// sampler (or a caller's chooser) and streams whole-UTF-8 text chunks until a stop token, the token budget, the
// cancellation flag or the chooser ends it. Runs on the calling thread; chunks are handed over there, in order.

#include "ModelError.h"
#include "QwenChatTemplate.h"
#include "Qwen3Model.h"
#include "Sampler.h"
#include "TokenGenerator.h"
#include "Tokenizer.h"

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

struct GenerationSettings {
    int maxTokens = 512;
    float temperature = 0.0f;
    std::uint64_t seed = 0;  // the same seed, model and prompt give the same text
};

struct GenerationOutcome {
    std::string text;  // every chunk joined: the decoded generated ids, stop token left out
    std::vector<TokenId> tokens;
    GenerationEnd end = GenerationEnd::maxTokens;
};

// Called with each non-empty chunk before the next token is computed; requesting the stop from here ends the
// generation before the next step.
using ChunkCallback = std::function<void(std::string_view chunk)>;

class Generation {
public:
    // Both outlive the object. Stop ids: the model's end-of-sequence ids and the chat end markers the tokenizer has.
    Generation(Qwen3Model& model, const Tokenizer& tokenizer);

    const std::vector<TokenId>& stopTokenIds() const { return m_stopTokenIds; }

    // Fails (badInput) on an empty prompt, or when the model refuses an id.
    ModelResult<GenerationOutcome> chat(std::span<const ChatTurn> turns, const GenerationSettings& settings,
                                        std::stop_token cancel, const ChunkCallback& onChunk);

    // The same with the caller's chooser in place of the sampler (constrained decoding, tests).
    ModelResult<GenerationOutcome> chat(std::span<const ChatTurn> turns, TokenChooser& chooser, int maxTokens,
                                        std::stop_token cancel, const ChunkCallback& onChunk);

private:
    Qwen3Model& m_model;
    const Tokenizer& m_tokenizer;
    std::vector<TokenId> m_stopTokenIds;
};
