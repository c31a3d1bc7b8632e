/*
 * Checks the marks of a health score, the level derived from them and their JSON form. The full
 * constructor clamps marks to 0 to 100, whereas decoding and direct assignment keep what they are
 * given, so level() has to cope with marks outside that range. The level is computed from the
 * overall mark on request and is not stored.
 */
#include "HealthScore.h"
#include "Json/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

TEST(HealthScore, BuildingClampsEveryMarkAndKeepsTheTimestamp)
{
    // Covers both sides and both ends: 130 and 101 come down to 100, -4 comes up to 0, while 0, 50
    // and 100 pass unchanged.
    const HealthScore score(130, -4, 50, 100, 0, 101, Date(12.5));
    EXPECT_EQ(score.overall, 100);
    EXPECT_EQ(score.cpuScore, 0);
    EXPECT_EQ(score.memoryScore, 50);
    EXPECT_EQ(score.diskScore, 100);
    EXPECT_EQ(score.batteryScore, 0);
    EXPECT_EQ(score.thermalScore, 100);
    EXPECT_EQ(score.timestamp, Date(12.5));
}

struct LevelCase {
    std::int64_t overall;
    HealthScore::Level level;
};
// gtest finds this by argument lookup and prints the mark instead of the raw bytes of the struct
// when a case fails.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "overall " << c.overall; }
class HealthLevel : public testing::TestWithParam<LevelCase> {};
TEST_P(HealthLevel, FollowsTheOverallMarkOnly)
{
    HealthScore score;  // marks as decoding leaves them: not clamped
    score.overall = GetParam().overall;
    // A perfect partial mark beside a low overall one shows that the other marks do not lift the
    // level.
    score.cpuScore = 100;
    EXPECT_EQ(score.level(), GetParam().level);
}
// Good runs from 80 to 100 and fair from 50 to 79. The rest is poor, including 130, so an
// impossible mark never looks good.
INSTANTIATE_TEST_SUITE_P(
    Edges, HealthLevel,
    testing::Values(LevelCase{100, HealthScore::Level::good}, LevelCase{80, HealthScore::Level::good},
                    LevelCase{79, HealthScore::Level::fair}, LevelCase{50, HealthScore::Level::fair},
                    LevelCase{49, HealthScore::Level::poor}, LevelCase{0, HealthScore::Level::poor},
                    LevelCase{130, HealthScore::Level::poor}, LevelCase{-1, HealthScore::Level::poor}));

TEST(HealthScoreJson, RoundTripsAndWritesSevenKeysWithoutTheLevel)
{
    const HealthScore score(87, 93, 70, 40, 100, 85, Date(86'400.25));
    // A quarter of a second in the timestamp makes the round trip fail if dates were cut to whole
    // seconds.
    const auto text = StrictJson::encode(score);
    ASSERT_TRUE(text);
    const json object = json::parse(*text);
    EXPECT_EQ(object.size(), 7u);
    EXPECT_FALSE(object.contains("level"));
    EXPECT_EQ(object["overall"], 87);
    const auto back = StrictJson::decode<HealthScore>(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, score);
}

TEST(HealthScoreJson, DecodingKeepsOutOfRangeMarksAndIgnoresAStoredLevel)
{
    json object = json::parse(*StrictJson::encode(HealthScore(60, 60, 60, 60, 60, 60, Date(1))));
    object["overall"] = 130;
    // The stored "good" contradicts the mark of 130. Decoding ignores the extra key and level()
    // still answers poor.
    object["level"] = "good";
    const auto back = StrictJson::decode<HealthScore>(object.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->overall, 130);
    EXPECT_EQ(back->level(), HealthScore::Level::poor);
}

TEST(HealthScoreJson, AMissingNullOrFractionalMarkFailsTheScore)
{
    const json valid = json::parse(*StrictJson::encode(HealthScore(60, 60, 60, 60, 60, 60, Date(1))));
    json missing = valid;
    missing.erase("thermalScore");
    json null = valid;
    null["cpuScore"] = nullptr;
    json fractional = valid;
    // 59.5 is refused, not rounded or truncated, because marks are integers.
    fractional["diskScore"] = 59.5;
    json textDate = valid;
    textDate["timestamp"] = "1";
    for (const json& broken : {missing, null, fractional, textDate})
        EXPECT_FALSE(StrictJson::decode<HealthScore>(broken.dump())) << broken.dump();
}

TEST(HealthScoreEquality, DatesCompareByExactTime)
{
    EXPECT_EQ(HealthScore(80, 80, 80, 80, 80, 80, Date(5)), HealthScore(80, 80, 80, 80, 80, 80, Date(5)));
    // One millisecond is enough to make two scores with equal marks unequal.
    EXPECT_NE(HealthScore(80, 80, 80, 80, 80, 80, Date(5)), HealthScore(80, 80, 80, 80, 80, 80, Date(5.001)));
}

TEST(HealthScoreLevel, TextValuesAreExact)
{
    for (const auto level : {HealthScore::Level::good, HealthScore::Level::fair, HealthScore::Level::poor})
        EXPECT_EQ(healthLevelFromString(toString(level)), level);
    // The match is case sensitive, and an unknown word gives no level instead of a default.
    EXPECT_FALSE(healthLevelFromString("Good"));
    EXPECT_FALSE(healthLevelFromString("excellent"));
}
