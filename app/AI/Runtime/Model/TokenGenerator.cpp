/*
 * Runs the prompt through the model chunk by chunk, then alternates between choosing a token from
 * the latest logits and feeding that token back. The cache carries the context between forward
 * calls, while the token list holds the full history for the chooser.
 */
#include "TokenGenerator.h"

#include <algorithm>

ModelResult<GenerationEnd> generateTokens(Qwen3Model& model, std::span<const std::int32_t> prompt,
                                          TokenChooser& chooser, const GenerationLimits& limits, std::stop_token cancel,
                                          const std::function<void(std::int32_t)>& onToken,
                                          const std::function<void(std::size_t)>& onPrefillChunk)
{
    if (cancel.stop_requested()) return GenerationEnd::cancelled;
    KvCache cache = model.newCache();  // fresh per request: nothing is shared between requests
    std::vector<std::int32_t> tokens(prompt.begin(), prompt.end());
    // Chunks start at the same offsets as the model's own chunking, so the logits are those of one forward call.
    const std::size_t step = static_cast<std::size_t>(model.prefillChunk());
    // With a step of 4 and a prompt of 10, done goes 4, 8, 10. An empty prompt still reaches
    // forward, whose error then skips the loop.
    std::size_t done = std::min(step, prompt.size());
    std::vector<float> logits;  // kept from step to step
    auto status = model.forward(prompt.first(done), cache, logits);
    while (status) {
        if (onPrefillChunk) onPrefillChunk(done);
        if (done == prompt.size()) break;
        if (cancel.stop_requested()) return GenerationEnd::cancelled;
        const std::size_t next = std::min(step, prompt.size() - done);
        status = model.forward(prompt.subspan(done, next), cache, logits);
        done += next;
    }
    for (int generated = 0;; ++generated) {
        // Catches a failed prefill as well as a failed forward from the previous round.
        if (!status) return status.error();
        // Matters only for a budget of zero or less, which ends here after the prefill.
        if (generated >= limits.maxTokens) return GenerationEnd::maxTokens;
        if (cancel.stop_requested()) return GenerationEnd::cancelled;
        const std::optional<std::int32_t> next = chooser.choose(logits, tokens);
        if (!next) return GenerationEnd::noToken;
        if (std::find(limits.stopTokenIds.begin(), limits.stopTokenIds.end(), *next) != limits.stopTokenIds.end())
            return GenerationEnd::stopToken;
        tokens.push_back(*next);
        if (onToken) onToken(*next);
        // Leaves before a forward whose logits nobody would use: a budget of 1 costs only the
        // prefill.
        if (generated + 1 >= limits.maxTokens) return GenerationEnd::maxTokens;
        status = model.forward(std::span(&tokens.back(), 1), cache, logits);
    }
}
