#include "Settings/DefaultsCommand.h"

#include "Defaults/Defaults.h"
#include "Settings/SettingsKeys.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

namespace DefaultsCommand {

namespace {

constexpr std::size_t kLongestKey = 256;
constexpr std::size_t kLongestText = 64 * 1024;

enum class Kind { boolean, whole, number, text };

std::string_view kindName(Kind kind)
{
    switch (kind) {
    case Kind::boolean: return "-bool";
    case Kind::whole: return "-int";
    case Kind::number: return "-float";
    case Kind::text: return "-string";
    }
    return "";
}

std::optional<Kind> kindFromOption(std::string_view option)
{
    for (const Kind kind : {Kind::boolean, Kind::whole, Kind::number, Kind::text})
        if (option == kindName(kind)) return kind;
    return std::nullopt;
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // overlong forms, surrogates and values past the last code point
        constexpr std::array<std::uint32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

bool hasControl(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Keys are the dotted names the product reads: printable, no spaces, and the application's own begin "orvanel.".
std::optional<std::string> keyProblem(const std::string& suite, std::string_view key)
{
    if (key.empty()) return "la clé est vide";
    if (key.size() > kLongestKey) return "la clé dépasse " + std::to_string(kLongestKey) + " octets";
    if (!isValidUtf8(key) || hasControl(key) || key.find(' ') != std::string_view::npos || key.starts_with('-'))
        return "la clé contient un caractère refusé";
    if (suite == Defaults::kStandardSuite && !key.starts_with("orvanel."))
        return "les clés de l’application commencent par « orvanel. »";
    return std::nullopt;
}

// The kind the application reads a key with, when it knows the key.
std::optional<Kind> knownKind(const std::string& suite, const std::string& key)
{
    if (suite != Defaults::kStandardSuite) return std::nullopt;
    // The interface's switches, whole or per page.
    if (key == "orvanel.ui.v5" || key.starts_with("orvanel.ui.v5.")) return Kind::boolean;
    if (key.starts_with(SettingsKeys::kResidentPrefix)) return Kind::boolean;
    const SettingsKeys::Key* known = SettingsKeys::find(key);
    if (!known) return std::nullopt;
    return std::visit(
        [](const auto& value) -> Kind {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return Kind::boolean;
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return Kind::whole;
            else if constexpr (std::is_same_v<T, double>)
                return Kind::number;
            else
                return Kind::text;
        },
        known->byDefault);
}

std::optional<nlohmann::json> parseValue(Kind kind, const std::string& text)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (kind) {
    case Kind::boolean: {
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string_view yes : {"true", "yes", "1"})
            if (lower == yes) return nlohmann::json(true);
        for (const std::string_view no : {"false", "no", "0"})
            if (lower == no) return nlohmann::json(false);
        return std::nullopt;
    }
    case Kind::whole: {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
        return nlohmann::json(value);
    }
    case Kind::number: {
        double value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
        return nlohmann::json(value);
    }
    case Kind::text:
        if (text.size() > kLongestText || !isValidUtf8(text) || text.find('\0') != std::string::npos)
            return std::nullopt;
        return nlohmann::json(text);
    }
    return std::nullopt;
}

// The stored form of a value: a text as itself, anything else as JSON.
std::string shown(const nlohmann::json& value)
{
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The suite a name stands for; the names are the store's own, never a path.
std::optional<std::string> suiteNamed(std::string_view name)
{
    if (name == kStandardSuiteName) return std::string(Defaults::kStandardSuite);
    for (const char* suite : {Defaults::kStateSuite, Defaults::kOutgoingSuite})
        if (name == suite) return std::string(suite);
    return std::nullopt;
}

Outcome refused(std::string why) { return {kRefused, {}, "orvanel-defaults : " + std::move(why) + "\n"}; }

const char kUsage[] = "usage : orvanel-defaults [-suite SUITE] read [CLÉ]\n"
                      "        orvanel-defaults [-suite SUITE] write CLÉ -bool|-int|-float|-string VALEUR\n"
                      "        orvanel-defaults [-suite SUITE] delete CLÉ\n"
                      "        orvanel-defaults domains\n";

}  // namespace

Outcome run(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    std::vector<std::string> words = arguments;
    std::string suite = Defaults::kStandardSuite;
    if (!words.empty() && (words[0] == "-suite" || words[0] == "--suite")) {
        if (words.size() < 2) return {kRefused, {}, kUsage};
        const std::optional<std::string> named = suiteNamed(words[1]);
        if (!named) return refused("suite inconnue : " + words[1] + " (voir « orvanel-defaults domains »)");
        suite = *named;
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) return {kRefused, {}, kUsage};
    const std::string command = words[0];

    if (command == "domains" && words.size() == 1) {
        std::string out = std::string(kStandardSuiteName) + "\n";
        for (const char* other : {Defaults::kStateSuite, Defaults::kOutgoingSuite}) out += std::string(other) + "\n";
        return {kDone, out, {}};
    }

    if (command == "read" && words.size() <= 2) {
        const Defaults store(suite, folder);
        if (words.size() == 1) {
            nlohmann::json all = nlohmann::json::object();
            for (const std::string& key : store.keys()) all[key] = *store.value(key);
            if (all.empty()) return {kAbsent, {}, "orvanel-defaults : cette suite ne contient aucun réglage\n"};
            return {kDone, all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", {}};
        }
        if (const auto problem = keyProblem(suite, words[1])) return refused(*problem);
        const std::optional<nlohmann::json> value = store.value(words[1]);
        if (!value) return {kAbsent, {}, "orvanel-defaults : aucun réglage « " + words[1] + " »\n"};
        return {kDone, shown(*value) + "\n", {}};
    }

    if (command == "write" && words.size() == 4) {
        const std::string& key = words[1];
        if (const auto problem = keyProblem(suite, key)) return refused(*problem);
        const std::optional<Kind> kind = kindFromOption(words[2]);
        if (!kind) return refused("type inconnu : " + words[2] + " (-bool, -int, -float ou -string)");
        const std::optional<nlohmann::json> value = parseValue(*kind, words[3]);
        if (!value) return refused("valeur refusée pour " + words[2] + " : " + words[3]);
        if (const std::optional<Kind> expected = knownKind(suite, key)) {
            // A whole number is a number too; anything else the application would read as absent.
            const bool fits = *expected == *kind || (*expected == Kind::number && *kind == Kind::whole);
            if (!fits)
                return refused("« " + key + " » se règle avec " + std::string(kindName(*expected)) + ", pas " +
                               words[2]);
        }
        Defaults store(suite, folder);
        store.setValue(key, *value);
        // The store keeps its failures to its log: what the file holds now is the answer.
        const Defaults check(suite, folder);
        if (check.value(key) != value) return refused("écriture impossible dans " + check.filePath().string());
        return {kDone, {}, {}};
    }

    if (command == "delete" && words.size() == 2) {
        const std::string& key = words[1];
        if (const auto problem = keyProblem(suite, key)) return refused(*problem);
        Defaults store(suite, folder);
        if (!store.contains(key)) return {kAbsent, {}, "orvanel-defaults : aucun réglage « " + key + " »\n"};
        store.remove(key);
        const Defaults check(suite, folder);
        if (check.contains(key)) return refused("écriture impossible dans " + check.filePath().string());
        return {kDone, {}, {}};
    }

    return {kRefused, {}, kUsage};
}

}  // namespace DefaultsCommand
