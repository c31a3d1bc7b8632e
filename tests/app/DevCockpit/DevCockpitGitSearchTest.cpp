// The projects search split over several finds: on real folder trees its output is byte for byte the one search's,
// its time-out is the whole search's, and homes it cannot split run the one search unchanged.

#include "DevCockpit/DevCockpitGitScan.h"
#include "DevCockpit/DevCockpitGitSearch.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> searchArgv(const fs::path& home)
{
    std::vector<std::string> argv = {DevCockpitGitScan::findPath().toStdString()};
    for (const QString& a : DevCockpitGitScan::searchArguments(QString::fromStdString(home.string())))
        argv.push_back(a.toStdString());
    return argv;
}

// A tree below the home: folders end with "/", "->" makes a link, anything else is an empty file.
struct TreeCase {
    const char* name;
    std::vector<std::string> entries;
};

const std::vector<TreeCase> kTrees = {
    {"projects_at_every_depth",
     {"top/.git/", "code/app/.git/", "code/lib/.git/", "code/web/src/.git/", "a/b/c/.git/", "work/x/", "work/y/.git/",
      "notes.txt", "code/readme", ".git/objects/"}},
    {"pruned_names_at_every_depth",
     {"node_modules/pkg/.git/", "code/node_modules/.git/", "code/app/node_modules/", "code/app/.git/",
      "Library/x/.git/", "Videos/x/.git/", ".local/share/p/.git/", "work/build/.git/", "work/target/",
      "work/keep/.git/", "work/keep/dist/", "Pictures/.git/", "work/Pictures.old/.git/"}},
    {"hidden_files_and_links",
     {".dotfiles/.git/", ".config/tool/.git/", "code/worktree/.git", "linked->code/app", "code/app/.git/",
      "code/alias->app", "code/.git->app/.git", "code/plain/", ".git->code/app/.git"}},
    {"odd_names",
     {"with space/repo/.git/", "quote'd/.git/", "ligne\nbrisée/x/.git/", "bad\xff/.git/", "émoji 🚀/p/.git/",
      "-dash/.git/", "(paren/.git/"}},
    {"a_top_level_git_folder_with_more_inside", {".git/", ".git/modules/sub/.git/", ".git/x/", "code/p/.git/"}},
};

class SplitSearch : public testing::TestWithParam<std::size_t> {};

TEST_P(SplitSearch, PrintsWhatTheOneSearchPrints)
{
    TempHome home;
    const TreeCase& c = kTrees[GetParam()];
    for (const std::string& entry : c.entries) {
        const fs::path at = home.home() / entry.substr(0, entry.find("->"));
        fs::create_directories(at.parent_path());
        if (const auto arrow = entry.find("->"); arrow != std::string::npos)
            fs::create_directory_symlink(entry.substr(arrow + 2), at);
        else if (entry.ends_with('/'))
            fs::create_directories(at);
        else
            std::ofstream(at) << "x";
    }
    // The split must really happen, or this compares the one search with itself.
    const auto pieces = DevCockpitGitSearch::split(home.home().string(), 1);
    ASSERT_TRUE(pieces.has_value());
    ASSERT_GE(pieces->size(), 2u);

    ProcessCommandRunner runner;
    const EnvironmentAdditions c_locale = {{"LC_ALL", "C"}};
    const CommandResult whole = runner.run(searchArgv(home.home()), 30s, OutputStreams::separate, c_locale);
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;
    ASSERT_FALSE(whole.out.empty());
    for (const unsigned finds : {2u, 8u}) {
        DevCockpitGitSearch::SplitRunner split(runner, QString::fromStdString(home.home().string()), finds, 1);
        const CommandResult result = split.run(searchArgv(home.home()), 30s, OutputStreams::separate, c_locale);
        EXPECT_EQ(result, whole) << finds << " finds";
    }
    fs::remove_all(home.home());  // names that are not UTF-8 are beyond the temporary folder's own clean-up
}

INSTANTIATE_TEST_SUITE_P(DevCockpitGitSearch, SplitSearch, testing::Range<std::size_t>(0, kTrees.size()),
                         [](const auto& info) { return std::string(kTrees[info.param].name); });

// This system's own folders of media and application data are not searched; names that mean nothing special here
// (another system's Library or Movies) are ordinary folders, whose projects are found.
TEST(DevCockpitGitSearch, PrunesThisSystemsOwnFoldersOnly)
{
    TempHome home;
    for (const char* project : {"code/Library/.git", "Movies/p/.git", "Videos/clip/.git", "Pictures/.git",
                                ".local/share/tool/.git", "Music/x/.git", "projets/ok/.git"})
        fs::create_directories(home.home() / project);
    ProcessCommandRunner runner;
    const CommandResult found = runner.run(searchArgv(home.home()), 30s, OutputStreams::separate, {{"LC_ALL", "C"}});
    ASSERT_EQ(found.exitStatus, 0) << found.err;
    const QString h = QString::fromStdString(home.home().string());
    QStringList repositories = DevCockpitGitScan::readSearchOutput(QString::fromStdString(found.out), h).repositories;
    repositories.sort();
    EXPECT_EQ(repositories, (QStringList{h + QStringLiteral("/Movies/p"), h + QStringLiteral("/code/Library"),
                                         h + QStringLiteral("/projets/ok")}));
}

// A folder of more than 10,000 entries is walked in inode order by find, not in the directory's: it is never
// listed here, so the order stays find's.
TEST(DevCockpitGitSearch, CrowdedFolderIsLeftToFind)
{
    TempHome temp;
    const fs::path home = temp.home() / "h";
    const fs::path crowded = home / "crowded";
    fs::create_directories(crowded);
    for (int i = 0; i < 9'960; ++i) std::ofstream(crowded / ("f" + std::to_string(i)));
    for (int i = 0; i < 50; ++i) fs::create_directories(crowded / ("p" + std::to_string(i)) / ".git");
    fs::create_directories(home / "code/q/.git");
    const auto pieces = DevCockpitGitSearch::split(home.string(), 1);
    ASSERT_TRUE(pieces.has_value());
    bool crowdedWhole = false;
    int listedHere = 0;
    for (const auto& piece : *pieces)
        for (const std::string& root : piece.roots) {
            listedHere += root.starts_with(crowded.string() + "/");
            if (root == crowded.string()) crowdedWhole = piece.maxDepth == 2;
        }
    EXPECT_TRUE(crowdedWhole);
    EXPECT_EQ(listedHere, 0);

    ProcessCommandRunner runner;
    DevCockpitGitSearch::SplitRunner split(runner, QString::fromStdString(home.string()), 4, 1);
    EXPECT_EQ(split.run(searchArgv(home), 60s), runner.run(searchArgv(home), 60s));
    fs::remove_all(home);
}

// Homes the split does not know how to walk run the one search, exactly as asked.
TEST(DevCockpitGitSearch, HomesThatStayWhole)
{
    TempHome temp;
    const std::vector<fs::path> homes = {temp.home() / "empty", temp.home() / "x/build", temp.home() / "y/.git",
                                         temp.home() / "missing"};
    fs::create_directories(homes[0]);
    for (const fs::path& home : {homes[1], homes[2]}) {
        fs::create_directories(home / "a/p/.git");
        fs::create_directories(home / "b/q/.git");
    }
    for (const fs::path& home : homes) {
        FakeCommandRunner fake;
        fake.reply(searchArgv(home), "answer\n");
        DevCockpitGitSearch::SplitRunner split(fake, QString::fromStdString(home.string()), 8);
        EXPECT_EQ(split.run(searchArgv(home), 8s, OutputStreams::separate, {{"LC_ALL", "C"}}).out, "answer\n") << home;
        ASSERT_EQ(fake.calls().size(), 1u) << home;
        EXPECT_EQ(fake.calls()[0].timeout, 8s);
    }
}

// Pieces run with the time left of the search's own time-out; one piece stopped stops the search, and what the
// other pieces wrote is not a result.
TEST(DevCockpitGitSearch, OnePieceStoppedStopsTheSearch)
{
    TempHome temp;
    const fs::path home = temp.home() / "h";
    fs::create_directories(home / "a/p/.git");
    fs::create_directories(home / "b/q/.git");
    const auto pieces = DevCockpitGitSearch::split(home.string(), 1);
    ASSERT_TRUE(pieces.has_value());
    ASSERT_EQ(pieces->size(), 2u);

    FakeCommandRunner fake;
    fake.reply(DevCockpitGitSearch::pieceArgv((*pieces)[0]), (*pieces)[0].roots[0] + "/.git\n");
    fake.reply(DevCockpitGitSearch::pieceArgv((*pieces)[1]), FakeCommandRunner::Reply{.duration = 9s});
    DevCockpitGitSearch::SplitRunner split(fake, QString::fromStdString(home.string()), 2, 1);
    const CommandResult result = split.run(searchArgv(home), 8s, OutputStreams::separate, {{"LC_ALL", "C"}});
    EXPECT_TRUE(result.timedOut);
    for (const auto& call : fake.calls()) {
        EXPECT_LE(call.timeout, 8s);
        EXPECT_GT(call.timeout, 7s);
        EXPECT_EQ(call.environment, (EnvironmentAdditions{{"LC_ALL", "C"}}));
    }
    EXPECT_EQ(fake.calls().size(), 2u);
}

// A command that is not the search goes through as given, a merged search too.
TEST(DevCockpitGitSearch, OtherCommandsPassThrough)
{
    TempHome home;
    fs::create_directories(home.home() / "a/p/.git");
    fs::create_directories(home.home() / "b/q/.git");
    FakeCommandRunner fake;
    fake.reply({"/usr/bin/git", "status"}, "clean\n");
    fake.reply(searchArgv(home.home()), "whole\n");
    DevCockpitGitSearch::SplitRunner split(fake, QString::fromStdString(home.home().string()), 8);
    EXPECT_EQ(split.run({"/usr/bin/git", "status"}, 3s).out, "clean\n");
    EXPECT_EQ(split.run(searchArgv(home.home()), 8s, OutputStreams::merged).out, "whole\n");
    ASSERT_EQ(fake.calls().size(), 2u);
    EXPECT_EQ(fake.calls()[1].streams, OutputStreams::merged);
}

}  // namespace
