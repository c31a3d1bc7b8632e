#pragma once
// JSON values allowed by a JSON schema, as a fragment of a byte automaton. The subset is what tool arguments use:
// objects with "properties" (written in the schema's order, each at most once; those not "required" may be left
// out; no other member), strings (JSON escapes, well-formed UTF-8, no lone surrogate), "enum" (of texts, numbers,
// booleans or null, each written as JSON writes it), integers, numbers, booleans and null. Annotations ("description",
// "title") are ignored; any other keyword is refused rather than silently widened or narrowed. White space between
// tokens of the value is allowed as JSON allows it, but at most kMaxJsonWhitespace bytes per gap: unbounded white space
// would let a model loop on it until the token budget runs out. Digits are bounded for the same reason (an integer has
// at most 19, what a signed 64-bit value needs).

#include "ByteAutomaton.h"
#include "ModelError.h"
#include "PlainValue.h"

inline constexpr int kMaxJsonWhitespace = 16;
inline constexpr int kMaxIntegerDigits = 19;
inline constexpr int kMaxFractionDigits = 17;
inline constexpr int kMaxExponentDigits = 3;

// Fails (unsupported) on a keyword or type outside the subset; the message names it.
ModelResult<ByteNfa::Fragment> jsonSchemaFragment(ByteNfa& nfa, const PlainValue& schema);
