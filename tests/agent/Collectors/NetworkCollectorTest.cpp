/*
 * Feeds NetworkCollector made-up interface counters and a manual clock, and checks totals and
 * rates. Totals are the current counters added up over the interfaces that are not loopback. Rates
 * need a baseline: each interface and direction is compared with the previous call, and the sum is
 * divided by the time the clock moved. A test therefore calls collect(), advances the clock,
 * rewrites proc/net/dev and calls again.
 */
#include "FakeProcTree.h"
#include "ManualClock.h"
#include "Collectors/NetworkCollector.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// Builds the file's layout: two heading lines, then for each interface eight receive columns and
// eight transmit columns. Only the first of each eight, the byte count, is set.
std::string netdev(std::initializer_list<std::tuple<const char*, std::uint64_t, std::uint64_t>> interfaces)
{
    std::string text = "Inter-|   Receive  |  Transmit\n face |bytes packets|bytes packets\n";
    for (const auto& [name, rx, tx] : interfaces)
        text +=
            std::string(name) + ": " + std::to_string(rx) + " 0 0 0 0 0 0 0 " + std::to_string(tx) + " 0 0 0 0 0 0 0\n";
    return text;
}
}  // namespace

TEST(NetworkCollector, FirstCallGivesTotalsWithoutLoopbackAndNoRates)
{
    const FakeProcTree tree("laptop");
    ManualClock clock;
    NetworkCollector network(tree.roots(), clock);
    const NetworkMetrics m = network.collect();
    EXPECT_EQ(m.totalDownloadBytes, 800'001'000u);  // wlp2s0 and the down docker0; lo's 5 MB left out
    EXPECT_EQ(m.totalUploadBytes, 60'002'000u);
    EXPECT_EQ(m.downloadBytesPerSec, 0);
    EXPECT_EQ(m.uploadBytesPerSec, 0);
}

TEST(NetworkCollector, RatesPerInterfaceAndDirection)
{
    const FakeProcTree tree("laptop");
    ManualClock clock;
    NetworkCollector network(tree.roots(), clock);
    network.collect();

    clock.advance(2s);
    // Against the laptop's first reading, wlp2s0 gains 2,000,000 received and 200,000 sent, and
    // docker0 gains 1,000 received. The huge jump of lo would show at once if loopback were
    // counted.
    tree.write("proc/net/dev", netdev({{"lo", 900'000'000, 900'000'000},
                                       {"wlp2s0", 802'000'000, 60'200'000},
                                       {"docker0", 2'000, 1'000},     // sent counter went back
                                       {"enx0011", 5'000, 6'000}}));  // new, and no flags in sysfs
    const NetworkMetrics m = network.collect();
    EXPECT_DOUBLE_EQ(m.downloadBytesPerSec, 1'000'500);  // (2,000,000 + 1,000) / 2 s
    EXPECT_DOUBLE_EQ(m.uploadBytesPerSec, 100'000);      // 200,000 / 2 s; docker0 adds nothing
    EXPECT_EQ(m.totalDownloadBytes, 802'007'000u);       // the new interface counts in the totals at once
    EXPECT_EQ(m.totalUploadBytes, 60'207'000u);

    tree.write("proc/net/dev", netdev({{"lo", 0, 0}, {"wlp2s0", 802'000'000, 60'200'000}, {"enx0011", 6'000, 6'000}}));
    const NetworkMetrics quick = network.collect();  // no time elapsed: a millisecond
    // Only enx0011 moved, by 1,000 bytes, and it now has a baseline: 1,000 / 0.001 s.
    EXPECT_DOUBLE_EQ(quick.downloadBytesPerSec, 1'000'000);
    EXPECT_EQ(quick.uploadBytesPerSec, 0);
}

TEST(NetworkCollector, UnreadableCountersEmptyTheBaseline)
{
    const FakeProcTree tree("vm");
    ManualClock clock;
    NetworkCollector network(tree.roots(), clock);
    network.collect();
    tree.remove("proc/net/dev");
    clock.advance(2s);
    EXPECT_EQ(network.collect(), NetworkMetrics{});

    tree.write("proc/net/dev", netdev({{"eth0", 99'000'000, 1'000'000}}));
    clock.advance(2s);
    const NetworkMetrics m = network.collect();
    EXPECT_EQ(m.totalDownloadBytes, 99'000'000u);
    // Had the old baseline been kept, the bytes of the whole gap would appear here as a rate.
    EXPECT_EQ(m.downloadBytesPerSec, 0);  // nothing to compare with
}

TEST(NetworkCollector, LoopbackIsKnownByItsFlagsNotItsName)
{
    const FakeProcTree tree("vm");
    // Bit 0x8 is IFF_LOOPBACK: set in 0x49, clear in 0x1003.
    tree.write("sys/class/net/lo0/flags", "0x49\n");
    tree.write("sys/class/net/lo/flags", "0x1003\n");  // a physical interface that happens to be called lo
    tree.write("proc/net/dev", netdev({{"lo0", 7, 7}, {"lo", 100, 200}}));
    ManualClock clock;
    const NetworkMetrics m = NetworkCollector(tree.roots(), clock).collect();
    EXPECT_EQ(m.totalDownloadBytes, 100u);
    EXPECT_EQ(m.totalUploadBytes, 200u);
}
