// This system's developer tool folders: the order of the fixed places, what listing finds (nvm versions, SDKMAN!
// candidates), PATH values, and the login shell's PATH read through fake shells.

#include "Paths/DeveloperToolPlaces.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

// Limit for the login shell. The slow reply further down takes 5 seconds so as to exceed it.
constexpr std::chrono::milliseconds kTimeout{3'000};

TEST(DeveloperToolPlaces, FixedPlacesInProbingOrder)
{
    TempHome temp;  // an empty home: no version manager installed
    const fs::path home = temp.home();
    // Folders from PATH come first and are not repeated: /usr/bin is a fixed place too, yet it
    // appears only where PATH put it. With an empty PATH, as in the second call, it follows
    // usr/local/bin.
    EXPECT_THAT(DeveloperToolPlaces::folders(home, {"/opt/tools/bin", "/usr/bin"}),
                ElementsAre("/opt/tools/bin", "/usr/bin", "/usr/local/bin", home / ".local/bin", home / ".cargo/bin",
                            home / "go/bin", home / ".pyenv/shims", home / ".rbenv/shims",
                            "/home/linuxbrew/.linuxbrew/bin", home / ".linuxbrew/bin"));
    // Another root moves the system's places only; those in the home folder stay under the home
    // that was passed.
    const fs::path root = temp.root() / "machine";
    EXPECT_THAT(DeveloperToolPlaces::folders(home, {}, root),
                ElementsAre(root / "usr/local/bin", root / "usr/bin", home / ".local/bin", home / ".cargo/bin",
                            home / "go/bin", home / ".pyenv/shims", home / ".rbenv/shims",
                            root / "home/linuxbrew/.linuxbrew/bin", home / ".linuxbrew/bin"));
}

TEST(DeveloperToolPlaces, VersionManagersFoundByListing)
{
    TempHome temp;
    const fs::path home = temp.home();
    // Created out of order on purpose. Text order would put v20.2.0 ahead of v20.11.1 and v9.11.2
    // ahead of both, so only a comparison of numbers gives the expected result.
    for (const char* version : {"v9.11.2", "v20.11.1", "v18.19.0", "v20.2.0"})
        fs::create_directories(home / ".nvm/versions/node" / version / "bin");
    fs::create_directories(home / ".sdkman/candidates/java/current/bin");
    fs::create_directories(home / ".sdkman/candidates/gradle/current/bin");
    temp.write("home/.sdkman/candidates/readme", "a file, not a candidate");

    const std::vector<fs::path> folders = DeveloperToolPlaces::folders(home, {});
    // Gives a folder's position in the result, so that comparing two positions compares their
    // probing order. A folder that is absent gives end().
    const auto at = [&](const fs::path& folder) { return std::find(folders.begin(), folders.end(), folder); };
    // Newest node first, compared as numbers (9 before 20 as text would have it otherwise).
    const auto nvm = home / ".nvm/versions/node";
    // Four neighbouring entries are compared, which also shows that nothing else stands between
    // the node versions.
    EXPECT_THAT(std::vector(at(nvm / "v20.11.1/bin"), at(nvm / "v20.11.1/bin") + 4),
                ElementsAre(nvm / "v20.11.1/bin", nvm / "v20.2.0/bin", nvm / "v18.19.0/bin", nvm / "v9.11.2/bin"));
    EXPECT_LT(at(home / "go/bin"), at(nvm / "v20.11.1/bin"));
    EXPECT_LT(at(home / ".rbenv/shims"), at(home / ".sdkman/candidates/gradle/current/bin"));
    EXPECT_LT(at(home / ".sdkman/candidates/java/current/bin"), at("/home/linuxbrew/.linuxbrew/bin"));
    // The "less than" check on this folder above would also pass if it were missing, since end()
    // comes after everything. Its presence is therefore checked separately.
    EXPECT_NE(at(home / ".sdkman/candidates/gradle/current/bin"), folders.end());
    EXPECT_EQ(at(home / ".sdkman/candidates/readme/current/bin"), folders.end());
}

TEST(DeveloperToolPlaces, PathValueKeepsAbsoluteFoldersOnce)
{
    // The empty entry, "bin" and "." are dropped because they depend on the current folder.
    // "/opt/x/bin/" loses its final slash, and the second /usr/bin is skipped with the first one
    // keeping its place.
    EXPECT_THAT(DeveloperToolPlaces::pathFolders("/usr/bin::bin:.:/opt/x/bin/:/usr/bin:/usr/local/bin"),
                ElementsAre("/usr/bin", "/opt/x/bin", "/usr/local/bin"));
    EXPECT_TRUE(DeveloperToolPlaces::pathFolders("").empty());
}

TEST(DeveloperToolPlaces, LoginShellPathIsTheLastLineOfAFixedCommand)
{
    FakeCommandRunner runner;
    const std::vector<std::string> argv = {"/bin/zsh", "-l", "-c", "printenv PATH"};
    // A profile may print a greeting before the command runs, so only the last line counts as
    // PATH.
    runner.reply(argv, "Bienvenue !\n/home/dev/.cargo/bin:/usr/bin\n");
    EXPECT_THAT(DeveloperToolPlaces::loginShellPath(runner, "/bin/zsh", kTimeout),
                ElementsAre("/home/dev/.cargo/bin", "/usr/bin"));
    ASSERT_EQ(runner.calls().size(), 1u);
    EXPECT_EQ(runner.calls()[0].timeout, kTimeout);

    runner.reply(argv, "/usr/bin\n", 1);  // a failing profile: nothing it printed is trusted
    EXPECT_TRUE(DeveloperToolPlaces::loginShellPath(runner, "/bin/zsh", kTimeout).empty());
    // The output is complete and the exit status is not a failure, but 5 seconds exceed the limit
    // of 3, so the result is empty.
    runner.reply(argv, FakeCommandRunner::Reply{.out = "/usr/bin", .duration = std::chrono::seconds(5)});
    EXPECT_TRUE(DeveloperToolPlaces::loginShellPath(runner, "/bin/zsh", kTimeout).empty());
}

TEST(DeveloperToolPlaces, RealLoginShellRunsWithoutInput)
{
    // A shell script standing for the user's shell: it sees the arguments exactly as given.
    TempHome temp;
    // The script exits with 3 unless "printenv PATH" arrives as one single argument after -l and
    // -c. Any other split would give an empty list and fail the test.
    const fs::path shell = temp.write("fake-shell", "#!/bin/sh\n[ \"$1 $2 $3\" = '-l -c printenv PATH' ] || exit 3\n"
                                                    "echo /opt/a/bin:/opt/b/bin\n");
    // The script is started directly as a program, so it needs the execute permission.
    fs::permissions(shell, fs::perms::owner_all);
    ProcessCommandRunner runner;
    EXPECT_THAT(DeveloperToolPlaces::loginShellPath(runner, shell, kTimeout), ElementsAre("/opt/a/bin", "/opt/b/bin"));
}

}  // namespace
