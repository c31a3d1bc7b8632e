#pragma once
// Splits generated text into what the reader sees and the tool calls the model made. A block
//   <tool_call> {"name": <text>, "arguments": <object>} </tool_call>
// (any JSON white space around the object; a closing tag inside a JSON string is string content) becomes one
// ToolCall event, never text; everything else is text, in
// order. Text that could still be the start of "<tool_call>" is held back until the next bytes decide, and no
// longer: a chunk never carries a piece of a tag or of a block, however the bytes are split.
// Text after a call is still text, and a later block is a later call (the grammar allows neither; without it, the
// model's output is read the same way). A block whose content is not such an object is dropped, as is a block still
// open when the generation ends: the reply's text is unaffected either way.
// One instance per generation; not thread-safe.

#include "PlainValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ToolCall {
    std::string name;
    PlainValue arguments;  // always an object, members in the order written

    friend bool operator==(const ToolCall&, const ToolCall&) = default;
};

using ToolCallStreamEvent = std::variant<std::string, ToolCall>;  // a text chunk (never empty) or a call

class ToolCallStream {
public:
    // Events that `bytes` complete, in order; adjacent text is one chunk.
    std::vector<ToolCallStreamEvent> push(std::string_view bytes);
    // At the end of the generation: the text held back; an unfinished block is dropped.
    std::vector<ToolCallStreamEvent> finish();

    // The call in a block's content, or nullopt when it is not {"name": text, "arguments": object}.
    static std::optional<ToolCall> parseCall(std::string_view content);

private:
    // Where the closing tag starts in the open block's content: the first one outside a JSON string, since a
    // string may hold the tag's text. npos while there is none yet. Picks up where the last call stopped.
    std::size_t findCloseTag();

    // How far an open block's content was read, and the JSON string state there.
    struct BlockScan {
        std::size_t scanned = 0;
        bool inString = false;
        bool escaped = false;
    };

    std::string m_pending;  // text that may start a tag, or the open block's content so far
    bool m_inBlock = false;
    BlockScan m_scan;
};
