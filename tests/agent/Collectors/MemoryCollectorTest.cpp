/*
 * Checks how MemoryCollector derives its figures from meminfo, the zswap and zram files and the
 * memory pressure file, all taken from a fake tree. Each collect() stands alone, with no baseline
 * from an earlier call, so most tests build a collector, call it once and compare. The sources
 * fail independently: a missing one affects the figures that need it, while the others are still
 * read. Failures to read meminfo or the pressure file are logged with their errno value.
 */
#include "FakeProcTree.h"
#include "Collectors/MemoryCollector.h"
#include "OrvanelLog.h"

#include <gtest/gtest.h>

using Pressure = MemoryMetrics::MemoryPressure;

TEST(MemoryCollector, LaptopFiguresWorkedByHand)
{
    const FakeProcTree tree("laptop");
    const MemoryMetrics m = MemoryCollector(tree.roots()).collect();
    EXPECT_EQ(m.totalBytes, 16'384'000'000u);  // 16,000,000 KiB
    EXPECT_EQ(m.usedBytes, 6'144'000'000u);    // MemTotal - MemAvailable: 7 GB of cache is not "used"
    EXPECT_EQ(m.freeBytes, 2'048'000'000u);
    EXPECT_EQ(m.wiredBytes, 307'200'000u);      // 50,000 + 20,000 + 60,000 + 170,000 KiB
    // 30,720,000 bytes for zswap plus 33,554,432 for zram. The zram share is the memory the device
    // occupies, not its disksize.
    EXPECT_EQ(m.compressedBytes, 64'274'432u);  // zswap on: 30,000 KiB + zram0 sized: mem_used_total 32 MiB
    EXPECT_EQ(m.swapTotalBytes, 8'192'000'000u);
    EXPECT_EQ(m.swapUsedBytes, 1'024'000'000u);
    EXPECT_EQ(m.pressureLevel, Pressure::warning);  // some avg10 12.5, full avg10 2
}

// Compressed memory exists only where a compressor is on: zswap's switch, or a zram device given a size. Kernels
// write Zswap lines and create zram0 with zswap off and zram unused; those say nothing is compressed.
TEST(MemoryCollector, CompressedFigureOnlyWhereACompressorIsOn)
{
    struct Case {
        const char* name;
        const char* zswapEnabled;  // nullptr: no zswap module
        const char* zramDisksize;  // nullptr: no zram device
        std::optional<std::uint64_t> expected;
    };
    // The laptop's meminfo keeps its Zswap line in all five cases, so only the switch and the
    // disksize decide. "No compressor" is an empty optional, which differs from a compressor
    // holding 0 bytes.
    const Case cases[] = {
        {"both on", "Y", "1073741824", 64'274'432u},
        {"zswap alone, its pool counted", "Y", nullptr, 30'720'000u},
        {"zram alone, the zswap line ignored", "N", "1073741824", 33'554'432u},
        {"zswap off and zram0 never sized", "N", "0", std::nullopt},
        {"neither present", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so that a file removed for one is back for the next.
        const FakeProcTree tree("laptop");
        if (c.zswapEnabled)
            tree.write("sys/module/zswap/parameters/enabled", std::string(c.zswapEnabled) + "\n");
        else
            tree.remove("sys/module/zswap");
        if (c.zramDisksize)
            tree.write("sys/block/zram0/disksize", std::string(c.zramDisksize) + "\n");
        else
            tree.remove("sys/block/zram0");
        EXPECT_EQ(MemoryCollector(tree.roots()).collect().compressedBytes, c.expected) << c.name;
    }
}

TEST(MemoryCollector, PressureLevelFromStallAverages)
{
    struct Case {
        double some, full;
        Pressure expected;
    };
    // Both limits are inclusive at 10. A full average of 10 is critical even with some at 0, while
    // some alone reaches no more than warning, even at 80.
    const Case cases[] = {
        {0, 0, Pressure::normal},      {9.99, 9.99, Pressure::normal}, {10, 0, Pressure::warning},
        {80, 9.99, Pressure::warning}, {80, 10, Pressure::critical},   {0, 10, Pressure::critical},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryCollector::pressureLevel({c.some, c.full}), c.expected) << c.some << " / " << c.full;
}

TEST(MemoryCollector, UnreadableMeminfoGivesZerosAndStillReadsPressure)
{
    const LogCapture log;
    const FakeProcTree tree("laptop");
    tree.remove("proc/meminfo");
    const MemoryMetrics m = MemoryCollector(tree.roots()).collect();
    // Compares the whole struct: every field but the pressure must keep its default, the
    // compressed figure too, although this tree has a sized zram0.
    EXPECT_EQ(m, (MemoryMetrics{.pressureLevel = Pressure::warning}));
    EXPECT_TRUE(log.contains(LogLevel::error, "memory", "host_statistics64 failed: 2"));
}

TEST(MemoryCollector, UnreadablePressureIsNormalAndLogged)
{
    const LogCapture log;
    const FakeProcTree tree("laptop");
    tree.write("proc/pressure/memory", "no stall lines\n");
    EXPECT_EQ(MemoryCollector(tree.roots()).collect().pressureLevel, Pressure::normal);
    // A file that is there but cannot be parsed logs 22, EINVAL; a missing one, below, logs 2,
    // ENOENT.
    EXPECT_TRUE(log.contains(LogLevel::error, "memory", "memorystatus_vm_pressure_level unreadable: 22"));
    tree.remove("proc/pressure");
    EXPECT_EQ(MemoryCollector(tree.roots()).collect().pressureLevel, Pressure::normal);
    EXPECT_TRUE(log.contains(LogLevel::error, "memory", "memorystatus_vm_pressure_level unreadable: 2"));
}

TEST(MemoryCollector, MissingLinesGiveZerosForTheFiguresThatNeedThem)
{
    const FakeProcTree tree("vm");
    // The garbled MemFree must not stop the parser from reaching SwapTotal on the next line.
    tree.write("proc/meminfo", "MemTotal: 4000000 kB\nMemFree: garbled kB\nSwapTotal: 1000 kB\n");
    const MemoryMetrics m = MemoryCollector(tree.roots()).collect();
    EXPECT_EQ(m.totalBytes, 4'096'000'000u);
    EXPECT_EQ(m.usedBytes, 0u);  // no MemAvailable: not guessed
    EXPECT_EQ(m.freeBytes, 0u);
    EXPECT_EQ(m.swapTotalBytes, 1'024'000u);
    // There is no SwapFree, so used swap stays 0 instead of being taken as the whole 1,024,000
    // bytes.
    EXPECT_EQ(m.swapUsedBytes, 0u);
}
