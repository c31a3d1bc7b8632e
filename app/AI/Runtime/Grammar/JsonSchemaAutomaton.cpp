/*
 * Turns a JSON schema into states and moves of the caller's byte NFA. jsonSchemaFragment starts
 * value at the root; value refuses keywords it does not know, then picks a builder by enum or
 * type, and object calls value again for each property. Builders add fresh states to the shared
 * nfa and return the start and end of their piece for the caller to join on. An error passes
 * straight up while the states added before it stay in the nfa, so the automaton has to be dropped
 * then.
 */
#include "JsonSchemaAutomaton.h"

#include "QwenChatTemplate.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using Fragment = ByteNfa::Fragment;

// Null means either that the key is absent or that `object` is not an object, so value checks the
// kind itself before it relies on this. The first of several equal keys wins.
const PlainValue* member(const PlainValue& object, std::string_view key)
{
    const auto* members = std::get_if<PlainValue::Object>(&object.value);
    if (!members) return nullptr;
    for (const auto& [name, value] : *members)
        if (name == key) return &value;
    return nullptr;
}

ModelError unsupported(std::string what) { return ModelError{ModelErrorCode::unsupported, "schema: " + what}; }

void addHexDigit(ByteNfa& nfa, AutomatonState from, AutomatonState to)
{
    nfa.addRange(from, '0', '9', to);
    nfa.addRange(from, 'a', 'f', to);
    nfa.addRange(from, 'A', 'F', to);
}

// A state from which exactly `count` hex digits lead to `to`.
AutomatonState hexDigits(ByteNfa& nfa, int count, AutomatonState to)
{
    // Built backwards from the target: for count 2 the first round adds a state one digit before
    // `to`, the second a state two digits before it, and that one is returned. A count of 0 gives
    // `to` itself.
    AutomatonState at = to;
    for (int i = 0; i < count; ++i) {
        const AutomatonState before = nfa.addState();
        addHexDigit(nfa, before, at);
        at = before;
    }
    return at;
}

Fragment whitespace(ByteNfa& nfa) { return nfa.upTo(" \t\n\r", kMaxJsonWhitespace); }

// Without choices the end could not be reached; value refuses an empty enum list before it gets
// here.
Fragment alternatives(ByteNfa& nfa, const std::vector<Fragment>& choices)
{
    const AutomatonState start = nfa.addState();
    const AutomatonState end = nfa.addState();
    for (const Fragment& f : choices) {
        nfa.addEmpty(start, f.start);
        nfa.addEmpty(f.end, end);
    }
    return {start, end};
}

Fragment string(ByteNfa& nfa)
{
    // `body` is the state between two whole characters: each finished character or escape comes
    // back to it and the closing quote is taken only there, so a string cannot end inside either.
    const AutomatonState start = nfa.addState();
    const AutomatonState body = nfa.addState();
    const AutomatonState end = nfa.addState();
    nfa.addByte(start, '"', body);
    nfa.addByte(body, '"', end);
    // Unescaped: anything from U+0020 on but the quote and the backslash.
    nfa.addRange(body, 0x20, 0x21, body);
    nfa.addRange(body, 0x23, 0x5B, body);
    nfa.addRange(body, 0x5D, 0x7F, body);
    // Well-formed UTF-8 (RFC 3629): no overlong form, no surrogate, nothing past U+10FFFF. A character split over
    // several tokens passes through these states one byte at a time.
    const AutomatonState oneLeft = nfa.addState(), twoLeft = nfa.addState(), threeLeft = nfa.addState();
    nfa.addRange(oneLeft, 0x80, 0xBF, body);
    nfa.addRange(twoLeft, 0x80, 0xBF, oneLeft);
    nfa.addRange(threeLeft, 0x80, 0xBF, twoLeft);
    // C0 and C1 are left out because they could only start overlong forms of ASCII. For U+00E9 the
    // bytes C3 A9 go from body to oneLeft and back to body.
    nfa.addRange(body, 0xC2, 0xDF, oneLeft);
    const AutomatonState afterE0 = nfa.addState(), afterED = nfa.addState();
    const AutomatonState afterF0 = nfa.addState(), afterF4 = nfa.addState();
    nfa.addByte(body, 0xE0, afterE0);
    // Four lead bytes narrow their second byte: E0 80-9F would be overlong (below U+0800), ED
    // A0-BF a surrogate, F0 80-8F overlong (below U+10000), and F4 90-BF past U+10FFFF. The
    // narrowed byte is itself a continuation byte, so E0 goes on to oneLeft and F0 to twoLeft.
    nfa.addRange(afterE0, 0xA0, 0xBF, oneLeft);
    nfa.addRange(body, 0xE1, 0xEC, twoLeft);
    nfa.addByte(body, 0xED, afterED);
    nfa.addRange(afterED, 0x80, 0x9F, oneLeft);
    nfa.addRange(body, 0xEE, 0xEF, twoLeft);
    nfa.addByte(body, 0xF0, afterF0);
    nfa.addRange(afterF0, 0x90, 0xBF, twoLeft);
    nfa.addRange(body, 0xF1, 0xF3, threeLeft);
    nfa.addByte(body, 0xF4, afterF4);
    nfa.addRange(afterF4, 0x80, 0x8F, twoLeft);
    // Escapes. \uXXXX may not name a lone surrogate: a high one (D800-DBFF) must be followed by an escaped low one
    // (DC00-DFFF), which may not stand alone. A JSON reader refuses the text otherwise and the call would be lost.
    const AutomatonState escape = nfa.addState();
    nfa.addByte(body, '\\', escape);
    for (const char c : std::string_view("\"\\/bfnrt")) nfa.addByte(escape, static_cast<std::uint8_t>(c), body);
    const AutomatonState unicode = nfa.addState();
    nfa.addByte(escape, 'u', unicode);
    const AutomatonState threeHex = hexDigits(nfa, 3, body);
    nfa.addRange(unicode, '0', '9', threeHex);
    nfa.addRange(unicode, 'a', 'c', threeHex);
    nfa.addRange(unicode, 'e', 'f', threeHex);
    nfa.addRange(unicode, 'A', 'C', threeHex);
    nfa.addRange(unicode, 'E', 'F', threeHex);
    const AutomatonState afterD = nfa.addState();
    nfa.addByte(unicode, 'd', afterD);
    nfa.addByte(unicode, 'D', afterD);
    // D000 to D7FF are ordinary characters. afterD has no move for c to f, which is what shuts out
    // a low surrogate standing alone.
    nfa.addRange(afterD, '0', '7', hexDigits(nfa, 2, body));
    const AutomatonState lowSurrogate = nfa.addState();  // after "\uD8xx": expects "\uDCxx".."\uDFxx"
    const AutomatonState highTail = hexDigits(nfa, 2, lowSurrogate);
    nfa.addRange(afterD, '8', '9', highTail);
    nfa.addRange(afterD, 'a', 'b', highTail);
    nfa.addRange(afterD, 'A', 'B', highTail);
    const Fragment lowStart = nfa.literal("\\u");
    nfa.addEmpty(lowSurrogate, lowStart.start);
    const AutomatonState lowD = nfa.addState();
    nfa.addByte(lowStart.end, 'd', lowD);
    nfa.addByte(lowStart.end, 'D', lowD);
    const AutomatonState lowTail = hexDigits(nfa, 2, body);
    nfa.addRange(lowD, 'c', 'f', lowTail);
    nfa.addRange(lowD, 'C', 'F', lowTail);
    return {start, end};
}

Fragment oneOf(ByteNfa& nfa, std::string_view bytes)
{
    const AutomatonState start = nfa.addState();
    const AutomatonState end = nfa.addState();
    for (const char c : bytes) nfa.addByte(start, static_cast<std::uint8_t>(c), end);
    return {start, end};
}

// One to `count` digits.
Fragment digits(ByteNfa& nfa, int count)
{
    // The first digit stands outside upTo, which may take nothing, so at least one digit is
    // required; `count` must be 1 or more.
    return nfa.sequence(nfa.range('0', '9'), nfa.upTo("0123456789", count - 1));
}

Fragment integer(ByteNfa& nfa)
{
    const Fragment sign = nfa.upTo("-", 1);
    // Zero is a choice of its own with no digit after it, so 0 and -0 pass and 007 does not. The
    // other choice is one digit from 1 to 9 and up to 18 more.
    const Fragment magnitude = alternatives(
        nfa, {nfa.literal("0"), nfa.sequence(nfa.range('1', '9'), nfa.upTo("0123456789", kMaxIntegerDigits - 1))});
    return nfa.sequence(sign, magnitude);
}

Fragment number(ByteNfa& nfa)
{
    const Fragment whole = integer(nfa);
    const Fragment fraction = nfa.sequence(nfa.literal("."), digits(nfa, kMaxFractionDigits));
    const Fragment exponent =
        nfa.sequence(nfa.sequence(oneOf(nfa, "eE"), nfa.upTo("+-", 1)), digits(nfa, kMaxExponentDigits));
    const AutomatonState end = nfa.addState();
    // Each part after the whole number is optional.
    nfa.addEmpty(whole.end, fraction.start);
    // Lets 12e3 go from the whole number straight to the exponent, while 12.5e3 passes through the
    // fraction first. A point needs a digit on both sides, so 1. and .5 are refused.
    nfa.addEmpty(whole.end, exponent.start);
    nfa.addEmpty(whole.end, end);
    nfa.addEmpty(fraction.end, exponent.start);
    nfa.addEmpty(fraction.end, end);
    nfa.addEmpty(exponent.end, end);
    return {whole.start, end};
}

ModelResult<Fragment> value(ByteNfa& nfa, const PlainValue& schema, const std::string& where);

ModelResult<Fragment> object(ByteNfa& nfa, const PlainValue& schema, const std::string& where)
{
    if (const PlainValue* extra = member(schema, "additionalProperties")) {
        const auto* allowed = std::get_if<bool>(&extra->value);
        if (!allowed || *allowed) return unsupported(where + "additionalProperties other than false");
    }
    std::vector<std::string> required;
    if (const PlainValue* list = member(schema, "required")) {
        const auto* names = std::get_if<PlainValue::Array>(&list->value);
        if (!names) return unsupported(where + "required is not a list");
        for (const PlainValue& name : *names) {
            const auto* text = std::get_if<std::string>(&name.value);
            if (!text) return unsupported(where + "required holds a non-text");
            required.push_back(*text);
        }
    }
    PlainValue::Object properties;
    if (const PlainValue* p = member(schema, "properties")) {
        const auto* members = std::get_if<PlainValue::Object>(&p->value);
        if (!members) return unsupported(where + "properties is not an object");
        properties = *members;
    }
    // The loop below visits declared properties only, so a required name without one would go
    // unnoticed and the object could close without it.
    for (const std::string& name : required) {
        bool declared = false;
        for (const auto& [key, _] : properties) declared = declared || key == name;
        if (!declared) return unsupported(where + "required property \"" + name + "\" without a schema");
    }

    // '{' gap, then the members in order, each followed by a gap; ',' gap between members; '}'.
    // `none`: no member written yet (reachable while every member so far was optional); `some`: at least one.
    const Fragment open = nfa.sequence(nfa.literal("{"), whitespace(nfa));
    // With a optional, b required and c optional, `none` leads to a and to b, but not to c, since
    // b must come before it. After a, a comma leads to b; after b, a comma leads to c or an empty
    // move skips c. So {"b":1}, {"a":1,"b":2} and {"b":1,"c":2} fit, and {"a":1} does not.
    AutomatonState none = open.end;
    AutomatonState some = nfa.addState();
    bool noneReachable = true, someReachable = false;
    for (const auto& [key, propertySchema] : properties) {
        auto propertyValue = value(nfa, propertySchema, where + key + ": ");
        if (!propertyValue) return propertyValue.error();
        Fragment written = nfa.literal(QwenChatTemplate::toJson(PlainValue{key}));
        written = nfa.sequence(written, whitespace(nfa));
        written = nfa.sequence(written, nfa.literal(":"));
        written = nfa.sequence(written, whitespace(nfa));
        written = nfa.sequence(written, *propertyValue);
        written = nfa.sequence(written, whitespace(nfa));
        const bool isRequired = std::find(required.begin(), required.end(), key) != required.end();
        const AutomatonState after = nfa.addState();
        nfa.addEmpty(written.end, after);
        if (noneReachable) nfa.addEmpty(none, written.start);
        if (someReachable) {
            const Fragment comma = nfa.sequence(nfa.literal(","), whitespace(nfa));
            nfa.addEmpty(some, comma.start);
            nfa.addEmpty(comma.end, written.start);
            // Skips an optional property without taking a comma, which is written only in front of
            // a member that does follow. While no member is written yet, skipping is simply
            // staying in `none`.
            if (!isRequired) nfa.addEmpty(some, after);
        }
        // Cleared only after this member got its move from `none`, since a required member may
        // itself be the first one written.
        if (isRequired) noneReachable = false;
        some = after;
        someReachable = true;
    }
    const Fragment close = nfa.literal("}");
    if (noneReachable) nfa.addEmpty(none, close.start);
    if (someReachable) nfa.addEmpty(some, close.start);
    return Fragment{open.start, close.end};
}

ModelResult<Fragment> value(ByteNfa& nfa, const PlainValue& schema, const std::string& where)
{
    const auto* members = std::get_if<PlainValue::Object>(&schema.value);
    if (!members) return unsupported(where + "a schema that is not an object");
    static constexpr std::string_view kKnown[] = {
        "type", "enum", "properties", "required", "additionalProperties", "description", "title"};
    for (const auto& [key, _] : *members) {
        if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
            return unsupported(where + "keyword \"" + key + "\"");
    }
    // An enum decides alone: a type beside it is not read.
    if (const PlainValue* values = member(schema, "enum")) {
        const auto* list = std::get_if<PlainValue::Array>(&values->value);
        if (!list || list->empty()) return unsupported(where + "enum is not a non-empty list");
        std::vector<Fragment> choices;
        for (const PlainValue& v : *list) {
            if (std::holds_alternative<PlainValue::Array>(v.value) ||
                std::holds_alternative<PlainValue::Object>(v.value))
                return unsupported(where + "enum value that is a list or an object");
            choices.push_back(nfa.literal(QwenChatTemplate::toJson(v)));
        }
        return alternatives(nfa, choices);
    }
    // A type given as a list of names is not a text, so `name` stays null and the schema is
    // refused.
    const PlainValue* type = member(schema, "type");
    const auto* name = type ? std::get_if<std::string>(&type->value) : nullptr;
    if (!name) return unsupported(where + "a schema without a single type or enum");
    if (*name == "object") return object(nfa, schema, where);
    // Reached only for types other than object, where these keywords would have no effect on the
    // fragment; the schema is refused instead of ignoring them.
    if (member(schema, "properties") || member(schema, "required") || member(schema, "additionalProperties"))
        return unsupported(where + "object keywords on type " + *name);
    if (*name == "string") return string(nfa);
    if (*name == "integer") return integer(nfa);
    if (*name == "number") return number(nfa);
    if (*name == "boolean") return alternatives(nfa, {nfa.literal("true"), nfa.literal("false")});
    if (*name == "null") return nfa.literal("null");
    return unsupported(where + "type \"" + *name + "\"");
}

}  // namespace

ModelResult<ByteNfa::Fragment> jsonSchemaFragment(ByteNfa& nfa, const PlainValue& schema)
{
    return value(nfa, schema, "");
}
