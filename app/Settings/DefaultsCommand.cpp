#include "Settings/DefaultsCommand.h"

#include "Defaults/Defaults.h"
#include "Settings/KnownKeys.h"
#include "orvanel-defaults-usage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

// The kind the application reads a key with, when it knows the key and reads it in one kind.
std::optional<Kind> knownKind(const std::string& suite, const std::string& key)
{
    if (suite != Defaults::kStandardSuite) return std::nullopt;
    const KnownKeys::Key* known = KnownKeys::find(key);
    if (!known || !known->kind) return std::nullopt;
    switch (*known->kind) {
    case KnownKeys::Kind::boolean: return Kind::boolean;
    case KnownKeys::Kind::whole: return Kind::whole;
    case KnownKeys::Kind::number: return Kind::number;
    case KnownKeys::Kind::text: return Kind::text;
    case KnownKeys::Kind::textArray: return std::nullopt;
    }
    return std::nullopt;
}

// Why a key of the application's own suite is refused when the application never reads it.
std::optional<std::string> unknownKeyProblem(const std::string& suite, const std::string& key)
{
    if (suite != Defaults::kStandardSuite || KnownKeys::find(key)) return std::nullopt;
    std::string why = "clé inconnue de l’application : " + key;
    if (const std::optional<std::string> near = KnownKeys::nearest(key))
        why += " (vouliez-vous dire « " + *near + " » ?)";
    return why + " ; -force l’écrit quand même";
}

// What an option takes, as the refusal of another value says it.
std::string_view accepted(Kind kind)
{
    switch (kind) {
    case Kind::boolean: return "true, false, yes, no, 1 ou 0";
    case Kind::whole: return "un nombre entier, tel que 2 ou -1";
    case Kind::number: return "un nombre, avec un point décimal, tel que 2.5";
    case Kind::text: return "un texte en UTF-8 de 64 Kio au plus, sans caractère nul";
    }
    return "";
}

// "0, 1 ou 2": the values a key is acted on with.
std::string choicesText(const std::vector<double>& choices)
{
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) text += i + 1 == choices.size() ? " ou " : ", ";
        text += nlohmann::json(choices[i]).dump();
        if (text.ends_with(".0")) text.resize(text.size() - 2);
    }
    return text;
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

// A C1 control character at `i` (two bytes in UTF-8, 0xC2 then 0x80 to 0x9F): its code, else none.
std::optional<unsigned char> c1At(std::string_view text, std::size_t i)
{
    if (static_cast<unsigned char>(text[i]) != 0xC2 || i + 1 >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (next < 0x80 || next > 0x9F) return std::nullopt;
    return next;
}

// `prefix` then the code in two hexadecimal digits.
void appendHex(std::string& out, const char* prefix, unsigned char code)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += prefix;
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
}

// A text as a terminal may show it: control characters (C0, DEL, C1) and the backslash written as escapes, so that
// a stored value never drives the terminal.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(out, "\\x", c);
        } else if (const std::optional<unsigned char> code = c1At(text, i)) {
            appendHex(out, "\\u00", *code);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A JSON text with the characters a terminal could obey and JSON leaves raw (DEL and C1) written as JSON's own
// escapes: still JSON, and its layout (newlines, indentation) kept. JSON writes the other control characters of
// its strings as escapes itself, so a raw one there is the layout.
std::string jsonForTerminal(std::string_view json)
{
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (c == 0x7F) {
            appendHex(out, "\\u00", c);
        } else if (const std::optional<unsigned char> code = c1At(json, i)) {
            appendHex(out, "\\u00", *code);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// At most `limit` bytes of a text, cut at a character's start, escaped: what a message quotes of a value.
std::string excerpt(std::string_view text, std::size_t limit = 64)
{
    if (text.size() <= limit) return escaped(text);
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return escaped(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " octets)";
}

// A stored value with the option that writes its kind: "-bool false" is the Boolean, "-string false" the text.
std::string shown(const nlohmann::json& value)
{
    const std::string json = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (value.is_string()) return "-string " + escaped(value.get<std::string>());
    if (value.is_boolean()) return "-bool " + json;
    if (value.is_number_integer()) return "-int " + json;
    if (value.is_number()) return "-float " + json;
    if (value.is_array()) return "-array " + jsonForTerminal(json);
    if (value.is_object()) return "-dict " + jsonForTerminal(json);
    return jsonForTerminal(json);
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

// From packaging/man/orvanel-defaults.manual, like the manual page.
const char* const kUsage = kOrvanelDefaultsUsage;

Outcome usageRefused(std::string why) { return {kRefused, {}, "orvanel-defaults : " + std::move(why) + "\n" + kUsage}; }

// What a command without all its words lacks.
std::optional<std::string> missing(const std::vector<std::string>& words)
{
    const std::string& command = words[0];
    if ((command == "write" || command == "delete") && words.size() == 1) return "il manque la clé";
    if (command == "write" && words.size() == 2)
        return "il manque le type (-bool, -int, -float ou -string) et la valeur";
    if (command == "write" && words.size() == 3) return "il manque la valeur après " + excerpt(words[2]);
    return std::nullopt;
}

}  // namespace

Outcome run(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    std::vector<std::string> words = arguments;
    std::string suite = Defaults::kStandardSuite;
    bool force = false;
    // Options come before the command, in any order.
    while (!words.empty() && words[0].starts_with('-')) {
        if (words[0] == "-h" || words[0] == "--help") return {kDone, kUsage, {}};
        if (words[0] == "-force" || words[0] == "--force") {
            force = true;
            words.erase(words.begin());
        } else if (words[0] == "-suite" || words[0] == "--suite") {
            if (words.size() < 2) return usageRefused("il manque le nom de la suite après " + words[0]);
            const std::optional<std::string> named = suiteNamed(words[1]);
            if (!named)
                return refused("suite inconnue : " + excerpt(words[1]) + " (voir « orvanel-defaults domains »)");
            suite = *named;
            words.erase(words.begin(), words.begin() + 2);
        } else {
            return usageRefused("option inconnue : " + excerpt(words[0]));
        }
    }
    if (words.empty()) return usageRefused("il manque la commande");
    // -force may also follow the command, anywhere but in the place of a written value ("-string -force").
    for (std::size_t i = 1; i < words.size();) {
        const bool isForce = words[i] == "-force" || words[i] == "--force";
        const bool valuePlace = words[0] == "write" && i == 3;
        if (isForce && !valuePlace) {
            force = true;
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    const std::string command = words[0];
    if (const std::optional<std::string> lacking = missing(words)) return usageRefused(*lacking);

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
            return {
                kDone, jsonForTerminal(all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n", {}};
        }
        const std::string& key = words[1];
        if (const auto problem = keyProblem(suite, key)) return refused(*problem);
        const std::optional<nlohmann::json> value = store.value(key);
        if (!value) {
            std::string why = "orvanel-defaults : aucun réglage « " + key + " »";
            if (suite == Defaults::kStandardSuite && !KnownKeys::find(key))
                if (const std::optional<std::string> near = KnownKeys::nearest(key))
                    why += " (vouliez-vous dire « " + *near + " » ?)";
            return {kAbsent, {}, why + "\n"};
        }
        return {kDone, shown(*value) + "\n", {}};
    }

    if (command == "write" && words.size() == 4) {
        const std::string& key = words[1];
        if (const auto problem = keyProblem(suite, key)) return refused(*problem);
        if (!force)
            if (const auto unknown = unknownKeyProblem(suite, key)) return refused(*unknown);
        const std::optional<Kind> kind = kindFromOption(words[2]);
        if (!kind) return refused("type inconnu : " + excerpt(words[2]) + " (-bool, -int, -float ou -string)");
        const std::optional<nlohmann::json> value = parseValue(*kind, words[3]);
        if (!value)
            return refused("valeur refusée pour " + words[2] + " : " + excerpt(words[3]) + " (" +
                           std::string(accepted(*kind)) + ")");
        if (const std::optional<Kind> expected = knownKind(suite, key)) {
            // A whole number is a number too; anything else the application would read as absent.
            const bool fits = *expected == *kind || (*expected == Kind::number && *kind == Kind::whole);
            if (!fits)
                return refused("« " + key + " » se règle avec " + std::string(kindName(*expected)) + ", pas " +
                               words[2]);
            // A value the application does not act on would be stored and change nothing.
            const std::vector<double>& choices = KnownKeys::find(key)->choices;
            if (!choices.empty() && std::find(choices.begin(), choices.end(), value->get<double>()) == choices.end())
                return refused("« " + key + " » prend " + choicesText(choices) + ", pas " + excerpt(words[3]));
        }
        Defaults store(suite, folder);
        const Defaults::Write written = store.setValue(key, *value);
        if (written == Defaults::Write::tooLarge)
            return refused("réglage refusé : le fichier des réglages dépasserait " +
                           std::to_string(Defaults::kMaxFileBytes >> 20) + " Mio ; rien n’a changé");
        // What the file holds now is the answer.
        const Defaults check(suite, folder);
        if (written != Defaults::Write::done || check.value(key) != value)
            return refused("écriture impossible dans " + check.filePath().string());
        return {kDone, {}, {}};
    }

    if (command == "delete" && words.size() == 2) {
        // Any key stored can go, a misspelt one first of all.
        const std::string& key = words[1];
        if (const auto problem = keyProblem(suite, key)) return refused(*problem);
        Defaults store(suite, folder);
        if (!store.contains(key)) return {kAbsent, {}, "orvanel-defaults : aucun réglage « " + key + " »\n"};
        store.remove(key);
        const Defaults check(suite, folder);
        if (check.contains(key)) return refused("écriture impossible dans " + check.filePath().string());
        return {kDone, {}, {}};
    }

    return usageRefused("commande inconnue ou mots en trop : " + excerpt(command));
}

}  // namespace DefaultsCommand
