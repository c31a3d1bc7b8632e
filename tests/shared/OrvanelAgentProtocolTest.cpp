/*
 * Pins the service name and the table of agent calls that both ends of the connection have to
 * agree on. Selectors are numbered from 1, and the expected table lists them in that order with
 * their argument and reply types. Reordering, inserting or retyping an entry changes what a number
 * means, and the loop then fails at that selector.
 */
#include "OrvanelAgentProtocol.h"

#include <gtest/gtest.h>

TEST(OrvanelAgentProtocol, ServiceName) { EXPECT_EQ(OrvanelAgentProtocol::serviceName, "com.orvanel.agent.xpc"); }

TEST(OrvanelAgentProtocol, FifteenSelectorsInDeclarationOrderWithTheirWireTypes)
{
    using W = WireType;
    struct Expected {
        const char* name;
        std::vector<W> arguments;
        // Empty for a call that sends no reply. In this table each colon in a name stands for one
        // argument or for the reply, so reply calls have one colon more than they have arguments.
        std::optional<W> reply;
    };
    const Expected expected[] = {
        {"currentMetricsWithReply:", {}, W::bytes},
        {"metricsHistoryWithHoursBack:reply:", {W::integer}, W::bytes},
        {"metricsAggregateWithDaysBack:reply:", {W::integer}, W::bytes},
        {"healthScoreWithReply:", {}, W::bytes},
        {"versionWithReply:", {}, W::text},
        {"fetchAIAlertsSince:reply:", {W::float64}, W::bytes},
        {"fetchAppsWithReply:", {}, W::bytes},
        {"fetchDevCockpitStateWithReply:", {}, W::bytes},
        {"reportTemperatureWithAvgC:maxC:", {W::float64, W::float64}, std::nullopt},
        {"reportTopProcesses:", {W::bytes}, std::nullopt},
        {"setRetentionDays:", {W::integer}, std::nullopt},
        {"setAlertThresholds:", {W::bytes}, std::nullopt},
        {"topProcessesWithDaysBack:reply:", {W::integer}, W::bytes},
        {"eraseHistoryWithReply:", {}, W::boolean},
        {"forensicSummaryWithStartTimestamp:endTimestamp:reply:", {W::float64, W::float64}, W::bytes},
    };
    // Must hold before the loop, which indexes the expected table by selector number.
    ASSERT_EQ(std::size(expected), kAgentSelectorCount);
    for (std::uint8_t n = 1; n <= kAgentSelectorCount; ++n) {
        const auto info = agentSelectorInfo(n);
        // Converted to int because a std::uint8_t would be printed as a character.
        ASSERT_TRUE(info) << int(n);
        const Expected& e = expected[n - 1];
        EXPECT_EQ(static_cast<std::uint8_t>(info->selector), n);
        EXPECT_EQ(info->name, e.name);
        // Asserted so that the loop below does not read past the arguments the selector really
        // has.
        ASSERT_EQ(info->argumentCount, e.arguments.size()) << e.name;
        for (std::size_t i = 0; i < e.arguments.size(); ++i) EXPECT_EQ(info->arguments[i], e.arguments[i]) << e.name;
        EXPECT_EQ(info->reply, e.reply) << e.name;
    }
    // 0 lies just below the first selector, 16 just above the last, and 255 is the largest number
    // the type can hold.
    EXPECT_FALSE(agentSelectorInfo(0));
    EXPECT_FALSE(agentSelectorInfo(16));
    EXPECT_FALSE(agentSelectorInfo(255));
}
