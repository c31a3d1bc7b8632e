#pragma once
// Turns generated ids into text chunks as they arrive. A character whose bytes are split over several tokens (emoji,
// CJK, accented letters) is held back until it is complete, so no chunk ever ends inside a UTF-8 sequence; bytes that
// can never become valid are emitted as U+FFFD at once. The chunks joined equal Tokenizer::decode of all the ids.
// One instance per generation; not thread-safe.

#include "Tokenizer.h"

#include <string>

class StreamingDetokenizer {
public:
    explicit StreamingDetokenizer(const Tokenizer& tokenizer) : m_tokenizer(tokenizer) {}

    // Text that is complete after `id`; often empty while a character is still open.
    std::string push(TokenId id);

    // The rest at the end of the generation: a character left open becomes one U+FFFD.
    std::string finish();

private:
    const Tokenizer& m_tokenizer;
    std::string m_pending;  // bytes of a character not yet complete (at most 3)
};
