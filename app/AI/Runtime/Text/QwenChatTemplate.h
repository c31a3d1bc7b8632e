#pragma once
// The model's chat format (ChatML with the model's tool block), written directly rather than through a template
// engine. It reproduces what the model's published chat template renders for conversations made of system, user and
// assistant turns, with the generation prompt, with or without tools.

#include "PlainValue.h"
#include "Tokenizer.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ChatRole { system, user, assistant };

struct ChatTurn {
    ChatRole role = ChatRole::user;
    std::string content;

    friend bool operator==(const ChatTurn&, const ChatTurn&) = default;
};

namespace QwenChatTemplate {

// The prompt text for `turns`, ending with the opening of the assistant's reply. `tools` (tool description objects)
// go into the system turn's tool block; a first system turn's content comes before that block.
std::string render(std::span<const ChatTurn> turns, std::span<const PlainValue> tools);

// Where each turn's content lies in the rendered text, so the tokenizer can read it as plain text: a marker typed
// by a user or found in a page title must not become a control token.
struct RenderedChat {
    std::string text;
    std::vector<TextRange> contents;  // in text order
};
RenderedChat renderWithContentRanges(std::span<const ChatTurn> turns, std::span<const PlainValue> tools);

// `value` as the template's JSON filter writes it: ", " and ": " separators, keys in order, non-ASCII text as is,
// numbers as Python prints them.
std::string toJson(const PlainValue& value);

}  // namespace QwenChatTemplate
