#pragma once
// Byte automata for constrained decoding. A grammar is written as a nondeterministic automaton over bytes (ranges and
// empty moves), then turned into a deterministic one by subset construction, trimmed of every state that can no
// longer reach acceptance and minimised. The result's states are canonical: two prefixes with the same possible
// futures land in the same state, so anything cached per state (token masks) is shared between them.
// Invariants of a built ByteDfa: state 0 is the start; every state reaches an accepting state; a missing move is
// kDead. Immutable once built: any number of threads may read it.

#include "ModelError.h"

#include <cstdint>
#include <string_view>
#include <vector>

using AutomatonState = std::int32_t;

class ByteNfa {
public:
    struct Fragment {
        AutomatonState start = 0;
        AutomatonState end = 0;
    };

    AutomatonState addState();
    void addRange(AutomatonState from, std::uint8_t low, std::uint8_t high, AutomatonState to);
    void addByte(AutomatonState from, std::uint8_t byte, AutomatonState to) { addRange(from, byte, byte, to); }
    void addEmpty(AutomatonState from, AutomatonState to);
    void setAccepting(AutomatonState state);

    // Building blocks; each returns fresh states, so a fragment is used once.
    Fragment literal(std::string_view bytes);
    Fragment range(std::uint8_t low, std::uint8_t high);
    Fragment sequence(Fragment first, Fragment second);
    // Zero to `count` repetitions of one byte out of `bytes`.
    Fragment upTo(std::string_view bytes, int count);

    std::size_t size() const { return m_edges.size(); }

private:
    friend class ByteDfa;
    struct Edge {
        std::uint8_t low;
        std::uint8_t high;
        AutomatonState to;
    };
    std::vector<std::vector<Edge>> m_edges;
    std::vector<std::vector<AutomatonState>> m_empty;
    std::vector<bool> m_accepting;
};

class ByteDfa {
public:
    static constexpr AutomatonState kDead = -1;

    // Fails (badConfig) when the language from `start` is empty.
    static ModelResult<ByteDfa> determinise(const ByteNfa& nfa, AutomatonState start);

    static constexpr AutomatonState start() { return 0; }
    AutomatonState next(AutomatonState state, std::uint8_t byte) const
    {
        return m_next[static_cast<std::size_t>(state) * 256 + byte];
    }
    // kDead as soon as a byte has no move.
    AutomatonState walk(AutomatonState state, std::string_view bytes) const;
    bool isAccepting(AutomatonState state) const { return m_accepting[static_cast<std::size_t>(state)] != 0; }
    bool accepts(std::string_view bytes) const;
    std::size_t stateCount() const { return m_accepting.size(); }

private:
    ByteDfa() = default;
    std::vector<AutomatonState> m_next;  // 256 per state
    std::vector<char> m_accepting;
};
