/*
 * Checks that a SystemMetrics sample survives the trip to JSON and back unchanged, and that the
 * figures derived from it follow fixed rules. The JSON tests start from fullSample(), encode it
 * with StrictJson, alter one thing in the parsed document or in the sample, and then look at
 * whether decoding or encoding still succeeds. StrictJson reports failure through an empty result,
 * so the tests check that a result is there before they dereference it. Tables of named cases
 * drive the percentage, disk fill and broken field tests, while plain tests cover equality,
 * optional samples and the texts of the pressure enumerations.
 */
#include "Json/Json.h"
#include "SampleRecords.h"
#include "SystemMetrics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using nlohmann::json;

namespace {
// A failed encoding is recorded with EXPECT, because ASSERT needs a function returning void. The
// fallback text "null" then keeps json::parse from throwing on an absent string, and the caller
// goes on with a JSON null.
json encodedObject(const SystemMetrics& m)
{
    const auto text = StrictJson::encode(m);
    EXPECT_TRUE(text);
    return json::parse(text.value_or("null"));
}

// nlohmann's default object iterates in sorted key order, not in the order written, so callers
// compare these names without regard to order.
std::vector<std::string> keysOf(const json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

bool decodes(const json& document) { return StrictJson::decode<SystemMetrics>(document.dump()).has_value(); }
}  // namespace

struct PercentCase {
    const char* name;
    std::uint64_t total, used, free;
    double usedPercent, freePercent;
};
// Used and free are each divided by the total, and neither is derived from the other: 10 of 16 GiB
// used is 62.5 % and 2 of 16 free is 12.5 %, which leaves 25 % counted as neither. A used figure
// above the total gives 150 %, and a zero total gives 0 for both.
constexpr PercentCase kPercentCases[] = {
    {"zero_total_never_divides", 0, 5, 5, 0, 0},
    {"used_and_free_measured_apart", 16ull << 30, 10ull << 30, 2ull << 30, 62.5, 12.5},
    {"not_clamped_above_total", 100, 150, 0, 150, 0},
    {"whole_volume_free", 1'000, 0, 1'000, 0, 100},
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }
class UsedAndFreePercent : public testing::TestWithParam<PercentCase> {};
TEST_P(UsedAndFreePercent, SameRuleForMemoryAndDisk)
{
    const PercentCase& c = GetParam();
    const MemoryMetrics memory{.totalBytes = c.total, .usedBytes = c.used, .freeBytes = c.free};
    const DiskMetrics disk{.totalBytes = c.total, .usedBytes = c.used, .freeBytes = c.free};
    EXPECT_DOUBLE_EQ(memory.usedPercent(), c.usedPercent);
    EXPECT_DOUBLE_EQ(memory.freePercent(), c.freePercent);
    EXPECT_DOUBLE_EQ(disk.usedPercent(), c.usedPercent);
    EXPECT_DOUBLE_EQ(disk.freePercent(), c.freePercent);
}
INSTANTIATE_TEST_SUITE_P(Percentages, UsedAndFreePercent, testing::ValuesIn(kPercentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk as df gives it: its Use% leaves the administrator's reserve out and rounds up. The first row is a real
// statvfs of / with 41 million of its 66 million 4 KiB blocks reserved (df -B1: 23195803648 used, 79549476864
// available, 23 %).
struct FillCase {
    const char* name;
    std::uint64_t total, used, free;
    // What neither used nor free accounts for: 1000 - 450 - 450 = 100 in the exact_half row.
    std::uint64_t reserved;
    // Used over used plus free, rounded up. In large_reserve that is 23195803648 / 102745280512,
    // about 22.6 %, hence 23, whereas dividing by the total would give under 9 %. With used and
    // free both zero the answer is 0, even when the total is not.
    int fillPercent;
};
constexpr FillCase kFillCases[] = {
    {"large_reserve", 270'553'174'016, 23'195'803'648, 79'549'476'864, 167'807'893'504, 23},
    {"remainder_rounds_up", 1'000, 501, 499, 0, 51},
    {"exact_half", 1'000, 450, 450, 100, 50},
    {"nothing_used", 1'000, 0, 950, 50, 0},
    {"only_the_reserve_left", 1'000, 950, 0, 50, 100},
    {"all_reserved", 1'000, 0, 0, 1'000, 0},
    {"unmeasured", 0, 0, 0, 0, 0},
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
class DiskFill : public testing::TestWithParam<FillCase> {};
TEST_P(DiskFill, AsDfCountsIt)
{
    const FillCase& c = GetParam();
    const DiskMetrics disk{.totalBytes = c.total, .usedBytes = c.used, .freeBytes = c.free};
    EXPECT_EQ(disk.reservedBytes(), c.reserved);
    EXPECT_EQ(disk.fillPercent(), c.fillPercent);
    // Together these two bounds tie the unrounded fraction to the whole percentage: it lies above
    // fillPercent - 1 and at most at fillPercent. For 501 used and 499 free, 50.1 falls in the
    // range from 50 to 51.
    EXPECT_LE(disk.fillFraction() * 100, double(c.fillPercent));
    EXPECT_GT(disk.fillFraction() * 100, double(c.fillPercent) - 1);
}
INSTANTIATE_TEST_SUITE_P(Disk, DiskFill, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemMetricsJson, RoundTripsEveryFieldForAnyCoreCount)
{
    // Zero cores makes the list empty, which must come back as an empty list and not as a decoding
    // failure.
    for (const std::size_t cores : {0u, 1u, 8u, 128u}) {
        const SystemMetrics sample = fullSample(cores);
        const auto text = StrictJson::encode(sample);
        ASSERT_TRUE(text) << cores;
        const auto back = StrictJson::decode<SystemMetrics>(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(*back, sample) << cores;
        EXPECT_EQ(back->cpu.corePercents.size(), cores);
    }
}

TEST(SystemMetricsJson, WritesExactlyTheFieldNamesAndDatesSince2001)
{
    // One day after the reference date, expected below as the bare number 86400 and not as a date
    // text.
    const json object = encodedObject(fullSample(2, Date(86'400)));
    EXPECT_THAT(keysOf(object),
                testing::UnorderedElementsAre("cpu", "memory", "network", "disk", "battery", "thermal", "timestamp"));
    EXPECT_EQ(object["timestamp"], 86'400);
    EXPECT_EQ(object["memory"]["pressureLevel"], "warning");
    EXPECT_EQ(object["thermal"]["pressure"], "fair");
    EXPECT_EQ(object["network"]["totalUploadBytes"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    // This is 2^53 + 1, which a double cannot hold. A counter that passed through floating point
    // would come back as 9007199254740992.
    EXPECT_EQ(object["network"]["totalDownloadBytes"].get<std::uint64_t>(), 9'007'199'254'740'993u);
}

TEST(SystemMetricsJson, AbsentOptionalsAreLeftOutAndReadBackFromMissingOrNull)
{
    SystemMetrics sample = fullSample();
    sample.battery.timeRemainingMinutes.reset();
    sample.thermal = ThermalMetrics::unavailable();
    // Both fan fields are empty in the unavailable reading, so four thermal keys remain. An empty
    // optional leaves no key behind, not even one set to null.
    json object = encodedObject(sample);
    EXPECT_FALSE(object["battery"].contains("timeRemainingMinutes"));
    EXPECT_THAT(keysOf(object["thermal"]),
                testing::UnorderedElementsAre("gpuPercent", "tempAvgC", "tempMaxC", "pressure"));

    for (const json& absent : {json(nullptr)}) {
        object["battery"]["timeRemainingMinutes"] = absent;
        object["thermal"]["fanRPM"] = absent;
        // fanMaxRPM is not put back, so this one decoding covers a missing key as well as the two
        // set to null.
        const auto back = StrictJson::decode<SystemMetrics>(object.dump());
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->battery.timeRemainingMinutes);
        EXPECT_FALSE(back->thermal.fanRPM);
        EXPECT_EQ(*back, sample);
    }
}

TEST(SystemMetricsJson, UnavailableThermalIsZeroNominalWithoutFans)
{
    const ThermalMetrics unavailable = ThermalMetrics::unavailable();
    EXPECT_EQ(unavailable, (ThermalMetrics{.gpuPercent = 0,
                                           .tempAvgC = 0,
                                           .tempMaxC = 0,
                                           .pressure = ThermalPressure::nominal,
                                           .fanRPM = {},
                                           .fanMaxRPM = {}}));
}

TEST(SystemMetricsJson, ExtraKeysFromANewerWriterAreIgnored)
{
    // Unknown keys are added both at the top level and inside a nested record, since tolerance at
    // one level would not prove it at the other.
    json object = encodedObject(fullSample());
    object["comesLater"] = {{"x", 1}};
    object["thermal"]["fanCount"] = 3;
    const auto back = StrictJson::decode<SystemMetrics>(object.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, fullSample());
}

// Each case breaks one field of an otherwise valid sample; the whole sample must then fail.
struct BrokenField {
    const char* name;
    const char* pointer;  // JSON pointer to the field
    json value;           // replacement; a discarded value removes the key
};
// The numeric rows sit just outside what the field can hold: 9223372036854775808 is 2^63, one more
// than the largest signed 64-bit integer, and 1e20 exceeds the unsigned limit of about 1.8e19. The
// paths into corePercents need a default sample with at least four cores.
const BrokenField kBrokenFields[] = {
    {"missing_timestamp", "/timestamp", json::value_t::discarded},
    {"null_timestamp", "/timestamp", nullptr},
    {"text_timestamp", "/timestamp", "86400"},
    {"missing_thermal_pressure", "/thermal/pressure", json::value_t::discarded},
    {"capitalised_pressure_level", "/memory/pressureLevel", "Normal"},
    {"unknown_thermal_pressure", "/thermal/pressure", "hot"},
    {"fraction_in_unsigned", "/memory/totalBytes", 3.5},
    {"negative_unsigned", "/memory/usedBytes", -1},
    {"unsigned_beyond_64_bits", "/network/totalUploadBytes", 1e20},
    {"signed_beyond_64_bits", "/battery/cycleCount", 9'223'372'036'854'775'808u},
    {"fraction_in_optional_integer", "/battery/timeRemainingMinutes", 12.5},
    {"number_for_boolean", "/battery/isPresent", 1},
    {"boolean_for_number", "/cpu/overallPercent", true},
    {"text_in_core_list", "/cpu/corePercents/3", "12"},
    {"null_in_core_list", "/cpu/corePercents/0", nullptr},
    {"object_for_core_list", "/cpu/corePercents", json::object()},
    {"array_for_nested_record", "/disk", json::array()},
    {"wrong_type_optional_fan", "/thermal/fanRPM", "fast"},
    {"null_nested_record", "/network", nullptr},
};
void PrintTo(const BrokenField& c, std::ostream* os) { *os << c.name; }
class StrictSampleDecoding : public testing::TestWithParam<BrokenField> {};
TEST_P(StrictSampleDecoding, OneBadFieldFailsTheWholeSample)
{
    const BrokenField& c = GetParam();
    json object = encodedObject(fullSample());
    // Proves the untouched sample decodes, so the failure expected below can come from nothing but
    // the altered field.
    ASSERT_TRUE(decodes(object));
    const json::json_pointer pointer(c.pointer);
    // A missing key and a null one are different cases, and assigning through the pointer can only
    // produce the second. Removal therefore goes through the parent object, which for "/timestamp"
    // is the document itself.
    if (c.value.is_discarded())
        object[pointer.parent_pointer()].erase(pointer.back());
    else
        object[pointer] = c.value;
    EXPECT_FALSE(decodes(object)) << object.dump();

    // The valid sample comes first, so a decoder that stopped after one good element, or dropped
    // the bad one, would be noticed.
    const json history = json::array({encodedObject(fullSample()), object});
    EXPECT_FALSE(StrictJson::decode<std::vector<SystemMetrics>>(history.dump())) << "one bad element fails the array";
}
INSTANTIATE_TEST_SUITE_P(Fields, StrictSampleDecoding, testing::ValuesIn(kBrokenFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemMetricsJson, WholeNumbersWrittenAsRealsStillReadAsIntegers)
{
    json object = encodedObject(fullSample());
    // Dumped as 312.0, with its decimal point. A real with no fractional part is accepted for an
    // integer field, unlike the 3.5 and 12.5 of the broken fields.
    object["battery"]["cycleCount"] = 312.0;
    object["memory"]["totalBytes"] = 1024.0;
    const auto back = StrictJson::decode<SystemMetrics>(object.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->battery.cycleCount, 312);
    EXPECT_EQ(back->memory.totalBytes, 1024u);
}

TEST(SystemMetricsJson, ANonFiniteNumberAnywhereFailsTheEncoding)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One bad number per sample, so that no failure can hide another. They sit in a nested double,
    // a list element, an optional, the date and a network rate.
    std::vector<SystemMetrics> samples(5, fullSample());
    samples[0].thermal.gpuPercent = nan;
    samples[1].cpu.corePercents[7] = inf;
    samples[2].thermal.fanRPM = -inf;
    samples[3].timestamp = Date(nan);
    samples[4].network.downloadBytesPerSec = nan;
    for (const SystemMetrics& sample : samples) EXPECT_FALSE(StrictJson::encode(sample));
    EXPECT_FALSE(StrictJson::encode(samples)) << "an array holding one is no array";
}

TEST(SystemMetricsEquality, FieldByFieldWithIeeeNumbers)
{
    SystemMetrics other = fullSample();
    EXPECT_EQ(fullSample(), other);
    other.cpu.corePercents[5] += 0.5;
    EXPECT_NE(fullSample(), other);

    SystemMetrics withNaN = fullSample();
    withNaN.thermal.gpuPercent = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so a sample holding one is unequal even to itself. A comparison
    // that returned early for the same address would break this.
    EXPECT_NE(withNaN, withNaN);

    SystemMetrics negativeZero = fullSample();
    negativeZero.disk.readBytesPerSec = -0.0;
    SystemMetrics positiveZero = fullSample();
    positiveZero.disk.readBytesPerSec = 0.0;
    // IEEE zeros compare equal whatever their sign, which a bytewise comparison would get wrong.
    EXPECT_EQ(negativeZero, positiveZero);

    SystemMetrics later = fullSample();
    later.timestamp = Date(later.timestamp.secondsSinceReference() + 0.001);
    EXPECT_NE(fullSample(), later);
}

TEST(SystemMetricsJson, LatestSampleReplyIsTheLiteralNullBeforeTheFirstSample)
{
    EXPECT_EQ(StrictJson::encode(std::optional<SystemMetrics>{}), "null");
    // Two layers of optional: the outer one tells whether decoding succeeded, the inner one
    // whether there is a sample. The text "null" gives a filled outer and an empty inner one.
    const auto decodedNull = StrictJson::decode<std::optional<SystemMetrics>>("null");
    ASSERT_TRUE(decodedNull);
    EXPECT_FALSE(*decodedNull);
    const auto present = StrictJson::decode<std::optional<SystemMetrics>>(*StrictJson::encode(fullSample()));
    ASSERT_TRUE(present && *present);
    EXPECT_EQ(**present, fullSample());
    EXPECT_FALSE(StrictJson::decode<SystemMetrics>("null")) << "a sample is required where no null is allowed";
}

TEST(PressureEnumerations, TextValuesAreExact)
{
    using P = MemoryMetrics::MemoryPressure;
    // The parsers return an optional, so a text that is not recognised compares unequal to the
    // value and fails here too.
    for (const P p : {P::normal, P::warning, P::critical}) EXPECT_EQ(memoryPressureFromString(toString(p)), p);
    for (const ThermalPressure p :
         {ThermalPressure::nominal, ThermalPressure::fair, ThermalPressure::serious, ThermalPressure::critical})
        EXPECT_EQ(thermalPressureFromString(toString(p)), p);
    // Matching is case-sensitive, which is also why "Normal" is refused among the broken fields.
    EXPECT_FALSE(memoryPressureFromString("Normal"));
    EXPECT_FALSE(thermalPressureFromString("CRITICAL"));
    EXPECT_FALSE(thermalPressureFromString(""));
}
