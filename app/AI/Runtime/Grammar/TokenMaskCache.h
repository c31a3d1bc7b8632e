#pragma once
// The tokens a grammar allows in each of its states, as bitsets the sampler takes. A state's mask is computed on
// its first use (one walk of the vocabulary trie) and kept for the cache's lifetime, so decoding past the warm-up
// is a lookup. States are the automaton's canonical ones, so prefixes with the same futures share a mask.
// End tokens are allowed exactly where the grammar accepts the output so far. One cache serves any number of
// generations over the same grammar and vocabulary; lookups are thread-safe.

#include "ByteAutomaton.h"
#include "Sampler.h"
#include "TokenTrie.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TokenMaskCache {
public:
    // All three outlive the cache. vocabularySize: one past the highest id that may be drawn (the tokenizer's size).
    TokenMaskCache(const ByteDfa& dfa, const TokenTrie& trie, std::size_t vocabularySize,
                   std::vector<TokenId> endTokenIds);

    // The mask of `state` (not kDead). The bits stay valid and unchanged as long as the cache lives.
    AllowedTokens allowed(AutomatonState state);

    bool isEndToken(TokenId id) const;
    const ByteDfa& automaton() const { return m_dfa; }
    std::size_t cachedStateCount() const;

private:
    const ByteDfa& m_dfa;
    const TokenTrie& m_trie;
    std::size_t m_words;
    std::vector<TokenId> m_endTokenIds;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<std::vector<std::uint64_t>>> m_masks;  // by state; null until first use
};
