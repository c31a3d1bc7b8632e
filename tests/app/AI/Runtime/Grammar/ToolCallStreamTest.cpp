// The tool-call stream: outputs cut at every byte position (and fed byte by byte) give the same text and the same
// calls; text is released as soon as it cannot start the tag and never carries a piece of a tag or block; malformed
// and unfinished blocks are dropped without touching the text; arguments keep their JSON kinds and order.

#include "AssistantToolSchemas.h"
#include "ToolCallStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<ToolCallStreamEvent>;

// Feeds model output to a ToolCallStream in pieces and compares the events it returns, which are
// text chunks or whole calls. feed() runs one stream from first push to finish(), and joined()
// removes the chunk boundaries so that one expected list serves every cut. The last test skips
// joined() and checks each push separately, because there the moment of release is what matters.
PlainValue arguments(PlainValue::Object members) { return PlainValue{std::move(members)}; }

// Adjacent text chunks joined: how a reader sees the events whatever the cut.
Events joined(const Events& events)
{
    Events out;
    for (const ToolCallStreamEvent& e : events) {
        const auto* text = std::get_if<std::string>(&e);
        // The empty check guards back(). If the last event is a call, the inner get_if gives null
        // and the text starts a new chunk, so "Bon", "jour", call, "x" becomes "Bonjour", call,
        // "x".
        if (text && !out.empty())
            if (auto* last = std::get_if<std::string>(&out.back())) {
                *last += *text;
                continue;
            }
        out.push_back(e);
    }
    return out;
}

Events feed(const std::vector<std::string>& pieces)
{
    // One stream for all pieces, since a tag or block begun in one piece may end in a later one.
    ToolCallStream stream;
    Events events;
    for (const std::string& piece : pieces) {
        const Events more = stream.push(piece);
        events.insert(events.end(), more.begin(), more.end());
    }
    // Must come after the last push: text held back as a possible tag, such as the end of "Je
    // regarde <tool_cal", is released only here.
    const Events rest = stream.finish();
    events.insert(events.end(), rest.begin(), rest.end());
    return events;
}

struct StreamCase {
    const char* name;
    std::string output;
    // Written in joined form, with neighbouring text as one string. Calls are compared with their
    // argument kinds and order.
    Events expected;
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// Defined before the table because the table copies it during initialisation.
const ToolCall kStorage{"navigate", arguments({{"module", textValue("storage")}})};

// The stream is more lenient than the grammar: it takes a compact header, text after a call and a
// second call. A dropped block leaves the text around it untouched, hence the two spaces in "Avant
// après". The value 18446744073709551615 does not fit a signed 64-bit integer and is expected as a
// double. The last case keeps 70 of the call's 81 bytes, which ends just after the first character
// of the closing tag.
const StreamCase kStreamCases[] = {
    {"text_only", "Ton Mac va bien : « calme ».", {std::string("Ton Mac va bien : « calme ».")}},
    {"text_then_call",
     "Je t’ouvre le stockage.\n" + callText("navigate", "{\"module\": \"storage\"}"),
     {std::string("Je t’ouvre le stockage.\n"), kStorage}},
    {"call_only", callText("navigate", "{\"module\": \"storage\"}"), {kStorage}},
    {"tag_like_text", "a <b> </tool_call> <tool_calls <<tool", {std::string("a <b> </tool_call> <tool_calls <<tool")}},
    {"partial_trigger_at_the_end", "Je regarde <tool_cal", {std::string("Je regarde <tool_cal")}},
    {"compact_call_and_text_after",
     "<tool_call>{\"name\":\"kill\",\"arguments\":{\"process\":\"Safari\"}}</tool_call> Voilà.",
     {ToolCall{"kill", arguments({{"process", textValue("Safari")}})}, std::string(" Voilà.")}},
    {"two_calls",
     callText("clean", "{\"kind\": \"caches\"}") + callText("reveal", "{\"path\": \"~/Bureau\"}"),
     {ToolCall{"clean", arguments({{"kind", textValue("caches")}})},
      ToolCall{"reveal", arguments({{"path", textValue("~/Bureau")}})}}},
    {"closing_tag_inside_a_string",
     callText("reveal", R"({"path": "a</tool_call>b\"</tool_call>"})"),
     {ToolCall{"reveal", arguments({{"path", textValue("a</tool_call>b\"</tool_call>")}})}}},
    {"escapes_decoded",
     callText("kill", R"({"process": "\u00c9diteur \"x\" \\ \ud83d\ude00"})"),
     {ToolCall{"kill", arguments({{"process", textValue("Éditeur \"x\" \\ 😀")}})}}},
    {"argument_kinds_in_order",
     callText(
         "regler",
         R"({"niveau": 3, "ratio": 0.5, "actif": true, "liste": [1, "a"], "rien": null, "grand": 18446744073709551615})"),
     {ToolCall{"regler",
               arguments({{"niveau", PlainValue{std::int64_t{3}}},
                          {"ratio", PlainValue{0.5}},
                          {"actif", PlainValue{true}},
                          {"liste", PlainValue{PlainValue::Array{PlainValue{std::int64_t{1}}, textValue("a")}}},
                          {"rien", PlainValue{}},
                          {"grand", PlainValue{18446744073709551615.0}}})}}},
    {"block_without_arguments_dropped",
     "Avant <tool_call>\n{\"name\": \"navigate\"}\n</tool_call> après",
     {std::string("Avant  après")}},
    {"block_not_json_dropped", "<tool_call>ouvre le stockage</tool_call>fin", {std::string("fin")}},
    {"name_not_text_dropped", "<tool_call>{\"name\": 3, \"arguments\": {}}</tool_call>", {}},
    {"arguments_not_object_dropped", "<tool_call>{\"name\": \"kill\", \"arguments\": \"Safari\"}</tool_call>", {}},
    {"unfinished_block_dropped",
     "Je ferme Safari. <tool_call>\n{\"name\": \"kill\", \"arguments\": {\"process\": \"Saf",
     {std::string("Je ferme Safari. ")}},
    {"unfinished_closing_tag_dropped",
     "ok" + callText("navigate", "{\"module\": \"storage\"}").substr(0, 70),
     {std::string("ok")}},
};

class ToolCallStreamCuts : public testing::TestWithParam<StreamCase> {};

TEST_P(ToolCallStreamCuts, SameEventsWhereverTheOutputIsCut)
{
    const std::string& output = GetParam().output;
    const Events expected = GetParam().expected;
    // Both ends are included, so an empty first or second piece is tested too.
    for (std::size_t cut = 0; cut <= output.size(); ++cut)
        EXPECT_EQ(joined(feed({output.substr(0, cut), output.substr(cut)})), expected) << "cut at " << cut;
    std::vector<std::string> bytes;
    // The arguments are a count and a character, giving a one-byte string even in the middle of a
    // UTF-8 character.
    for (const char c : output) bytes.emplace_back(1, c);
    const Events byByte = feed(bytes);
    EXPECT_EQ(joined(byByte), expected) << "byte by byte";
    // Looks at the raw events, because joining would hide an empty chunk.
    for (const ToolCallStreamEvent& e : byByte)
        if (const auto* text = std::get_if<std::string>(&e)) { EXPECT_FALSE(text->empty()) << "no empty chunk"; }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ToolCallStreamCuts, testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text is held back only while it may still be the start of the trigger.
TEST(ToolCallStream, HoldsBackOnlyWhatMayStartTheTag)
{
    struct Step {
        std::string push;
        Events expected;
    };
    // One stream runs through all steps, so their order matters. "<tool" is held until "box> "
    // rules the tag out, and then all of it comes out at once. In "<<" the first character can no
    // longer start a tag and is released, while the second is kept and becomes the start of the
    // real call. The final "/" frees the held "<", so nothing is pending when the loop ends.
    const std::vector<Step> steps = {
        {"Bonjour <", {std::string("Bonjour ")}},
        {"tool", {}},
        {"box> ", {std::string("<toolbox> ")}},
        {"<<", {std::string("<")}},
        {"tool_call", {}},
        {">\n{\"name\": \"navigate\", \"arguments\": {\"module\": \"storage\"}}\n</tool_call", {}},
        {">", {kStorage}},
        {"x</tool_call>", {std::string("x</tool_call>")}},
        {"é<", {std::string("é")}},
        {"/", {std::string("</")}},
    };
    ToolCallStream stream;
    for (const Step& step : steps) EXPECT_EQ(stream.push(step.push), step.expected) << step.push;
    // Leaves a partial tag pending on purpose, so that finish() has something to release.
    EXPECT_EQ(stream.push("<tool_"), Events{});
    EXPECT_EQ(stream.finish(), Events{std::string("<tool_")}) << "at the end a partial tag is text";
}

}  // namespace
