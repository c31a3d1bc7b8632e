#pragma once
// The vocabulary as a byte trie, stored in preorder so that one pass over an array visits every token: a node whose
// byte the grammar refuses is skipped with its whole subtree (every token that starts with those bytes). The cost of
// a mask is then the number of live trie nodes, not the vocabulary's total length.
// Immutable once built: any number of threads may walk it.

#include "ByteAutomaton.h"
#include "Tokenizer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TokenTrie {
public:
    // Every token with bytes, except added tokens (chat markers, vision and fill-in markers...): those are not text
    // and never allowed, apart from those listed in `textAddedTokens` (the tags the grammar writes).
    static TokenTrie build(const Tokenizer& tokenizer, std::span<const std::string_view> textAddedTokens);

    // Sets the bit (id % 64 of word id / 64) of every token whose bytes `dfa` takes from `state`. Bits of ids that
    // do not fit in `bits` are not written.
    void markAllowed(const ByteDfa& dfa, AutomatonState state, std::span<std::uint64_t> bits) const;

    std::size_t nodeCount() const { return m_nodes.size(); }

private:
    struct Node {
        std::uint32_t subtreeEnd;  // index of the first node after this one's subtree
        std::uint32_t tokenBegin;  // this node's ids: m_tokens[tokenBegin, next node's tokenBegin)
        std::uint16_t depth;       // 1 for a first byte
        std::uint8_t byte;
    };
    std::vector<Node> m_nodes;
    std::vector<TokenId> m_tokens;
    std::size_t m_maxDepth = 0;
};
