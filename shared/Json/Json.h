#pragma once
// The strict JSON form of every record that crosses between the agent and the application:
// - keys are the field names; unknown keys are ignored on read;
// - integers are exact 64-bit values; a number with a fractional part never reads as an integer;
// - a NaN or an infinity anywhere makes the whole encoding fail (no bytes);
// - an absent optional is left out on write, and reads back from a missing key or null;
// - a record decodes whole or not at all, and an array fails as a whole when one element fails;
// - a std::map<std::string, T> is an object keyed by its texts (escaped like any string), failing as a whole too;
// - dates are seconds since 2001-01-01, UnixSeconds since 1970.
// encode/decode are instantiated for the record types (and arrays of them) beside each record's definition;
// std::optional<T> as the top-level type stands for a reply that may be the literal null.

#include <optional>
#include <string>
#include <string_view>

namespace StrictJson {

// UTF-8 JSON text; nullopt when a number is not finite.
template <class T> [[nodiscard]] std::optional<std::string> encode(const T& value);

// nullopt for anything but well-formed UTF-8 JSON of exactly the record's shape. Never throws.
template <class T> [[nodiscard]] std::optional<T> decode(std::string_view bytes);

// Deeper documents are refused before parsing: no record nests deeper than a few levels, and a parser must not
// be walked down a hostile stack of brackets.
inline constexpr int kMaxDepth = 64;

// Whether no array or object of the text lies deeper than kMaxDepth levels (brackets inside strings do not count),
// for every reader of JSON from outside or from disk: a parsed document is copied, compared and printed one call per
// level, so a deeper one would overflow the stack.
[[nodiscard]] bool depthWithinLimit(std::string_view text);

}  // namespace StrictJson
