#include "Collectors/DiskCollector.h"
#include "FakeProcTree.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

using namespace std::chrono_literals;

namespace {
// The laptop's disk with the given whole-disk sector counts; its partition moves too, and must not count.
std::string diskstats(std::uint64_t sectorsRead, std::uint64_t sectorsWritten)
{
    const std::string r = std::to_string(sectorsRead), w = std::to_string(sectorsWritten);
    return " 259 0 nvme0n1 1 0 " + r + " 0 1 0 " + w + " 0 0 0 0\n" + " 259 1 nvme0n1p1 1 0 " + r + " 0 1 0 " + w +
           " 0 0 0 0\n" + " 253 0 dm-0 1 0 " + r + " 0 1 0 " + w + " 0 0 0 0\n";
}
}  // namespace

TEST(DiskCollector, RatesFromWholeDiskDeltasOverTheSteadyClock)
{
    const FakeProcTree tree("laptop");
    ManualClock clock;
    DiskCollector disk(tree.roots(), clock);
    tree.write("proc/diskstats", diskstats(10'000, 20'000));
    const DiskMetrics first = disk.collect();
    EXPECT_EQ(first.readBytesPerSec, 0);
    EXPECT_EQ(first.writeBytesPerSec, 0);

    clock.advance(2s);
    clock.setWall(Date::fromUnix(0));  // a wall clock stepped back changes nothing
    tree.write("proc/diskstats", diskstats(12'000, 21'000));
    const DiskMetrics second = disk.collect();
    EXPECT_DOUBLE_EQ(second.readBytesPerSec, 512'000);  // 2,000 sectors of 512 bytes over 2 s
    EXPECT_DOUBLE_EQ(second.writeBytesPerSec, 256'000);

    clock.advance(2s);
    tree.write("proc/diskstats", diskstats(11'000, 22'000));  // the read sum went back (a disk left)
    const DiskMetrics third = disk.collect();
    EXPECT_EQ(third.readBytesPerSec, 0);
    EXPECT_DOUBLE_EQ(third.writeBytesPerSec, 256'000);

    tree.write("proc/diskstats", diskstats(11'001, 22'000));  // no time at all: divided by a millisecond
    EXPECT_DOUBLE_EQ(disk.collect().readBytesPerSec, 512'000);
}

TEST(DiskCollector, UnlistableDisksKeepTheBaselineForTheWholeGap)
{
    const FakeProcTree tree("laptop");
    ManualClock clock;
    DiskCollector disk(tree.roots(), clock);
    tree.write("proc/diskstats", diskstats(0, 0));
    disk.collect();

    tree.remove("sys/block");
    clock.advance(2s);
    const DiskMetrics failed = disk.collect();
    EXPECT_EQ(failed.readBytesPerSec, 0);
    EXPECT_EQ(failed.writeBytesPerSec, 0);

    tree.write("sys/block/nvme0n1/device/model", "NVMe disk\n");
    tree.write("proc/diskstats", diskstats(8'000, 0));
    clock.advance(2s);
    EXPECT_DOUBLE_EQ(disk.collect().readBytesPerSec, 1'024'000);  // 4,096,000 bytes over 4 s, not 2
}

// A disk plugged in between two calls counts from the first call that lists it in /proc/diskstats.
TEST(DiskCollector, ADiskPluggedInCountsAtOnce)
{
    const FakeProcTree tree("laptop");
    ManualClock clock;
    DiskCollector disk(tree.roots(), clock);
    tree.write("proc/diskstats", diskstats(1'000, 0));
    disk.collect();

    tree.write("sys/block/sdb/device/model", "USB disk\n");
    tree.write("proc/diskstats", diskstats(1'000, 0) + " 8 16 sdb 1 0 4000 0 1 0 0 0 0 0 0\n");
    clock.advance(2s);
    EXPECT_DOUBLE_EQ(disk.collect().readBytesPerSec, 1'024'000);  // sdb's 4,000 sectors since boot, over 2 s
}

TEST(DiskCollector, SpaceOfTheRootVolume)
{
    const FakeProcTree tree("vm");
    ManualClock clock;
    const DiskMetrics here = DiskCollector(tree.roots(), clock).collect();
    EXPECT_GT(here.totalBytes, 0u);
    // Used as df counts it: the blocks kept for root are neither used nor free (other writers may move the
    // figures a little between the two readings).
    struct statvfs info {};
    ASSERT_EQ(::statvfs(tree.roots().rootVolume.c_str(), &info), 0);
    const double dfUsed = double(info.f_blocks - info.f_bfree) * double(info.f_frsize);
    EXPECT_NEAR(double(here.usedBytes), dfUsed, 0.01 * double(here.totalBytes));
    EXPECT_LE(here.usedBytes + here.freeBytes, here.totalBytes);

    SystemRoots missing = tree.roots();
    missing.rootVolume = tree.root() / "no-such-volume";
    const DiskMetrics none = DiskCollector(missing, clock).collect();
    EXPECT_EQ(none.totalBytes, 0u);
    EXPECT_EQ(none.usedBytes, 0u);
    EXPECT_EQ(none.freeBytes, 0u);
}
