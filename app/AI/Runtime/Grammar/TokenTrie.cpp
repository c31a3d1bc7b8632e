#include "TokenTrie.h"

#include <algorithm>
#include <limits>
#include <utility>

TokenTrie TokenTrie::build(const Tokenizer& tokenizer, std::span<const std::string_view> textAddedTokens)
{
    std::vector<std::pair<std::string_view, TokenId>> entries;
    for (std::size_t i = 0; i < tokenizer.size(); ++i) {
        const auto id = static_cast<TokenId>(i);
        const std::string_view bytes = tokenizer.tokenBytes(id);
        if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint16_t>::max()) continue;
        if (tokenizer.isAddedToken(id) &&
            std::find(textAddedTokens.begin(), textAddedTokens.end(), bytes) == textAddedTokens.end())
            continue;
        entries.emplace_back(bytes, id);
    }
    std::sort(entries.begin(), entries.end());

    // Sorted strings give the preorder directly: each one shares its longest common prefix with the one before,
    // closes the deeper nodes of that one and opens its own rest.
    TokenTrie trie;
    std::vector<std::uint32_t> path;  // path[d - 1]: node at depth d of the current string
    std::string_view previous;
    for (const auto& [bytes, id] : entries) {
        std::size_t common = 0;
        while (common < previous.size() && common < bytes.size() && previous[common] == bytes[common]) ++common;
        while (path.size() > common) {
            trie.m_nodes[path.back()].subtreeEnd = static_cast<std::uint32_t>(trie.m_nodes.size());
            path.pop_back();
        }
        for (std::size_t d = common; d < bytes.size(); ++d) {
            path.push_back(static_cast<std::uint32_t>(trie.m_nodes.size()));
            trie.m_nodes.push_back({0, static_cast<std::uint32_t>(trie.m_tokens.size()),
                                    static_cast<std::uint16_t>(d + 1), static_cast<std::uint8_t>(bytes[d])});
        }
        trie.m_tokens.push_back(id);  // the last node opened is this string's (also for a repeated string)
        trie.m_maxDepth = std::max(trie.m_maxDepth, bytes.size());
        previous = bytes;
    }
    for (const std::uint32_t node : path)
        trie.m_nodes[node].subtreeEnd = static_cast<std::uint32_t>(trie.m_nodes.size());
    return trie;
}

void TokenTrie::markAllowed(const ByteDfa& dfa, AutomatonState state, std::span<std::uint64_t> bits) const
{
    std::vector<AutomatonState> at(m_maxDepth + 1);  // at[d]: state after the first d bytes of the current path
    at[0] = state;
    const std::size_t count = m_nodes.size();
    for (std::size_t i = 0; i < count;) {
        const Node& node = m_nodes[i];
        const AutomatonState next = dfa.next(at[node.depth - 1u], node.byte);
        if (next == ByteDfa::kDead) {
            i = node.subtreeEnd;
            continue;
        }
        at[node.depth] = next;
        const std::size_t end = i + 1 < count ? m_nodes[i + 1].tokenBegin : m_tokens.size();
        for (std::size_t t = node.tokenBegin; t < end; ++t) {
            const auto id = static_cast<std::size_t>(m_tokens[t]);
            if (id / 64 < bits.size()) bits[id / 64] |= std::uint64_t{1} << (id % 64);
        }
        ++i;
    }
}
