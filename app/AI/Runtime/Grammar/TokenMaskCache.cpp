/*
 * Builds the token bitset of an automaton state when it is first asked for and hands out the
 * stored bits from then on. One mutex covers both the building and the lookup. A stored mask is
 * not rewritten and sits in its own heap vector, so its bits can be read after the lock is
 * released.
 */
#include "TokenMaskCache.h"

#include <algorithm>
#include <cassert>

TokenMaskCache::TokenMaskCache(const ByteDfa& dfa, const TokenTrie& trie, std::size_t vocabularySize,
                               std::vector<TokenId> endTokenIds)
    : m_dfa(dfa), m_trie(trie), m_words((vocabularySize + 63) / 64), m_endTokenIds(std::move(endTokenIds)),
      m_masks(dfa.stateCount())
{}

AllowedTokens TokenMaskCache::allowed(AutomatonState state)
{
    assert(state >= 0 && static_cast<std::size_t>(state) < m_masks.size());
    const std::scoped_lock lock(m_mutex);
    auto& mask = m_masks[static_cast<std::size_t>(state)];
    if (!mask) {
        auto bits = std::make_unique<std::vector<std::uint64_t>>(m_words, 0);
        m_trie.markAllowed(m_dfa, state, *bits);
        // An end token ends the generation whatever its bytes: allowed exactly where the output is whole.
        const bool canEnd = m_dfa.isAccepting(state);
        // Runs after the trie walk to have the last word: an end token whose bytes the grammar
        // would take as text is cleared again where the output is not whole. Id 70 is bit 6 of
        // word 1.
        for (const TokenId id : m_endTokenIds) {
            const auto i = static_cast<std::size_t>(id);
            if (id < 0 || i / 64 >= m_words) continue;
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            (*bits)[i / 64] = canEnd ? ((*bits)[i / 64] | bit) : ((*bits)[i / 64] & ~bit);
        }
        mask = std::move(bits);
    }
    return AllowedTokens{*mask};
}

bool TokenMaskCache::isEndToken(TokenId id) const
{
    return std::find(m_endTokenIds.begin(), m_endTokenIds.end(), id) != m_endTokenIds.end();
}

std::size_t TokenMaskCache::cachedStateCount() const
{
    const std::scoped_lock lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_masks.begin(), m_masks.end(), [](const auto& mask) { return mask != nullptr; }));
}
