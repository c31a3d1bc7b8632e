// The streaming detokenizer against whole-text decoding: same text in the end, never a chunk that breaks UTF-8.

#include "StreamingDetokenizer.h"

#include "LlmTextSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds token ids one at a time through a StreamingDetokenizer and keeps each returned chunk,
// empty ones included, plus the one from finish(). The tests then check that every chunk is valid
// UTF-8 by itself and that the joined chunks equal the text decoded in one go.
struct StreamResult {
    std::vector<std::string> chunks;
    std::string joined;
};

StreamResult stream(const Tokenizer& tokenizer, const std::vector<TokenId>& ids)
{
    StreamingDetokenizer detokenizer(tokenizer);
    StreamResult result;
    for (const TokenId id : ids) result.chunks.push_back(detokenizer.push(id));
    // Must come after the last push: it releases bytes still held for a character that was never
    // completed.
    result.chunks.push_back(detokenizer.finish());
    for (const std::string& chunk : result.chunks) result.joined += chunk;
    return result;
}

}  // namespace

TEST(StreamingDetokenizer, ChunksAreWholeCharactersAndJoinToTheDecodedText)
{
    const Tokenizer* tokenizer = realTokenizer();
    ASSERT_NE(tokenizer, nullptr) << missingOracleMessage();
    // Texts whose characters the vocabulary splits over several tokens.
    const char* const texts[] = {
        "👨‍👩‍👧‍👦 🦉🦉 🇫🇷",
        "模型尚未加载。日本語のテキスト",
        "Le modèle IA n'est pas encore chargé.",
        "à l’instant",
        "ǅ ꙮ 𝔘𝔫𝔦𝔠𝔬𝔡𝔢 𓀀",
        "<tool_call>\n{\"name\": \"reveal\", \"arguments\": {\"path\": \"~/Téléchargements\"}}\n</tool_call>",
    };
    // Guards the test itself: if every token were whole characters, the chunk checks would pass
    // without testing any holding back.
    bool sawSplitCharacter = false;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::vector<TokenId> ids = tokenizer->encode(text);
        for (const TokenId id : ids) sawSplitCharacter |= !isWholeUtf8(std::string(tokenizer->tokenBytes(id)));
        const StreamResult result = stream(*tokenizer, ids);
        for (const std::string& chunk : result.chunks) EXPECT_TRUE(isWholeUtf8(chunk)) << "broken chunk";
        // Holds because these texts are already in NFC, which the tokenizer normalises to; a
        // decomposed letter would come back composed.
        EXPECT_EQ(result.joined, text);
    }
    EXPECT_TRUE(sawSplitCharacter) << "no text exercised a character split over tokens";
}

TEST(StreamingDetokenizer, BytesThatNeverFormACharacterBecomeReplacementsLikeWholeDecoding)
{
    const Tokenizer* tokenizer = realTokenizer();
    ASSERT_NE(tokenizer, nullptr) << missingOracleMessage();
    const auto byteToken = [&](std::string bytes) { return tokenizer->tokenId(bytes).value(); };
    struct Case {
        const char* name;
        std::vector<TokenId> ids;
        const char* text;
        bool firstHeld;  // the first token leaves a character open: nothing to emit yet
    };
    // F0 9F is a valid start of a four-byte character, so the two bytes give one replacement once
    // "a" cuts them off. E0 cannot be followed by 80, so each of those bytes gets its own. An
    // added token also cuts an open character: C3 and A9 no longer join into "é" around it.
    const Case cases[] = {
        {"cut_then_ascii",
         {byteToken("\xF0\x9F"), byteToken("a")},
         "\uFFFD"
         "a",
         true},
        {"open_at_the_end", {byteToken("a"), byteToken("\xE2"), byteToken("\x80")}, "a\uFFFD", false},
        {"overlong", {byteToken("\xE0"), byteToken("\x80")}, "\uFFFD\uFFFD", true},
        {"completed_later", {byteToken("\xC3"), byteToken("\xA9")}, "é", true},
        {"added_token_inside_a_character",
         {byteToken("\xC3"), 151645, byteToken("\xA9")},
         "\uFFFD<|im_end|>\uFFFD",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StreamResult result = stream(*tokenizer, c.ids);
        EXPECT_EQ(result.joined, c.text);
        EXPECT_EQ(result.joined, tokenizer->decode(c.ids));
        // stream() keeps empty chunks, so the front one is what the first push returned.
        EXPECT_EQ(result.chunks.front().empty(), c.firstHeld);
        for (const std::string& chunk : result.chunks) EXPECT_TRUE(isWholeUtf8(chunk));
    }
}
