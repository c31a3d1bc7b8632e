#include "ToolCallGrammar.h"

#include "JsonSchemaAutomaton.h"

#include <array>

namespace {

// Free text: states 0..n-1 count how much of the trigger ends the text so far (a string-matching automaton, so
// "<<tool_call>" still triggers). Each state has a move for every byte; the trigger's last byte goes to `tagStart`.
AutomatonState freeText(ByteNfa& nfa, std::string_view trigger, AutomatonState tagStart)
{
    const std::size_t n = trigger.size();
    std::vector<std::size_t> border(n + 1, 0);  // border[j]: longest proper border of trigger[0..j)
    for (std::size_t j = 2; j <= n; ++j) {
        std::size_t k = border[j - 1];
        while (k > 0 && trigger[k] != trigger[j - 1]) k = border[k];
        border[j] = trigger[k] == trigger[j - 1] ? k + 1 : 0;
    }
    std::vector<AutomatonState> states(n);
    for (AutomatonState& s : states) {
        s = nfa.addState();
        nfa.setAccepting(s);
    }
    for (std::size_t j = 0; j < n; ++j) {
        std::array<AutomatonState, 256> target{};
        for (std::size_t b = 0; b < 256; ++b) {
            std::size_t k = j;
            while (k > 0 && static_cast<std::uint8_t>(trigger[k]) != b) k = border[k];
            if (static_cast<std::uint8_t>(trigger[k]) == b) ++k;
            target[b] = k == n ? tagStart : states[k];
        }
        for (std::size_t low = 0; low < 256;) {
            std::size_t high = low;
            while (high + 1 < 256 && target[high + 1] == target[low]) ++high;
            nfa.addRange(states[j], static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high), target[low]);
            low = high + 1;
        }
    }
    return states[0];
}

}  // namespace

ModelResult<ToolCallGrammar> ToolCallGrammar::compile(std::span<const ToolSchema> tools)
{
    ByteNfa nfa;
    const AutomatonState tagStart = nfa.addState();  // just after the trigger
    const AutomatonState end = nfa.addState();       // after the closing tag: only the end of the turn
    nfa.setAccepting(end);
    for (const ToolSchema& tool : tools) {
        for (const char c : tool.name)
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
                return ModelError{ModelErrorCode::unsupported, "tool name \"" + tool.name + "\" needs escaping"};
        auto arguments = jsonSchemaFragment(nfa, tool.parameters);
        if (!arguments) return ModelError{arguments.error().code, tool.name + ": " + arguments.error().message};
        ByteNfa::Fragment call = nfa.literal("\n{\"name\": \"" + tool.name + "\", \"arguments\": ");
        call = nfa.sequence(call, *arguments);
        call = nfa.sequence(call, nfa.literal("}\n" + std::string(kCloseTag)));
        nfa.addEmpty(tagStart, call.start);
        nfa.addEmpty(call.end, end);
    }
    const AutomatonState start = freeText(nfa, kTrigger, tagStart);
    auto dfa = ByteDfa::determinise(nfa, start);
    if (!dfa) return dfa.error();
    return ToolCallGrammar(std::move(*dfa));
}

bool GrammarMatcher::advance(std::string_view bytes)
{
    const AutomatonState next = m_dfa->walk(m_state, bytes);
    if (next == ByteDfa::kDead) return false;
    m_state = next;
    return true;
}
