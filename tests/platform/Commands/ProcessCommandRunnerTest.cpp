#include "Commands/ProcessCommandRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Splits NUL-terminated fields, as `printf '%s\0'` writes them.
std::vector<std::string> fields(const std::string& text)
{
    std::vector<std::string> out;
    std::string::size_type from = 0;
    for (auto end = text.find('\0'); end != std::string::npos; end = text.find('\0', from)) {
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// The process state letter of /proc/PID/stat, or 0 once the process is gone.
char processState(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}
}  // namespace

TEST(ProcessCommandRunner, ArgumentsReachTheToolByteForByte)
{
    ProcessCommandRunner runner;
    const std::vector<std::string> arguments = {
        "two words", "\"double\" and 'single'", "$(touch /tmp/x) `id` $HOME", "line\nbreak", "*", "; exit 3 |", ""};
    std::vector<std::string> argv = {"/usr/bin/printf", "%s\\0"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandResult result = runner.run(argv, 10s);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(fields(result.out), arguments);
    EXPECT_EQ(result.err, "");
}

TEST(ProcessCommandRunner, BothStreamsAreDrainedWhileTheToolWrites)
{
    ProcessCommandRunner runner;
    // Each stream gets 1 MiB, stderr first: a runner reading one pipe to its end before the other would stall
    // with the tool blocked on the other, far past the pipe buffer.
    const CommandResult result = runner.run(
        {"/bin/sh", "-c", "head -c 1048576 /dev/zero | tr '\\0' e >&2; head -c 1048576 /dev/zero; exit 4"}, 20s);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_EQ(result.out, std::string(1 << 20, '\0'));
    EXPECT_EQ(result.err, std::string(1 << 20, 'e'));
}

TEST(ProcessCommandRunner, MergedStreamsKeepTheOrderWritten)
{
    ProcessCommandRunner runner;
    const CommandResult result =
        runner.run({"/bin/sh", "-c", "echo one; echo two >&2; echo three"}, 10s, OutputStreams::merged);
    EXPECT_EQ(result.out, "one\ntwo\nthree\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(ProcessCommandRunner, ToolIgnoringTerminationIsKilledWithItsGroup)
{
    ProcessCommandRunner runner(50ms);
    // The shell ignores SIGTERM and so does its sleeping child (ignored signals survive exec); it prints the
    // child's pid first so the test can see the whole group went.
    const CommandResult result =
        runner.run({"/bin/sh", "-c", "trap '' TERM; sleep 30 & echo $!; wait; wait; echo never"}, 200ms);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 128 + SIGKILL);
    const std::string sleeper = result.out.substr(0, result.out.find('\n'));
    ASSERT_FALSE(sleeper.empty());
    EXPECT_EQ(result.out.find("never"), std::string::npos);
    // SIGKILL is delivered at once, but the orphan dies when the scheduler next runs it: on a busy machine it can
    // still read "R" for a moment. Give the kernel a bounded while to finish it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    char state = processState(sleeper);
    while (state != 0 && state != 'Z' && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        state = processState(sleeper);
    }
    EXPECT_TRUE(state == 0 || state == 'Z') << "sleep " << sleeper << " is still " << state;
}

TEST(ProcessCommandRunner, ToolThatStopsOnTerminationReportsItsSignal)
{
    ProcessCommandRunner runner(5s);
    const CommandResult result = runner.run({"/bin/sleep", "30"}, 100ms);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 128 + SIGTERM);
}

TEST(ProcessCommandRunner, LaunchFailuresGiveMinusOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string notExecutable = folder.filePath(QStringLiteral("tool")).toStdString();
    std::ofstream(notExecutable) << "#!/bin/sh\necho hi\n";

    ProcessCommandRunner runner;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"/nonexistent/folder/orvanel-no-such-tool"},
        {"orvanel-no-such-tool-anywhere"},
        {notExecutable},
        {folder.path().toStdString()},
    };
    for (const auto& argv : cases) {
        const CommandResult result = runner.run(argv, 5s);
        EXPECT_EQ(result, CommandResult{}) << (argv.empty() ? "(empty)" : argv.front());
    }
}

TEST(ProcessCommandRunner, ToolMissingAtItsNamedPathRunsFromThisSystem)
{
    // A tool named by a location this system does not have is found by its file name where Debian puts it.
    EXPECT_EQ(ProcessCommandRunner::locateTool("/opt/homebrew/bin/sh"), std::filesystem::path("/usr/bin/sh"));
    EXPECT_EQ(ProcessCommandRunner::locateTool("/bin/sh"), std::filesystem::path("/bin/sh"));
    EXPECT_EQ(ProcessCommandRunner::locateTool("relative/sh"), std::nullopt);

    ProcessCommandRunner runner;
    const CommandResult result = runner.run({"/Applications/Tools.app/Contents/bin/printf", "moved"}, 5s);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "moved");
}

TEST(ProcessCommandRunner, EnvironmentAdditionsReachThatCallOnly)
{
    ASSERT_EQ(::setenv("ORVANEL_RUNNER_TEST", "ours", 1), 0);
    ASSERT_EQ(::setenv("ORVANEL_RUNNER_TEST_LONGER", "kept", 1), 0);
    ProcessCommandRunner runner;
    const CommandResult added = runner.run({"/usr/bin/env"}, 5s, OutputStreams::separate,
                                           {{"ORVANEL_RUNNER_TEST", "given"}, {"LC_ALL", "C"}, {"EMPTY", ""}});
    ::unsetenv("ORVANEL_RUNNER_TEST_LONGER");
    ASSERT_EQ(added.exitStatus, 0);
    std::vector<std::string> lines;
    std::istringstream stream(added.out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("ORVANEL_RUNNER_TEST=given"), 1);
    EXPECT_EQ(count("ORVANEL_RUNNER_TEST=ours"), 0);         // replaced, not doubled
    EXPECT_EQ(count("ORVANEL_RUNNER_TEST_LONGER=kept"), 1);  // a name that only begins like it stays
    EXPECT_EQ(count("LC_ALL=C"), 1);
    EXPECT_EQ(count("EMPTY="), 1);
    EXPECT_EQ(count("HOME=" + std::string(std::getenv("HOME"))), 1);  // the rest of ours is still there

    const CommandResult plain = runner.run({"/usr/bin/env"}, 5s);
    EXPECT_NE(plain.out.find("ORVANEL_RUNNER_TEST=ours\n"), std::string::npos);
    EXPECT_EQ(plain.out.find("EMPTY=\n"), std::string::npos);
    ::unsetenv("ORVANEL_RUNNER_TEST");
}
