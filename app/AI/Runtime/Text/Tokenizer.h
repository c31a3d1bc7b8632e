#pragma once
// Byte-level BPE tokenizer read from a `tokenizer.json` (the format of the model's published tokenizer): added tokens
// matched in the raw text, NFC normalisation, the file's Split regex (PCRE2, Unicode properties), GPT-2 byte-to-
// character mapping, merges applied by rank. Only the configuration the model uses is accepted; anything else is
// refused at load so that ids never silently differ from the reference tokenizer.
// A loaded Tokenizer is immutable: encode/decode may run on any number of threads at once.

#include "ModelError.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using TokenId = std::int32_t;

struct TextRange {
    std::size_t offset = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class Tokenizer {
public:
    // A model's tokenizer.json holds some 10 MiB of vocabulary and merges.
    static constexpr std::uint64_t kMaxFileBytes = 64 << 20;

    // Failure: missingFile or io for the file (anything but a regular file of at most kMaxFileBytes is io),
    // badConfig for a file that is not a tokenizer, unsupported for options this tokenizer does not implement; the
    // message names the field.
    static ModelResult<Tokenizer> fromFile(const std::filesystem::path& tokenizerJson);
    static ModelResult<Tokenizer> fromJson(std::string_view json);

    Tokenizer(Tokenizer&&) noexcept;
    Tokenizer& operator=(Tokenizer&&) noexcept;
    ~Tokenizer();

    // Ids of `text`; added tokens written in it (e.g. "<|im_start|>") become their single ids. No BOS or EOS is
    // added. Invalid UTF-8 is read as U+FFFD.
    std::vector<TokenId> encode(std::string_view text) const;
    // The same, except that no added token is matched where it would overlap one of `literal` (byte ranges of
    // `text`, sorted, not overlapping): there its text is encoded as ordinary text. Text that is not valid UTF-8 is
    // encoded as ordinary text throughout, since repairing it would move the ranges.
    std::vector<TokenId> encode(std::string_view text, std::span<const TextRange> literal) const;

    // Bytes of the tokens joined, invalid UTF-8 replaced by U+FFFD. Unknown ids contribute nothing.
    std::string decode(std::span<const TokenId> ids) const;

    // Raw bytes of one token (an added token's text); empty for an unknown id. May end inside a UTF-8 character.
    std::string_view tokenBytes(TokenId id) const;

    // The id whose bytes are exactly `text` (an added token's text or a vocabulary entry); nullopt when none.
    std::optional<TokenId> tokenId(std::string_view text) const;

    // One past the highest id the file defines (vocabulary and added tokens).
    std::size_t size() const;

    bool isAddedToken(TokenId id) const;

private:
    struct Data;
    explicit Tokenizer(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};
