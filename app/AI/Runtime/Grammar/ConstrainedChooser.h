#pragma once
// The sampler under a grammar, as the generation loop's token chooser: each step draws only among the tokens the
// grammar allows from where the output stands, then moves the grammar on by the drawn token's bytes. An end token
// is drawn only where the output is a whole reply; drawing one ends the generation, so the grammar stays put.
// One instance per generation; the mask cache may be shared with other generations.

#include "Sampler.h"
#include "TokenGenerator.h"
#include "TokenMaskCache.h"
#include "ToolCallGrammar.h"
#include "Tokenizer.h"

class ConstrainedChooser : public TokenChooser {
public:
    // Both outlive the chooser; `masks` is built over this tokenizer's vocabulary.
    ConstrainedChooser(TokenMaskCache& masks, const Tokenizer& tokenizer, SamplerSettings settings, std::uint64_t seed);

    // nullopt when the grammar allows nothing the logits can give (for instance no end token past the call).
    std::optional<std::int32_t> choose(std::span<const float> logits, std::span<const std::int32_t> tokens) override;

    const GrammarMatcher& matcher() const { return m_matcher; }

private:
    TokenMaskCache& m_masks;
    const Tokenizer& m_tokenizer;
    Sampler m_sampler;
    GrammarMatcher m_matcher;
};
