#pragma once
// The runtime's JSON comes from a model repository: its file listing, a model's configuration, its tokenizer and each
// weights file's header. None nests more than a few levels. A deeper document is refused before it is parsed, as
// copying, comparing or printing a parsed one recurses once per level and a hostile stack of brackets would overflow
// the stack. (The application's own records have the same rule in shared/Json; the runtime links none of it.)

#include <nlohmann/json.hpp>

#include <string_view>

inline constexpr int kMaxJsonDepth = 64;

// Whether no array or object of the text lies deeper than `limit` levels; brackets inside strings do not count.
inline bool jsonNestsWithin(std::string_view text, int limit = kMaxJsonDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The parsed document; a discarded value for text that is not JSON or nests deeper than kMaxJsonDepth. Never throws
// for either.
template <class Json = nlohmann::json> Json parseBoundedJson(std::string_view text)
{
    if (!jsonNestsWithin(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}
