/*
 * Builds byte automata from small fragments and turns them into a flat lookup table. ByteNfa keeps
 * its states in parallel vectors, which determinise reads in four passes: subsets, trimming,
 * merging and numbering. The passes share one table of 256 successors per state, and the last
 * copies it into the ByteDfa under the final numbers. Fragments leave their end unmarked, so the
 * caller sets the accepting states before calling determinise.
 */
#include "ByteAutomaton.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <map>
#include <unordered_map>

AutomatonState ByteNfa::addState()
{
    m_edges.emplace_back();
    m_empty.emplace_back();
    m_accepting.push_back(false);
    return static_cast<AutomatonState>(m_edges.size() - 1);
}

void ByteNfa::addRange(AutomatonState from, std::uint8_t low, std::uint8_t high, AutomatonState to)
{
    assert(low <= high);
    m_edges[static_cast<std::size_t>(from)].push_back({low, high, to});
}

void ByteNfa::addEmpty(AutomatonState from, AutomatonState to)
{
    m_empty[static_cast<std::size_t>(from)].push_back(to);
}

void ByteNfa::setAccepting(AutomatonState state) { m_accepting[static_cast<std::size_t>(state)] = true; }

// "ab" makes three states in a chain. An empty literal returns one state as both start and end, so
// it matches the empty string.
ByteNfa::Fragment ByteNfa::literal(std::string_view bytes)
{
    const AutomatonState start = addState();
    AutomatonState at = start;
    for (const char c : bytes) {
        const AutomatonState next = addState();
        addByte(at, static_cast<std::uint8_t>(c), next);
        at = next;
    }
    return {start, at};
}

ByteNfa::Fragment ByteNfa::range(std::uint8_t low, std::uint8_t high)
{
    const AutomatonState start = addState();
    const AutomatonState end = addState();
    addRange(start, low, high, end);
    return {start, end};
}

ByteNfa::Fragment ByteNfa::sequence(Fragment first, Fragment second)
{
    addEmpty(first.end, second.start);
    return {first.start, second.end};
}

ByteNfa::Fragment ByteNfa::upTo(std::string_view bytes, int count)
{
    // A chain: every link may be left for the end, so the states count the bytes taken and the bound holds.
    const AutomatonState start = addState();
    const AutomatonState end = addState();
    AutomatonState at = start;
    for (int i = 0; i < count; ++i) {
        addEmpty(at, end);
        const AutomatonState next = addState();
        for (const char c : bytes) addByte(at, static_cast<std::uint8_t>(c), next);
        at = next;
    }
    // The last link has no byte moves, only this way out. With "01" and a count of 2, "", "0" and
    // "10" reach the end while "010" finds no third move.
    addEmpty(at, end);
    return {start, end};
}

namespace {

using StateSet = std::vector<AutomatonState>;  // sorted, unique

// The result depends on the order of the ids, so equal sets hash alike only because closure sorts
// them.
struct StateSetHash {
    std::size_t operator()(const StateSet& set) const
    {
        std::size_t h = 1469598103934665603ull;
        for (const AutomatonState s : set) h = (h ^ static_cast<std::size_t>(s)) * 1099511628211ull;
        return h;
    }
};

}  // namespace

ModelResult<ByteDfa> ByteDfa::determinise(const ByteNfa& nfa, AutomatonState start)
{
    // Follows empty moves from the seeds with a stack. The seen marks drop duplicate seeds and
    // stop cycles of empty moves; sorting gives each set a single form, usable as a key.
    const auto closure = [&](StateSet seeds) {
        StateSet out;
        if (seeds.empty()) return out;
        std::vector<char> seen(nfa.size(), 0);
        while (!seeds.empty()) {
            const AutomatonState s = seeds.back();
            seeds.pop_back();
            if (seen[static_cast<std::size_t>(s)]) continue;
            seen[static_cast<std::size_t>(s)] = 1;
            out.push_back(s);
            for (const AutomatonState t : nfa.m_empty[static_cast<std::size_t>(s)]) seeds.push_back(t);
        }
        std::sort(out.begin(), out.end());
        return out;
    };

    // 1. Subset construction.
    std::vector<StateSet> sets;
    std::unordered_map<StateSet, AutomatonState, StateSetHash> ids;
    std::vector<AutomatonState> next;
    std::vector<char> accepting;
    // The id of a set is its index in sets. The map keeps its own copy as key, so the set can
    // still be moved into the list afterwards.
    const auto intern = [&](StateSet set) {
        if (set.empty()) return kDead;
        const auto [it, inserted] = ids.try_emplace(set, static_cast<AutomatonState>(sets.size()));
        if (inserted) sets.push_back(std::move(set));
        return it->second;
    };
    // Interned first, so the start is index 0, which the later passes rely on.
    intern(closure({start}));
    std::vector<StateSet> targets(256);
    // The list grows while it is walked, and the loop ends once no new set turns up. sets[d] is
    // read in full before intern can reallocate the vector.
    for (std::size_t d = 0; d < sets.size(); ++d) {
        for (StateSet& t : targets) t.clear();
        bool isAccepting = false;
        for (const AutomatonState s : sets[d]) {
            isAccepting = isAccepting || nfa.m_accepting[static_cast<std::size_t>(s)];
            // The counter is an int because a uint8_t would wrap after 255 and never leave a range
            // that ends there.
            for (const ByteNfa::Edge& e : nfa.m_edges[static_cast<std::size_t>(s)])
                for (int b = e.low; b <= e.high; ++b) targets[static_cast<std::size_t>(b)].push_back(e.to);
        }
        accepting.push_back(isAccepting);
        // Rows are appended in byte order, so the move of state d on byte b sits at next[d * 256 +
        // b].
        for (std::size_t b = 0; b < 256; ++b) next.push_back(intern(closure(std::move(targets[b]))));
    }
    const std::size_t count = sets.size();

    // 2. Trim: keep the states from which an accepting state is reachable.
    std::vector<std::vector<AutomatonState>> incoming(count);
    for (std::size_t s = 0; s < count; ++s)
        for (std::size_t b = 0; b < 256; ++b)
            if (const AutomatonState t = next[s * 256 + b]; t != kDead)
                incoming[static_cast<std::size_t>(t)].push_back(static_cast<AutomatonState>(s));
    std::vector<char> live(count, 0);
    std::vector<AutomatonState> work;
    for (std::size_t s = 0; s < count; ++s)
        if (accepting[s]) work.push_back(static_cast<AutomatonState>(s));
    // Walks the moves backwards from the accepting states; whatever is reached can still finish.
    while (!work.empty()) {
        const auto s = static_cast<std::size_t>(work.back());
        work.pop_back();
        if (live[s]) continue;
        live[s] = 1;
        for (const AutomatonState p : incoming[s]) work.push_back(p);
    }
    if (!live[0]) return ModelError{ModelErrorCode::badConfig, "grammar accepts nothing"};
    // Cutting these moves makes a walk die at the first byte after which acceptance is out of
    // reach.
    for (AutomatonState& t : next)
        if (t != kDead && !live[static_cast<std::size_t>(t)]) t = kDead;

    // 3. Minimise (Moore): split classes by their successors' classes until nothing splits.
    std::vector<AutomatonState> group(count);
    for (std::size_t s = 0; s < count; ++s) group[s] = live[s] ? (accepting[s] ? 1 : 0) : kDead;
    std::size_t groups = 0;
    // Take "ac" or "bc" built as two literals: five subset states, with classes 0, 0, 0, 1, 1. The
    // first round gives 0, 1, 1, 2, 2, because only the start lacks a move on "c" among the first
    // three. The second round again finds three classes and stops.
    for (;;) {
        std::map<std::vector<AutomatonState>, AutomatonState> signatures;
        std::vector<AutomatonState> regrouped(count, kDead);
        std::vector<AutomatonState> signature(257);
        for (std::size_t s = 0; s < count; ++s) {
            if (!live[s]) continue;
            // A state's own class leads its signature, so classes can split but never merge again.
            // An unchanged count therefore means an unchanged partition.
            signature[0] = group[s];
            for (std::size_t b = 0; b < 256; ++b) {
                const AutomatonState t = next[s * 256 + b];
                signature[b + 1] = t == kDead ? kDead : group[static_cast<std::size_t>(t)];
            }
            regrouped[s] =
                signatures.try_emplace(signature, static_cast<AutomatonState>(signatures.size())).first->second;
        }
        group = std::move(regrouped);
        if (signatures.size() == groups) break;
        groups = signatures.size();
    }

    // 4. Number the classes in breadth-first order from the start, so the same grammar always gets the same ids.
    std::vector<AutomatonState> number(groups, kDead);
    std::vector<std::size_t> representative;
    std::deque<std::size_t> queue{0};
    number[static_cast<std::size_t>(group[0])] = 0;
    representative.push_back(0);
    while (!queue.empty()) {
        const std::size_t s = queue.front();
        queue.pop_front();
        for (std::size_t b = 0; b < 256; ++b) {
            const AutomatonState t = next[s * 256 + b];
            if (t == kDead) continue;
            // One state can stand for its whole class, since all its members move to the same
            // classes on each byte.
            auto& n = number[static_cast<std::size_t>(group[static_cast<std::size_t>(t)])];
            if (n != kDead) continue;
            n = static_cast<AutomatonState>(representative.size());
            representative.push_back(static_cast<std::size_t>(t));
            queue.push_back(static_cast<std::size_t>(t));
        }
    }
    ByteDfa dfa;
    dfa.m_next.resize(representative.size() * 256, kDead);
    dfa.m_accepting.resize(representative.size(), 0);
    for (std::size_t i = 0; i < representative.size(); ++i) {
        const std::size_t s = representative[i];
        dfa.m_accepting[i] = accepting[s];
        for (std::size_t b = 0; b < 256; ++b) {
            const AutomatonState t = next[s * 256 + b];
            // Translates a successor from subset state to class, then to final number.
            dfa.m_next[i * 256 + b] =
                t == kDead ? kDead : number[static_cast<std::size_t>(group[static_cast<std::size_t>(t)])];
        }
    }
    return dfa;
}

AutomatonState ByteDfa::walk(AutomatonState state, std::string_view bytes) const
{
    for (const char c : bytes) {
        // Tested before the lookup, because next would turn kDead into a huge index. Empty input
        // returns the state it was given, so a walk can be continued piece by piece.
        if (state == kDead) break;
        state = next(state, static_cast<std::uint8_t>(c));
    }
    return state;
}

bool ByteDfa::accepts(std::string_view bytes) const
{
    const AutomatonState end = walk(start(), bytes);
    return end != kDead && isAccepting(end);
}
