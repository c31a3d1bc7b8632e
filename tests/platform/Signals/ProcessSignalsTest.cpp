// The pinned signal road against this test's own children, and the identity rule it applies.

#include "Proc/ProcessTable.h"
#include "Signals/ProcessSignals.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {
// A process that cannot be read gives a default identity, so callers check the pid or the name
// before they rely on it.
ProcessIdentity identityOfPid(std::int32_t pid)
{
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(pid);
    if (!record) return {};
    return identityOf(*record);
}
}  // namespace

TEST(PidFdSignals, SameProcessByStartTimeExecutableOrName)
{
    const ProcessIdentity chosen{.pid = 40,
                                 .startUnixSeconds = 1000,
                                 .name = "gnome-text-editor",
                                 .path = "/usr/bin/gnome-text-editor",
                                 .startTicks = 250'000};
    // Each case changes one fresh copy of the chosen identity, so the cases do not build on each
    // other.
    const auto with = [&](auto change) {
        ProcessIdentity current = chosen;
        change(current);
        return PidFdSignals::isSameProcess(chosen, current);
    };
    EXPECT_TRUE(with([](ProcessIdentity&) {}));
    EXPECT_FALSE(with([](ProcessIdentity& p) { p.startTicks = *p.startTicks + 1; })) << "reused within the second";
    EXPECT_TRUE(with([](ProcessIdentity& p) { p.startUnixSeconds += 1; })) << "the ticks decide: the boot time moved";
    // With the ticks missing on one side the seconds are compared instead, and they must match
    // exactly.
    EXPECT_FALSE(with([](ProcessIdentity& p) {
        p.startTicks.reset();
        p.startUnixSeconds += 1;
    })) << "a reused pid, by seconds when the ticks could not be read";
    EXPECT_TRUE(with([](ProcessIdentity& p) { p.startTicks.reset(); }));
    EXPECT_FALSE(with([](ProcessIdentity& p) { p.path = "/usr/bin/other"; }));
    // The kernel keeps 15 characters of a name, and "gnome-text-edit" is exactly the first 15 of
    // the chosen one. With no path to compare, that cut counts as a match; the shorter
    // "gnome-text" below does not, so a mere prefix is not enough.
    EXPECT_TRUE(with([](ProcessIdentity& p) {
        p.path.clear();
        p.name = "gnome-text-edit";
    })) << "the kernel's cut name";
    EXPECT_FALSE(with([](ProcessIdentity& p) {
        p.path.clear();
        p.name = "gnome-text";
    }));
    EXPECT_FALSE(with([](ProcessIdentity& p) { p.pid = 41; }));
}

TEST(PidFdSignals, PinsTerminatesAndSeesTheEndOfItsOwnChild)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(child.processId());
    const ProcessIdentity identity = identityOfPid(pid);
    ASSERT_EQ(identity.pid, pid);

    // The ticks are dereferenced below to build the identity that is one tick off.
    ASSERT_TRUE(identity.startTicks);

    PidFdSignals kernel;
    ProcessIdentity reused = identity;
    reused.startUnixSeconds -= 5;
    // The ticks would otherwise decide and match, and the changed seconds would go unnoticed.
    reused.startTicks.reset();
    const auto refused = kernel.pin(reused);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::refused) << "another start time is another program";
    // What a close chose earlier in the same second, before the pid changed hands: same second, other tick.
    ProcessIdentity sameSecond = identity;
    sameSecond.startTicks = *identity.startTicks - 1;
    const auto sameSecondRefused = kernel.pin(sameSecond);
    ASSERT_FALSE(sameSecondRefused);
    EXPECT_EQ(sameSecondRefused.error().code, ErrorCode::refused);
    // A wait of zero only looks: false means the child is still running after both refusals.
    EXPECT_FALSE(child.waitForFinished(0)) << "nothing was sent to it";

    Result<std::unique_ptr<PinnedProcess>> pinned = kernel.pin(identity);
    ASSERT_TRUE(pinned);
    EXPECT_FALSE((*pinned)->hasEnded());
    EXPECT_TRUE((*pinned)->terminate());
    ASSERT_TRUE(child.waitForFinished(5000));
    // QProcess reports a death by signal as CrashExit, which tells it from a sleep that ran to its
    // end.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "ended by the signal";
    EXPECT_TRUE((*pinned)->hasEnded());

    // QProcess has reaped the child by now, so its pid names no process: the answer is notFound,
    // not the refusal given for a mismatch, even while the earlier pin is still held.
    const auto gone = kernel.pin(identity);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().code, ErrorCode::notFound);
}

TEST(PidFdSignals, AKillEndsAChildThatIgnoresSigterm)
{
    QProcess child;
    // An ignored signal stays ignored across exec, and exec keeps the pid, so the pid of the shell
    // becomes that of a sleep which ignores SIGTERM.
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec /bin/sleep 120")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(child.processId());
    // The shell has set the disposition once it has become sleep.
    ProcessIdentity identity;
    // Polls for about five seconds at most. An identity read before the exec would carry the
    // shell's path, and a different path counts as another process when pinning.
    for (int attempt = 0; attempt < 500 && identity.name != "sleep"; ++attempt) {
        identity = identityOfPid(pid);
        if (identity.name != "sleep") QThread::msleep(10);
    }
    ASSERT_EQ(identity.name, "sleep");

    PidFdSignals kernel;
    Result<std::unique_ptr<PinnedProcess>> pinned = kernel.pin(identity);
    ASSERT_TRUE(pinned);
    // True means that the signal was sent, not that the process ended; the wait below shows the
    // difference.
    EXPECT_TRUE((*pinned)->terminate());
    EXPECT_FALSE((*pinned)->waitForEnd(300ms)) << "SIGTERM is ignored";
    // SIGKILL cannot be ignored, so the same pin now sees the end.
    EXPECT_TRUE((*pinned)->kill());
    EXPECT_TRUE((*pinned)->waitForEnd(5s));
    ASSERT_TRUE(child.waitForFinished(5000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}
