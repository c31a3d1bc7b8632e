#pragma once
// UTF-8 checks shared by the tokenizer and the streaming detokenizer. Replacement follows the WHATWG decoder: each
// maximal invalid subpart becomes one U+FFFD, which is also what the model's reference decoder prints.

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8Text {

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid sequence starting at bytes[0], or 0 when bytes[0] starts no valid sequence. `incomplete` is set
// when the bytes run out while the sequence is still valid so far (more bytes could complete it).
std::size_t sequenceLength(std::string_view bytes, bool& incomplete);

bool isValid(std::string_view bytes);

// `bytes` with every maximal invalid subpart replaced by U+FFFD.
std::string repaired(std::string_view bytes);

// Length of the longest prefix of `bytes` that can be emitted now: everything except a trailing sequence that is
// valid so far but incomplete. Invalid bytes inside the prefix stay (repaired() turns them into U+FFFD).
std::size_t completePrefixLength(std::string_view bytes);

}  // namespace Utf8Text
