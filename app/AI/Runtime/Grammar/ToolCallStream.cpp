/*
 * Splits a reply that arrives in arbitrary pieces into text and tool-call events. push adds each
 * piece to m_pending and alternates between two modes: outside a block it emits text up to the
 * trigger, inside one it waits for findCloseTag and gives the content to parseCall. m_inBlock and
 * m_scan carry the position from one push to the next, so calls must come in stream order, with
 * finish last to release text still held back.
 */
#include "ToolCallStream.h"

#include "ToolCallGrammar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {

using Json = nlohmann::ordered_json;  // keeps the members in the order the model wrote them

PlainValue toPlain(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::boolean: return PlainValue{json.get<bool>()};
    case Json::value_t::number_integer: return PlainValue{json.get<std::int64_t>()};
    case Json::value_t::number_unsigned: {
        const auto value = json.get<std::uint64_t>();
        // The parser gives non-negative integers the unsigned type, so a plain 5 comes through
        // here and becomes an int64. Nineteen nines exceed the int64 maximum and become a double,
        // which is close but not exact.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return PlainValue{static_cast<std::int64_t>(value)};
        return PlainValue{static_cast<double>(value)};
    }
    case Json::value_t::number_float: return PlainValue{json.get<double>()};
    case Json::value_t::string: return PlainValue{json.get<std::string>()};
    case Json::value_t::array: {
        PlainValue::Array items;
        for (const Json& item : json) items.push_back(toPlain(item));
        return PlainValue{std::move(items)};
    }
    case Json::value_t::object: {
        PlainValue::Object members;
        for (const auto& [key, item] : json.items()) members.emplace_back(key, toPlain(item));
        return PlainValue{std::move(members)};
    }
    default: return PlainValue{};
    }
}

void appendText(std::vector<ToolCallStreamEvent>& events, std::string_view text)
{
    if (text.empty()) return;
    // Text on both sides of a block that gave no call thus comes out of one push as a single
    // event.
    if (!events.empty())
        if (auto* last = std::get_if<std::string>(&events.back())) {
            last->append(text);
            return;
        }
    events.emplace_back(std::string(text));
}

// Length of the longest end of `text` that is a proper start of `tag`.
std::size_t partialTagAtEnd(std::string_view text, std::string_view tag)
{
    // Starts one byte short of the tag, as push has already searched for a whole one. For abc<tool
    // and the trigger the result is 5.
    for (std::size_t n = std::min(text.size(), tag.size() - 1); n > 0; --n)
        if (text.substr(text.size() - n) == tag.substr(0, n)) return n;
    return 0;
}

}  // namespace

std::optional<ToolCall> ToolCallStream::parseCall(std::string_view content)
{
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line turns into nullopt.
    const Json json = Json::parse(content, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto name = json.find("name");
    const auto arguments = json.find("arguments");
    if (name == json.end() || !name->is_string() || arguments == json.end() || !arguments->is_object())
        return std::nullopt;
    return ToolCall{name->get<std::string>(), toPlain(*arguments)};
}

std::size_t ToolCallStream::findCloseTag()
{
    const std::string_view content = m_pending;
    const std::string_view tag = ToolCallGrammar::kCloseTag;
    // Tracks JSON strings so that a closing tag quoted inside an argument does not end the block.
    // The scan state outlives the call, so a long block is not read again from its start on each
    // push.
    for (; m_scan.scanned < content.size(); ++m_scan.scanned) {
        const std::size_t i = m_scan.scanned;
        const char c = content[i];
        if (m_scan.inString) {
            if (m_scan.escaped)
                m_scan.escaped = false;
            else if (c == '\\')
                m_scan.escaped = true;
            else if (c == '"')
                m_scan.inString = false;
        } else if (c == '"') {
            m_scan.inString = true;
        } else if (c == tag.front()) {
            // `scanned` stays on this byte, so the next call looks at it again with the string
            // state unchanged.
            if (content.size() - i < tag.size()) return std::string_view::npos;  // decided by the next bytes
            if (content.substr(i, tag.size()) == tag) return i;
        }
    }
    return std::string_view::npos;
}

std::vector<ToolCallStreamEvent> ToolCallStream::push(std::string_view bytes)
{
    std::vector<ToolCallStreamEvent> events;
    m_pending.append(bytes);
    for (;;) {
        if (!m_inBlock) {
            const std::size_t open = m_pending.find(ToolCallGrammar::kTrigger);
            if (open == std::string::npos) {
                const std::size_t held = partialTagAtEnd(m_pending, ToolCallGrammar::kTrigger);
                // The view points into m_pending, so the text has to be copied into the event
                // before the erase below.
                appendText(events, std::string_view(m_pending).substr(0, m_pending.size() - held));
                m_pending.erase(0, m_pending.size() - held);
                return events;
            }
            appendText(events, std::string_view(m_pending).substr(0, open));
            m_pending.erase(0, open + ToolCallGrammar::kTrigger.size());
            m_inBlock = true;
            // Scan positions count from the start of m_pending, which now begins just after the
            // trigger.
            m_scan = {};
        } else {
            const std::size_t close = findCloseTag();
            if (close == std::string::npos) return events;
            // Content that is not a call gives no event, but the block is still removed and
            // reading goes on after it.
            if (auto call = parseCall(std::string_view(m_pending).substr(0, close)))
                events.emplace_back(std::move(*call));
            m_pending.erase(0, close + ToolCallGrammar::kCloseTag.size());
            m_inBlock = false;
        }
    }
}

std::vector<ToolCallStreamEvent> ToolCallStream::finish()
{
    std::vector<ToolCallStreamEvent> events;
    // A held start of a trigger can no longer be completed, so it is plain text; a block left open
    // gives no event.
    if (!m_inBlock) appendText(events, m_pending);
    m_pending.clear();
    m_inBlock = false;
    return events;
}
