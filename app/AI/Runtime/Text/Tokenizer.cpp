/*
 * Loads a byte-level BPE tokenizer from its JSON description and converts between text and token
 * ids. Loading checks the whole description and fills one Data object, which encoding and decoding
 * then only read. Encoding cuts the text at added tokens, normalises each stretch between them,
 * splits it with the regex and merges the bytes of each piece into tokens. Decoding joins the
 * bytes of the ids and repairs the result as UTF-8. A description that asks for behaviour the
 * encoder does not implement is refused, so that ids never differ silently from what the
 * description means.
 */
#include "Tokenizer.h"

#include "BoundedFile.h"
#include "BoundedJson.h"
#include "Utf8Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <queue>
#include <unordered_map>

// Must come before the pcre2.h include: it maps the generic names to the 8-bit library, so pattern
// and match offsets count bytes of UTF-8.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace {

using Json = nlohmann::json;

ModelError malformed(std::string what)
{
    return ModelError{ModelErrorCode::badConfig, "tokenizer.json: " + std::move(what)};
}
ModelError unsupported(std::string what)
{
    return ModelError{ModelErrorCode::unsupported, "tokenizer.json: " + std::move(what)};
}

// GPT-2's byte-level alphabet: printable Latin-1 bytes stand for themselves, the other 68 bytes for U+0100 onwards in
// byte order, so every byte string is a printable text in the vocabulary file.
std::array<char32_t, 256> byteCharacters()
{
    // Bytes 0 to 32 take U+0100 to U+0120, so a space is written as U+0120. Then 127 takes U+0121,
    // 128 to 160 take U+0122 to U+0142, and 173 takes U+0143, the last one.
    std::array<char32_t, 256> table{};
    char32_t next = 256;
    for (int b = 0; b < 256; ++b) {
        const bool printable = (b >= 33 && b <= 126) || (b >= 161 && b <= 172) || (b >= 174 && b <= 255);
        table[static_cast<std::size_t>(b)] = printable ? static_cast<char32_t>(b) : next++;
    }
    return table;
}

// Byte of each character of the byte-level alphabet (all below U+0144); -1 for other characters.
using ByteOfCharacter = std::array<int, 0x144>;

// Vocabulary text back to raw bytes; nullopt when a character is outside the byte-level alphabet.
std::optional<std::string> bytesOfVocabText(std::string_view text, const ByteOfCharacter& byteOf)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool incomplete = false;
        const std::size_t n = Utf8Text::sequenceLength(text.substr(i), incomplete);
        if (n == 0) return std::nullopt;
        char32_t c = static_cast<unsigned char>(text[i]);
        if (n > 1) {
            // Keeps the payload bits of the lead byte: five for a two-byte sequence, four for
            // three, three for four. U+0120 is stored as C4 A0: C4 leaves 4, and 4 shifted by six
            // bits plus 0x20 gives 0x120, which stands for byte 32.
            c &= 0x3Fu >> (n - 1);
            for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        // The bound is tested first, because c may be any code point while the table covers just
        // the alphabet.
        if (c >= byteOf.size() || byteOf[c] < 0) return std::nullopt;
        out.push_back(static_cast<char>(byteOf[c]));
        i += n;
    }
    return out;
}

// A value of another type counts as set. A dropout of 0.0 is therefore refused, although it is
// numerically zero.
bool isNullOrEmpty(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() || (it->is_string() && it->get_ref<const std::string&>().empty());
}

// A value that is not a boolean, such as 0 or the text "false", counts as set and makes the loader
// refuse the option.
bool isFalseOrAbsent(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() || (it->is_boolean() && !it->get<bool>());
}

// Whether `object[key]` is the text `expected` (never throws on another type, unlike json::value).
bool isText(const Json& object, const char* key, std::string_view expected)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
}

bool hasType(const Json& value, std::string_view type) { return value.is_object() && isText(value, "type", type); }

struct Pcre2CodeFree {
    void operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }
};
struct Pcre2MatchDataFree {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};

// NFC of valid UTF-8 through ICU. ASCII is already NFC and skips the round trip through UTF-16.
std::string nfc(std::string_view text)
{
    // The cast keeps bytes from 0x80 up from looking negative, and so like ASCII, where char is
    // signed.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
    // Every ICU failure in this function falls back to the input unchanged, so encoding goes on
    // with text that is not normalised.
    if (U_FAILURE(status)) return std::string(text);
    std::u16string utf16(text.size(), u'\0');  // UTF-16 never needs more units than UTF-8 has bytes
    int32_t length16 = 0;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length16, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return std::string(text);
    utf16.resize(static_cast<std::size_t>(length16));
    if (unorm2_isNormalized(normalizer, utf16.data(), length16, &status) && U_SUCCESS(status)) return std::string(text);
    // A failed check is not final: the status is cleared because ICU functions return at once when
    // handed an error, and normalisation is still worth trying.
    status = U_ZERO_ERROR;
    std::u16string normalized(utf16.size() * 3 + 8, u'\0');  // NFC expands at most threefold
    const int32_t lengthNfc = unorm2_normalize(normalizer, utf16.data(), length16, normalized.data(),
                                               static_cast<int32_t>(normalized.size()), &status);
    if (U_FAILURE(status)) return std::string(text);
    // One UTF-16 unit needs at most three UTF-8 bytes; a surrogate pair needs four for its two
    // units.
    std::string out(static_cast<std::size_t>(lengthNfc) * 3, '\0');
    int32_t length8 = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length8, normalized.data(), lengthNfc, &status);
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<std::size_t>(length8));
    return out;
}

// What joining two neighbouring tokens yields. The rank is the position in the merge list, and a
// lower rank is applied earlier.
struct Merge {
    std::uint32_t rank = 0;
    TokenId result = 0;
};

// The left id fills the upper 32 bits, so order counts: (1, 2) and (2, 1) are different keys.
// Casting through uint32_t first keeps the sign bit of the right id from spreading into the left
// half.
constexpr std::uint64_t pairKey(TokenId left, TokenId right)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) | static_cast<std::uint32_t>(right);
}

}  // namespace

// Everything the tokenizer knows after loading. bytesOfId and added are parallel and must be
// resized together. Added tokens are stored as their literal text, vocabulary entries as the raw
// bytes decoded from the byte-level alphabet.
struct Tokenizer::Data {
    std::vector<std::string> bytesOfId;  // index = id; empty for ids the file does not define
    std::vector<bool> added;
    // Covers vocabulary and added tokens; when both have the same bytes, the added token's id is
    // the one kept.
    std::unordered_map<std::string, TokenId> idOfBytes;
    // The starting symbols of every merge run. Loading fails unless all 256 bytes have a token, so
    // no entry keeps its zero default by accident.
    std::array<TokenId, 256> idOfByte{};
    std::unordered_map<std::uint64_t, Merge> merges;
    std::vector<std::pair<std::string, TokenId>> addedTokens;  // longest first, so the first match is the longest
    // Lets encode pass over a byte that opens no added token without searching the list.
    std::array<bool, 256> startsAddedToken{};
    bool normalizesNfc = false;
    std::unique_ptr<pcre2_code, Pcre2CodeFree> splitRegex;

    void encodeOrdinary(std::string_view segment, std::vector<TokenId>& out) const;
    void encodePiece(std::string_view piece, std::vector<TokenId>& out) const;
};

Tokenizer::Tokenizer(std::unique_ptr<Data> data) : m_data(std::move(data)) {}
// The moves and the destructor are defined below Data because unique_ptr needs the complete type
// to delete it. A moved-from tokenizer has no data and can only be assigned to or destroyed.
Tokenizer::Tokenizer(Tokenizer&&) noexcept = default;
Tokenizer& Tokenizer::operator=(Tokenizer&&) noexcept = default;
Tokenizer::~Tokenizer() = default;

ModelResult<Tokenizer> Tokenizer::fromFile(const std::filesystem::path& tokenizerJson)
{
    const auto text = readBoundedFile(tokenizerJson, kMaxFileBytes);
    if (!text) return text.error();
    return fromJson(*text);
}

// The order of the steps matters: the byte table is needed to decode the vocabulary, the
// vocabulary to resolve merges, and added tokens come last because they may extend or override the
// id table. The first problem ends the load with an error, and the partly filled Data is freed.
ModelResult<Tokenizer> Tokenizer::fromJson(std::string_view jsonText)
{
    const Json root = parseBoundedJson<Json>(jsonText);
    // A failed parse shows up as a discarded value, not as an exception.
    if (root.is_discarded() || !root.is_object()) return malformed("not a JSON object");
    auto data = std::make_unique<Data>();

    // Normaliser: none or NFC.
    if (const auto it = root.find("normalizer"); it != root.end() && !it->is_null()) {
        if (!hasType(*it, "NFC")) return unsupported("unsupported normalizer");
        data->normalizesNfc = true;
    }

    // Pre-tokeniser: Split(regex, Isolated) then ByteLevel without its own regex, as the model's file has it.
    const auto pre = root.find("pre_tokenizer");
    // Each contains and type test must precede the indexing it guards, since operator[] on a const
    // JSON object requires the key to exist.
    if (pre == root.end() || !hasType(*pre, "Sequence") || !(*pre).contains("pretokenizers") ||
        !(*pre)["pretokenizers"].is_array() || (*pre)["pretokenizers"].size() != 2)
        return unsupported("unsupported pre_tokenizer");
    const Json& split = (*pre)["pretokenizers"][0];
    const Json& byteLevel = (*pre)["pretokenizers"][1];
    if (!hasType(split, "Split") || !split.contains("pattern") || !split["pattern"].is_object() ||
        !split["pattern"].contains("Regex") || !split["pattern"]["Regex"].is_string() ||
        !isText(split, "behavior", "Isolated") || !isFalseOrAbsent(split, "invert"))
        return unsupported("unsupported Split pre-tokenizer");
    if (!hasType(byteLevel, "ByteLevel") || !isFalseOrAbsent(byteLevel, "add_prefix_space") ||
        !isFalseOrAbsent(byteLevel, "use_regex"))
        return unsupported("unsupported ByteLevel pre-tokenizer");
    if (const auto it = root.find("decoder"); it != root.end() && !it->is_null() && !hasType(*it, "ByteLevel"))
        return unsupported("unsupported decoder");

    const std::string& pattern = split["pattern"]["Regex"].get_ref<const std::string&>();
    int regexError = 0;
    PCRE2_SIZE regexErrorOffset = 0;
    // UTF mode makes the pattern match whole characters instead of bytes, and UCP makes classes
    // such as \s and \w follow Unicode properties. Changing either would move the piece boundaries
    // and so the ids.
    data->splitRegex.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                         PCRE2_UTF | PCRE2_UCP, &regexError, &regexErrorOffset, nullptr));
    if (!data->splitRegex)
        return unsupported("Split regex does not compile at offset " + std::to_string(regexErrorOffset));
    pcre2_jit_compile(data->splitRegex.get(), PCRE2_JIT_COMPLETE);  // without JIT the interpreter still matches

    // Model: byte-level BPE with no byte fallback, dropout or word affixes.
    const auto model = root.find("model");
    if (model == root.end() || !hasType(*model, "BPE")) return unsupported("model is not BPE");
    if (!isNullOrEmpty(*model, "dropout") || !isFalseOrAbsent(*model, "byte_fallback") ||
        !isFalseOrAbsent(*model, "ignore_merges") || !isNullOrEmpty(*model, "continuing_subword_prefix") ||
        !isNullOrEmpty(*model, "end_of_word_suffix"))
        return unsupported("unsupported BPE options");
    if (!model->contains("vocab") || !(*model)["vocab"].is_object() || !model->contains("merges") ||
        !(*model)["merges"].is_array())
        return malformed("vocab or merges missing");

    const auto characters = byteCharacters();
    ByteOfCharacter byteOf;
    byteOf.fill(-1);
    // Inverts the table: byte 32 has the character U+0120, so entry 0x120 becomes 32. Entries that
    // no byte uses stay at -1.
    for (std::size_t b = 0; b < characters.size(); ++b) byteOf[characters[b]] = static_cast<int>(b);

    const Json& vocab = (*model)["vocab"];
    std::unordered_map<std::string, TokenId> vocabIdOfBytes;
    vocabIdOfBytes.reserve(vocab.size());
    data->bytesOfId.reserve(vocab.size() + 64);
    for (const auto& [text, idValue] : vocab.items()) {
        // The upper limit of 16777216 bounds the resize below, so one stray id cannot demand a
        // huge table.
        if (!idValue.is_number_integer() || idValue.get<std::int64_t>() < 0 || idValue.get<std::int64_t>() > 1 << 24)
            return malformed("bad id for vocabulary entry");
        const auto id = static_cast<TokenId>(idValue.get<std::int64_t>());
        auto bytes = bytesOfVocabText(text, byteOf);
        if (!bytes || bytes->empty()) return malformed("vocabulary entry outside the byte-level alphabet");
        if (static_cast<std::size_t>(id) >= data->bytesOfId.size())
            data->bytesOfId.resize(static_cast<std::size_t>(id) + 1);
        // An empty string marks an id as unused. That works only because entries with no bytes
        // were refused just above.
        if (!data->bytesOfId[static_cast<std::size_t>(id)].empty())
            return malformed("two vocabulary entries share an id");
        // This copy has to come before the next line, which moves the bytes into the map.
        data->bytesOfId[static_cast<std::size_t>(id)] = *bytes;
        vocabIdOfBytes.emplace(std::move(*bytes), id);
    }
    for (int b = 0; b < 256; ++b) {
        const auto it = vocabIdOfBytes.find(std::string(1, static_cast<char>(b)));
        if (it == vocabIdOfBytes.end())
            return malformed("a byte has no token");  // no byte fallback: every byte needs one
        data->idOfByte[static_cast<std::size_t>(b)] = it->second;
    }

    const Json& merges = (*model)["merges"];
    data->merges.reserve(merges.size());
    std::uint32_t rank = 0;
    for (const Json& merge : merges) {
        std::string left, right;
        if (merge.is_array() && merge.size() == 2 && merge[0].is_string() && merge[1].is_string()) {
            left = merge[0].get<std::string>();
            right = merge[1].get<std::string>();
        } else if (merge.is_string()) {  // older files write "left right"
            const std::string& both = merge.get_ref<const std::string&>();
            // The first space can only be the separator, because the alphabet writes a space byte
            // as U+0120. A second space would stay in the right part and be refused as outside the
            // alphabet.
            const auto space = both.find(' ');
            if (space == std::string::npos) return malformed("merge without two parts");
            left = both.substr(0, space);
            right = both.substr(space + 1);
        } else {
            return malformed("merge without two parts");
        }
        const auto leftBytes = bytesOfVocabText(left, byteOf), rightBytes = bytesOfVocabText(right, byteOf);
        if (!leftBytes || !rightBytes) return malformed("merge outside the byte-level alphabet");
        // The merged token is found by its joined bytes: a space and "t" need an entry for " t".
        // Looking up in the vocabulary map alone keeps added tokens out of merges.
        const auto l = vocabIdOfBytes.find(*leftBytes), r = vocabIdOfBytes.find(*rightBytes),
                   m = vocabIdOfBytes.find(*leftBytes + *rightBytes);
        if (l == vocabIdOfBytes.end() || r == vocabIdOfBytes.end() || m == vocabIdOfBytes.end())
            return malformed("merge of tokens missing from the vocabulary");
        // try_emplace keeps the first entry of a repeated pair, and with it the lowest rank. The
        // counter still advances, so ranks stay equal to list positions.
        data->merges.try_emplace(pairKey(l->second, r->second), Merge{.rank = rank, .result = m->second});
        ++rank;
    }

    // Added tokens: matched in the raw text before normalisation, whole, with no stripping around them.
    data->idOfBytes = std::move(vocabIdOfBytes);
    data->added.assign(data->bytesOfId.size(), false);
    if (const auto it = root.find("added_tokens"); it != root.end() && !it->is_null()) {
        if (!it->is_array()) return malformed("added_tokens is not a list");
        for (const Json& token : *it) {
            if (!token.is_object() || !token.contains("id") || !token["id"].is_number_integer() ||
                token["id"].get<std::int64_t>() < 0 || token["id"].get<std::int64_t>() > 1 << 24 ||
                !token.contains("content") || !token["content"].is_string() ||
                token["content"].get_ref<const std::string&>().empty())
                return malformed("malformed added token");
            if (!isFalseOrAbsent(token, "lstrip") || !isFalseOrAbsent(token, "rstrip") ||
                !isFalseOrAbsent(token, "single_word") || !isFalseOrAbsent(token, "normalized"))
                return unsupported("unsupported added-token options");
            const auto id = static_cast<std::size_t>(token["id"].get<std::int64_t>());
            // Added tokens are written as plain text, so the content is not passed through the
            // byte-level alphabet.
            const std::string content = token["content"].get<std::string>();
            if (id >= data->bytesOfId.size()) {
                data->bytesOfId.resize(id + 1);
                data->added.resize(id + 1, false);
            }
            data->bytesOfId[id] = content;
            data->added[id] = true;
            data->idOfBytes.insert_or_assign(content, static_cast<TokenId>(id));
            data->addedTokens.emplace_back(content, static_cast<TokenId>(id));
            data->startsAddedToken[static_cast<unsigned char>(content[0])] = true;
        }
    }
    std::stable_sort(data->addedTokens.begin(), data->addedTokens.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return Tokenizer(std::move(data));
}

std::vector<TokenId> Tokenizer::encode(std::string_view text) const
{
    // Declared outside the branch because text may point into it until the call below returns.
    // Repairing here lets added tokens still be matched, which the other overload does not do for
    // invalid input.
    std::string repaired;
    if (!Utf8Text::isValid(text)) {
        repaired = Utf8Text::repaired(text);
        text = repaired;
    }
    return encode(text, std::span<const TextRange>{});
}

// The ranges must be in text order and must not overlap, since the index into them only moves
// forward. Text inside a range is still encoded, but no added token is recognised there.
std::vector<TokenId> Tokenizer::encode(std::string_view text, std::span<const TextRange> literal) const
{
    std::vector<TokenId> out;
    std::string repaired;
    // Repair can change lengths, so the caller's offsets would no longer fit. The whole text is
    // then encoded as ordinary text, with no added token matched.
    if (!Utf8Text::isValid(text)) {
        repaired = Utf8Text::repaired(text);
        m_data->encodeOrdinary(repaired, out);
        return out;
    }
    out.reserve(text.size() / 3 + 1);
    std::size_t segmentStart = 0;
    std::size_t nextLiteral = 0;  // the first range that does not end before i
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!m_data->startsAddedToken[static_cast<unsigned char>(text[i])]) continue;
        // A range at offset 17 with length 2 covers bytes 17 and 18, so it is passed once i
        // reaches 19.
        while (nextLiteral < literal.size() && literal[nextLiteral].offset + literal[nextLiteral].length <= i)
            ++nextLiteral;
        const std::string_view rest = text.substr(i);
        const auto match = std::find_if(m_data->addedTokens.begin(), m_data->addedTokens.end(), [&](const auto& token) {
            if (!rest.starts_with(token.first)) return false;
            // Overlaps the next range, or a later one it reaches.
            const std::size_t end = i + token.first.size();
            // The token must end before the range begins. With content at offset 17, a 12-byte
            // marker at 0 ends at 12 and matches; a 10-byte marker typed at 17 ends at 27 and
            // stays plain text. When i lies inside the range its offset is not after i, so every
            // token fails. A shorter token may still fit where a longer one reaches the range.
            return nextLiteral >= literal.size() || end <= literal[nextLiteral].offset;
        });
        if (match == m_data->addedTokens.end()) continue;
        // The text before the token goes out first to keep the ids in order. It may be empty, as
        // between two adjacent tokens, and then adds nothing.
        m_data->encodeOrdinary(text.substr(segmentStart, i - segmentStart), out);
        out.push_back(match->second);
        // One less than the length, because the loop adds the last step. In "a<|im_end|>b" the
        // match at 1 has 10 bytes, so i becomes 10 and the next segment starts at 11, on "b".
        i += match->first.size() - 1;
        segmentStart = i + 1;
    }
    m_data->encodeOrdinary(text.substr(segmentStart), out);
    return out;
}

// Covers every byte of the normalised segment exactly once, through matches, the gaps between them
// and the remainder. Normalisation sees one segment at a time, so characters never combine across
// an added token.
void Tokenizer::Data::encodeOrdinary(std::string_view segment, std::vector<TokenId>& out) const
{
    if (segment.empty()) return;
    std::string normalized;
    if (normalizesNfc) {
        normalized = nfc(segment);
        segment = normalized;
    }
    // One match block serves all matches of this call. Being local, it is not shared between
    // calls, which only read the compiled pattern.
    const std::unique_ptr<pcre2_match_data, Pcre2MatchDataFree> match(
        pcre2_match_data_create_from_pattern(splitRegex.get(), nullptr));
    const auto subject = reinterpret_cast<PCRE2_SPTR>(segment.data());
    std::size_t offset = 0;
    while (offset < segment.size()) {
        // The text is valid UTF-8 by now: skipping PCRE2's check keeps each call from rescanning the whole text.
        int rc =
            pcre2_match(splitRegex.get(), subject, segment.size(), offset, PCRE2_NO_UTF_CHECK, match.get(), nullptr);
        // The pattern outgrew the JIT stack; the interpreter does not use that stack, so the same
        // match is tried again there.
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(splitRegex.get(), subject, segment.size(), offset, PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT,
                             match.get(), nullptr);
        // Ends on no match as well as on an error; what is left then goes out as one piece after
        // the loop, so no text is lost.
        if (rc < 0) break;
        const PCRE2_SIZE* range = pcre2_get_ovector_pointer(match.get());
        if (range[1] <= range[0]) {  // an empty match cannot happen with the model's pattern; never loop on one
            bool incomplete = false;
            // Steps over a whole character to stay on a boundary, and by at least 1 so that an
            // empty match at the end of the text also ends the loop.
            const std::size_t step =
                std::max<std::size_t>(1, Utf8Text::sequenceLength(segment.substr(range[0]), incomplete));
            encodePiece(segment.substr(offset, range[0] + step - offset), out);
            offset = range[0] + step;
            continue;
        }
        if (range[0] > offset) encodePiece(segment.substr(offset, range[0] - offset), out);  // "Isolated" keeps gaps
        encodePiece(segment.substr(range[0], range[1] - range[0]), out);
        offset = range[1];
    }
    if (offset < segment.size()) encodePiece(segment.substr(offset), out);
}

// Starts with one symbol per byte and keeps applying the best-ranked merge until none is left.
// With merges b+c at rank 0, a+b at 1 and a+bc at 2, "abc" first joins b and c, drops the queued
// a+b as stale, then joins a and bc into one token. The piece must not be empty, because the
// output walk reads slot 0.
void Tokenizer::Data::encodePiece(std::string_view piece, std::vector<TokenId>& out) const
{
    // A node of a doubly linked list held in a vector: the links are indices, with -1 at either
    // end. A merged symbol stays in the slot of its left part.
    struct Symbol {
        TokenId id;
        int previous, next;
    };
    struct Candidate {
        std::uint32_t rank;
        int left;
        // The ids as they were when the pair was queued; comparing them with the current symbols
        // reveals an outdated entry.
        TokenId leftId, rightId, result;
        // Lowest rank first, then the leftmost pair.
        bool operator>(const Candidate& other) const
        {
            return rank != other.rank ? rank > other.rank : left > other.left;
        }
    };
    if (piece.size() == 1) {
        out.push_back(idOfByte[static_cast<unsigned char>(piece[0])]);
        return;
    }
    std::vector<Symbol> symbols(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i)
        symbols[i] = {idOfByte[static_cast<unsigned char>(piece[i])], static_cast<int>(i) - 1,
                      i + 1 < piece.size() ? static_cast<int>(i) + 1 : -1};
    // std::greater turns the default max-heap into a min-heap, so top() is the lowest rank.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    // Queues the pair starting at this slot if it can merge. An index of -1 or a last symbol is
    // ignored, so callers need not check for the ends.
    const auto consider = [&](int left) {
        if (left < 0 || symbols[static_cast<std::size_t>(left)].next < 0) return;
        const Symbol& l = symbols[static_cast<std::size_t>(left)];
        const Symbol& r = symbols[static_cast<std::size_t>(l.next)];
        if (const auto it = merges.find(pairKey(l.id, r.id)); it != merges.end())
            queue.push({it->second.rank, left, l.id, r.id, it->second.result});
    };
    for (int i = 0; i + 1 < static_cast<int>(piece.size()); ++i) consider(i);
    std::vector<bool> gone(piece.size(), false);
    while (!queue.empty()) {
        const Candidate c = queue.top();
        queue.pop();
        Symbol& l = symbols[static_cast<std::size_t>(c.left)];
        // A candidate is stale when either side has merged since it was queued.
        if (gone[static_cast<std::size_t>(c.left)] || l.id != c.leftId || l.next < 0) continue;
        const int right = l.next;
        Symbol& r = symbols[static_cast<std::size_t>(right)];
        // Outdated entries are dropped here instead of being searched for in the queue when a
        // merge happens.
        if (r.id != c.rightId) continue;
        l.id = c.result;
        l.next = r.next;
        // The symbol after the absorbed one must point back to the left slot, or later merges
        // would look for their left neighbour in a dead slot.
        if (r.next >= 0) symbols[static_cast<std::size_t>(r.next)].previous = c.left;
        gone[static_cast<std::size_t>(right)] = true;
        // Only the two pairs that touch the new symbol have changed, so only these are looked up
        // again.
        consider(l.previous);
        consider(c.left);
    }
    // Slot 0 is always alive, because a merge removes only its right side, so the list can be
    // walked from there.
    for (int i = 0; i >= 0; i = symbols[static_cast<std::size_t>(i)].next)
        out.push_back(symbols[static_cast<std::size_t>(i)].id);
}

std::string Tokenizer::decode(std::span<const TokenId> ids) const
{
    std::string bytes;
    // All bytes are joined before any repair, since a character may be split over several tokens
    // and its parts are not valid UTF-8 alone.
    for (const TokenId id : ids) bytes.append(tokenBytes(id));
    return Utf8Text::isValid(bytes) ? bytes : Utf8Text::repaired(bytes);
}

// An id out of range or without a definition gives an empty view, so decode skips it. The view
// points into the tokenizer's own table and must not outlive it.
std::string_view Tokenizer::tokenBytes(TokenId id) const
{
    if (id < 0 || static_cast<std::size_t>(id) >= m_data->bytesOfId.size()) return {};
    return m_data->bytesOfId[static_cast<std::size_t>(id)];
}

// Looks for one token with exactly these bytes and does not encode. The text is raw, so a leading
// space is a real space, not U+0120.
std::optional<TokenId> Tokenizer::tokenId(std::string_view text) const
{
    const auto it = m_data->idOfBytes.find(std::string(text));
    if (it == m_data->idOfBytes.end()) return std::nullopt;
    return it->second;
}

// One more than the highest id, so gaps between defined ids are counted too.
std::size_t Tokenizer::size() const { return m_data->bytesOfId.size(); }

bool Tokenizer::isAddedToken(TokenId id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < m_data->added.size() &&
           m_data->added[static_cast<std::size_t>(id)];
}
