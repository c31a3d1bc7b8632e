/*
 * Checks that parseBoundedJson gives a discarded value for text nested deeper than kMaxJsonDepth
 * and for malformed text, and otherwise the same value as an unbounded parse. One loop runs a
 * table of texts on both sides of the limit, and a last check repeats the refusal for
 * ordered_json.
 */
#include "BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// arrays(2) is "[[]]": balanced, so depth alone can be the reason for a refusal.
std::string arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
}  // namespace

TEST(BoundedJson, DocumentsNestedPastTheLimitAreRefusedBeforeTheyAreParsed)
{
    const struct {
        const char* name;
        std::string text;
        bool parsed;
    } cases[] = {
        {"at_the_limit", arrays(kMaxJsonDepth), true},
        {"one_level_past", arrays(kMaxJsonDepth + 1), false},
        {"objects_and_arrays_mixed", "{\"a\":" + arrays(kMaxJsonDepth - 1) + "}", true},
        {"past_the_limit_inside_an_object", "{\"a\":" + arrays(kMaxJsonDepth) + "}", false},
        // Brackets inside strings, escaped quotes included, are text.
        {"brackets_in_a_string", "{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}", true},
        {"a_million_levels", arrays(1'000'000), false},  // would overflow the stack when copied or printed
        {"not_json", "{\"a\":", false},
    };
    for (const auto& c : cases) {
        const nlohmann::json parsed = parseBoundedJson(c.text);
        EXPECT_EQ(!parsed.is_discarded(), c.parsed) << c.name;
        // Accepted texts only: a plain parse throws on the malformed one.
        if (c.parsed) { EXPECT_EQ(parsed, nlohmann::json::parse(c.text)) << c.name; }
    }
    EXPECT_TRUE(parseBoundedJson<nlohmann::ordered_json>(arrays(kMaxJsonDepth + 1)).is_discarded());
}
