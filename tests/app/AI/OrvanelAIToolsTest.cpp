// The assistant's four tools: their descriptions as the prompt writes them, the calls that become actions and
// those that give none, the navigable pages, and the grammar built from the tools.

#include "AI/OrvanelAITools.h"

#include "QwenChatTemplate.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

// Checks OrvanelAITools from both ends: what the model is told (tool descriptions, navigable
// pages, parameter schemas) and what is made of its answer (calls turned into an AIAction or none,
// and the grammar that accepts or refuses the text of a call). The page names tie these together,
// since the same list appears in the prompt, decides which navigate calls give an action and
// bounds the grammar. This printer makes failed comparisons readable; it sits outside the
// anonymous namespace so that GoogleTest finds it through the type of its argument.
static void PrintTo(const AIAction& action, std::ostream* os)
{
    // Indexed by the numeric value of action.kind, so the names must follow the order of the
    // enumerators, with one entry for each.
    static const char* const kinds[] = {"navigate", "clean", "kill", "reveal"};
    *os << kinds[static_cast<int>(action.kind)] << "(\"" << action.text.toStdString() << "\")";
}

namespace {

// Taking a std::string means a literal is already a string when PlainValue is built from it.
PlainValue text(std::string value) { return PlainValue{std::move(value)}; }
PlainValue object(PlainValue::Object members) { return PlainValue{std::move(members)}; }

TEST(OrvanelAITools, DescriptionsAsThePromptWritesThemInToolOrder)
{
    // Spliced into the enum of navigate below, so the names must stand in the order
    // navigableModules returns them.
    const std::string pages = R"(["overview", "processes", "statistics", "applications", "startup", "security", )"
                              R"("storage", "settings", "account"])";
    // Compared as text, not as parsed JSON: key order, the space after each colon and comma, and
    // unescaped accents all count. One changed character in a description fails the test.
    const std::string expected[] = {
        R"({"type": "function", "function": {"name": "navigate", "description": "Affiche un module d’Orvanel à )"
        R"(l'utilisateur (lecture seule).", "parameters": {"type": "object", "properties": {"module": {"enum": )" +
            pages + R"(}}, "required": ["module"]}}})",
        R"({"type": "function", "function": {"name": "clean", "description": "Propose un nettoyage d'un type de )"
        R"(fichiers (caches, logs…). Action confirmée par l'utilisateur avant exécution.", "parameters": {"type": )"
        R"("object", "properties": {"kind": {"type": "string"}}, "required": ["kind"]}}})",
        R"({"type": "function", "function": {"name": "kill", "description": "Propose de fermer une application ou )"
        R"(un processus désigné par son NOM (ex. « Google Chrome »). Orvanel retrouve les processus réels )"
        R"(correspondants et demande confirmation avant de fermer. Ne fournis jamais de PID — seulement le nom.", )"
        R"("parameters": {"type": "object", "properties": {"process": {"type": "string"}}, "required": )"
        R"(["process"]}}})",
        R"({"type": "function", "function": {"name": "reveal", "description": "Révèle un fichier ou dossier dans )"
        R"(le gestionnaire de fichiers. Le chemin est validé (zone autorisée) et confirmé avant ouverture.", "parameters": {"type": )"
        R"("object", "properties": {"path": {"type": "string"}}, "required": ["path"]}}})",
    };
    const std::vector<PlainValue> specs = OrvanelAITools::toolSpecs();
    // Stops the test on a mismatch, because the loop is bounded by specs and would read past the
    // end of expected if there were more tools.
    ASSERT_EQ(specs.size(), std::size(expected));
    for (std::size_t i = 0; i < specs.size(); ++i) EXPECT_EQ(QwenChatTemplate::toJson(specs[i]), expected[i]) << i;
}

TEST(OrvanelAITools, NavigablePagesAreTheDestinationsBareNames)
{
    // List equality covers order as well as content, so adding or moving a page means updating
    // this list and the pages text above.
    EXPECT_EQ(OrvanelAITools::navigableModules(),
              QStringList({u"overview"_s, u"processes"_s, u"statistics"_s, u"applications"_s, u"startup"_s,
                           u"security"_s, u"storage"_s, u"settings"_s, u"account"_s}));
}

TEST(OrvanelAITools, SchemasThatCannotBeSentBecomeAPlainObject)
{
    // A schema that cannot be sent is replaced whole: the valid "type" beside a bad "title" or
    // "maximum" does not save the rest.
    const PlainValue fallback = object({{"type", text("object")}});
    const auto parametersOf = [](nlohmann::ordered_json parameters) {
        return OrvanelAITools::Tool{.name = "t", .description = "d", .parameters = std::move(parameters)}
            .parametersSendable();
    };
    EXPECT_EQ(parametersOf(nlohmann::ordered_json::array({1, 2})), fallback);
    EXPECT_EQ(parametersOf(nullptr), fallback);
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte.
    EXPECT_EQ(parametersOf({{"type", "object"}, {"title", "\xC3\x28"}}), fallback) << "not UTF-8";
    // JSON has no notation for NaN.
    EXPECT_EQ(parametersOf({{"type", "object"}, {"maximum", std::nan("")}}), fallback);

    // Every other JSON value keeps its kind; null becomes the empty text.
    const PlainValue converted = parametersOf(
        {{"type", "object"}, {"default", nullptr}, {"flags", {true, 3, -4, 2.5, "é"}}, {"big", 18446744073709551615u}});
    // Conversion reaches into nested arrays: 3 and -4 stay 64-bit integers and 2.5 a double. The
    // value of "big" is 2^64 - 1, beyond std::int64_t, so a double is expected, which rounds it to
    // 2^64.
    EXPECT_EQ(
        converted,
        object({{"type", text("object")},
                {"default", text("")},
                {"flags", PlainValue{PlainValue::Array{PlainValue{true}, PlainValue{std::int64_t{3}},
                                                       PlainValue{std::int64_t{-4}}, PlainValue{2.5}, text("é")}}},
                {"big", PlainValue{18446744073709551615.0}}}));
    // Null alone becomes the empty text here, while parametersSendable above turns a null schema
    // into the plain object because parameters must be an object.
    EXPECT_EQ(OrvanelAITools::Tool::sendable(nullptr), text(""));
}

struct CallCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string tool;
    PlainValue arguments;
    // Empty when the call must give no action.
    std::optional<AIAction> action;
};
// Lives in the namespace of CallCase so that GoogleTest finds it, and keeps failure output to the
// name of the case.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

// Page names must match exactly: "Storage", " storage" and "nav.storage" all give nothing. Texts
// are treated differently by tool: kill trims, so " Safari\n" becomes "Safari" and three spaces
// count as empty, while clean and reveal pass " caches " and " ~/../x " on unchanged and refuse
// only the empty text. A missing argument or one of another type gives no action, and extra
// arguments such as "pid" are ignored.
const CallCase kCallCases[] = {
    {"navigate_storage", "navigate", object({{"module", text("storage")}}), AIAction::navigate(u"storage"_s)},
    {"navigate_account", "navigate", object({{"module", text("account")}}), AIAction::navigate(u"account"_s)},
    {"navigate_capitalised", "navigate", object({{"module", text("Storage")}}), std::nullopt},
    {"navigate_network_not_navigable", "navigate", object({{"module", text("network")}}), std::nullopt},
    {"navigate_dev_cockpit_not_navigable", "navigate", object({{"module", text("devCockpit")}}), std::nullopt},
    {"navigate_raw_value", "navigate", object({{"module", text("nav.storage")}}), std::nullopt},
    {"navigate_padded", "navigate", object({{"module", text(" storage")}}), std::nullopt},
    {"navigate_number", "navigate", object({{"module", PlainValue{std::int64_t{3}}}}), std::nullopt},
    {"navigate_missing", "navigate", object({}), std::nullopt},
    {"kill_trimmed", "kill", object({{"process", text(" Safari\n")}}), AIAction::kill(u"Safari"_s)},
    {"kill_spaces_only", "kill", object({{"process", text("   ")}}), std::nullopt},
    {"kill_null", "kill", object({{"process", PlainValue{}}}), std::nullopt},
    {"clean_keeps_spaces", "clean", object({{"kind", text(" caches ")}}), AIAction::clean(u" caches "_s)},
    {"clean_empty", "clean", object({{"kind", text("")}}), std::nullopt},
    {"clean_missing", "clean", object({}), std::nullopt},
    {"clean_list", "clean", object({{"kind", PlainValue{PlainValue::Array{text("caches")}}}}), std::nullopt},
    {"reveal_any_form", "reveal", object({{"path", text(" ~/../x ")}}), AIAction::reveal(u" ~/../x "_s)},
    {"reveal_empty", "reveal", object({{"path", text("")}}), std::nullopt},
    {"extra_arguments_ignored", "kill",
     object({{"pid", PlainValue{std::int64_t{523}}}, {"process", text("Safari")}, {"force", PlainValue{true}}}),
     AIAction::kill(u"Safari"_s)},
    {"argument_of_another_tool", "kill", object({{"module", text("storage")}}), std::nullopt},
    {"unknown_name", "open", object({{"module", text("storage")}}), std::nullopt},
    {"name_capitalised", "Navigate", object({{"module", text("storage")}}), std::nullopt},
    {"arguments_not_an_object", "kill", text("Safari"), std::nullopt},
};

class ToolCalls : public testing::TestWithParam<CallCase> {};

TEST_P(ToolCalls, BecomeAnActionOrNone)
{
    // Compares optionals, so an unexpected action fails as surely as a missing or different one.
    EXPECT_EQ(OrvanelAITools::action(GetParam().tool, GetParam().arguments), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(Calls, ToolCalls, testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvanelAITools, GrammarTakesANavigablePageAndRefusesAnyOtherSpelling)
{
    const ModelResult<ToolCallGrammar> grammar = OrvanelAITools::grammar();
    // The grammar comes as a result that may hold an error; the checks below dereference it, so a
    // failure must end the test here.
    ASSERT_TRUE(grammar) << grammar.error().message;
    // Prose before the tag is part of the text the grammar must take. Only the module varies
    // between calls, so a refusal below comes from the page name and not from the surrounding
    // form.
    const auto call = [](const std::string& module) {
        return "Je t’ouvre la page.\n<tool_call>\n{\"name\": \"navigate\", \"arguments\": {\"module\": \"" + module +
               "\"}}\n</tool_call>";
    };
    EXPECT_TRUE(grammar->accepts(call("storage")));
    EXPECT_FALSE(grammar->accepts(call("Storage")));
    // Correctly spelled, yet absent from the navigable pages, so the grammar refuses it just as
    // the call table does.
    EXPECT_FALSE(grammar->accepts(call("network")));
}

}  // namespace
