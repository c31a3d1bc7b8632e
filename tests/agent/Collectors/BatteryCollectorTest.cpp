/*
 * Reads battery state from a fake tree of power supply attributes and compares it with the
 * expected record. Whole machines come first, then a table of cases that each change a few
 * attributes of the laptop tree, and finally an unreadable charge level. The cases cover the rules
 * for remaining time, health, cycle count and mains power when attributes are missing,
 * contradictory or garbled.
 */
#include "Collectors/BatteryCollector.h"
#include "FakeProcTree.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

TEST(BatteryCollector, LaptopBatteryCharging)
{
    const FakeProcTree tree("laptop");
    const BatteryMetrics expected{.isPresent = true,
                                  .chargePercent = 76,
                                  .isCharging = true,
                                  .isPluggedIn = true,
                                  .healthPercent = 90,  // 45 of 50 Wh
                                  .cycleCount = 312,
                                  .timeRemainingMinutes = std::nullopt};  // no estimate while charging
    EXPECT_EQ(BatteryCollector(tree.roots()).collect(), expected);
}

TEST(BatteryCollector, MachinesWithoutBatteryGiveTheNoBatteryRecord)
{
    // A machine without a battery counts as plugged in, as it can only be running on mains power.
    const BatteryMetrics none{.isPresent = false, .isPluggedIn = true};
    EXPECT_EQ(BatteryCollector::noBattery(), none);
    for (const char* machine : {"desktop", "vm"}) {
        const FakeProcTree tree(machine);
        EXPECT_EQ(BatteryCollector(tree.roots()).collect(), none) << machine;
    }
    const FakeProcTree peripheralsOnly("laptop");  // a mouse's battery is not the machine's
    // The laptop tree still lists the mouse's battery, so a collector that took any supply with a
    // charge level would report a battery here.
    peripheralsOnly.remove("sys/class/power_supply/BAT0");
    EXPECT_EQ(BatteryCollector(peripheralsOnly.roots()).collect(), none);
}

namespace {
// The closing slash matters, since at() joins folder and file name without adding one.
constexpr const char* kBat = "sys/class/power_supply/BAT0/";
constexpr const char* kAc = "sys/class/power_supply/AC/";

// A case lists only what it changes. Everything else keeps the laptop's values: charging, on
// mains, 45 of 50 Wh and 312 cycles.
struct BatteryCase {
    const char* name;
    std::map<std::string, std::string> writes;  // below the tree; "" removes
    bool isCharging, isPluggedIn;
    double healthPercent;
    std::int64_t cycleCount;
    // Absent, written {} in the table, means no estimate, which is not the same as 0 minutes left.
    std::optional<std::int64_t> minutes;
};

std::string at(const char* folder, const char* file) { return std::string(folder) + file; }

const std::vector<BatteryCase>& batteryCases()
{
    // The kernel's estimate is in seconds: 5400 gives 90 minutes, while 59 is less than one whole
    // minute. Without it, 34.2 Wh at 12 W gives 2.85 h, or 171 minutes. Health is full over design
    // capacity: 52 of 50 Wh would be 104 % and is capped at 100, and 4 of 5 Ah gives 80. Dividing
    // an energy by a charge would give a capped 100 in the mixed case, where 0 is expected. With
    // no mains supply listed, the battery's status decides: discharging means unplugged, full
    // means plugged in.
    static const std::vector<BatteryCase> cases = {
        {"discharging_with_kernel_estimate",
         {{at(kBat, "status"), "Discharging"}, {at(kAc, "online"), "0"}, {at(kBat, "time_to_empty_now"), "5400"}},
         false,
         false,
         90,
         312,
         90},
        {"discharging_estimated_from_energy_and_power",  // 34.2 Wh at 12 W: 2.85 h
         {{at(kBat, "status"), "Discharging"}, {at(kAc, "online"), "0"}},
         false,
         false,
         90,
         312,
         171},
        {"time_to_empty_zero_is_no_estimate", {{at(kBat, "time_to_empty_now"), "0"}}, true, true, 90, 312, {}},
        {"time_to_empty_negative_is_no_estimate", {{at(kBat, "time_to_empty_now"), "-60"}}, true, true, 90, 312, {}},
        {"under_a_minute_is_no_estimate", {{at(kBat, "time_to_empty_now"), "59"}}, true, true, 90, 312, {}},
        {"full_above_design_is_capped", {{at(kBat, "energy_full"), "52000000"}}, true, true, 100, 312, {}},
        {"no_design_capacity_health_zero_cycles_kept", {{at(kBat, "energy_full_design"), ""}}, true, true, 0, 312, {}},
        {"charge_pair_when_energy_pair_incomplete",
         {{at(kBat, "energy_full_design"), ""},
          {at(kBat, "charge_full"), "4000000"},
          {at(kBat, "charge_full_design"), "5000000"}},
         true,
         true,
         80,
         312,
         {}},
        {"units_are_never_mixed",
         {{at(kBat, "energy_full_design"), ""}, {at(kBat, "charge_full_design"), "1"}},
         true,
         true,
         0,
         312,
         {}},
        {"garbled_cycle_count", {{at(kBat, "cycle_count"), "many"}}, true, true, 90, 0, {}},
        {"no_mains_listed_and_full",
         {{"sys/class/power_supply/AC", ""}, {at(kBat, "status"), "Full"}},
         false,
         true,
         90,
         312,
         {}},
        {"no_mains_listed_and_discharging",
         {{"sys/class/power_supply/AC", ""}, {at(kBat, "status"), "Discharging"}},
         false,
         false,
         90,
         312,
         171},
    };
    return cases;
}

class BatteryReadings : public testing::TestWithParam<BatteryCase> {};
}  // namespace

TEST_P(BatteryReadings, FromPowerSupplyAttributes)
{
    const BatteryCase& c = GetParam();
    const FakeProcTree tree("laptop");
    for (const auto& [path, contents] : c.writes) {
        // An empty value removes the path, be it one attribute or a whole supply folder such as
        // AC. Other values get the line end that the kernel's attributes have, so parsing must
        // cope with it.
        if (contents.empty())
            tree.remove(path);
        else
            tree.write(path, contents + "\n");
    }
    const BatteryMetrics m = BatteryCollector(tree.roots()).collect();
    EXPECT_TRUE(m.isPresent);
    // No case touches the charge level, so it has to stay at 76 whatever else is missing or
    // garbled.
    EXPECT_EQ(m.chargePercent, 76);
    EXPECT_EQ(m.isCharging, c.isCharging);
    EXPECT_EQ(m.isPluggedIn, c.isPluggedIn);
    EXPECT_DOUBLE_EQ(m.healthPercent, c.healthPercent);
    EXPECT_EQ(m.cycleCount, c.cycleCount);
    EXPECT_EQ(m.timeRemainingMinutes, c.minutes);
}
// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PowerSupply, BatteryReadings, testing::ValuesIn(batteryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatteryCollector, UnreadableCapacityIsZeroNotAbsentBattery)
{
    const FakeProcTree tree("laptop");
    // Text that is not a number gives a charge of 0. The battery still counts as present, because
    // its folder is there.
    tree.write("sys/class/power_supply/BAT0/capacity", "n/a\n");
    const BatteryMetrics m = BatteryCollector(tree.roots()).collect();
    EXPECT_TRUE(m.isPresent);
    EXPECT_EQ(m.chargePercent, 0);
}
