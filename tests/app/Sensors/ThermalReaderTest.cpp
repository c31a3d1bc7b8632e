/*
 * Checks that the reader turns a table of replaceable operations into a pair, the mean and the
 * highest temperature, without real hardware. Three tests fill the table from a script that counts
 * calls and checks the constants passed; the last fills it from a fake sysfs tree. The script's
 * lambdas point back at it, so it has to outlive the reader built from them.
 */
#include "FakeProcTree.h"
#include "Sensors/ThermalReader.h"

#include <gtest/gtest.h>

namespace {
// A table over fixed readings that counts what the reader asks for.
struct ScriptedServices {
    std::vector<std::string> services;
    std::map<std::string, std::optional<double>> readings;  // an absent reading: the service gives no event
    int creates = 0, matchings = 0, copies = 0;

    TemperatureServiceFunctions functions()
    {
        TemperatureServiceFunctions f;
        f.create = [this] { return ++creates, true; };
        f.setMatching = [this](std::int64_t page, std::int64_t usage) {
            EXPECT_EQ(page, 0xFF00);
            EXPECT_EQ(usage, 5);
            ++matchings;
        };
        f.copyServices = [this] { return ++copies, std::optional(services); };
        f.copyEvent = [this](const std::string& service, std::int64_t type, std::int64_t,
                             std::int64_t) -> std::optional<TemperatureEvent> {
            EXPECT_EQ(type, 15);
            // operator[] adds an absent reading for a name not in the map, so an unlisted service
            // counts as silent instead of failing.
            const auto reading = readings[service];
            if (!reading) return std::nullopt;
            return TemperatureEvent{*reading};
        };
        f.getFloat = [](const TemperatureEvent& event, std::int32_t field) {
            EXPECT_EQ(field, 0xF0000);
            return event.celsius;
        };
        return f;
    }
};
}  // namespace

TEST(ThermalReader, KeepsOnlyPlausibleReadings)
{
    ScriptedServices script;
    script.services = {"a", "b", "c", "d", "e", "silent"};
    script.readings = {{"a", 0.0}, {"b", 130.0}, {"c", -5.0}, {"d", 35.5}, {"e", 72.0}, {"silent", std::nullopt}};
    ThermalReader reader(script.functions());
    // 0, 130 and -5 are dropped and the silent service gives nothing, which leaves (35.5 + 72) / 2
    // = 53.75 as the mean and 72 as the highest.
    EXPECT_EQ(reader.read(), std::pair(53.75, 72.0));
    EXPECT_EQ(reader.read(), std::pair(53.75, 72.0));
    EXPECT_EQ(script.copies, 1);  // found once, kept for the life of the reader
}

TEST(ThermalReader, WithoutSensorsDiscoveryRepeatsAtEachReadWithOneClient)
{
    ScriptedServices script;
    ThermalReader reader(script.functions());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.read(), std::pair(0.0, 0.0));
    // The client is made once and reused, while an empty list is not remembered: matching and
    // copying run again at each read.
    EXPECT_EQ(script.creates, 1);
    EXPECT_EQ(script.matchings, 3);
    EXPECT_EQ(script.copies, 3);
}

TEST(ThermalReader, AMissingOperationMeansNoTemperature)
{
    for (const char* missing : {"create", "setMatching", "copyServices", "copyEvent", "getFloat"}) {
        ScriptedServices script;
        // One good reading of 35.5, so the zero pair can come only from the operation taken away.
        script.services = {"d"};
        script.readings = {{"d", 35.5}};
        TemperatureServiceFunctions f = script.functions();
        const std::string name = missing;
        if (name == "create") f.create = nullptr;
        if (name == "setMatching") f.setMatching = nullptr;
        if (name == "copyServices") f.copyServices = nullptr;
        if (name == "copyEvent") f.copyEvent = nullptr;
        if (name == "getFloat") f.getFloat = nullptr;
        ThermalReader reader(std::move(f));
        EXPECT_EQ(reader.read(), std::pair(0.0, 0.0)) << missing;
    }
}

TEST(ThermalReader, ReadsTheSysfsSensors)
{
    struct Case {
        const char* machine;
        std::pair<double, double> expected;
    };
    const Case cases[] = {{"laptop", {55.0, 62.0}}, {"desktop", {44.5, 48.5}}, {"vm", {0.0, 0.0}}};
    for (const Case& c : cases) {
        const FakeProcTree tree(c.machine);
        ThermalReader reader(sysfsTemperatureFunctions(tree.roots()));
        EXPECT_EQ(reader.read(), c.expected) << c.machine;
    }
}
