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
    EXPECT_EQ(calls[0].timeout, kDefaultToolTimeout);
    EXPECT_EQ(calls[0].streams, OutputStreams::merged);
}
