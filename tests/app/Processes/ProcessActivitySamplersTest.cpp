// The network window over replayed tool outputs, over scripted and real socket counters of the kernel (a child
// talking over loopback), and the disk window over fake and real /proc io counters.

#include "Processes/ProcessActivitySamplers.h"

#include "FakeCommandRunner.h"
#include "FakeProcTree.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

namespace {
// Two samples as the tool writes them: a header line, then one line per process ("name.pid,in,out,").
std::string twoSamples(std::uint64_t firstBytes, std::uint64_t lastBytes)
{
    // The counts are running totals, so only the difference between the two blocks matters. Just
    // Safari's incoming count varies with the arguments; mail falls from 100+100 to 50+50, so pid
    // 77 must never show up as active.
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

// Runs one whole window over a replayed tool output: begin takes the output in, finish judges it
// against the threshold. The defaults suit tests that vary only the output.
NetworkActivityResult window(const std::string& output, int interval = 1, std::uint64_t threshold = 4096)
{
    FakeCommandRunner runner;
    // The reply is registered for the arguments of the clamped interval, because begin runs the
    // tool with at least 1.
    runner.reply(ProcessNetworkSampler::nettopArguments(std::max(1, interval)), output);
    ProcessNetworkSampler sampler(runner);
    // Pid -1 belongs to no process, so a refused begin stays distinguishable from an unavailable
    // result that finish returns.
    if (!sampler.begin(interval)) return {PidSet{-1}, false};  // marks "begin refused"
    return sampler.finish(threshold);
}
// Must stay equal to the value window returns on refusal, or the comparisons below would fail.
const NetworkActivityResult kBeginRefused{PidSet{-1}, false};
}  // namespace

TEST(ProcessNetworkSampler, IntervalZeroRunsAsOneAndTheToolsArguments)
{
    FakeCommandRunner runner;
    // Only the command for interval 1 has a reply, so begin(0) succeeds only if it really runs
    // with 1. Safari then grows by 5000 - 0, which is above 4096.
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
    // The threshold is inclusive: 5096 - 1000 = 4096 counts as active, while 4095 on the next line
    // does not. An inactive window is still measured, with an empty set.
    EXPECT_EQ(window(twoSamples(1000, 5096)), (NetworkActivityResult{{412}, true})) << "exactly the threshold";
    EXPECT_EQ(window(twoSamples(1000, 5095)), (NetworkActivityResult{{}, true})) << "one byte less";
    // The counts are unsigned, so a plain 1000 - 9000 would wrap to a huge growth and wrongly mark
    // the process active.
    EXPECT_EQ(window(twoSamples(9000, 1000)), (NetworkActivityResult{{}, true})) << "a count going down";
}

TEST(ProcessNetworkSampler, OutputsThatGiveNoWindow)
{
    // Growth needs two blocks to compare, so begin already refuses a single one.
    EXPECT_EQ(window(",bytes_in,bytes_out,\nSafari.412,1,1,\n"), kBeginRefused) << "one block";
    EXPECT_EQ(window(""), kBeginRefused);
    // The part after the two bad bytes would be a good window on its own; the invalid bytes make
    // begin refuse the output as a whole.
    EXPECT_EQ(window(std::string("\xff\xfe,bytes_in\n") + twoSamples(0, 9000)), kBeginRefused) << "not UTF-8";
    // Two headers but the first block holds only a pid 0, short and unparsable lines: unavailable.
    EXPECT_EQ(window("kernel.0,9,9,\n,bytes_in,bytes_out,\nkernel_task.0,5,5,\nshort.5,1\n,bytes_in,bytes_out,\n"
                     "Safari.412,9000,0,\n"),
              NetworkActivityResult::unavailable());

    FakeCommandRunner runner;
    // The output itself is usable and would show 9000 bytes of growth, so the exit status alone
    // causes the refusal.
    runner.reply(ProcessNetworkSampler::nettopArguments(1), {.out = twoSamples(0, 9000), .err = "", .exitStatus = 1});
    EXPECT_FALSE(ProcessNetworkSampler(runner).begin(1)) << "a failed tool";
    FakeCommandRunner none;  // this system: no such tool
    EXPECT_FALSE(ProcessNetworkSampler(none).begin(2));
}

TEST(ProcessNetworkSampler, LinesBeforeTheFirstHeaderAndRepeatedPids)
{
    // Three headers give two blocks: the one between the adjacent headers has no lines and is
    // dropped. The line before the first header belongs to no block.
    const auto blocks = ProcessNetworkSampler::parseBlocks(
        "Early.9,500,500,\n,bytes_in,bytes_out,\nA.1,10,0,\nA.1,5,5,\n\n,bytes_in,bytes_out,\n,bytes_in,bytes_out,\n"
        "B.2, 7 ,\t3,extra\n");
    ASSERT_EQ(blocks.size(), 2u);
    // Both directions and both lines of pid 1 are added up: 10 + 0 + 5 + 5 = 20.
    EXPECT_EQ(blocks[0], (ProcessNetworkSampler::Block{{1, 20}}));
    // Spaces and tabs around the numbers are ignored, as is the extra field: 7 + 3 = 10.
    EXPECT_EQ(blocks[1], (ProcessNetworkSampler::Block{{2, 10}}));
    // A line whose first field does not end in a dot and a number counts as a header, so ",a",
    // "name." and "name.x,1" count and "x.1,1,1" does not.
    EXPECT_EQ(ProcessNetworkSampler::blockCount(",a\nx.1,1,1\nname.\nname.x,1\n"), 3u);
    EXPECT_FALSE(ProcessNetworkSampler::parseLine("A.0,1,1"));
    EXPECT_FALSE(ProcessNetworkSampler::parseLine("A.5,1"));
    // Both count fields must be present, but an empty or non-numeric one reads as 0.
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
    // Pids 0 and -3 are no processes and 99 has no io file; begin has to tolerate them without
    // losing the others.
    sampler.begin({10, 11, 12, 0, -3, 99});
    io(10, 65'536, 0);  // exactly the threshold
    io(11, 0, 65'535);  // one byte less
    io(12, 50'000, 0);  // a count going down
    io(13, 0, 70'000);  // started during the window: counts from 0
    // Pid 13 is missing from begin, so its full 70,000 bytes count. Pid 12 drops from 100,000 to
    // 50,000, which must not wrap around, and 99 is unreadable at both ends.
    EXPECT_EQ(sampler.finish({10, 11, 12, 13, 99}, 65'536), (PidSet{10, 13}));
    EXPECT_TRUE(sampler.finish({10}, 1).empty()) << "finish consumes the window";
    EXPECT_EQ(ProcessDiskSampler::sample({0, -1, 10}, tree.roots()).size(), 1u);
    // Both the read and the write counter are required; one alone gives no sample.
    EXPECT_FALSE(ProcessDiskSampler::parseIo("read_bytes: 5\n"));
}

TEST(ProcessDiskSampler, AChildWritingTenMegabytesIsActive)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess child;  // writes when told to, then waits for its input to close
    // The first read holds the child back until the starting counters are taken. "writer" becomes
    // $0 and the path $1. The shell waits for head before it prints "done", and Linux adds the io
    // of a reaped child to its parent's counters. The last read keeps the process, and so its io
    // file, alive until finish has sampled it.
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
    // End of input releases the child's last read, so it exits by itself.
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(5000));
}

namespace {
// Builds a reading from rows of inode, byte count and holding pids. A socket without a counter
// keeps its entry with an empty count, which differs from a socket that is absent because it
// closed.
SocketCountsReading
counts(std::vector<std::tuple<std::uint64_t, std::optional<std::uint64_t>, std::vector<std::int32_t>>> sockets)
{
    SocketCountsReading reading;
    for (auto& [inode, bytes, holders] : sockets) {
        reading.bytes.emplace(inode, bytes);
        reading.holders.emplace(inode, std::move(holders));
    }
    return reading;
}
}  // namespace

// Each socket's growth goes to every process holding it; what cannot be judged by its counters is active.
TEST(ProcessNetworkSamplerKernel, TheGrowthOfEachSocketGoesToItsHolders)
{
    const SocketCountsReading first = counts({
        {1, 1000, {10}},          // grows by exactly the threshold
        {2, 1000, {11}},          // one byte less
        {3, 500, {12, 13}},       // shared by a parent and its child
        {4, 9000, {14}},          // a count going down (a new socket under a reused inode)
        {5, 0, {15}},             // closes during the window
        {6, std::nullopt, {16}},  // UDP: no counter
        {8, 3000, {17}},          // two sockets of one process, each below, together above (2100 + 2100)
        {9, 3000, {17}},
    });
    // Inode 5 is left out: its final count is unknown, so its holder is expected to be active.
    const SocketCountsReading last = counts({
        {1, 5096, {10}},
        {2, 5095, {11}},
        {3, 4596, {12, 13}},
        {4, 100, {14}},
        {6, std::nullopt, {16}},
        {7, 4096, {18}},  // opened during the window: counts from 0
        {8, 5100, {17}},
        {9, 5100, {17}},
        {10, 0, {}},  // nobody's
    });
    // Growth is summed per process, so 17 passes with 2100 + 2100 = 4200. Pids 12 and 13 each get
    // the full 4596 - 500 = 4096 of their shared socket. Pid 11 stops at 4095, and 14 is not
    // active because its count fell to 100.
    EXPECT_EQ(ProcessNetworkSampler::activeBetween(first, last, 4096), (PidSet{10, 12, 13, 15, 16, 17, 18}));
}

TEST(ProcessNetworkSamplerKernel, AWindowNeedsBothReadings)
{
    int reads = 0;
    std::vector<std::chrono::milliseconds> waits;
    std::vector<std::optional<SocketCountsReading>> script{counts({{1, 0, {10}}}), counts({{1, 8192, {10}}})};
    // The lambdas capture by reference, so resetting reads and script below replays new readings
    // through the same sampler. A read beyond the script makes at() throw, which fails the test.
    ProcessNetworkSampler sampler(KernelSocketCounters{
        .read = [&]() -> std::optional<SocketCountsReading> { return script.at(static_cast<std::size_t>(reads++)); },
        .wait = [&](std::chrono::milliseconds d) { waits.push_back(d); }});
    EXPECT_EQ(sampler.finish(4096), NetworkActivityResult::unavailable()) << "finish without begin";
    ASSERT_TRUE(sampler.begin(0));
    // begin takes both readings itself, with exactly one wait of the interval between them.
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::seconds(1)})
        << "an interval below 1 runs as 1";
    EXPECT_EQ(sampler.finish(4096), (NetworkActivityResult{{10}, true}));
    EXPECT_EQ(sampler.finish(4096), NetworkActivityResult::unavailable()) << "finish consumes the window";

    reads = 0;
    // An empty reading is a valid one; only nullopt means that the reading failed.
    script = {counts({}), std::nullopt};
    EXPECT_FALSE(sampler.begin(3)) << "the second reading failed";
    reads = 0;
    script = {std::nullopt, counts({})};
    EXPECT_FALSE(sampler.begin(3));
    EXPECT_FALSE(ProcessNetworkSampler(KernelSocketCounters{}).begin(1)) << "no counters at all";
}

// A child talking over a loopback connection is active; one holding a quiet connection is not.
TEST(ProcessNetworkSamplerKernel, AProcessTalkingOverLoopbackIsActive)
{
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 missing";
    // The server echoes nothing; the talker sends 2 KiB every 50 ms, the quiet one one line and then waits.
    const QString script = QStringLiteral("import socket, sys, time\n"
                                          "server = socket.socket(); server.bind(('127.0.0.1', 0)); server.listen(4)\n"
                                          "print(server.getsockname()[1], flush=True)\n"
                                          "conns = [server.accept()[0] for _ in range(2)]\n"
                                          "for c in conns: c.setblocking(False)\n"
                                          "while True:\n"
                                          "    for c in conns:\n"
                                          "        try: c.recv(65536)\n"
                                          "        except BlockingIOError: pass\n"
                                          "    time.sleep(0.01)\n");
    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    ASSERT_TRUE(server.waitForStarted(5000));
    ASSERT_TRUE(server.waitForReadyRead(10000));
    const QString port = QString::fromUtf8(server.readLine().trimmed());
    // The client prints "ready" only after its connection stands and its first byte is sent, so
    // that byte falls before the window.
    const auto client = [&](bool talks) {
        auto process = std::make_unique<QProcess>();
        process->start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import socket, time\n"
                                                  "s = socket.create_connection(('127.0.0.1', %1)); s.send(b'x')\n"
                                                  "print('ready', flush=True)\n"
                                                  "while True:\n"
                                                  "    if %2: s.send(b'y' * 2048)\n"
                                                  "    time.sleep(0.05)\n")
                                       .arg(port, talks ? QStringLiteral("True") : QStringLiteral("False"))});
        // EXPECT is used because ASSERT returns without a value and would not compile in a lambda
        // that returns the process.
        EXPECT_TRUE(process->waitForStarted(5000) && process->waitForReadyRead(10000));
        return process;
    };
    const std::unique_ptr<QProcess> talker = client(true);
    const std::unique_ptr<QProcess> quiet = client(false);

    ProcessNetworkSampler sampler;
    ASSERT_TRUE(sampler.begin(1));
    const NetworkActivityResult result = sampler.finish(ProcessNetworkSampler::kCallerThreshold);
    EXPECT_TRUE(result.measured);
    EXPECT_TRUE(result.activePIDs.contains(static_cast<std::int32_t>(talker->processId())));
    EXPECT_TRUE(result.activePIDs.contains(static_cast<std::int32_t>(server.processId()))) << "it received";
    // The quiet client holds an open socket too, so this shows that growth and not mere possession
    // decides.
    EXPECT_FALSE(result.activePIDs.contains(static_cast<std::int32_t>(quiet->processId())));
    // The scripts loop forever, so each process has to be killed, then waited for before its
    // QProcess is destroyed.
    for (QProcess* process : {talker.get(), quiet.get(), &server}) {
        process->kill();
        process->waitForFinished(5000);
    }
}
