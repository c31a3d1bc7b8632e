/*
 * Checks that the transfer records survive JSON encoding and decoding unchanged and that
 * incomplete or ill-typed input is refused. The tests share no state; most start from a filled
 * record built by app() or day(). Refusals are tested by editing the JSON of a valid record or by
 * decoding hand-written text, so a single field departs from accepted input. Two tests leave JSON
 * aside and compare values directly.
 */
#include "Json/Json.h"
#include "TransferRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
// Called without an argument it leaves lastUsed empty, which covers the absent key; with a date it
// covers the present one. The half second in updatedAt makes a codec that drops fractions fail the
// comparison.
AppRecord app(std::optional<Date> lastUsed = std::nullopt)
{
    return AppRecord{.bundleID = "com.example.editor",
                     .name = "Éditeur",
                     .path = "/Applications/Éditeur.app",
                     .sizeBytes = 9'007'199'254'740'993,  // 2^53 + 1: sizes never travel through a double
                     .version = "—",
                     .lastUsed = lastUsed,
                     .updatedAt = Date(700'000'000.5),
                     .packages = "editeur editeur-commun"};
}

// gpuAvg is a real zero and must come back as one, whereas a missing gpuAvg is refused further
// down.
DailyMetricAggregate day()
{
    return DailyMetricAggregate{.day = Date(86'400),
                                .cpuAvg = 21.5,
                                .cpuMax = 97,
                                .ramAvg = 48.25,
                                .ramMax = 71,
                                .scoreAvg = 88,
                                .sampleCount = 43'200,
                                .diskFreeBytes = 1.2e11,
                                .diskTotalBytes = 5e11,
                                .netDownBytesPerSec = 2'048,
                                .netUpBytesPerSec = 512,
                                .batteryAvg = 77,
                                .gpuAvg = 0,
                                .tempAvgC = 45.5,
                                .tempMaxC = 80};
}

// Uses EXPECT because gtest's ASSERT macros cannot return from a function with a result. A failed
// decode yields T{}, so the caller's comparison with a filled record fails as well.
template <class T> T roundTrip(const T& value)
{
    const auto text = StrictJson::encode(value);
    EXPECT_TRUE(text);
    const auto back = StrictJson::decode<T>(text.value_or(""));
    EXPECT_TRUE(back) << text.value_or("");
    return back.value_or(T{});
}
}  // namespace

TEST(TransferRecordsJson, EveryRecordRoundTrips)
{
    EXPECT_EQ(roundTrip(app(Date(600'000'000))), app(Date(600'000'000)));
    EXPECT_EQ(roundTrip(app()), app());
    EXPECT_EQ(roundTrip(day()), day());
    const ProcSample sample{.name = "compilateur", .cpu = 250, .ramBytes = 3.5e9};  // shares above 100 are valid
    EXPECT_EQ(roundTrip(sample), sample);
    const TopProcessRecord top{.name = "indexeur", .avgCpu = 3.25, .avgRamBytes = 1e8, .cpuMax = 99, .sampleCount = 7};
    EXPECT_EQ(roundTrip(top), top);
    const AIAlertRecord alert{.id = "6F1C2A0E-3B7D-4E59-9A51-0C2F8D7B4E10",
                              .text = "Ton disque est presque plein",
                              .severity = "high",
                              .thresholdKind = "disk_warning",
                              .timestamp = UnixSeconds{86'400}};
    EXPECT_EQ(roundTrip(alert), alert);
    // One element lacks lastUsed and the other has it, so presence must be decided per element.
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(roundTrip(std::vector<AppRecord>{app(), app(Date(1))}), (std::vector<AppRecord>{app(), app(Date(1))}));
}

TEST(TransferRecordsJson, AbsentLastUseIsLeftOutAndReadsBackFromMissingOrNull)
{
    json object = json::parse(*StrictJson::encode(app()));
    EXPECT_FALSE(object.contains("lastUsed"));
    // Compared as text, since the nearest double is 9007199254740992 and a detour through one
    // would lose the last unit.
    EXPECT_EQ(object["sizeBytes"].dump(), "9007199254740993");
    object["lastUsed"] = nullptr;
    const auto back = StrictJson::decode<AppRecord>(object.dump());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->lastUsed);
}

TEST(TransferRecordsJson, TheTwoTimeScalesStayApart)
{
    // A day starting 2001-01-02 00:00 UTC carries 86400; an alert raised at 86400 was raised on 1970-01-02.
    EXPECT_EQ(json::parse(*StrictJson::encode(day()))["day"], 86'400);
    const AIAlertRecord alert{
        .id = "x", .text = "t", .severity = "medium", .thresholdKind = "swap_high", .timestamp = UnixSeconds{86'400}};
    EXPECT_EQ(json::parse(*StrictJson::encode(alert))["timestamp"], 86'400);
    // 86400 − 978307200 gives −978220800, a date before the 2001 origin. The next check converts
    // the other way and expects 978393600.
    EXPECT_EQ(alert.timestamp.toDate(), Date(86'400 - Date::kUnixOffsetSeconds));
    EXPECT_EQ(UnixSeconds::fromDate(Date(86'400)).value, 978'307'200.0 + 86'400);
}

TEST(TransferRecordsJson, AggregateWithAFractionalScoreOrAMissingFigureFailsWithItsArray)
{
    const json valid = json::parse(*StrictJson::encode(day()));
    json fractional = valid;
    // The decoder must refuse 71.5 rather than cut it to 71.
    fractional["scoreAvg"] = 71.5;
    json noGpu = valid;
    noGpu.erase("gpuAvg");
    for (const json& broken : {fractional, noGpu}) {
        EXPECT_FALSE(StrictJson::decode<DailyMetricAggregate>(broken.dump()));
        // The good element comes first, so a decoder that kept what it had read so far would be
        // caught. The last check, with two valid elements, shows that the array form itself is
        // accepted.
        EXPECT_FALSE(StrictJson::decode<std::vector<DailyMetricAggregate>>(json::array({valid, broken}).dump()));
    }
    EXPECT_TRUE(StrictJson::decode<std::vector<DailyMetricAggregate>>(json::array({valid, valid}).dump()));
}

TEST(AlertThresholds, StandardIsNinetyDegreesAndFifteenPercent)
{
    EXPECT_EQ(AlertThresholds::standard(), (AlertThresholds{90, 15}));
    // Only the second figure differs, so equality has to look beyond the temperature.
    EXPECT_NE(AlertThresholds::standard(), (AlertThresholds{90, 10}));
}

TEST(AlertThresholdsJson, TwoKeysWholeNumbersAcceptedNullOrMissingRefused)
{
    const json object = json::parse(*StrictJson::encode(AlertThresholds{95, 10}));
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    // The matcher ignores order but fixes the count, so an additional key fails too.
    EXPECT_THAT(keys, testing::UnorderedElementsAre("temperatureCriticalC", "diskFreeWarningPercent"));

    const auto pushed =
        StrictJson::decode<AlertThresholds>(R"({"temperatureCriticalC":95,"diskFreeWarningPercent":10})");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->temperatureCriticalC, 95.0);
    EXPECT_EQ(pushed->diskFreeWarningPercent, 10.0);
    EXPECT_FALSE(StrictJson::decode<AlertThresholds>(R"({"temperatureCriticalC":95})"));
    EXPECT_FALSE(StrictJson::decode<AlertThresholds>(R"({"temperatureCriticalC":null,"diskFreeWarningPercent":10})"));
}

TEST(TopProcessRecord, IdentityIsTheNameButEqualityIsEveryField)
{
    const TopProcessRecord a{.name = "navigateur", .avgCpu = 10, .avgRamBytes = 1, .cpuMax = 20, .sampleCount = 1};
    TopProcessRecord b = a;
    // Only avgCpu moves, from 10 to 11: code keyed on id() still finds the same entry, while a
    // comparison sees a change.
    b.avgCpu = 11;
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
}

TEST(ProcSampleJson, AnEmptyPushIsAValidEmptyArray)
{
    const auto none = StrictJson::decode<std::vector<ProcSample>>("[]");
    // Tests that decoding succeeded, apart from whether the list has elements.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(StrictJson::encode(std::vector<ProcSample>{}), "[]");
}
