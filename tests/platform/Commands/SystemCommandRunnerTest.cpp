/*
 * Runs SystemCommandRunner both on real tools and on a FakeCommandRunner that replays a prepared
 * reply and records the calls it gets. The real runs check what becomes of the tool's bytes: one
 * text from both streams, decoded as UTF-8, beside the exit status. A null text with -1 stands for
 * a tool that could not start or ran out of time, so callers can't tell those two apart.
 */
#include "Commands/ProcessCommandRunner.h"
#include "Commands/SystemCommandRunner.h"
#include "FakeCommandRunner.h"

#include <gtest/gtest.h>

TEST(SystemCommandRunner, ReturnsBothStreamsAsOneTextWithTheStatus)
{
    const SystemCommandRunner runner;
    const CommandOutput output = runner.run("/bin/sh", {"-c", "echo 'sur la sortie'; echo \"l’erreur\" >&2; exit 1"});
    EXPECT_EQ(output.text, QStringLiteral("sur la sortie\nl’erreur\n"));
    EXPECT_EQ(output.status, 1);

    const CommandOutput onlyErrors = runner.run("/bin/sh", {"-c", "echo seul >&2"});
    EXPECT_EQ(onlyErrors.text, QStringLiteral("seul\n"));
    EXPECT_EQ(onlyErrors.status, 0);
}

TEST(SystemCommandRunner, MissingToolGivesEmptyTextAndMinusOne)
{
    const SystemCommandRunner runner;
    EXPECT_EQ(runner.run("/nonexistent/orvanel-tool", {"status"}), (CommandOutput{QString(), -1}));
}

TEST(SystemCommandRunner, InvalidUtf8DropsTheTextButKeepsTheStatus)
{
    const SystemCommandRunner runner;
    // printf itself turns the octal escapes into bytes 0xFF and 0xFE, which no valid UTF-8
    // contains. The status stays 0, which tells this case from a failed launch.
    EXPECT_EQ(runner.run("/usr/bin/printf", {"ok \\377\\376 ko"}), (CommandOutput{QString(), 0}));
}

TEST(SystemCommandRunner, RunsPathAndArgumentsAsOneArgvWithinTheDefaultTimeOut)
{
    FakeCommandRunner tools;
    tools.reply({"/usr/bin/fdesetup", "status"}, {.out = "FileVault is On.\n", .err = "note\n", .exitStatus = 0});
    const SystemCommandRunner runner(tools);
    EXPECT_EQ(runner.run("/usr/bin/fdesetup", {"status"}),
              (CommandOutput{QStringLiteral("FileVault is On.\nnote\n"), 0}));
    const auto calls = tools.calls();
    ASSERT_EQ(calls.size(), 1u);
    // No time-out was given to the constructor, so the default must show up in the recorded call.
    EXPECT_EQ(calls[0].timeout, kDefaultToolTimeout);
    EXPECT_EQ(calls[0].streams, OutputStreams::merged);
}

TEST(SystemCommandRunner, ArgumentReachesTheToolWholeWithoutAShell)
{
    const SystemCommandRunner runner;
    const std::string argument = "deux mots \"doubles\" 'simples' $(id) `id` $HOME\nligne";
    // The shell here is the tool itself: it prints how many arguments it got, then each between brackets.
    const CommandOutput output =
        runner.run("/bin/sh", {"-c", "printf '%s|' \"$#\"; printf '[%s]' \"$@\"", "sh", argument});
    // "sh" fills $0, so the count is 1; splitting at spaces would raise it, and an expanded $HOME
    // would change the bracketed text.
    EXPECT_EQ(output.text, QString::fromStdString("1|[" + argument + "]"));
    EXPECT_EQ(output.status, 0);
}

TEST(SystemCommandRunner, AlternatingStreamsKeepTheirOrderInOneText)
{
    const SystemCommandRunner runner;
    const CommandOutput output =
        runner.run("/bin/sh", {"-c", "echo un; echo deux >&2; echo trois; echo quatre >&2; echo cinq"});
    EXPECT_EQ(output, (CommandOutput{QStringLiteral("un\ndeux\ntrois\nquatre\ncinq\n"), 0}));
}

TEST(SystemCommandRunner, ToolThatNeverEndsIsStoppedAndAnswersNothing)
{
    using namespace std::chrono_literals;
    // The shell ignores SIGTERM, so the stop has to go past the 50 ms grace.
    ProcessCommandRunner process(50ms);
    const SystemCommandRunner runner(process, 200ms);
    // It writes first, so a runner handing back partial output on a time-out would show it.
    const CommandOutput output = runner.run("/bin/sh", {"-c", "echo partiel; trap '' TERM; while :; do sleep 1; done"});
    EXPECT_EQ(output, (CommandOutput{QString(), -1}));

    FakeCommandRunner tools;
    tools.reply({"/usr/bin/csrutil", "status"}, {.out = "enabled.\n", .duration = 20s});
    EXPECT_EQ(SystemCommandRunner(tools).run("/usr/bin/csrutil", {"status"}), (CommandOutput{QString(), -1}));
}
