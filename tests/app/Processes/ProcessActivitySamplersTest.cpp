// The network window over replayed tool outputs, the disk window over fake and real /proc io counters.

#include "Processes/ProcessActivitySamplers.h"

#include "FakeCommandRunner.h"
#include "FakeProcTree.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Two samples as the tool writes them: a header line, then one line per process ("name.pid,in,out,").
std::string twoSamples(std::uint64_t firstBytes, std::uint64_t lastBytes)
{
    return ",bytes_in,bytes_out,\n"
           "Safari.412," +
           std::to_string(firstBytes) +
           ",0,\n"
           "mail.77,100,100,\n"
           ",bytes_in,bytes_out,\n"
           "Safari.412," +
           std::to_string(lastBytes) +
           ",0,\n"
           "mail.77,50,50,\n";
}

NetworkActivityResult window(const std::string& output, int interval = 1, std::uint64_t threshold = 4096)
{
    FakeCommandRunner runner;
    runner.reply(ProcessNetworkSampler::nettopArguments(std::max(1, interval)), output);
    ProcessNetworkSampler sampler(runner);
    if (!sampler.begin(interval)) return {PidSet{-1}, false};  // marks "begin refused"
    return sampler.finish(threshold);
}
const NetworkActivityResult kBeginRefused{PidSet{-1}, false};
}  // namespace

TEST(ProcessNetworkSampler, IntervalZeroRunsAsOneAndTheToolsArguments)
{
    FakeCommandRunner runner;
    runner.reply(ProcessNetworkSampler::nettopArguments(1), twoSamples(0, 5000));
    ProcessNetworkSampler sampler(runner);
    EXPECT_TRUE(sampler.begin(0));
    EXPECT_EQ(
        ProcessNetworkSampler::nettopArguments(1),
        (std::vector<std::string>{"/usr/bin/nettop", "-P", "-x", "-L", "2", "-s", "1", "-J", "bytes_in,bytes_out"}));
    EXPECT_EQ(sampler.finish(4096), (NetworkActivityResult{{412}, true}));
    EXPECT_EQ(sampler.finish(4096), NetworkActivityResult::unavailable()) << "finish consumes the window";
}

TEST(ProcessNetworkSampler, ThresholdAndDirection)
{
    EXPECT_EQ(window(twoSamples(1000, 5096)), (NetworkActivityResult{{412}, true})) << "exactly the threshold";
    EXPECT_EQ(window(twoSamples(1000, 5095)), (NetworkActivityResult{{}, true})) << "one byte less";
    EXPECT_EQ(window(twoSamples(9000, 1000)), (NetworkActivityResult{{}, true})) << "a count going down";
}

TEST(ProcessNetworkSampler, OutputsThatGiveNoWindow)
{
    EXPECT_EQ(window(",bytes_in,bytes_out,\nSafari.412,1,1,\n"), kBeginRefused) << "one block";
    EXPECT_EQ(window(""), kBeginRefused);
    EXPECT_EQ(window(std::string("\xff\xfe,bytes_in\n") + twoSamples(0, 9000)), kBeginRefused) << "not UTF-8";
    // Two headers but the first block holds only a pid 0, short and unparsable lines: unavailable.
    EXPECT_EQ(window("kernel.0,9,9,\n,bytes_in,bytes_out,\nkernel_task.0,5,5,\nshort.5,1\n,bytes_in,bytes_out,\n"
                     "Safari.412,9000,0,\n"),
              NetworkActivityResult::unavailable());

    FakeCommandRunner runner;
    runner.reply(ProcessNetworkSampler::nettopArguments(1), {.out = twoSamples(0, 9000), .err = "", .exitStatus = 1});
    EXPECT_FALSE(ProcessNetworkSampler(runner).begin(1)) << "a failed tool";
    FakeCommandRunner none;  // this system: no such tool
    EXPECT_FALSE(ProcessNetworkSampler(none).begin(2));
}

TEST(ProcessNetworkSampler, LinesBeforeTheFirstHeaderAndRepeatedPids)
{
    const auto blocks = ProcessNetworkSampler::parseBlocks(
        "Early.9,500,500,\n,bytes_in,bytes_out,\nA.1,10,0,\nA.1,5,5,\n\n,bytes_in,bytes_out,\n,bytes_in,bytes_out,\n"
        "B.2, 7 ,\t3,extra\n");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], (ProcessNetworkSampler::Block{{1, 20}}));
    EXPECT_EQ(blocks[1], (ProcessNetworkSampler::Block{{2, 10}}));
    EXPECT_EQ(ProcessNetworkSampler::blockCount(",a\nx.1,1,1\nname.\nname.x,1\n"), 3u);
    EXPECT_FALSE(ProcessNetworkSampler::parseLine("A.0,1,1"));
    EXPECT_FALSE(ProcessNetworkSampler::parseLine("A.5,1"));
    EXPECT_EQ(ProcessNetworkSampler::parseLine("A.5,,x"), (std::pair<std::int32_t, std::uint64_t>{5, 0}));
}

TEST(ProcessDiskSampler, WindowsOverTheIoCounters)
{
    FakeProcTree tree;
    const auto io = [&](int pid, std::uint64_t read, std::uint64_t written) {
        tree.write("proc/" + std::to_string(pid) + "/io", "rchar: 1\nwchar: 2\nread_bytes: " + std::to_string(read) +
                                                              "\nwrite_bytes: " + std::to_string(written) +
                                                              "\ncancelled_write_bytes: 0\n");
    };
    io(10, 0, 0);
    io(11, 0, 0);
    io(12, 100'000, 0);
    ProcessDiskSampler sampler(tree.roots());
    EXPECT_TRUE(sampler.finish({10}, 65'536).empty()) << "finish without begin";
    sampler.begin({10, 11, 12, 0, -3, 99});
    io(10, 65'536, 0);  // exactly the threshold
    io(11, 0, 65'535);  // one byte less
    io(12, 50'000, 0);  // a count going down
    io(13, 0, 70'000);  // started during the window: counts from 0
    EXPECT_EQ(sampler.finish({10, 11, 12, 13, 99}, 65'536), (PidSet{10, 13}));
    EXPECT_TRUE(sampler.finish({10}, 1).empty()) << "finish consumes the window";
    EXPECT_EQ(ProcessDiskSampler::sample({0, -1, 10}, tree.roots()).size(), 1u);
    EXPECT_FALSE(ProcessDiskSampler::parseIo("read_bytes: 5\n"));
}

TEST(ProcessDiskSampler, AChildWritingTenMegabytesIsActive)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess child;  // writes when told to, then waits for its input to close
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("read go; head -c 10485760 /dev/zero > \"$1\"; echo done; read end"),
                 QStringLiteral("writer"), folder.filePath(QStringLiteral("out"))});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(child.processId());
    ProcessDiskSampler sampler;
    sampler.begin({pid});
    child.write("go\n");
    while (!child.canReadLine()) ASSERT_TRUE(child.waitForReadyRead(10'000));
    EXPECT_EQ(sampler.finish({pid}, ProcessDiskSampler::kCallerThreshold), (PidSet{pid}));
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(5000));
}
