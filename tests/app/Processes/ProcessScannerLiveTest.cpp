// The sampler against real processes of this machine: a child that burns a known share of processor time.

#include "RunningProcesses/ProcessScanner.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>

#include <unistd.h>

namespace {
struct Burn {
    double share = -1;  // the sampler's reading of the child in the second snapshot
    // What the child's own processor clock says it used, over the interval since the baseline. The clock starts
    // with the child, a little before the baseline, which the tolerances below absorb.
    double ownShare = -1;
};

// Starts the burner, takes the baseline snapshot, waits for the burner to finish its work (it says so on its
// output, with the processor time it used) and takes the second snapshot.
Burn burn(int threads, int percent)
{
    QProcess burner;
    burner.start(QStringLiteral(ORVANEL_BIN_DIR "/process-burner"),
                 {QString::number(threads), QString::number(percent), QStringLiteral("1.5")});
    if (!burner.waitForStarted(5000)) return {};
    const auto pid = static_cast<std::int32_t>(burner.processId());
    ProcessScanner scanner;
    scanner.snapshot();
    const auto baselineAt = std::chrono::steady_clock::now();
    while (!burner.canReadLine())
        if (!burner.waitForReadyRead(30'000)) return {};
    Burn result;
    for (const SystemProcess& p : scanner.snapshot())
        if (p.pid == pid) result.share = p.cpuPercent;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - baselineAt).count();
    const QList<QByteArray> done = burner.readLine().trimmed().split(' ');
    if (done.size() == 2) result.ownShare = done[1].toDouble() / elapsed * 100;
    burner.closeWriteChannel();
    burner.waitForFinished(5000);
    return result;
}
}  // namespace

TEST(LiveMachine, HalfACoreReadsFifty)
{
    // On an idle machine the child gets its half core and reads 50 +- 10. A machine saturated by other work (a
    // shared build host) gives it less; the reading must then still match what the child's own clock measured.
    const Burn half = burn(1, 50);
    ASSERT_GT(half.ownShare, 0) << "the burner did not run";
    EXPECT_LE(half.ownShare, 60);
    EXPECT_NEAR(half.share, half.ownShare, 8);
}

TEST(LiveMachine, FourBusyThreadsReadWhatTheyUsedAndNeverAboveTheCeiling)
{
    // Four spinning threads use 400 % of an idle machine with four processors or more; a machine busy with other
    // work gives them less, so the reading is held against the child's own processor clock.
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    const Burn four = burn(4, 100);
    ASSERT_GT(four.ownShare, 0) << "the burner did not run";
    EXPECT_NEAR(four.share, four.ownShare, std::max(8.0, 0.15 * four.ownShare));
    EXPECT_LE(four.share, 100.0 * processors);
}
