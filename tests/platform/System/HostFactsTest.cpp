#include "System/HostFacts.h"
#include "TempHome.h"

#include <QProcess>

#include <gtest/gtest.h>

TEST(HostFacts, UptimeIsTheFirstFieldAndNothingWhenMalformed)
{
    EXPECT_EQ(HostFacts::parseUptime("350735.47 234388.90\n"), 350735.47);
    EXPECT_EQ(HostFacts::parseUptime("12 0\n"), 12.0);
    EXPECT_EQ(HostFacts::parseUptime(""), std::nullopt);
    EXPECT_EQ(HostFacts::parseUptime("-3 1\n"), std::nullopt);
    EXPECT_EQ(HostFacts::parseUptime("abc 1\n"), std::nullopt);

    TempHome tree;
    SystemRoots roots;
    roots.proc = tree.root() / "proc";
    EXPECT_EQ(HostFacts::uptimeSeconds(roots), std::nullopt);
    tree.write("proc/uptime", "7200.99 100.00\n");
    EXPECT_EQ(HostFacts::uptimeSeconds(roots), 7200.99);
}

TEST(HostFacts, SerialIsTrimmedAndNothingWhenUnreadableOrBlank)
{
    TempHome tree;
    SystemRoots roots;
    roots.sys = tree.root() / "sys";
    EXPECT_EQ(HostFacts::productSerial(roots), std::nullopt);
    tree.write("sys/class/dmi/id/product_serial", "  \n");
    EXPECT_EQ(HostFacts::productSerial(roots), std::nullopt);
    tree.write("sys/class/dmi/id/product_serial", "PF2ABC9X\n");
    EXPECT_EQ(HostFacts::productSerial(roots), "PF2ABC9X");
}

// Four processors, two threads on each of two cores, and a fifth that tells nothing: the cores count once each,
// among all processors or among some, and each core gives its first thread among them.
TEST(HostFacts, PhysicalCoresCountEachCoreOnceAmongTheProcessorsAsked)
{
    TempHome tree;
    SystemRoots roots;
    roots.sys = tree.root() / "sys";
    EXPECT_EQ(HostFacts::physicalCores(roots), std::nullopt);
    const std::pair<int, int> cores[] = {{0, 0}, {0, 0}, {0, 4}, {0, 4}};
    for (int cpu = 0; cpu < 4; ++cpu) {
        const std::string topology = "sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
        tree.write(topology + "physical_package_id", std::to_string(cores[cpu].first) + "\n");
        tree.write(topology + "core_id", std::to_string(cores[cpu].second) + "\n");
    }
    tree.write("sys/devices/system/cpu/cpu4/online", "0\n");  // offline: no topology
    tree.write("sys/devices/system/cpu/cpufreq/policy0", "");
    EXPECT_EQ(HostFacts::physicalCores(roots), 2);
    const struct {
        std::vector<int> cpus;
        std::optional<int> cores;
    } cases[] = {{{0, 1}, 1}, {{0, 2}, 2}, {{1, 2, 3, 4}, 2}, {{4}, std::nullopt}, {{}, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(HostFacts::physicalCoresAmong(c.cpus, roots), c.cores) << testing::PrintToString(c.cpus);
    // One processor per core, the first of its threads that may be used.
    const struct {
        std::vector<int> cpus;
        std::vector<int> chosen;
    } onePerCore[] = {{{0, 1, 2, 3}, {0, 2}}, {{1, 3}, {1, 3}}, {{3, 1, 2}, {1, 2}}, {{0, 1, 4}, {0}}, {{4}, {}}};
    for (const auto& c : onePerCore)
        EXPECT_EQ(HostFacts::onePerPhysicalCore(c.cpus, roots), c.chosen) << testing::PrintToString(c.cpus);
    // This process runs somewhere.
    EXPECT_FALSE(HostFacts::schedulableProcessors().empty());
}

TEST(HostFacts, FullNameIsTheGecosTextBeforeTheFirstComma)
{
    EXPECT_EQ(HostFacts::fullNameFromGecos("Jeanne  Martin,Bureau 4,,"), "Jeanne  Martin");
    EXPECT_EQ(HostFacts::fullNameFromGecos("Jeanne"), "Jeanne");
    EXPECT_EQ(HostFacts::fullNameFromGecos(",Bureau 4"), std::nullopt);
    EXPECT_EQ(HostFacts::fullNameFromGecos("   "), std::nullopt);
    EXPECT_EQ(HostFacts::fullNameFromGecos(""), std::nullopt);
}

// The one reading of this machine: the root volume's size as df reports it.
TEST(HostFacts, RootCapacityMatchesDf)
{
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("-B1"), QStringLiteral("--output=size"), QStringLiteral("/")});
    ASSERT_TRUE(df.waitForFinished(10000));
    const QStringList lines = QString::fromUtf8(df.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    bool ok = false;
    const std::uint64_t expected = lines[1].trimmed().toULongLong(&ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(HostFacts::volumeCapacityBytes("/"), expected);
    EXPECT_EQ(HostFacts::volumeCapacityBytes("/no/such/folder"), std::nullopt);
}

// The root volume's size and what a user may still write, as df reports them; other processes write meanwhile,
// so the available figure is compared within a margin.
TEST(HostFacts, RootSpaceMatchesDfSizeAndAvail)
{
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("-B1"), QStringLiteral("--output=size,avail"), QStringLiteral("/")});
    ASSERT_TRUE(df.waitForFinished(10000));
    const QStringList lines = QString::fromUtf8(df.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines[1].simplified().split(u' ');
    ASSERT_EQ(fields.size(), 2);
    const std::optional<HostFacts::VolumeSpace> space = HostFacts::readRootVolumeSpace();
    ASSERT_TRUE(space);
    EXPECT_EQ(space->totalBytes, fields[0].toULongLong());
    const double availDf = fields[1].toDouble();
    EXPECT_NEAR(static_cast<double>(space->availableBytes), availDf, 256.0 * 1024 * 1024);
    EXPECT_LE(space->availableBytes, space->totalBytes);
    EXPECT_EQ(HostFacts::volumeSpace("/no/such/folder"), std::nullopt);
}
