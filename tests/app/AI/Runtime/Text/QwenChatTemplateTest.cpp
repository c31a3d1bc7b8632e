// The chat format written out by hand from the model's template (and checked once against a Jinja2 rendering of the
// template shipped with the npm tokenizer package): the tool block, system placement, turns, the generation prompt,
// and the template's JSON writing of tool descriptions. Conversations end with a user turn, as the runtime's do.

#include "QwenChatTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds tool descriptions and conversations as plain values and compares what QwenChatTemplate
// writes with text spelled out in full. The small builders make the two tools, and the constants
// below hold the exact JSON and tool block expected for them, so a change to a builder needs the
// same change in its constant. Comparison is byte for byte: spacing, member order and line feeds
// all count.
PlainValue text(std::string s) { return PlainValue{std::move(s)}; }

// Members are written out in the order given here, so callers list them in the order the expected
// JSON has.
PlainValue object(PlainValue::Object members) { return PlainValue{std::move(members)}; }

// Describes a function with one string parameter, which is also required; the parameter's name
// therefore appears twice, under "properties" and in "required".
PlainValue stringTool(const char* name, const char* description, const char* parameter)
{
    return object(
        {{"type", text("function")},
         {"function",
          object({{"name", text(name)},
                  {"description", text(description)},
                  {"parameters", object({{"type", text("object")},
                                         {"properties", object({{parameter, object({{"type", text("string")}})}})},
                                         {"required", PlainValue{PlainValue::Array{text(parameter)}}}})}})}});
}

// Unlike stringTool, the parameter has an "enum" and no "type". The description mixes a
// typographic and a plain apostrophe, and both must come out unescaped.
PlainValue navigateTool()
{
    PlainValue::Array pages;
    for (const char* page : {"overview", "processes", "statistics", "applications", "startup", "security", "storage",
                             "settings", "account"})
        pages.push_back(text(page));
    return object(
        {{"type", text("function")},
         {"function",
          object({{"name", text("navigate")},
                  {"description", text("Affiche un module d’Orvanel à l'utilisateur (lecture seule).")},
                  {"parameters", object({{"type", text("object")},
                                         {"properties", object({{"module", object({{"enum", PlainValue{pages}}})}})},
                                         {"required", PlainValue{PlainValue::Array{text("module")}}}})}})}});
}

// Stops right after "<tools>" with no line feed: the expected texts put one before each tool's
// JSON.
const std::string kToolBlockHead =
    "# Tools\n\nYou may call one or more functions to assist with the user query.\n\n"
    "You are provided with function signatures within <tools></tools> XML tags:\n<tools>";
// Starts with the line feed that follows the last tool and ends by closing the system turn, so the
// expected texts go straight on to the next turn.
const std::string kToolBlockTail =
    "\n</tools>\n\nFor each function call, return a json object with function name and arguments within "
    "<tool_call></tool_call> XML tags:\n<tool_call>\n{\"name\": <function-name>, \"arguments\": <args-json-object>}\n"
    "</tool_call><|im_end|>\n";

// What navigateTool() must become: one line, a space after each colon and comma, accents and the
// typographic apostrophe left as they are.
const std::string kNavigateJson =
    "{\"type\": \"function\", \"function\": {\"name\": \"navigate\", \"description\": \"Affiche un module d’Orvanel à "
    "l'utilisateur (lecture seule).\", \"parameters\": {\"type\": \"object\", \"properties\": {\"module\": {\"enum\": "
    "[\"overview\", \"processes\", \"statistics\", \"applications\", \"startup\", \"security\", \"storage\", "
    "\"settings\", \"account\"]}}, \"required\": [\"module\"]}}}";
const std::string kKillJson =
    "{\"type\": \"function\", \"function\": {\"name\": \"kill\", \"description\": \"Propose de fermer une application "
    "ou un processus désigné par son NOM (ex. « Google Chrome »).\", \"parameters\": {\"type\": \"object\", "
    "\"properties\": {\"process\": {\"type\": \"string\"}}, \"required\": [\"process\"]}}}";

}  // namespace

TEST(QwenChatTemplate, RendersConversationsAsTheModelsTemplateDoes)
{
    // The order matters: the expected texts have navigate before kill.
    const std::vector<PlainValue> tools = {
        navigateTool(),
        stringTool("kill",
                   "Propose de fermer une application ou un processus désigné par son NOM (ex. « Google Chrome »).",
                   "process")};
    struct Case {
        const char* name;
        std::vector<ChatTurn> turns;
        bool withTools;
        std::string expected;
    };
    // Each expected text ends with an assistant turn left open for the model to continue. With
    // tools, the block shares the first system turn, set off from its content by a blank line;
    // when the conversation has no system turn, one is opened just for the block. A system turn
    // that comes later, as "b" does after "a", is rendered where it stands, and an empty assistant
    // message still gets its opening and closing markers.
    const Case cases[] = {
        {"one_user_turn_without_tools",
         {{ChatRole::user, "Résume : à l’instant"}},
         false,
         "<|im_start|>user\nRésume : à l’instant<|im_end|>\n<|im_start|>assistant\n"},
        {"system_without_tools",
         {{ChatRole::system, "Tu es Orvanel."}, {ChatRole::user, "Salut"}},
         false,
         "<|im_start|>system\nTu es Orvanel.<|im_end|>\n<|im_start|>user\nSalut<|im_end|>\n<|im_start|>assistant\n"},
        {"system_with_tools_and_history",
         {{ChatRole::system, "Tu es Orvanel.\nCONTEXTE :"},
          {ChatRole::user, "Ouvre le stockage"},
          {ChatRole::assistant, "C'est fait."},
          {ChatRole::user, "Merci !"}},
         true,
         "<|im_start|>system\nTu es Orvanel.\nCONTEXTE :\n\n" + kToolBlockHead + "\n" + kNavigateJson + "\n" +
             kKillJson + kToolBlockTail +
             "<|im_start|>user\nOuvre le stockage<|im_end|>\n<|im_start|>assistant\nC'est fait.<|im_end|>\n"
             "<|im_start|>user\nMerci !<|im_end|>\n<|im_start|>assistant\n"},
        {"tools_without_system",
         {{ChatRole::user, "Salut"}},
         true,
         "<|im_start|>system\n" + kToolBlockHead + "\n" + kNavigateJson + "\n" + kKillJson + kToolBlockTail +
             "<|im_start|>user\nSalut<|im_end|>\n<|im_start|>assistant\n"},
        {"later_system_turn_stays_in_place_and_empty_content_is_kept",
         {{ChatRole::user, "a"}, {ChatRole::system, "b"}, {ChatRole::assistant, ""}, {ChatRole::user, "c"}},
         false,
         "<|im_start|>user\na<|im_end|>\n<|im_start|>system\nb<|im_end|>\n<|im_start|>assistant\n<|im_end|>\n"
         "<|im_start|>user\nc<|im_end|>\n<|im_start|>assistant\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty span stands for no tools and must leave the whole block out. Both branches name
        // the span type because a conditional needs one common type.
        EXPECT_EQ(QwenChatTemplate::render(c.turns, c.withTools ? std::span<const PlainValue>(tools)
                                                                : std::span<const PlainValue>()),
                  c.expected);
    }
}

TEST(QwenChatTemplate, WritesJsonLikeTheTemplateFilter)
{
    struct Case {
        const char* name;
        PlainValue value;
        const char* json;
    };
    // Numbers follow Python's way of writing them. A double keeps a fraction, so 1.0 stays "1.0"
    // while the integer -3 has none. Fixed notation runs from 0.0001 up to but not including 1e16:
    // 1e15 is written out with ".0", 1e16 becomes "1e+16", and 1.5e-05 has a two-digit exponent.
    // Digits are the fewest that read back as the same double, which for 0.1 + 0.2 takes
    // seventeen. Negative zero keeps its sign. In strings, control characters are escaped, while
    // accents and emoji are not.
    const Case cases[] = {
        {"escapes", text("a\"b\\c\nd\te\r\x01 « é » 🦉"), "\"a\\\"b\\\\c\\nd\\te\\r\\u0001 « é » 🦉\""},
        {"empty_containers", object({{"a", PlainValue{PlainValue::Array{}}}, {"b", object({})}}),
         "{\"a\": [], \"b\": {}}"},
        {"keys_in_insertion_order",
         object({{"z", PlainValue{std::int64_t{-3}}}, {"a", PlainValue{true}}, {"m", PlainValue{nullptr}}}),
         "{\"z\": -3, \"a\": true, \"m\": null}"},
        {"whole_double", PlainValue{1.0}, "1.0"},
        {"small_double", PlainValue{0.0001}, "0.0001"},
        {"smaller_double", PlainValue{1.5e-05}, "1.5e-05"},
        {"large_fixed_double", PlainValue{1e15}, "1000000000000000.0"},
        {"large_exponent_double", PlainValue{1e16}, "1e+16"},
        {"shortest_digits", PlainValue{0.1 + 0.2}, "0.30000000000000004"},
        {"negative_zero", PlainValue{-0.0}, "-0.0"},
        {"huge_exponent", PlainValue{-2.5e300}, "-2.5e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the JSON alone, without the tool block around it, so a failure here points at
        // the value writer and not at the template.
        EXPECT_EQ(QwenChatTemplate::toJson(c.value), c.json);
    }
}
