#pragma once
// The assistant's own four tools as the grammar receives them (navigate takes one of the nine navigable pages, clean,
// kill and reveal one string each; every argument is required), schema builders for other tools, the call text and
// a readable print of calls for the grammar tests.

#include "AI/OrvanelAITools.h"
#include "QwenChatTemplate.h"
#include "ToolCallGrammar.h"
#include "ToolCallStream.h"

#include <ostream>
#include <string>
#include <vector>

// The nine pages the model may open, written out: what the tools' grammar must take.
inline const std::vector<std::string>& navigablePages()
{
    static const std::vector<std::string> pages = {"overview", "processes", "statistics", "applications", "startup",
                                                   "security", "storage",   "settings",   "account"};
    return pages;
}

inline PlainValue textValue(std::string text) { return PlainValue{std::move(text)}; }

inline PlainValue objectSchema(const std::string& parameter, PlainValue propertySchema)
{
    return PlainValue{PlainValue::Object{
        {"type", textValue("object")},
        {"properties", PlainValue{PlainValue::Object{{parameter, std::move(propertySchema)}}}},
        {"required", PlainValue{PlainValue::Array{textValue(parameter)}}},
    }};
}

inline std::vector<ToolSchema> assistantTools() { return OrvanelAITools::toolSchemas(); }

// The call as the model writes it: the tag texts around {"name": ..., "arguments": <arguments>}.
inline std::string callText(const std::string& name, const std::string& arguments)
{
    return "<tool_call>\n{\"name\": \"" + name + "\", \"arguments\": " + arguments + "}\n</tool_call>";
}

// Readable failures: a call prints as its name and arguments.
inline void PrintTo(const ToolCall& call, std::ostream* os)
{
    *os << call.name << QwenChatTemplate::toJson(call.arguments);
}
