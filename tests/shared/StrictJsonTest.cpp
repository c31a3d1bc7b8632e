/*
 * Checks the limits of the strict JSON layer: which bytes it refuses, and which values must
 * survive a round trip unchanged. Malformed input has to give an empty result, never an exception,
 * whatever type is asked for. Encoding is more lenient about text, as invalid UTF-8 in a string is
 * replaced so that the output can still be decoded. Numbers must come back exactly, and nesting is
 * bounded by kMaxDepth.
 */
#include "Json/Json.h"
#include "SampleRecords.h"
#include "TransferRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Also called while kBadBytes is initialized, before main() and the first test.
std::string validSample() { return *StrictJson::encode(fullSample()); }
}  // namespace

struct BadBytes {
    const char* name;
    std::string bytes;
};
// Many entries have the exact keys of a ProcSample, so the bad token alone is the reason they fail
// for that type. The truncated and doubled entries are built from a valid record for the same
// reason.
const BadBytes kBadBytes[] = {
    {"empty", ""},
    {"whitespace_only", "  \n"},
    {"truncated_in_half", validSample().substr(0, validSample().size() / 2)},
    {"truncated_by_one_byte", validSample().substr(0, validSample().size() - 1)},
    {"trailing_garbage", validSample() + "x"},
    {"two_documents", validSample() + validSample()},
    {"invalid_utf8_in_a_key", "{\"cpu\xff\":1}"},
    {"invalid_utf8_in_a_value", std::string(R"({"name":"a)") + "\xc3\x28" + R"(","cpu":1,"ramBytes":2})"},
    {"nan_literal", R"({"name":"a","cpu":NaN,"ramBytes":2})"},
    {"infinity_literal", R"({"name":"a","cpu":Infinity,"ramBytes":2})"},
    {"number_overflowing_double", R"({"name":"a","cpu":1e400,"ramBytes":2})"},
    {"deep_nesting", std::string(100'000, '[') + std::string(100'000, ']')},
    {"raw_nul_in_a_string",
     [] {
         std::string text = R"({"name":"aX","cpu":1,"ramBytes":2})";
         // Index 10 is the X in the name. The byte is patched in afterwards because a NUL inside
         // the literal would end the string early.
         text[10] = '\0';
         return text;
     }()},
    {"array_of_numbers", "[1]"},
    {"top_level_number", "42"},
    {"single_quotes", "{'name':'a','cpu':1,'ramBytes':2}"},
};
void PrintTo(const BadBytes& c, std::ostream* os) { *os << c.name; }
class UndecodableBytes : public testing::TestWithParam<BadBytes> {};
// The same bytes are tried as a record, as a list and as another record type. "[1]" is valid JSON
// and an array, so for the list it must fail on its element.
TEST_P(UndecodableBytes, GiveNoRecordAndNeverThrow)
{
    const std::string& bytes = GetParam().bytes;
    EXPECT_FALSE(StrictJson::decode<SystemMetrics>(bytes));
    EXPECT_FALSE(StrictJson::decode<std::vector<SystemMetrics>>(bytes));
    EXPECT_FALSE(StrictJson::decode<ProcSample>(bytes));
}
INSTANTIATE_TEST_SUITE_P(Inputs, UndecodableBytes, testing::ValuesIn(kBadBytes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrictJsonText, EscapesAndKeepsEveryValidCharacter)
{
    const ProcSample sample{
        .name = "quote\" back\\slash\nline\ttab \x01 éà “guillemets” 🦉", .cpu = 1, .ramBytes = 2};
    const auto text = StrictJson::encode(sample);
    ASSERT_TRUE(text);
    // A control character may not stand raw in a JSON string, so byte 1 has to appear as its
    // escape.
    EXPECT_NE(text->find(R"(\u0001)"), std::string::npos);
    const auto back = StrictJson::decode<ProcSample>(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample);
}

TEST(StrictJsonText, InvalidUtf8FromTheSystemIsReplacedNotFatal)
{
    // Process and file names on Linux are bytes; one odd name must not make a whole reply undecodable.
    struct Case {
        std::string raw, expected;
    };
    // Each ill-formed byte becomes its own replacement character in the last three cases: an
    // overlong form of 3 bytes gives 3, the value above the Unicode range gives 4. The first
    // literal is split because "b" would otherwise be read as another hex digit of \xff.
    const Case cases[] = {
        {"a\xff"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                                     // stray byte
        {"\xc3", "\xEF\xBF\xBD"},                                                  // truncated sequence
        {"\xe0\x80\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong form
        {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // surrogate half
        {"\xf4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        const auto text = StrictJson::encode(ProcSample{.name = c.raw, .cpu = 0, .ramBytes = 0});
        ASSERT_TRUE(text);
        const auto back = StrictJson::decode<ProcSample>(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(back->name, c.expected);
    }
}

TEST(StrictJsonNumbers, ShortestFormReadsBackBitForBit)
{
    // Includes the smallest subnormal and the largest finite double, where a fixed number of
    // decimals would lose the value.
    for (const double value : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, -2.5e-10, 123456789.125}) {
        const ProcSample sample{.name = "n", .cpu = value, .ramBytes = -value};
        const auto back = StrictJson::decode<ProcSample>(*StrictJson::encode(sample));
        ASSERT_TRUE(back);
        // Compared with exact equality on purpose; a tolerance would hide a lost bit.
        EXPECT_EQ(back->cpu, value);
        EXPECT_EQ(back->ramBytes, -value);
    }
}

TEST(StrictJsonDepth, RecordsNestWellBelowTheLimitButHostileNestingIsRefusedEarly)
{
    EXPECT_TRUE(StrictJson::decode<std::vector<SystemMetrics>>("[" + validSample() + "]"));
    // One level beyond the limit, with balanced brackets, so the text itself is well-formed JSON.
    const std::string deep = std::string(StrictJson::kMaxDepth + 1, '[') + std::string(StrictJson::kMaxDepth + 1, ']');
    EXPECT_FALSE(StrictJson::decode<std::vector<SystemMetrics>>(deep));
    // Brackets inside strings are text, not depth.
    const ProcSample bracketed{.name = std::string(500, '['), .cpu = 1, .ramBytes = 1};
    EXPECT_TRUE(StrictJson::decode<ProcSample>(*StrictJson::encode(bracketed)));
}
