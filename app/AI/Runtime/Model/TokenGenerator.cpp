#include "TokenGenerator.h"

#include <algorithm>

ModelResult<GenerationEnd> generateTokens(Qwen3Model& model, std::span<const std::int32_t> prompt,
                                          TokenChooser& chooser, const GenerationLimits& limits, std::stop_token cancel,
                                          const std::function<void(std::int32_t)>& onToken)
{
    if (cancel.stop_requested()) return GenerationEnd::cancelled;
    KvCache cache = model.newCache();  // fresh per request: nothing is shared between requests
    std::vector<std::int32_t> tokens(prompt.begin(), prompt.end());
    auto logits = model.forward(prompt, cache);
    for (int generated = 0;; ++generated) {
        if (!logits) return logits.error();
        if (generated >= limits.maxTokens) return GenerationEnd::maxTokens;
        if (cancel.stop_requested()) return GenerationEnd::cancelled;
        const std::optional<std::int32_t> next = chooser.choose(*logits, tokens);
        if (!next) return GenerationEnd::noToken;
        if (std::find(limits.stopTokenIds.begin(), limits.stopTokenIds.end(), *next) != limits.stopTokenIds.end())
            return GenerationEnd::stopToken;
        tokens.push_back(*next);
        if (onToken) onToken(*next);
        if (generated + 1 >= limits.maxTokens) return GenerationEnd::maxTokens;
        logits = model.forward(std::span(&tokens.back(), 1), cache);
    }
}
