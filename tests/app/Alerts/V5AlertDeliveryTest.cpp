/*
 * Checks the rules that decide which alerts are posted, in what order and under which title.
 * Thresholds and channel switches are read from the settings with strict type checks, so a
 * malformed value falls back to its default. The channels then go into the filter together with
 * the fetched alerts, the identifiers already posted, the current time and whether the notch panel
 * is showing. Filter and titles work on plain values, so only the tests that read settings need a
 * temporary home.
 */
#include "Defaults/Defaults.h"
#include "TempHome.h"
#include "V5AlertDelivery.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {
// A fixed instant makes ages exact, so the tests can sit right on the 600-second limit.
const Date kNow = Date::fromUnix(1'700'000'000);

// A negative secondsAgo puts the alert in the future.
AIAlertRecord alert(std::string id, std::string kind, std::string severity, double secondsAgo)
{
    return AIAlertRecord{.id = std::move(id),
                         .text = "texte",
                         .severity = std::move(severity),
                         .thresholdKind = std::move(kind),
                         .timestamp = UnixSeconds{kNow.toUnix() - secondsAgo}};
}

// Comparing identifier lists checks the order of the result as well as its content.
std::vector<std::string> ids(const std::vector<AIAlertRecord>& alerts)
{
    std::vector<std::string> out;
    for (const auto& a : alerts) out.push_back(a.id);
    return out;
}

const V5AlertChannels kCriticalOnly{.criticalAlerts = true, .aiSuggestions = false};
}  // namespace

struct ThresholdCase {
    // The name becomes part of the test name, where GoogleTest accepts letters, digits and
    // underscores and requires each to be unique.
    const char* name;
    json temperature, diskFree;  // discarded: key absent
    double expectedTemperature, expectedDiskFree;
};
// Only listed choices are taken over: 92 is a valid number but not a choice, so the result is 90.
// The two keys fall back separately, as the row with 80 and 10 shows, where just the temperature
// is replaced.
const ThresholdCase kThresholdCases[] = {
    {"absent_keys_give_the_standard", json::value_t::discarded, json::value_t::discarded, 90, 15},
    {"integer_95_accepted_by_value", 95, json::value_t::discarded, 95, 15},
    {"real_85_accepted", 85.0, 5.0, 85, 5},
    {"outside_the_list_gives_standard", 92, 20, 90, 15},
    {"each_key_on_its_own", 80, 10, 90, 10},
    {"text_is_not_a_number", "95", "10", 90, 15},
    {"boolean_is_not_a_number", true, false, 90, 15},
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ThresholdCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }
class AlertThresholdSettings : public testing::TestWithParam<ThresholdCase> {};
TEST_P(AlertThresholdSettings, OnlyTheSettingsChoicesReachTheAgent)
{
    TempHome home;
    Defaults defaults;
    const ThresholdCase& c = GetParam();
    // A discarded value is not written at all, which leaves the key truly absent.
    if (!c.temperature.is_discarded()) defaults.setValue("orvanel.alertTemperatureC", c.temperature);
    if (!c.diskFree.is_discarded()) defaults.setValue("orvanel.alertDiskFreePercent", c.diskFree);
    EXPECT_EQ(OrvanelAlertSettings::thresholds(defaults), (AlertThresholds{c.expectedTemperature, c.expectedDiskFree}));
}
INSTANTIATE_TEST_SUITE_P(Settings, AlertThresholdSettings, testing::ValuesIn(kThresholdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5AlertChannels, NonBooleanValuesCountAsAbsent)
{
    TempHome home;
    Defaults defaults;
    EXPECT_EQ(V5AlertChannels::read(defaults), (V5AlertChannels{true, false, false}));
    // The number 0 is not read as false, nor the text "true" as true. Each falls back to its own
    // default, on for critical alerts and off for suggestions, and just the real boolean for the
    // summary takes effect.
    defaults.setWholeNumber("orvanel.criticalAlerts", 0);
    defaults.setString("orvanel.aiSuggestions", "true");
    defaults.setBool("orvanel.dailySummary", true);
    EXPECT_EQ(V5AlertChannels::read(defaults), (V5AlertChannels{true, false, true}));
    defaults.setBool("orvanel.criticalAlerts", false);
    EXPECT_FALSE(V5AlertChannels::read(defaults).criticalAlerts);
}

TEST(V5AlertDelivery, TheNotchPanelTakesEveryKnownKind)
{
    std::vector<AIAlertRecord> fetched;
    for (const char* kind : {"cpu_high", "ram_high", "swap_high", "disk_critical", "disk_warning", "temp_high"})
        fetched.push_back(alert(kind, kind, "critical", 10));
    // A kind the panel does not know is still posted while the panel is on, so it is not lost, and
    // it gets the application's name as its title.
    fetched.push_back(alert("other", "battery_low", "high", 10));
    const V5AlertChannels both{.criticalAlerts = true, .aiSuggestions = true};
    EXPECT_EQ(ids(V5AlertDelivery::notifiable(fetched, both, {}, kNow, true)), (std::vector<std::string>{"other"}));
    EXPECT_EQ(V5AlertDelivery::notifiable(fetched, both, {}, kNow, false).size(), 7u);
    EXPECT_EQ(V5AlertDelivery::title(fetched.back()), "Orvanel");
}

TEST(V5AlertDelivery, SeverityRouting)
{
    // "urgent" is not a known severity. It follows the critical switch, so an unexpected value is
    // shown with the serious alerts and not dropped.
    const std::vector<AIAlertRecord> fetched{alert("c", "temp_high", "critical", 1), alert("h", "cpu_high", "high", 1),
                                             alert("m", "swap_high", "medium", 1), alert("x", "cpu_high", "urgent", 1)};
    const struct {
        V5AlertChannels channels;
        std::vector<std::string> expected;
    } cases[] = {
        {{.criticalAlerts = true, .aiSuggestions = false}, {"c", "h", "x"}},
        {{.criticalAlerts = false, .aiSuggestions = true}, {"m"}},
        {{.criticalAlerts = false, .aiSuggestions = false}, {}},
        {{.criticalAlerts = true, .aiSuggestions = true}, {"c", "h", "m", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(V5AlertDelivery::notifiable(fetched, c.channels, {}, kNow, false)), c.expected);
}

TEST(V5AlertDelivery, RecencyDeliveredMemoryAndOrder)
{
    // Exactly 600 seconds old still counts and 600.5 does not, while an alert 30 seconds ahead of
    // the clock is kept. "posted" is recent enough but already in the memory.
    const std::vector<AIAlertRecord> fetched{
        alert("newest", "cpu_high", "high", 5),      alert("edge", "cpu_high", "high", 600),
        alert("too-old", "cpu_high", "high", 600.5), alert("future", "cpu_high", "high", -30),
        alert("tie-a", "ram_high", "high", 100),     alert("tie-b", "ram_high", "high", 100),
        alert("posted", "ram_high", "high", 1),
    };
    // The result runs from oldest to newest, the reverse of how "newest" and "edge" came in. The
    // two alerts of equal age keep their incoming order, so the sort has to be stable.
    EXPECT_EQ(ids(V5AlertDelivery::notifiable(fetched, kCriticalOnly, {"posted"}, kNow, false)),
              (std::vector<std::string>{"edge", "tie-a", "tie-b", "newest", "future"}));
    EXPECT_TRUE(V5AlertDelivery::notifiable({}, kCriticalOnly, {}, kNow, false).empty());
}

TEST(V5AlertDelivery, TitlesByKind)
{
    // Kinds are matched with case, so "CPU_HIGH" gets the general title, as does an empty kind.
    const std::pair<const char*, const char*> titles[] = {
        {"temp_high", "Votre ordinateur chauffe"},
        {"disk_critical", "Disque saturé"},
        {"disk_warning", "Disque bientôt plein"},
        {"cpu_high", "Processeur à bout"},
        {"ram_high", "Mémoire sous pression"},
        {"swap_high", "Votre ordinateur manque de mémoire"},
        {"CPU_HIGH", "Orvanel"},
        {"", "Orvanel"},
    };
    for (const auto& [kind, title] : titles) EXPECT_EQ(V5AlertDelivery::title(alert("i", kind, "high", 0)), title);
}
