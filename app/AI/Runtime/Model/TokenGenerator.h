#pragma once
// The forward side of generation: prefill the prompt into a fresh key/value cache, then one token per step,
// chosen from the logits by a TokenChooser (the sampler lives with the text side), until a stop token, the token
// budget or cancellation.

#include "ModelError.h"
#include "Qwen3Model.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

class TokenChooser {
public:
    virtual ~TokenChooser() = default;
    // logits: vocabSize values. tokens: the prompt and the tokens generated so far, oldest first. Returns the next
    // token id, or nullopt when no token can be drawn (which ends the generation).
    virtual std::optional<std::int32_t> choose(std::span<const float> logits, std::span<const std::int32_t> tokens) = 0;
};

struct GenerationLimits {
    int maxTokens = 512;
    std::vector<std::int32_t> stopTokenIds;  // ends generation; never passed to onToken
};

enum class GenerationEnd { stopToken, maxTokens, cancelled, noToken };

// onToken is called on the calling thread with each generated token, before the next step runs. The prompt runs
// in the model's prefill chunks; cancellation is checked before each chunk and before each step, so a cancelled
// request stops within one chunk of a long prompt. onPrefillChunk, when set, is called on the calling thread after
// each chunk with the number of prompt tokens done. Fails when the model refuses the input (empty prompt, id out of
// range, including an id the chooser returned).
ModelResult<GenerationEnd> generateTokens(Qwen3Model& model, std::span<const std::int32_t> prompt,
                                          TokenChooser& chooser, const GenerationLimits& limits, std::stop_token cancel,
                                          const std::function<void(std::int32_t)>& onToken,
                                          const std::function<void(std::size_t)>& onPrefillChunk = {});
