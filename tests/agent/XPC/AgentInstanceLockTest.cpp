/*
 * Checks that one agent at a time holds the instance lock of a home, first by calling acquire()
 * twice in this process, then by running the built OrvanelAgent program. Whoever gets the lock
 * clears a socket file left behind; whoever is refused learns the holder's pid and leaves the
 * socket alone. Each test makes its TempHome first, so that the lock and socket paths lie inside
 * it. Tests that start an agent wait for its start line, because before that it may not hold the
 * lock yet.
 */
#include "XPC/AgentInstanceLock.h"

#include "Ipc/AgentEndpoint.h"
#include "TempHome.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Waits for the agent's start line, written once it holds the lock.
bool waitUntilStarted(QProcess& agent)
{
    QByteArray err;
    return QTest::qWaitFor(
        [&] {
            // Output is collected across polls, since the line may arrive in pieces.
            err += agent.readAllStandardError();
            return err.contains("OrvanelAgent démarré");
        },
        10000);
}

TEST(AgentInstanceLock, SecondHolderIsRefusedWithTheFirstsPid)
{
    TempHome home;
    const auto first = AgentInstanceLock::acquire(AgentEndpoint::lockPath(), AgentEndpoint::socketPath());
    ASSERT_TRUE(first);
    const auto second = AgentInstanceLock::acquire(AgentEndpoint::lockPath(), AgentEndpoint::socketPath());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, ErrorCode::refused);
    // Both attempts come from this process, so the holder's pid is our own.
    EXPECT_EQ(second.error().context, "pid " + std::to_string(::getpid()));
}

TEST(AgentInstanceLock, HolderClearsASocketLeftBehindAndOnlyTheHolder)
{
    TempHome home;
    const auto held = AgentInstanceLock::acquire(AgentEndpoint::lockPath(), AgentEndpoint::socketPath());
    ASSERT_TRUE(held);
    home.write(AgentEndpoint::socketPath().lexically_relative(home.root()), "left by a killed agent");
    const auto refused = AgentInstanceLock::acquire(AgentEndpoint::lockPath(), AgentEndpoint::socketPath());
    ASSERT_FALSE(refused);
    EXPECT_TRUE(std::filesystem::exists(AgentEndpoint::socketPath()));  // a refused agent leaves it to the holder
}

TEST(AgentInstanceLock, LockOfAKilledAgentIsTakenOverAndItsSocketRemoved)
{
    TempHome home;
    QProcess killed;
    killed.start(QStringLiteral(ORVANEL_BIN_DIR "/OrvanelAgent"), {});
    ASSERT_TRUE(killed.waitForStarted(5000));
    ASSERT_TRUE(waitUntilStarted(killed));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(5000));
    // Written by the test, so the file to be cleared is certain to be there.
    home.write(AgentEndpoint::socketPath().lexically_relative(home.root()), "left by the killed agent");

    const auto taken = AgentInstanceLock::acquire(AgentEndpoint::lockPath(), AgentEndpoint::socketPath());
    EXPECT_TRUE(taken);
    EXPECT_FALSE(std::filesystem::exists(AgentEndpoint::socketPath()));
}

TEST(AgentProgram, SecondAgentExitsWithStatus2AndSaysWhoRuns)
{
    TempHome home;
    const QString agent = QStringLiteral(ORVANEL_BIN_DIR "/OrvanelAgent");
    QProcess first;
    first.start(agent, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(waitUntilStarted(first));

    QProcess second;
    second.start(agent, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    // The exit code means something only after a normal exit, not a crash.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 2);
    EXPECT_TRUE(second.readAllStandardError().contains(
        QStringLiteral("[OrvanelAgent] déjà en cours (pid %1)").arg(first.processId()).toUtf8()));

    // Asked to stop, unlike kill() above, the agent must shut down by itself with status 0.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
