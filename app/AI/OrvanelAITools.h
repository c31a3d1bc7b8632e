#pragma once
// The four tools the local model may call: open a page, propose a clean-up, propose to close a program, reveal a
// path. Their descriptions go into the prompt, their grammar constrains the model's calls while it writes, and
// each call that arrives becomes an action or nothing. A call only proposes: the page surfaces and the user's
// consent decide what happens. Stateless; any thread.

#include "AIAction.h"
#include "ModelError.h"
#include "PlainValue.h"
#include "ToolCallGrammar.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvanelAITools {

struct Tool {
    std::string name;                   // the function name the model writes in a call
    std::string description;            // French, shown to the model
    nlohmann::ordered_json parameters;  // JSON schema of the arguments object

    // {"type": "function", "function": {"name", "description", "parameters"}}.
    PlainValue schema() const;
    // The parameters as plain values; {"type": "object"} when they are not an object or hold a text that is not
    // UTF-8 or a number that is not finite.
    PlainValue parametersSendable() const;
    // One JSON value as a plain value; null becomes the empty text.
    static PlainValue sendable(const nlohmann::ordered_json& value);
};

Tool navigate();
Tool clean();
Tool kill();
Tool reveal();

// The pages the model may open: the bare case names of the second-generation window's destinations, in their order.
// Bare names, not the pages' "nav." raw values: the model writes them and fromAIKey() maps them back.
QStringList navigableModules();

// The descriptions of navigate, clean, kill and reveal, in this order.
std::vector<PlainValue> toolSpecs();
// The same four tools as the grammar compiler takes them.
std::vector<ToolSchema> toolSchemas();
// The grammar of one tool call to one of the four tools (see ToolCallGrammar.h); fails when a schema is outside
// what the compiler supports.
ModelResult<ToolCallGrammar> grammar();

// The action a call asks for: names compare exactly; a missing argument, one of another type or a refused value
// gives nothing; other arguments are ignored. `arguments` is the call's arguments object.
std::optional<AIAction> action(std::string_view name, const PlainValue& arguments);

}  // namespace OrvanelAITools
