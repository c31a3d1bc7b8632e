// The tool-call grammar over whole outputs: free text, one call to one of the assistant's tools with arguments its
// schema allows, then nothing; the JSON details that decide whether a call's text can be read back (escapes,
// surrogates, UTF-8, bounded white space); the other argument kinds of the schema subset; and the schemas refused.

#include "AssistantToolSchemas.h"
#include "ToolCallGrammar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks ToolCallGrammar from two sides: whole outputs judged by accepts(), and outputs fed in
// pieces to a GrammarMatcher over the same automaton. The assistant's own grammar is compiled on
// first use and then shared read-only, so the tests that use it do not depend on their order.
// settingsGrammar() compiles a separate tool to reach numbers, booleans, optional properties and
// nested objects. The last test goes the other way and hands compile() schemas that it must refuse
// with an error.
const ToolCallGrammar& assistantGrammar()
{
    // A function-local static is initialised on the first call only, so the whole table shares one
    // compilation and the returned reference stays valid until the program exits.
    static const ModelResult<ToolCallGrammar> grammar = ToolCallGrammar::compile(assistantTools());
    // googletest evaluates the streamed message only when the expectation fails, so error() is not
    // reached on a successful result.
    EXPECT_TRUE(grammar) << grammar.error().message;
    return *grammar;
}

std::string navigate(const std::string& module) { return callText("navigate", "{\"module\": \"" + module + "\"}"); }

struct OutputCase {
    // Becomes part of the googletest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The complete reply, free text included, because the verdict also covers whether the output
    // may stop there.
    std::string output;
    bool accepted;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutputCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class AssistantGrammarOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(AssistantGrammarOutput, IsAcceptedOrRejected)
{
    // A valid beginning is not enough: kStorage without its last character breaks no rule up to
    // that point, yet it is rejected because the call is unfinished.
    EXPECT_EQ(assistantGrammar().accepts(GetParam().output), GetParam().accepted) << GetParam().output;
}

// Must stay above the table: globals of one file that need run-time initialisation are built in
// order of definition, and several cases copy or cut this string.
const std::string kStorage = navigate("storage");

const OutputCase kOutputCases[] = {
    // Free text, with or without one call at its end.
    {"empty_reply", "", true},
    {"text_only", "Bonjour ! Ton Mac va bien : 12\u00A0% de processeur.", true},
    {"tag_like_text_is_text", "a <b> <tool_ call> </tool_call> <tool_calls", true},
    {"partial_trigger_at_the_end_is_text", "Je regarde <tool_", true},
    {"text_then_call", "Je t’ouvre le stockage.\n" + kStorage, true},
    {"trigger_after_a_lone_angle", "<" + kStorage, true},
    {"clean", callText("clean", "{\"kind\": \"caches\"}"), true},
    {"kill", callText("kill", "{\"process\": \"Google Chrome\"}"), true},
    {"reveal", callText("reveal", "{\"path\": \"~/Téléchargements/rapport.pdf\"}"), true},
    {"empty_string_argument", callText("clean", "{\"kind\": \"\"}"), true},
    // White space inside the arguments, as JSON allows it, up to the bound per gap.
    {"compact_arguments", callText("kill", "{\"process\":\"Safari\"}"), true},
    {"spaced_arguments", callText("kill", "{ \"process\" :\n\t\"Safari\"\r\n}"), true},
    {"sixteen_spaces", callText("kill", "{" + std::string(16, ' ') + "\"process\": \"Safari\"}"), true},
    {"seventeen_spaces", callText("kill", "{" + std::string(17, ' ') + "\"process\": \"Safari\"}"), false},
    // Strings: escapes, UTF-8 and surrogates.
    {"escaped_quote_and_backslash", callText("reveal", R"({"path": "C:\\dossier \"x\"\\"})"), true},
    {"short_escapes", callText("kill", R"({"process": "\/\b\f\n\r\t"})"), true},
    {"unicode_escapes", callText("reveal", R"({"path": "\u00e9t\u00C9 \ud83d\ude00 \uD83D\uDE00 \uffff"})"), true},
    {"raw_utf8", callText("clean", "{\"kind\": \"fichiers — « caches » 模型 😀\"}"), true},
    {"unknown_escape", callText("kill", R"({"process": "\x41"})"), false},
    {"short_unicode_escape", callText("kill", R"({"process": "\u12"})"), false},
    {"lone_high_surrogate", callText("kill", R"({"process": "\ud83d"})"), false},
    {"high_surrogate_then_letter", callText("kill", R"({"process": "\ud83d\u0041"})"), false},
    {"lone_low_surrogate", callText("kill", R"({"process": "\ude00"})"), false},
    {"raw_line_feed_in_string", callText("kill", "{\"process\": \"Saf\nari\"}"), false},
    {"broken_utf8", callText("kill", "{\"process\": \"\xC3\x28\"}"), false},
    {"overlong_utf8", callText("kill", "{\"process\": \"\xC0\xAF\"}"), false},
    {"encoded_surrogate_utf8", callText("kill", "{\"process\": \"\xED\xA0\x80\"}"), false},
    {"unclosed_string", callText("kill", "{\"process\": \"Safari}"), false},
    // Enum, types, required and unknown arguments, tool names.
    {"page_with_capital", navigate("Storage"), false},
    {"page_not_navigable", navigate("network"), false},
    {"dev_cockpit_not_navigable", navigate("devCockpit"), false},
    {"page_prefix", navigate("stor"), false},
    {"page_escaped_differently", navigate("\\u0073torage"), false},
    {"number_for_page", callText("navigate", "{\"module\": 3}"), false},
    {"number_for_string", callText("kill", "{\"process\": 42}"), false},
    {"null_for_string", callText("kill", "{\"process\": null}"), false},
    {"missing_required_argument", callText("kill", "{}"), false},
    {"unknown_argument_instead", callText("kill", "{\"pid\": \"42\"}"), false},
    {"unknown_argument_besides", callText("kill", "{\"process\": \"Safari\", \"pid\": 42}"), false},
    {"argument_of_another_tool", callText("navigate", "{\"kind\": \"caches\"}"), false},
    {"repeated_argument", callText("clean", "{\"kind\": \"a\", \"kind\": \"b\"}"), false},
    {"unknown_tool", callText("open", "{\"module\": \"storage\"}"), false},
    {"tool_name_with_capital", callText("Navigate", "{\"module\": \"storage\"}"), false},
    // The tag texts are exact, and nothing may follow the call.
    {"no_line_feed_after_trigger",
     "<tool_call>{\"name\": \"navigate\", \"arguments\": {\"module\": \"storage\"}}\n</tool_call>", false},
    {"compact_header", "<tool_call>\n{\"name\":\"navigate\",\"arguments\":{\"module\": \"storage\"}}\n</tool_call>",
     false},
    {"space_before_arguments", callText("navigate", " {\"module\": \"storage\"}"), false},
    {"arguments_not_an_object", callText("navigate", "\"storage\""), false},
    {"second_call", kStorage + callText("clean", "{\"kind\": \"caches\"}"), false},
    {"text_after_call", kStorage + "Voilà.", false},
    {"line_feed_after_call", kStorage + "\n", false},
    {"unterminated_call", kStorage.substr(0, kStorage.size() - 1), false},
    {"trigger_only", "Voyons.<tool_call>", false},
};

// The case name replaces the default numeric index, so one case can be selected with a test filter
// and stays recognisable when rows are added.
INSTANTIATE_TEST_SUITE_P(ToolCalls, AssistantGrammarOutput, testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssistantGrammar, EveryNavigablePageAndNoOther)
{
    // The accepted values come from navigablePages() itself, so a page added there is tested
    // without touching this loop.
    for (const std::string& page : navigablePages()) EXPECT_TRUE(assistantGrammar().accepts(navigate(page))) << page;
    // The empty string and the value with a trailing space show that the text between the quotes
    // must match a page completely, with no trimming.
    for (const char* other : {"overviews", "process", "", "settings ", "accounts"})
        EXPECT_FALSE(assistantGrammar().accepts(navigate(other))) << other;
}

// A token may end anywhere: inside a tag, inside an escape, inside a UTF-8 character, or span the arguments' end
// and the closing tag. Every two-piece cut of a call is taken; a cut of a call followed by text is refused at once.
TEST(AssistantGrammar, MatcherTakesACallCutAnywhere)
{
    // Chosen for its awkward cut points: two-byte characters in the free text and in the string, a
    // two-character escape and a six-character one.
    const std::string call = "Voilà : " + callText("reveal", R"({"path": "é\"\u00e9"})");
    // The upper bound is inclusive, so the first and last rounds feed an empty piece, which
    // advance() must accept without harm to the match.
    for (std::size_t cut = 0; cut <= call.size(); ++cut) {
        // A matcher keeps its position between calls, so each cut needs a fresh one that starts at
        // the beginning of the output.
        GrammarMatcher matcher(assistantGrammar().automaton());
        EXPECT_TRUE(matcher.advance(call.substr(0, cut))) << cut;
        EXPECT_TRUE(matcher.advance(call.substr(cut))) << cut;
        EXPECT_TRUE(matcher.canEnd()) << cut;
        // Taken after the complete call, where the line feed tried next is forbidden, so the two
        // states can be compared.
        const AutomatonState before = matcher.state();
        EXPECT_FALSE(matcher.advance("\n")) << cut;
        EXPECT_EQ(matcher.state(), before) << "a refused piece leaves the matcher where it was";
    }
    GrammarMatcher inside(assistantGrammar().automaton());
    // Fatal on failure, because a refused piece would leave the matcher at the start, where an
    // empty reply may end, and the check below would then say nothing about a call.
    ASSERT_TRUE(inside.advance("<tool_call>\n{\"name\": \"kill\", \"arguments\": {\"process\": \"Saf"));
    EXPECT_FALSE(inside.canEnd()) << "the turn cannot end inside a call";
}

// Integers, numbers, booleans, optional properties and nested objects, through a tool of their own.
ToolCallGrammar settingsGrammar()
{
    // Builds the smallest property schema, an object whose single member is the type.
    const auto type = [](const char* name) { return PlainValue{PlainValue::Object{{"type", textValue(name)}}}; };
    // It has neither a required list nor additionalProperties. The cases below therefore show that
    // an empty object is enough here, and that an unknown name such as mois is refused even
    // without an explicit ban.
    PlainValue nested{PlainValue::Object{
        {"type", textValue("object")},
        {"properties", PlainValue{PlainValue::Object{{"jours", type("integer")}}}},
    }};
    // Only niveau is required, so the other three properties can be left out. The description is
    // there to show that an annotation does not make compile() refuse the schema.
    PlainValue schema{PlainValue::Object{
        {"type", textValue("object")},
        {"description", textValue("ignorée")},
        {"properties", PlainValue{PlainValue::Object{{"niveau", type("integer")},
                                                     {"ratio", type("number")},
                                                     {"actif", type("boolean")},
                                                     {"periode", std::move(nested)}}}},
        {"required", PlainValue{PlainValue::Array{textValue("niveau")}}},
        {"additionalProperties", PlainValue{false}},
    }};
    const std::vector<ToolSchema> tools = {{"regler", std::move(schema)}};
    auto grammar = ToolCallGrammar::compile(tools);
    EXPECT_TRUE(grammar) << grammar.error().message;
    // The tool list is local and ends with this function, so the grammar handed back has to work
    // without it.
    return std::move(*grammar);
}

TEST(JsonSchemaArguments, NumbersBooleansOptionalAndNestedProperties)
{
    const ToolCallGrammar grammar = settingsGrammar();
    // The integer bound is on digits: the 19-digit value passes and the 20-digit one fails. The
    // other refused numbers break JSON's own syntax, such as a leading zero, a plus sign, or a
    // point or exponent with no digit after it. {"ratio": 1} is a well-formed object and fails
    // only because niveau is absent.
    const std::pair<const char*, bool> cases[] = {
        {R"({"niveau": 3})", true},
        {R"({"niveau": -12, "ratio": 0.5, "actif": true, "periode": {"jours": 7}})", true},
        {R"({"niveau": 0, "actif": false})", true},
        {R"({"niveau": 1, "periode": {}})", true},
        {R"({"niveau": 1, "periode": { }})", true},
        {R"({"niveau": 1, "ratio": 1e5})", true},
        {R"({"niveau": 1, "ratio": -1.5E-3})", true},
        {R"({"niveau": 1, "ratio": 2.25e+10})", true},
        {R"({"niveau": 1234567890123456789})", true},
        {R"({"niveau": 12345678901234567890})", false},
        {R"({"ratio": 1})", false},
        {R"({})", false},
        {R"({"niveau": 3.5})", false},
        {R"({"niveau": 03})", false},
        {R"({"niveau": +3})", false},
        {R"({"niveau": -})", false},
        {R"({"niveau": 1, "ratio": 1.})", false},
        {R"({"niveau": 1, "ratio": .5})", false},
        {R"({"niveau": 1, "ratio": 1e})", false},
        {R"({"niveau": 1, "actif": "true"})", false},
        {R"({"niveau": 1, "actif": True})", false},
        {R"({"niveau": 1,})", false},
        {R"({"niveau": 1 "ratio": 2})", false},
        {R"({, "niveau": 1})", false},
        {R"({"niveau": 1, "periode": {"mois": 1}})", false},
        {R"({"niveau": 1, "autre": 1})", false},
    };
    // callText() adds the tags and the header, so the rows differ only in the arguments object.
    for (const auto& [arguments, accepted] : cases)
        EXPECT_EQ(grammar.accepts(callText("regler", arguments)), accepted) << arguments;
}

TEST(JsonSchemaArguments, SchemasOutsideTheSubsetAreRefused)
{
    const auto schemaOf = [](PlainValue::Object members) { return PlainValue{std::move(members)}; };
    // A property schema that compile() supports, so the quote in the tool's name is the only thing
    // wrong in the last case.
    const PlainValue text{PlainValue::Object{{"type", textValue("string")}}};
    // Where possible a row adds one unsupported thing to a supported schema: pattern and maxLength
    // each accompany a plain string type. An empty schema would admit any JSON value and an empty
    // enum none, and both are refused. A quote in a tool name would end the name string early in
    // the call's header.
    const std::pair<const char*, ToolSchema> cases[] = {
        {"array", {"t", schemaOf({{"type", textValue("array")}})}},
        {"pattern", {"t", objectSchema("p", schemaOf({{"type", textValue("string")}, {"pattern", textValue("x")}}))}},
        {"length",
         {"t",
          objectSchema("p", schemaOf({{"type", textValue("string")}, {"maxLength", PlainValue{std::int64_t{3}}}}))}},
        {"open_object", {"t", schemaOf({{"type", textValue("object")}, {"additionalProperties", PlainValue{true}}})}},
        {"required_without_schema",
         {"t", schemaOf({{"type", textValue("object")}, {"required", PlainValue{PlainValue::Array{textValue("p")}}}})}},
        {"type_list",
         {"t", schemaOf({{"type", PlainValue{PlainValue::Array{textValue("string"), textValue("null")}}}})}},
        {"any_value", {"t", objectSchema("p", schemaOf({}))}},
        {"empty_enum", {"t", objectSchema("p", schemaOf({{"enum", PlainValue{PlainValue::Array{}}}}))}},
        {"enum_of_objects",
         {"t", objectSchema("p", schemaOf({{"enum", PlainValue{PlainValue::Array{schemaOf({})}}}}))}},
        {"name_with_quote", {"a\"b", objectSchema("p", text)}},
    };
    for (const auto& [name, tool] : cases) {
        // One tool per compilation, so a refusal can only come from the schema or name of that
        // row.
        const std::vector<ToolSchema> tools = {tool};
        const auto grammar = ToolCallGrammar::compile(tools);
        // Fatal on failure, since the next line reads error(), which a successful result does not
        // have.
        ASSERT_FALSE(grammar) << name;
        // Checking the code as well tells a deliberate refusal of the schema from some other
        // failure.
        EXPECT_EQ(grammar.error().code, ModelErrorCode::unsupported) << name;
    }
}

}  // namespace
