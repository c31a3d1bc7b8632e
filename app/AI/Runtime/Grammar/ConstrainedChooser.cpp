#include "ConstrainedChooser.h"

#include <algorithm>
#include <cassert>

ConstrainedChooser::ConstrainedChooser(TokenMaskCache& masks, const Tokenizer& tokenizer, SamplerSettings settings,
                                       std::uint64_t seed)
    : m_masks(masks), m_tokenizer(tokenizer), m_sampler(settings, seed), m_matcher(masks.automaton())
{}

std::optional<std::int32_t> ConstrainedChooser::choose(std::span<const float> logits,
                                                       std::span<const std::int32_t> tokens)
{
    const AllowedTokens allowed = m_masks.allowed(m_matcher.state());
    // The model's logits run past the tokenizer's ids (padding); those ids have no text and are never drawn.
    const auto id = m_sampler.sample(logits.first(std::min(logits.size(), m_tokenizer.size())), tokens, &allowed);
    if (!id || m_masks.isEndToken(*id)) return id;
    [[maybe_unused]] const bool taken = m_matcher.advance(m_tokenizer.tokenBytes(*id));
    assert(taken);  // the mask only holds tokens the grammar takes
    return id;
}
