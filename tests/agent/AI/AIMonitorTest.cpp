/*
 * Feeds AIMonitor invented samples and checks which alert comes out, at which sample and with what
 * text, and how long it then stays quiet. Each evaluateThresholds call is one sample and yields at
 * most one alert, so a delay shows as a number of calls. Time comes from the fixture's clock,
 * which the tests advance by hand; extra monitors in a test share that clock but keep their own
 * counts. Tests start from calm() and change the figures they are about.
 */
#include "AI/AIMonitor.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

using namespace std::chrono_literals;

namespace {
constexpr std::uint64_t kGiB = 1ull << 30;

// A calm machine: nothing above any limit, a roomy disk.
SystemMetrics calm()
{
    SystemMetrics m;
    m.cpu.overallPercent = 20;
    // Fields not named here, swap among them, are 0.
    m.memory = {.totalBytes = 16 * kGiB, .usedBytes = 4 * kGiB, .freeBytes = 8 * kGiB};
    m.disk = {.totalBytes = 100 * kGiB, .usedBytes = 40 * kGiB, .freeBytes = 60 * kGiB};
    m.thermal.tempMaxC = 50;
    return m;
}

class AIMonitorTest : public testing::Test {
protected:
    // Feeds `count` copies of the sample, 2 s apart; returns the kinds raised with the index of the sample.
    std::vector<std::pair<int, std::string>> feed(const SystemMetrics& sample, int count)
    {
        std::vector<std::pair<int, std::string>> raised;
        for (int i = 1; i <= count; ++i) {
            // Evaluated before the clock moves, so sample i falls 2 x (i - 1) seconds after the
            // start. Counting from 1 makes {30, ...} the thirtieth sample.
            if (const auto alert = monitor.evaluateThresholds(sample)) raised.emplace_back(i, alert->thresholdKind);
            clock.advance(2s);
        }
        return raised;
    }

    // Must stay above the monitor, which is built from it: members are initialised in declaration
    // order.
    ManualClock clock;
    AIMonitor monitor{clock};
};
}  // namespace

TEST_F(AIMonitorTest, TemperatureNeedsThirtySamplesStrictlyAboveTheThreshold)
{
    SystemMetrics hot = calm();
    hot.thermal.tempMaxC = 92;
    EXPECT_EQ(feed(hot, 30), (std::vector<std::pair<int, std::string>>{{30, "temp_high"}}));

    AIMonitor atLimit(clock);
    SystemMetrics exactly = calm();
    // Equal to the default limit, since no thresholds are set here; only a higher reading counts.
    exactly.thermal.tempMaxC = 90;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(atLimit.evaluateThresholds(exactly));

    AIMonitor interrupted(clock);
    SystemMetrics unmeasured = calm();
    unmeasured.thermal.tempMaxC = 0;
    for (int i = 0; i < 29; ++i) EXPECT_FALSE(interrupted.evaluateThresholds(hot));
    EXPECT_FALSE(interrupted.evaluateThresholds(unmeasured));  // no reading resets the count
    // 58 hot samples have passed by the end of this loop without an alert, because no 30 of them
    // were in a row. The clock stands still throughout, so samples are counted, not seconds.
    for (int i = 0; i < 29; ++i) EXPECT_FALSE(interrupted.evaluateThresholds(hot));
    EXPECT_TRUE(interrupted.evaluateThresholds(hot));
}

TEST_F(AIMonitorTest, TemperatureTextAndSwitchingOff)
{
    SystemMetrics hot = calm();
    hot.thermal.tempMaxC = 97.4;
    std::optional<AIAlertRecord> alert;
    for (int i = 0; i < 30 && !alert; ++i) alert = monitor.evaluateThresholds(hot);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text,
              "Ton ordinateur tient 97 °C depuis une minute — au-dessus du seuil de 90 °C que tu as fixé.");
    EXPECT_EQ(alert->severity, "critical");
    EXPECT_TRUE(
        std::regex_match(alert->id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    // Holds because the loop never advances the clock: now is still the moment of the alert.
    EXPECT_EQ(alert->timestamp, UnixSeconds::fromDate(clock.wallNow()));

    AIMonitor off(clock);
    // A limit of 0 turns the temperature alert off; taken as a plain limit, every reading here
    // would exceed it.
    off.setThresholds({.temperatureCriticalC = 0, .diskFreeWarningPercent = 15});
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(off.evaluateThresholds(hot));
}

TEST_F(AIMonitorTest, ABreakRestartsTheProcessorCountAndMemoryFiresFirst)
{
    SystemMetrics busy = calm();
    busy.cpu.overallPercent = 95;
    SystemMetrics dip = busy;
    dip.cpu.overallPercent = 89;
    EXPECT_TRUE(feed(busy, 89).empty());
    EXPECT_TRUE(feed(dip, 1).empty());
    // Had the count survived the dip, the alert would come at sample 1 here, not 90.
    EXPECT_EQ(feed(busy, 90), (std::vector<std::pair<int, std::string>>{{90, "cpu_high"}}));

    AIMonitor both(clock);
    SystemMetrics loaded = busy;
    loaded.memory.usedBytes = 15 * kGiB;  // 93.75 %
    std::vector<std::pair<int, std::string>> raised;
    for (int i = 1; i <= 90; ++i) {
        if (const auto alert = both.evaluateThresholds(loaded)) raised.emplace_back(i, alert->thresholdKind);
        clock.advance(2s);
    }
    // The two counts run side by side: raising ram_high does not restart the processor's. Memory
    // stays high to the end, yet its alert comes once.
    EXPECT_EQ(raised, (std::vector<std::pair<int, std::string>>{{30, "ram_high"}, {90, "cpu_high"}}));
}

TEST_F(AIMonitorTest, MemoryAndSwapTexts)
{
    SystemMetrics tight = calm();
    tight.memory = {.totalBytes = 8 * kGiB, .usedBytes = static_cast<std::uint64_t>(7.6 * kGiB), .swapUsedBytes = 0};
    std::optional<AIAlertRecord> alert;
    // Each call overwrites the result, so the check below passes only if the thirtieth call itself
    // raises the alert.
    for (int i = 0; i < 30; ++i) alert = monitor.evaluateThresholds(tight);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, "RAM à 7.6/8 Go — pression mémoire élevée depuis 1 minute.");

    AIMonitor swapping(clock);
    SystemMetrics swap = calm();
    swap.memory.swapUsedBytes = static_cast<std::uint64_t>(5.25 * kGiB);
    std::optional<AIAlertRecord> swapAlert;
    for (int i = 0; i < 60; ++i) swapAlert = swapping.evaluateThresholds(swap);
    ASSERT_TRUE(swapAlert);
    EXPECT_EQ(swapAlert->severity, "medium");
    // 5.25 lies exactly halfway between 5.2 and 5.3; the lower figure is expected.
    EXPECT_EQ(swapAlert->text, "Swap actif à 5.2 Go — ton ordinateur manque de RAM.");
}

TEST_F(AIMonitorTest, FullDiskCriticalThenWarningThenCooldown)
{
    SystemMetrics full = calm();
    full.disk = {.totalBytes = 100 * kGiB, .usedBytes = 96 * kGiB, .freeBytes = 4 * kGiB};
    // A full disk needs no run of samples: the first one raises the alert.
    const auto first = monitor.evaluateThresholds(full);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->thresholdKind, "disk_critical");
    EXPECT_EQ(first->text, "Ton disque est à 96% — espace critique. Libère de l'espace immédiatement pour éviter une "
                           "perte de données.");
    clock.advance(2s);
    // The critical kind is now in its cooldown, which does not hold back the warning.
    const auto second = monitor.evaluateThresholds(full);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->thresholdKind, "disk_warning");
    clock.advance(2s);
    // The last of these samples falls 4 + 889 x 2 = 1782 s after the first alert, short of 1800.
    EXPECT_TRUE(feed(full, 890).empty());  // under 30 minutes since the first
    clock.advance(30min);
    EXPECT_EQ(feed(full, 1), (std::vector<std::pair<int, std::string>>{{1, "disk_critical"}}));

    AIMonitor criticalOnly(clock);
    // 4 % free is under this limit too, yet no warning follows the critical alert as it did above.
    criticalOnly.setThresholds({.temperatureCriticalC = 90, .diskFreeWarningPercent = 5});
    EXPECT_TRUE(criticalOnly.evaluateThresholds(full));
    EXPECT_FALSE(criticalOnly.evaluateThresholds(full));
}

TEST_F(AIMonitorTest, WarningFollowsTheUsersThreshold)
{
    SystemMetrics low = calm();
    low.disk = {.totalBytes = 100 * kGiB, .usedBytes = 88 * kGiB, .freeBytes = 12 * kGiB};
    monitor.setThresholds({.temperatureCriticalC = 90, .diskFreeWarningPercent = 10});
    EXPECT_FALSE(monitor.evaluateThresholds(low));
    // 12 % free is above a limit of 10 but below 15, and the new limit applies from the next call.
    monitor.setThresholds({.temperatureCriticalC = 90, .diskFreeWarningPercent = 15});
    const auto alert = monitor.evaluateThresholds(low);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, "Ton disque est à 88%. Il reste 12.0 Go — je peux identifier des fichiers à nettoyer.");
}

// With 5 % of the volume kept for the administrator the alert says what df says: 83 of the 95 fillable Go are used,
// 88 % rounded up, not 83 % of the whole volume.
TEST_F(AIMonitorTest, DiskPercentIsDfsWithTheReserveLeftOut)
{
    SystemMetrics low = calm();
    low.disk = {.totalBytes = 100 * kGiB, .usedBytes = 83 * kGiB, .freeBytes = 12 * kGiB};
    // 12 free is 12 % of the volume and about 12.6 % of the fillable 95. Both are under 13, so the
    // alert comes either way and its text tells which share is shown.
    monitor.setThresholds({.temperatureCriticalC = 90, .diskFreeWarningPercent = 13});
    const auto alert = monitor.evaluateThresholds(low);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, "Ton disque est à 88%. Il reste 12.0 Go — je peux identifier des fichiers à nettoyer.");
}

TEST_F(AIMonitorTest, AnUnreadableDiskIsNotAFullDisk)
{
    SystemMetrics unread = calm();
    unread.disk = DiskMetrics{};  // the volume could not be measured
    // freePercent() is 0 for this sample, just as for a volume with nothing free, yet no alert may
    // come.
    EXPECT_TRUE(feed(unread, 10).empty());
}

TEST_F(AIMonitorTest, BufferKeepsTheNewestHundredOfTheLastDay)
{
    SystemMetrics everything = calm();
    everything.cpu.overallPercent = 99;
    everything.memory = {.totalBytes = 8 * kGiB, .usedBytes = 8 * kGiB, .swapUsedBytes = 5 * kGiB};
    everything.disk = {.totalBytes = 100 * kGiB, .usedBytes = 99 * kGiB, .freeBytes = 1 * kGiB};
    everything.thermal.tempMaxC = 99;
    const double start = clock.wallNow().toUnix();
    int raised = 0;
    // 150 alerts are more than the buffer holds, and the check below keeps them within a day, so
    // those missing were dropped by number, not by age.
    while (raised < 150) {
        if (monitor.evaluateThresholds(everything)) ++raised;
        clock.advance(2s);
    }
    ASSERT_LT(clock.wallNow().toUnix() - start, 86'400) << "150 alerts must fit in one day";
    const auto all = monitor.fetchAlerts(0);
    ASSERT_EQ(all.size(), 100u);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].timestamp.value, all[i].timestamp.value);
    // The newest alert is found from its own timestamp, so the lower bound is inclusive. Alerts
    // are at least 2 s apart, hence exactly one.
    EXPECT_EQ(monitor.fetchAlerts(all.front().timestamp.value).size(), 1u);
}

TEST_F(AIMonitorTest, OldAlertsLeaveOnlyWhenTheNextIsStored)
{
    SystemMetrics full = calm();
    full.disk = {.totalBytes = 100 * kGiB, .usedBytes = 97 * kGiB, .freeBytes = 3 * kGiB};
    monitor.setThresholds({.temperatureCriticalC = 90, .diskFreeWarningPercent = 5});
    ASSERT_TRUE(monitor.evaluateThresholds(full));
    // Long enough for both the cooldown and the one-day age limit to pass.
    clock.advance(25h);
    EXPECT_EQ(monitor.fetchAlerts(0).size(), 1u);  // fetching never trims
    ASSERT_TRUE(monitor.evaluateThresholds(full));
    // Still one: storing the new alert removed the old.
    EXPECT_EQ(monitor.fetchAlerts(0).size(), 1u);
}
