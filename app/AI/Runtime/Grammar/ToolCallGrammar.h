#pragma once
// The assistant's tool-call grammar, as a byte automaton. The model writes free text until the trigger
// "<tool_call>"; from there it must write exactly one call to one of the tools,
//   <tool_call>\n{"name": "<tool>", "arguments": <arguments>}\n</tool_call>
// where <arguments> is a JSON value the tool's parameters schema allows (JsonSchemaAutomaton.h), and then nothing
// more: the structure stops after the first call, so the only way on is the end of the turn. A reply without a call
// is accepted; a reply that stops inside a call is not.
// The tag texts are exact (no white space around them); white space is free, within bounds, inside the arguments.
// The automaton reads bytes, not tokens: a token may end inside a tag, or span the arguments' end and the closing tag.

#include "ByteAutomaton.h"
#include "ModelError.h"
#include "PlainValue.h"

#include <span>
#include <string>
#include <string_view>

struct ToolSchema {
    std::string name;       // written as is inside the call's quotes
    PlainValue parameters;  // JSON schema of the arguments object
};

class ToolCallGrammar {
public:
    static constexpr std::string_view kTrigger = "<tool_call>";
    static constexpr std::string_view kCloseTag = "</tool_call>";

    // Fails (unsupported) on a schema outside the supported subset or a name that cannot sit between quotes as is.
    static ModelResult<ToolCallGrammar> compile(std::span<const ToolSchema> tools);

    const ByteDfa& automaton() const { return m_dfa; }
    bool accepts(std::string_view output) const { return m_dfa.accepts(output); }

private:
    explicit ToolCallGrammar(ByteDfa dfa) : m_dfa(std::move(dfa)) {}
    ByteDfa m_dfa;
};

// Where one generation stands in a grammar. Cheap to copy; the automaton outlives it.
class GrammarMatcher {
public:
    explicit GrammarMatcher(const ByteDfa& dfa) : m_dfa(&dfa) {}

    // Takes `bytes` when the grammar allows all of them; otherwise returns false and stays where it was.
    bool advance(std::string_view bytes);
    AutomatonState state() const { return m_state; }
    // The output so far is a whole reply: the end of the turn may come now.
    bool canEnd() const { return m_dfa->isAccepting(m_state); }

private:
    const ByteDfa* m_dfa;
    AutomatonState m_state = ByteDfa::start();
};
