/*
 * Writes a conversation and optional tool descriptions as one prompt string, and single values as
 * JSON text. Both render functions share one path: renderWithContentRanges builds the text front
 * to back, and render drops the ranges. Tool objects go through the same recursive JSON writer
 * that toJson uses, which hands strings and doubles to their own helpers. The helpers append to a
 * string the caller owns, so pieces must be added in their final order.
 */
#include "QwenChatTemplate.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view kToolsIntro =
    "# Tools\n\nYou may call one or more functions to assist with the user query.\n\n"
    "You are provided with function signatures within <tools></tools> XML tags:\n<tools>";
// Ends with the marker that closes the system turn, so the tools branch of the renderer adds none
// of its own.
constexpr std::string_view kToolsOutro =
    "\n</tools>\n\nFor each function call, return a json object with function name and arguments within "
    "<tool_call></tool_call> XML tags:\n<tool_call>\n{\"name\": <function-name>, \"arguments\": "
    "<args-json-object>}\n</tool_call><|im_end|>\n";

std::string_view roleName(ChatRole role)
{
    switch (role) {
    case ChatRole::system: return "system";
    case ChatRole::assistant: return "assistant";
    case ChatRole::user: break;
    }
    return "user";
}

void appendString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would compare as
            // negative and be escaped, while here they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

// Python's repr of a float: the shortest digits that read back, fixed notation for exponents -4 to 15, otherwise
// d.ddde+XX with at least two exponent digits; a whole number keeps ".0".
void appendDouble(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    char buffer[64];
    // With no precision given, to_chars yields the shortest digits that round-trip: 1234.5 becomes
    // 1.2345e+03, which the rest takes apart into the digits 12345 and the exponent 3.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is skipped here.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    if (!mantissa.empty() && mantissa[0] == '-') {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa)
        if (c != '.') digits.push_back(c);
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            // 0.00012 has the digits 12 and the exponent -4, so three zeros go between the point
            // and the digits.
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            // Exponent 3 puts four digits before the point, so 12345 gives 1234.5. The value 100.0
            // has the single digit 1, which is padded to 100 before ".0" follows.
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() < whole) digits.append(whole - digits.size(), '0');
            out += digits.substr(0, whole);
            out += '.';
            out += digits.size() > whole ? digits.substr(whole) : "0";
        }
        return;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exponentText;
}

// Recurses through arrays and objects, so the call depth follows the nesting of the value. A
// repeated object key is written each time it occurs.
void appendJson(std::string& out, const PlainValue& value)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                appendDouble(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                appendString(out, v);
            } else if constexpr (std::is_same_v<T, PlainValue::Array>) {
                out.push_back('[');
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) out += ", ";
                    appendJson(out, v[i]);
                }
                out.push_back(']');
            } else {
                out.push_back('{');
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) out += ", ";
                    appendString(out, v[i].first);
                    out += ": ";
                    appendJson(out, v[i].second);
                }
                out.push_back('}');
            }
        },
        value.value);
}

}  // namespace

namespace QwenChatTemplate {

std::string toJson(const PlainValue& value)
{
    std::string out;
    appendJson(out, value);
    return out;
}

std::string render(std::span<const ChatTurn> turns, std::span<const PlainValue> tools)
{
    return renderWithContentRanges(turns, tools).text;
}

RenderedChat renderWithContentRanges(std::span<const ChatTurn> turns, std::span<const PlainValue> tools)
{
    RenderedChat rendered;
    std::string& out = rendered.text;
    const auto appendContent = [&](const std::string& content) {
        // The offset must be read before the append. As the text only grows at its end, the ranges
        // come out ordered and disjoint, which Tokenizer::encode relies on. A lone user turn "Hi"
        // without tools gives offset 17 and length 2, after its 17-byte header.
        rendered.contents.push_back({out.size(), content.size()});
        out += content;
    };
    const bool leadingSystem = !turns.empty() && turns.front().role == ChatRole::system;
    if (!tools.empty()) {
        // The tool block lives in a system turn, so one is opened even when the conversation has
        // none.
        out += "<|im_start|>system\n";
        if (leadingSystem) {
            appendContent(turns.front().content);
            out += "\n\n";
        }
        out += kToolsIntro;
        for (const PlainValue& tool : tools) {
            out.push_back('\n');
            appendJson(out, tool);
        }
        out += kToolsOutro;
    } else if (leadingSystem) {
        out += "<|im_start|>system\n";
        appendContent(turns.front().content);
        out += "<|im_end|>\n";
    }
    // A leading system turn is already written by now; a system turn further on is rendered in
    // place like the others.
    for (std::size_t i = leadingSystem ? 1 : 0; i < turns.size(); ++i) {
        out += "<|im_start|>";
        out += roleName(turns[i].role);
        out.push_back('\n');
        appendContent(turns[i].content);
        out += "<|im_end|>\n";
    }
    out += "<|im_start|>assistant\n";
    return rendered;
}

}  // namespace QwenChatTemplate
