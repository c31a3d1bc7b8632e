/*
 * Builds the JSON schemas of four callable functions and turns a call back into an action. Each
 * Tool is made afresh with an ordered JSON schema of one required argument; parametersSendable()
 * checks that schema and converts it to PlainValue, and both schema() and toolSchemas() use its
 * result, so the prompt and the grammar describe the same arguments. On the way back, action()
 * compares the name and checks the argument itself instead of relying on the grammar. A new tool
 * has to be added in toolSpecs(), toolSchemas() and action() alike.
 */
#include "OrvanelAITools.h"

#include "Design/V5/State/V5Destination.h"
#include "Design/V5/State/OrvanelModule.h"
#include "Utf8Text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace OrvanelAITools {

namespace {
using Json = nlohmann::ordered_json;

// The builder's forms: "type" on every schema but an enumeration; objects with one required property and no other
// constraint.
Json stringSchema() { return Json{{"type", "string"}}; }

Json enumSchema(const QStringList& values)
{
    // Starts as an explicit array: a default Json is null, and an empty list of values would stay
    // null instead of becoming [].
    Json list = Json::array();
    for (const QString& value : values) list.push_back(value.toStdString());
    return Json{{"enum", std::move(list)}};
}

Json objectSchema(const std::string& parameter, Json propertySchema)
{
    Json properties = Json::object();
    properties[parameter] = std::move(propertySchema);
    // For "kind" and a text schema this gives
    // {"type":"object","properties":{"kind":{"type":"string"}},"required":["kind"]}. Json::array
    // keeps the single required name a list.
    return Json{{"type", "object"}, {"properties", std::move(properties)}, {"required", Json::array({parameter})}};
}

// Walks the whole value, so one bad text, key or number at any depth refuses all of it. Integers,
// booleans and null fall through to the final true.
bool isSendable(const Json& value)
{
    if (value.is_string()) return Utf8Text::isValid(value.get_ref<const std::string&>());
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_array())
        for (const Json& element : value)
            if (!isSendable(element)) return false;
    if (value.is_object())
        for (const auto& [key, member] : value.items())
            if (!Utf8Text::isValid(key) || !isSendable(member)) return false;
    return true;
}

PlainValue text(std::string value) { return PlainValue{std::move(value)}; }

// The last member named `name`, as a decoder keeping one value per key would.
const PlainValue* member(const PlainValue& object, std::string_view name)
{
    const auto* members = std::get_if<PlainValue::Object>(&object.value);
    // An arguments value that is not an object (a text, a list) has no members, so action() ends
    // with no action instead of failing.
    if (!members) return nullptr;
    const PlainValue* found = nullptr;
    // No early exit: for {"kind":"a","kind":"b"} the loop ends on "b". The pointer leads into
    // `object` and is good only while that lives.
    for (const auto& [key, value] : *members)
        if (key == name) found = &value;
    return found;
}

// Joins two cases for the callers: {"module": 3} gives null just as {} does, since no conversion
// to text is tried.
const std::string* textMember(const PlainValue& object, std::string_view name)
{
    const PlainValue* value = member(object, name);
    return value ? std::get_if<std::string>(&value->value) : nullptr;
}
}  // namespace

PlainValue Tool::schema() const
{
    return PlainValue{PlainValue::Object{
        {"type", text("function")},
        {"function",
         PlainValue{PlainValue::Object{
             {"name", text(name)}, {"description", text(description)}, {"parameters", parametersSendable()}}}},
    }};
}

PlainValue Tool::parametersSendable() const
{
    // All or nothing: an unusable schema is replaced whole by an open object rather than sent with
    // pieces left out. The check comes before sendable(), which converts texts and numbers without
    // looking at them.
    if (!parameters.is_object() || !isSendable(parameters))
        return PlainValue{PlainValue::Object{{"type", text("object")}}};
    return sendable(parameters);
}

PlainValue Tool::sendable(const nlohmann::ordered_json& value)
{
    switch (value.type()) {
    case Json::value_t::boolean: return PlainValue{value.get<bool>()};
    case Json::value_t::number_integer: return PlainValue{value.get<std::int64_t>()};
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        // 9223372036854775807 still fits and stays an integer; one more would turn negative in a
        // signed 64-bit integer, so it becomes a double and may lose its last digits.
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return PlainValue{static_cast<std::int64_t>(number)};
        return PlainValue{static_cast<double>(number)};
    }
    case Json::value_t::number_float: return PlainValue{value.get<double>()};
    case Json::value_t::string: return text(value.get<std::string>());
    case Json::value_t::array: {
        PlainValue::Array elements;
        for (const Json& element : value) elements.push_back(sendable(element));
        return PlainValue{std::move(elements)};
    }
    case Json::value_t::object: {
        PlainValue::Object members;
        // Members are appended in the order the ordered JSON holds them, so the text made from the
        // schema does not change from one run to the next.
        for (const auto& [key, member] : value.items()) members.emplace_back(key, sendable(member));
        return PlainValue{std::move(members)};
    }
    default: return text({});  // null (and the parser's discarded marker)
    }
}

Tool navigate()
{
    return {.name = "navigate",
            .description = "Affiche un module d’Orvanel à l'utilisateur (lecture seule).",
            .parameters = objectSchema("module", enumSchema(navigableModules()))};
}

Tool clean()
{
    return {.name = "clean",
            .description = "Propose un nettoyage d'un type de fichiers (caches, logs…). Action confirmée par "
                           "l'utilisateur avant exécution.",
            .parameters = objectSchema("kind", stringSchema())};
}

Tool kill()
{
    return {.name = "kill",
            .description = "Propose de fermer une application ou un processus désigné par son NOM (ex. « Google Chrome "
                           "»). Orvanel retrouve les processus réels correspondants et demande confirmation avant de "
                           "fermer. Ne fournis jamais de PID — seulement le nom.",
            .parameters = objectSchema("process", stringSchema())};
}

Tool reveal()
{
    return {
        .name = "reveal",
        .description =
            "Révèle un fichier ou dossier dans le gestionnaire de fichiers. Le chemin est validé (zone autorisée) et "
            "confirmé avant ouverture.",
        .parameters = objectSchema("path", stringSchema())};
}

QStringList navigableModules()
{
    QStringList modules;
    // The order follows kAllV5Destinations; a destination added there reaches the schema and the
    // check in action() with no change here.
    for (const V5Destination destination : kAllV5Destinations)
        modules.append(OrvanelModules::caseName(V5Destinations::module(destination)));
    return modules;
}

std::vector<PlainValue> toolSpecs()
{
    return {navigate().schema(), clean().schema(), kill().schema(), reveal().schema()};
}

std::vector<ToolSchema> toolSchemas()
{
    std::vector<ToolSchema> schemas;
    // The braced list keeps its four tools alive until the loop ends, so the reference is valid in
    // the body. The order matches toolSpecs().
    for (const Tool& tool : {navigate(), clean(), kill(), reveal()})
        schemas.push_back({.name = tool.name, .parameters = tool.parametersSendable()});
    return schemas;
}

ModelResult<ToolCallGrammar> grammar() { return ToolCallGrammar::compile(toolSchemas()); }

std::optional<AIAction> action(std::string_view name, const PlainValue& arguments)
{
    if (name == "navigate") {
        const std::string* module = textMember(arguments, "module");
        if (!module) return std::nullopt;
        const QString key = QString::fromStdString(*module);
        if (!navigableModules().contains(key)) return std::nullopt;  // exact: case-sensitive, untrimmed
        return AIAction::navigate(key);
    }
    if (name == "clean") {
        const std::string* kind = textMember(arguments, "kind");
        // Only a text of no length is refused; " logs " passes on with its spaces.
        if (!kind || kind->empty()) return std::nullopt;
        return AIAction::clean(QString::fromStdString(*kind));
    }
    if (name == "kill") {
        const std::string* process = textMember(arguments, "process");
        if (!process) return std::nullopt;
        // Trimmed before the test and before use: "  editor " becomes "editor", and a name made of
        // spaces alone gives no action.
        const QString trimmed = QString::fromStdString(*process).trimmed();
        if (trimmed.isEmpty()) return std::nullopt;
        return AIAction::kill(trimmed);
    }
    if (name == "reveal") {
        const std::string* path = textMember(arguments, "path");
        // Not trimmed, unlike the process name: spaces at either end can belong to a real path.
        if (!path || path->empty()) return std::nullopt;
        return AIAction::reveal(QString::fromStdString(*path));
    }
    return std::nullopt;
}

}  // namespace OrvanelAITools
