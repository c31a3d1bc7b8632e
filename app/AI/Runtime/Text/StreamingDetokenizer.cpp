/*
 * Passes token bytes through one pending buffer: push emits its complete UTF-8 prefix and keeps
 * the tail, which finish repairs, returns and clears.
 */
#include "StreamingDetokenizer.h"

#include "Utf8Text.h"

std::string StreamingDetokenizer::push(TokenId id)
{
    m_pending.append(m_tokenizer.tokenBytes(id));
    const std::size_t ready = Utf8Text::completePrefixLength(m_pending);
    std::string chunk = Utf8Text::repaired(std::string_view(m_pending).substr(0, ready));
    m_pending.erase(0, ready);
    return chunk;
}

std::string StreamingDetokenizer::finish()
{
    std::string rest = Utf8Text::repaired(m_pending);
    m_pending.clear();
    return rest;
}
