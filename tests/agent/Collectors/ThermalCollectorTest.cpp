/*
 * Checks ThermalCollector on fake machines: temperatures, fans, GPU load and thermal pressure.
 * Temperatures come from hwmon, or from the thermal zones when hwmon has none, and pressure comes
 * from the zones' trip points. Fans are read by key through a FanSource, which tests can replace
 * with a scripted one that counts reads. The collector keeps state between calls, namely the
 * sensors found, the fan count and the fan maxima, so several tests call one instance repeatedly
 * to see what is read again. Throughout, an empty optional means "could not be read" and 0 means
 * "none there".
 */
#include "FakeProcTree.h"
#include "Proc/ThermalSensors.h"
#include "Collectors/ThermalCollector.h"

#include <gtest/gtest.h>

#include <map>

TEST(ThermalCollector, ReadsEachMachine)
{
    struct Case {
        const char* machine;
        ThermalMetrics expected;
    };
    // temperatureSensors counts the sensors found, also those whose reading is dropped: the laptop
    // has 4 but averages 3, (45 + 62 + 58) / 3 = 55. Fields left out of an expected value must
    // equal their defaults.
    const Case cases[] = {
        // 45, 62, 58 kept, 0 dropped; fans 1200 and 0 RPM with maxima 5000 and 6000; past the passive trip.
        {"laptop",
         {.gpuPercent = 37,
          .tempAvgC = 55,
          .tempMaxC = 62,
          .pressure = ThermalPressure::fair,
          .fanRPM = 1200,
          .fanMaxRPM = 6000,
          .temperatureSensors = 4}},
        // 48.5 and 40.5 kept, -273 dropped; fans without maxima; NVIDIA gives no load; no thermal zone.
        {"desktop",
         {.gpuPercent = 0,
          .tempAvgC = 44.5,
          .tempMaxC = 48.5,
          .pressure = ThermalPressure::nominal,
          .fanRPM = 1200,
          .fanMaxRPM = std::nullopt,
          .temperatureSensors = 3}},
        // No hwmon and no thermal zone: no temperature sensor and no fan, which is not a sensor that failed.
        {"vm", {.fanRPM = 0, .temperatureSensors = 0}},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree(c.machine);
        ThermalCollector thermal(tree.roots());
        EXPECT_EQ(thermal.collect(), c.expected) << c.machine;
    }
}

// A hwmon class that is there but cannot be listed is not a machine without sensors: neither the temperature
// sensors nor the fans are counted, so nothing reads as "none".
TEST(ThermalCollector, UnlistableHwmonCountsNothing)
{
    const FakeProcTree tree("vm");
    // Writes a plain file where the folder belongs, so listing it fails. The untouched "vm" tree,
    // with no such path, gives 0 for both figures instead.
    tree.write("sys/class/hwmon", "not a folder\n");
    const ThermalMetrics m = ThermalCollector(tree.roots()).collect();
    EXPECT_FALSE(m.temperatureSensors);
    EXPECT_FALSE(m.fanRPM);
}

TEST(ThermalCollector, OnlyReadingsStrictlyBetween0And130Count)
{
    using ThermalSensors::plausibleAverageAndMax;
    // Both limits are excluded, so nothing is left to average and the result is a pair of zeros,
    // not a division by zero.
    EXPECT_EQ(plausibleAverageAndMax({0.0, 130.0}), std::pair(0.0, 0.0));
    EXPECT_EQ(plausibleAverageAndMax({0.5, 129.9}), std::pair(65.2, 129.9));
    // -5 and 255 are dropped before averaging: (35.5 + 72) / 2 = 53.75.
    EXPECT_EQ(plausibleAverageAndMax({-5.0, 35.5, 72.0, 255.0}), std::pair(53.75, 72.0));
    EXPECT_EQ(plausibleAverageAndMax({}), std::pair(0.0, 0.0));
}

TEST(ThermalCollector, ThermalZonesStandInWhenHwmonHasNoTemperature)
{
    const FakeProcTree tree("vm");
    tree.write("sys/class/thermal/thermal_zone0/temp", "50000\n");
    tree.write("sys/class/thermal/thermal_zone1/temp", "70000\n");
    // The fallback depends on finding no temperature, not on hwmon being empty, so this device
    // must not prevent it.
    tree.write("sys/class/hwmon/hwmon0/fan1_input", "900\n");  // a fan-only hwmon device
    const ThermalMetrics m = ThermalCollector(tree.roots()).collect();
    EXPECT_EQ(m.tempAvgC, 60);
    EXPECT_EQ(m.tempMaxC, 70);
    EXPECT_EQ(m.fanRPM, 900);
}

TEST(ThermalCollector, DiscoveryRetriesEveryFifteenthCallUntilASensorAppears)
{
    const FakeProcTree tree("vm");
    ThermalCollector thermal(tree.roots());
    EXPECT_EQ(thermal.collect().temperatureSensors, 0);  // call 1 looks and finds nothing
    tree.write("sys/class/hwmon/hwmon0/temp1_input", "50000\n");
    // The sensor exists by now, but calls 2 to 15 do not search for it and keep giving 0.
    for (int call = 2; call <= 15; ++call) EXPECT_EQ(thermal.collect().tempAvgC, 0) << "call " << call;
    EXPECT_EQ(thermal.collect().tempAvgC, 50);  // call 16 looks again
    EXPECT_EQ(thermal.collect().temperatureSensors, 1);
    tree.remove("sys/class/hwmon/hwmon0");
    EXPECT_EQ(thermal.collect().tempAvgC, 0);  // a vanished sensor stops reading; nothing breaks
}

TEST(ThermalCollector, PressureFromTheMostSevereTripReached)
{
    struct Case {
        const char* name;
        int zoneMilliC;
        std::vector<std::pair<const char*, int>> trips;
        ThermalPressure expected;
    };
    // Reaching a trip includes being exactly at it. Of the trips reached the most severe wins:
    // 96,000 is past passive and hot, so the result is serious. A trip at 0 is ignored; otherwise
    // any zone above freezing would count as critical.
    const Case cases[] = {
        {"critical_reached",
         106000,
         {{"passive", 60000}, {"hot", 95000}, {"critical", 105000}},
         ThermalPressure::critical},
        {"hot_reached", 96000, {{"passive", 60000}, {"hot", 95000}, {"critical", 105000}}, ThermalPressure::serious},
        {"passive_reached_exactly", 60000, {{"passive", 60000}, {"critical", 105000}}, ThermalPressure::fair},
        {"below_every_trip", 59999, {{"passive", 60000}, {"critical", 105000}}, ThermalPressure::nominal},
        {"active_trips_are_fan_stages", 70000, {{"active", 50000}}, ThermalPressure::nominal},
        {"unused_trip_at_zero", 40000, {{"critical", 0}}, ThermalPressure::nominal},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree("vm");
        const std::string zone = "sys/class/thermal/thermal_zone0/";
        tree.write(zone + "temp", std::to_string(c.zoneMilliC));
        for (std::size_t i = 0; i < c.trips.size(); ++i) {
            // A trip's type and temperature sit in two files that are paired by their index.
            tree.write(zone + "trip_point_" + std::to_string(i) + "_type", std::string(c.trips[i].first) + "\n");
            tree.write(zone + "trip_point_" + std::to_string(i) + "_temp", std::to_string(c.trips[i].second));
        }
        EXPECT_EQ(ThermalCollector(tree.roots()).collect().pressure, c.expected) << c.name;
    }
}

TEST(ThermalCollector, GpuBusyPercentIsClamped)
{
    // Load is held between 0 and 100, and text that is no number reads as 0.
    const std::pair<const char*, double> cases[] = {{"37", 37}, {"140", 100}, {"-3", 0}, {"busy", 0}};
    for (const auto& [written, expected] : cases) {
        const FakeProcTree tree("vm");
        tree.write("sys/class/drm/card0/device/gpu_busy_percent", std::string(written) + "\n");
        EXPECT_EQ(ThermalCollector(tree.roots()).collect().gpuPercent, expected) << written;
    }
}

namespace {
// Answers keys from a table and counts the reads of each.
class ScriptedFans final : public FanSource {
public:
    explicit ScriptedFans(std::map<std::string, double> values, std::map<std::string, int>& reads)
        : m_values(std::move(values)), m_reads(reads)
    {}
    // Counts the read before looking the key up, so failed reads are counted as well.
    std::optional<double> readValue(std::string_view key) override
    {
        ++m_reads[std::string(key)];
        const auto found = m_values.find(std::string(key));
        if (found == m_values.end()) return std::nullopt;
        return found->second;
    }
    // Public so that a test can change the answers after the collector has taken ownership of the
    // source.
    std::map<std::string, double> m_values;

private:
    // A reference to the test's own map, which must outlive the collector; declare it first.
    std::map<std::string, int>& m_reads;
};
}  // namespace

// hwmon answers and lists no fan: the machine has none, which is not an unreadable sensor.
TEST(ThermalCollector, FanCountOfZeroIsReadOnceAndReportsNoFanSpinning)
{
    const FakeProcTree tree("vm");
    std::map<std::string, int> reads;
    ThermalCollector thermal(tree.roots(),
                             std::make_unique<ScriptedFans>(std::map<std::string, double>{{"FNum", 0}}, reads));
    for (int i = 0; i < 3; ++i) {
        const ThermalMetrics m = thermal.collect();
        EXPECT_EQ(m.fanRPM, 0.0);
        EXPECT_FALSE(m.fanMaxRPM);
    }
    // The count 0 is a valid answer and is kept, so the later calls do not ask again.
    EXPECT_EQ(reads["FNum"], 1);
}

TEST(ThermalCollector, FailedFanCountIsRetriedAndMaximaAreReadOnce)
{
    const FakeProcTree tree("vm");
    std::map<std::string, int> reads;
    auto fans = std::make_unique<ScriptedFans>(std::map<std::string, double>{}, reads);
    // Moving the unique_ptr leaves the object where it is, so this reference stays valid as long
    // as the collector holds the source.
    ScriptedFans& script = *fans;
    ThermalCollector thermal(tree.roots(), std::move(fans));
    EXPECT_FALSE(thermal.collect().fanRPM);
    EXPECT_EQ(reads["FNum"], 1);

    // Fan 0 unreadable: left out of the current speeds.
    script.m_values = {{"FNum", 2.7}, {"F0Mx", 5000}, {"F1Mx", 6000}, {"F1Ac", 900}};
    // The first pass asks for the count again and reads the maxima; the second reuses both and
    // reads only the current speeds.
    for (int i = 0; i < 2; ++i) {
        const ThermalMetrics m = thermal.collect();
        EXPECT_EQ(m.fanRPM, 900);
        EXPECT_EQ(m.fanMaxRPM, 6000);
    }
    // One failed read and one that succeeded.
    EXPECT_EQ(reads["FNum"], 2);
    EXPECT_EQ(reads["F1Mx"], 1);
    EXPECT_EQ(reads["F1Ac"], 2);
    EXPECT_EQ(reads["F2Ac"], 0);  // the count 2.7 is truncated to 2 fans
}

TEST(ThermalCollector, WithoutFanSourceFansAreAbsent)
{
    const FakeProcTree tree("laptop");
    // A null source switches off the fans alone: the laptop's temperatures are still read, and its
    // hwmon fans do not stand in.
    const ThermalMetrics m = ThermalCollector(tree.roots(), nullptr).collect();
    EXPECT_FALSE(m.fanRPM);
    EXPECT_FALSE(m.fanMaxRPM);
    EXPECT_EQ(m.tempMaxC, 62);
}
