#pragma once
// Draws the next token from the model's logits. Order: presence penalty over the recent tokens, the allowed-token
// mask, temperature, top-k, top-p over what top-k kept, min-p, then one draw. A temperature of 0 (or below) takes the
// highest logit. The random source is seeded by the caller, so a seed replays the same draws.
// One instance per generation; not thread-safe.

#include "Tokenizer.h"

#include <cstdint>
#include <optional>
#include <span>

struct SamplerSettings {
    float temperature = 0.0f;      // the caller's; <= 0 draws the highest logit
    int topK = 20;                 // 0: off
    float topP = 0.8f;             // >= 1: off
    float minP = 0.0f;             // 0: off
    float presencePenalty = 1.0f;  // subtracted once from each distinct token among the recent ones
    std::size_t presenceContext = 20;
};

// A bitset of the tokens that may be drawn (bit id % 64 of word id / 64); ids past its end are not allowed. Not owned.
struct AllowedTokens {
    std::span<const std::uint64_t> bits;

    bool allows(TokenId id) const
    {
        const auto word = static_cast<std::size_t>(id) / 64;
        return id >= 0 && word < bits.size() && ((bits[word] >> (static_cast<std::size_t>(id) % 64)) & 1u) != 0;
    }
};

class Sampler {
public:
    Sampler(SamplerSettings settings, std::uint64_t seed);

    // `logits`: one per id that may be drawn (the caller leaves out ids the tokenizer does not define). `history`:
    // the tokens so far; only its last presenceContext count for the penalty. nullopt when no token can be drawn
    // (everything masked or not a number).
    std::optional<TokenId> sample(std::span<const float> logits, std::span<const TokenId> history,
                                  const AllowedTokens* allowed = nullptr);

private:
    double nextUniform();  // in [0, 1)

    SamplerSettings m_settings;
    std::uint64_t m_state;
};
