// The Git projects scan: the search and its output, then real repositories the test makes in a throw-away home,
// their status against git's own, odd and broken ones, ones too large to read, readings that hang or share the
// memory budget, repositories whose own configuration tries to start programs, their metadata (never through a link
// out of the repository) and the order of the rows.

#include "DevCockpit/DevCockpitGitReading.h"
#include "DevCockpit/DevCockpitGitScan.h"
#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <QDateTime>
#include <QTimeZone>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

void write(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// A file of `bytes` that holds nothing on disk: a hole all along.
void sparse(const fs::path& path, std::int64_t bytes)
{
    fs::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::ftruncate(fd, bytes), 0) << path;
    ::close(fd);
}

TEST(DevCockpitGitSearch, NinetyTwoArguments)
{
    const QStringList expected = {u"/home/dev"_s, u"-maxdepth"_s, u"3"_s,
                                  u"("_s,         u"-path"_s,     u"*/.local"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.Trash"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Pictures"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Videos"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Music"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/node_modules"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.nvm"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.cargo"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.rustup"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.npm"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.pnpm-store"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.yarn"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.gradle"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.bundle"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.cocoapods"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.gem"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.android"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/DerivedData"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.build"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/build"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Pods"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.next"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.nuxt"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/dist"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/target"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Applications"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Public"_s,
                                  u")"_s,         u"-prune"_s,    u"-o"_s,
                                  u"-name"_s,     u".git"_s,      u"-type"_s,
                                  u"d"_s,         u"-print"_s};
    EXPECT_EQ(expected.size(), 92);
    EXPECT_EQ(DevCockpitGitScan::searchArguments(u"/home/dev"_s), expected);
}

struct OutputCase {
    const char* name;
    std::vector<std::string> lines;  // "~" stands for the home folder
    std::vector<std::string> denied;
    std::vector<std::string> repositories;
};

const std::vector<OutputCase> kOutputCases = {
    {"shop", {"~/code/shop/.git"}, {}, {"~/code/shop"}},
    {"hidden_and_dependency_folders",
     {"~/.dotfiles/.git", "~/Work/Node_Modules/x/.git", "~/tools/.nvm/versions/.git", "~/a/.hidden/.git"},
     {},
     {}},
    {"folder_denied_twice",
     {"find: '~/Documents': Permission denied", "~/site/.git", "find: '~/Documents': Permission denied"},
     {"Documents"},
     {"~/site"}},
    {"one_colon_denial", {"find: Permission denied"}, {}, {}},
    {"gnu_quoted_forms",
     {"find: '~/Desktop': Operation not permitted", "find: \u2018~/Music\u2019: Permission denied",
      "find: ~/Downloads: Operation not permitted"},
     {"Desktop", "Music", "Downloads"},
     {}},
    {"relative_outside_and_split_lines",
     {"code/x/.git", "/srv/other/.git", "~/we", "ird/.git", "~/plain", "Timeout après 8s"},
     {},
     {}},
    {"home_itself", {"~/.git"}, {}, {"~"}},
};

class SearchOutput : public testing::TestWithParam<std::size_t> {};

TEST_P(SearchOutput, GivesDeniedFoldersAndRepositories)
{
    TempHome home;
    const std::string h = home.home().string();
    const auto expand = [&](const std::string& text) {
        std::string out = text;
        for (auto at = out.find('~'); at != std::string::npos; at = out.find('~', at + h.size())) out.replace(at, 1, h);
        return QString::fromStdString(out);
    };
    const OutputCase& c = kOutputCases[GetParam()];
    QString output;
    for (const std::string& line : c.lines) output += expand(line) + u'\n';
    DevCockpitGitScan::SearchOutput expected;
    for (const std::string& name : c.denied) expected.deniedDirs.push_back(QString::fromStdString(name));
    for (const std::string& path : c.repositories) expected.repositories.push_back(expand(path));
    EXPECT_EQ(DevCockpitGitScan::readSearchOutput(output, q(home.home())), expected);
}

INSTANTIATE_TEST_SUITE_P(DevCockpitGitSearch, SearchOutput, testing::Range<std::size_t>(0, kOutputCases.size()),
                         [](const auto& info) { return std::string(kOutputCases[info.param].name); });

// The whole scan with a replayed search: the first 30 projects are read, in the order printed.
TEST(DevCockpitGitSearch, ThirtyProjectsAtMostAndTheSearchInTheCLocale)
{
    TempHome home;
    FakeCommandRunner runner;
    std::string listing;
    for (int i = 0; i < 31; ++i) listing += home.home().string() + "/p" + std::to_string(100 + i) + "/.git\n";
    std::vector<std::string> argv = {"/usr/bin/find"};
    for (const QString& a : DevCockpitGitScan::searchArguments(q(home.home()))) argv.push_back(a.toStdString());
    runner.reply(
        argv, FakeCommandRunner::Reply{.out = listing,
                                       .err = "find: '" + home.home().string() + "/Documents': Permission denied\n"});

    DevCockpitViewModel model(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
    model.refreshGit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 30'000));
    EXPECT_THAT(model.gitDeniedDirs(), ElementsAre(u"Documents"_s));
    ASSERT_EQ(model.gitRepos().size(), 30);
    std::vector<QString> names;
    for (const GitRepo& repo : model.gitRepos()) names.push_back(repo.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.front(), u"p100"_s);
    EXPECT_EQ(names.back(), u"p129"_s);
    // Those projects do not exist: nothing claims them clean.
    EXPECT_EQ(model.gitRepos()[0].status, u"unknown"_s);
    EXPECT_EQ(model.gitRepos()[0].branch, u"—"_s);

    // The search is the one program run: the projects are read in this process.
    const auto calls = runner.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, argv);
    EXPECT_EQ(calls[0].timeout, 8s);
    EXPECT_EQ(calls[0].environment, (EnvironmentAdditions{{"LC_ALL", "C"}}));
}

TEST(DevCockpitGitSearch, SearchStoppedByItsTimeOutFindsNothing)
{
    TempHome home;
    FakeCommandRunner runner;
    std::vector<std::string> argv = {"/usr/bin/find"};
    for (const QString& a : DevCockpitGitScan::searchArguments(q(home.home()))) argv.push_back(a.toStdString());
    runner.reply(argv, FakeCommandRunner::Reply{.out = home.home().string() + "/slow/.git\n",
                                                .err = "find: '" + home.home().string() + "/x': Permission denied\n",
                                                .duration = 9s});
    DevCockpitViewModel model(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
    model.refreshGit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 30'000));
    EXPECT_THAT(model.gitRepos(), IsEmpty());
    EXPECT_THAT(model.gitDeniedDirs(), IsEmpty());
}

// The names in a folder, for messages.
std::string entryNames(const fs::path& folder)
{
    std::string names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names += (names.empty() ? "" : " ") + entry.path().filename().string();
    return names;
}

// Every program the scans start, run for real and recorded.
class RecordingRunner final : public CommandRunner {
public:
    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override
    {
        return run(argv, timeout, streams, {});
    }
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, OutputStreams streams,
                      const EnvironmentAdditions& environment) override
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_programs.insert(argv.empty() ? std::string() : argv.front());
        }
        return m_runner.run(argv, timeout, streams, environment);
    }
    std::set<std::string> programs() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_programs;
    }

private:
    ProcessCommandRunner m_runner;
    mutable std::mutex m_mutex;
    std::set<std::string> m_programs;
};

// Real repositories in a throw-away home, made with this machine's git, which is also the reference the readings
// are compared with.
class DevCockpitGitRepos : public testing::Test {
protected:
    TempHome home;

    // Plain git in `folder` with a fixed identity and commit time.
    CommandResult runGit(const fs::path& folder, const std::vector<std::string>& arguments,
                         std::int64_t at = 1'700'000'000) const
    {
        std::vector<std::string> argv = {"/usr/bin/git",
                                         "-c",
                                         "user.name=Dev",
                                         "-c",
                                         "user.email=dev@example.org",
                                         "-c",
                                         "init.defaultBranch=main",
                                         "-c",
                                         "commit.gpgSign=false",
                                         "-C",
                                         folder.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::string date = std::to_string(at) + " +0000";
        fs::create_directories(folder);
        ProcessCommandRunner plain;
        return plain.run(argv, 30s, OutputStreams::separate, {{"GIT_AUTHOR_DATE", date}, {"GIT_COMMITTER_DATE", date}});
    }

    void git(const fs::path& folder, const std::vector<std::string>& arguments, std::int64_t at = 1'700'000'000) const
    {
        const CommandResult result = runGit(folder, arguments, at);
        ASSERT_EQ(result.exitStatus, 0) << arguments.front() << ": " << result.err;
    }

    void commit(const fs::path& repo, const std::string& file, const std::string& contents,
                std::int64_t at = 1'700'000'000) const
    {
        write(repo / file, contents);
        git(repo, {"add", file});
        git(repo, {"commit", "-q", "-m", file}, at);
    }

    fs::path repository(const std::string& name, std::int64_t at = 1'700'000'000) const
    {
        const fs::path folder = home.home() / name;
        git(folder, {"init", "-q"});
        commit(folder, "app.js", "console.log(1)\n", at);
        return folder;
    }

    // A bare repository outside the home with one commit on main, made on first use.
    fs::path origin()
    {
        const fs::path bare = home.root() / "origin.git";
        if (!fs::exists(bare)) {
            git(home.root(), {"init", "-q", "--bare", bare.string()});
            const fs::path seed = home.root() / "seed";
            git(seed, {"init", "-q"});
            commit(seed, "app.js", "console.log(1)\n", 1'690'000'000);
            git(seed, {"push", "-q", bare.string(), "main"});
        }
        return bare;
    }

    // A working copy of the origin's main, tracking it.
    fs::path clone(const std::string& name)
    {
        const fs::path folder = home.home() / name;
        git(home.home(), {"clone", "-q", origin().string(), folder.string()});
        return folder;
    }

    // A commit pushed to the origin by someone else.
    void advanceOrigin(const std::string& file)
    {
        const fs::path other = home.root() / "other";
        if (!fs::exists(other)) git(home.root(), {"clone", "-q", origin().string(), other.string()});
        commit(other, file, file + "\n", 1'710'000'000);
        git(other, {"push", "-q", "origin", "main"});
    }

    // The status word `git status --porcelain -b` gives under the cockpit's rules: a line after the header is
    // "dirty", else a header with "[ahead" is "ahead", else "clean".
    QString gitStatusWord(const fs::path& repo) const
    {
        const CommandResult result = runGit(repo, {"--no-optional-locks", "status", "--porcelain", "-b"});
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        const QStringList lines = QString::fromStdString(result.out).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() > 1) return u"dirty"_s;
        return !lines.isEmpty() && lines.front().contains(u"[ahead"_s) ? u"ahead"_s : u"clean"_s;
    }

    // The head commit's time by `git log -1 --format=%ct`.
    std::optional<Date> gitLogDate(const fs::path& repo) const
    {
        const std::string out = runGit(repo, {"log", "-1", "--format=%ct"}).out;
        if (out.empty()) return std::nullopt;
        return Date::fromUnix(std::stod(out));
    }

    // Touched files whose recorded times no longer match, so that a status compares their contents.
    static void touch(const fs::path& file) { fs::last_write_time(file, fs::file_time_type::clock::now() + 5s); }

    // The whole section through the model, over this machine's find and the in-process reading.
    std::map<QString, GitRepo> scan(RecordingRunner& runner) const
    {
        DevCockpitViewModel model(DevCockpitViewModel::Setup{
            .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
        model.refreshGit();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 60'000));
        std::map<QString, GitRepo> rows;
        for (const GitRepo& row : model.gitRepos()) rows.emplace(row.path, row);
        return rows;
    }

    std::pair<QString, std::optional<Date>> statusAndDate(const fs::path& repo) const
    {
        return DevCockpitGitScan::readGitStatusAndDate(repo);
    }
};

TEST_F(DevCockpitGitRepos, Branch)
{
    const fs::path repo = repository("login");
    git(repo, {"checkout", "-q", "-b", "feature/login"});
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(repo), u"feature/login"_s);

    write(home.home() / "detached/.git/HEAD", "0123456789abcdef0123456789abcdef01234567\n");
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "detached"), u"0123456"_s);

    fs::create_directories(home.home() / "unreadable/.git/HEAD");  // not a file
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "unreadable"), u"—"_s);
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "missing"), u"—"_s);
}

// Ordinary working copies: the reading says what `git status --porcelain -b` and `git log -1` say, word for word
// under the cockpit's rules.
TEST_F(DevCockpitGitRepos, StatusAndDateAsGitGivesThem)
{
    struct Case {
        const char* name;
        std::function<fs::path()> make;
        const char* status;
        bool dated;
    };
    const std::vector<Case> cases = {
        {"clean", [&] { return clone("clean"); }, "clean", true},
        {"no_upstream", [&] { return repository("solo"); }, "clean", true},
        {"modified",
         [&] {
             const fs::path repo = clone("modified");
             write(repo / "app.js", "console.log(2)\n");
             return repo;
         },
         "dirty", true},
        {"deleted",
         [&] {
             const fs::path repo = clone("deleted");
             fs::remove(repo / "app.js");
             return repo;
         },
         "dirty", true},
        {"staged",
         [&] {
             const fs::path repo = clone("staged");
             write(repo / "b.txt", "b\n");
             git(repo, {"add", "b.txt"});
             return repo;
         },
         "dirty", true},
        {"untracked_only",
         [&] {
             const fs::path repo = clone("untracked");
             write(repo / "deep/down/notes.txt", "n\n");
             return repo;
         },
         "dirty", true},
        {"ignored_only",
         [&] {
             const fs::path repo = clone("ignored");
             write(repo / ".git/info/exclude", "*.log\ncache/\n");
             write(repo / "debug.log", "d\n");
             write(repo / "cache/blob.bin", "c\n");
             write(repo / "logs/today.log", "t\n");  // an untracked folder holding only ignored files
             fs::create_directories(repo / "empty");
             return repo;
         },
         "clean", true},
        {"untracked_not_shown",
         [&] {
             const fs::path repo = clone("quiet");
             git(repo, {"config", "status.showUntrackedFiles", "no"});
             write(repo / "notes.txt", "n\n");
             return repo;
         },
         "clean", true},
        {"ahead",
         [&] {
             const fs::path repo = clone("ahead");
             commit(repo, "b.txt", "b\n");
             return repo;
         },
         "ahead", true},
        {"ahead_and_changed",
         [&] {
             const fs::path repo = clone("ahead-changed");
             commit(repo, "b.txt", "b\n");
             write(repo / "b.txt", "bb\n");
             return repo;
         },
         "dirty", true},
        {"ahead_of_a_local_branch",
         [&] {
             const fs::path repo = repository("local-upstream");
             git(repo, {"checkout", "-q", "-b", "feature/x", "--track", "main"});
             commit(repo, "b.txt", "b\n");
             return repo;
         },
         "ahead", true},
        {"upstream_gone",
         [&] {
             const fs::path repo = clone("gone");
             commit(repo, "b.txt", "b\n");
             git(repo, {"update-ref", "-d", "refs/remotes/origin/main"});
             return repo;
         },
         "clean", true},
        {"behind_only",
         [&] {
             const fs::path repo = clone("behind");
             advanceOrigin("c.txt");
             git(repo, {"fetch", "-q"});
             return repo;
         },
         "clean", true},
        {"ahead_and_behind",
         [&] {
             const fs::path repo = clone("diverged");
             commit(repo, "d.txt", "d\n");
             advanceOrigin("e.txt");
             git(repo, {"fetch", "-q"});
             return repo;
         },
         "ahead", true},
        {"detached_head",
         [&] {
             const fs::path repo = clone("detached");
             commit(repo, "f.txt", "f\n");
             git(repo, {"checkout", "-q", "--detach", "HEAD"});
             return repo;
         },
         "clean", true},
        {"unborn_branch",
         [&] {
             const fs::path repo = home.home() / "unborn";
             git(repo, {"init", "-q"});
             return repo;
         },
         "clean", false},
        {"unborn_branch_with_a_staged_file",
         [&] {
             const fs::path repo = home.home() / "unborn-staged";
             git(repo, {"init", "-q"});
             write(repo / "a.txt", "a\n");
             git(repo, {"add", "a.txt"});
             return repo;
         },
         "dirty", false},
        {"merge_conflict",
         [&] {
             const fs::path repo = repository("conflict");
             git(repo, {"checkout", "-q", "-b", "other"});
             commit(repo, "app.js", "console.log('other')\n");
             git(repo, {"checkout", "-q", "main"});
             commit(repo, "app.js", "console.log('main')\n");
             EXPECT_NE(runGit(repo, {"merge", "-q", "other"}).exitStatus, 0);
             return repo;
         },
         "dirty", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path repo = c.make();
        const auto [status, date] = statusAndDate(repo);
        EXPECT_EQ(gitStatusWord(repo), QString::fromUtf8(c.status));  // the fixture is what it claims
        EXPECT_EQ(status, gitStatusWord(repo));
        EXPECT_EQ(date.has_value(), c.dated);
        EXPECT_EQ(date, gitLogDate(repo));
    }
}

TEST_F(DevCockpitGitRepos, LastCommitTime)
{
    const auto [status, date] = statusAndDate(repository("dated", 1'700'000'000));
    EXPECT_EQ(status, u"clean"_s);
    ASSERT_TRUE(date);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date->toUnix()), QTimeZone::utc()),
              QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc()));
}

// Repositories that are odd or damaged: each gives a status or "unknown", never a crash.
TEST_F(DevCockpitGitRepos, OddAndBrokenRepositories)
{
    struct Case {
        const char* name;
        std::function<fs::path()> make;
        const char* status;
        bool dated;
    };
    const std::vector<Case> cases = {
        {"linked_work_tree",  // ".git" a file naming the main repository's folder for it
         [&] {
             const fs::path main = repository("main-copy");
             git(main, {"worktree", "add", "-q", (home.home() / "linked").string()});
             write(home.home() / "linked/new.txt", "n\n");
             return home.home() / "linked";
         },
         "dirty", true},
        {"repository_kept_elsewhere",  // as a submodule's: ".git" a file naming a folder outside the working copy
         [&] {
             const fs::path repo = home.home() / "sub";
             fs::create_directories(home.root() / "modules");
             git(home.home(),
                 {"init", "-q", "--separate-git-dir", (home.root() / "modules/sub").string(), repo.string()});
             commit(repo, "app.js", "console.log(1)\n");
             return repo;
         },
         "clean", true},
        {"git_file_naming_nothing",
         [&] {
             write(home.home() / "dangling/.git", "gitdir: " + (home.root() / "gone").string() + "\n");
             return home.home() / "dangling";
         },
         "unknown", false},
        {"bare_repository",
         [&] {
             git(home.home(), {"init", "-q", "--bare", (home.home() / "bare/.git").string()});
             return home.home() / "bare";
         },
         "unknown", false},
        {"corrupt_index",
         [&] {
             const fs::path repo = repository("broken");
             write(repo / ".git/index", "not an index at all");
             return repo;
         },
         "unknown", true},
        {"no_objects",
         [&] {
             const fs::path repo = repository("hollow");
             fs::remove_all(repo / ".git/objects");
             return repo;
         },
         "unknown", false},
        {"empty_git_folder",
         [&] {
             fs::create_directories(home.home() / "nothing/.git");
             return home.home() / "nothing";
         },
         "unknown", false},
        {"only_a_head",
         [&] {
             write(home.home() / "notarepo/.git/HEAD", "ref: refs/heads/main\n");
             return home.home() / "notarepo";
         },
         "unknown", false},
        {"head_naming_a_missing_commit",
         [&] {
             const fs::path repo = repository("lost");
             write(repo / ".git/refs/heads/main", std::string(40, 'e') + "\n");
             return repo;
         },
         "unknown", false},
        {"garbage_configuration",
         [&] {
             const fs::path repo = repository("garbled");
             write(repo / ".git/config", "[[[ not a configuration\n");
             return repo;
         },
         "unknown", false},
        {"line_break_in_the_path",
         [&] {
             const fs::path repo = repository("we\nird");
             write(repo / "notes.txt", "n\n");
             return repo;
         },
         "dirty", true},
    };
    std::map<QString, QString> statuses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path repo = c.make();
        const auto [status, date] = statusAndDate(repo);
        EXPECT_EQ(status, QString::fromUtf8(c.status));
        EXPECT_EQ(date.has_value(), c.dated);
        statuses[q(repo)] = status;
    }

    // The scan over the same home finds the ones that are folders named ".git" and reads them the same way,
    // running no program but the search.
    RecordingRunner runner;
    const std::map<QString, GitRepo> rows = scan(runner);
    for (const char* name : {"bare", "broken", "hollow", "nothing", "notarepo", "lost", "garbled"}) {
        const QString path = q(home.home() / name);
        ASSERT_TRUE(rows.contains(path)) << name;
        EXPECT_EQ(rows.at(path).status, statuses.at(path)) << name;
    }
    EXPECT_EQ(runner.programs(), std::set<std::string>{"/usr/bin/find"});
}

// A file the library would read whole, larger than the bound (a few bytes on disk, a gigabyte once read): the
// repository is not read at all and says so; its branch and metadata still are.
TEST_F(DevCockpitGitRepos, RepositoriesWithFilesTooLargeToReadWholeAreNotRead)
{
    constexpr std::int64_t kGigabyte = std::int64_t{1} << 30;
    const std::pair<const char*, std::function<fs::path()>> cases[] = {
        {"sparse_index",
         [&] {
             const fs::path repo = repository("index");
             sparse(repo / ".git/index", kGigabyte);
             return repo;
         }},
        {"configuration_just_over_the_bound",
         [&] {
             const fs::path repo = repository("config");
             sparse(repo / ".git/config", DevCockpitGitReading::kMaxFileBytes + 1);
             return repo;
         }},
        {"packed_references",
         [&] {
             const fs::path repo = repository("refs");
             sparse(repo / ".git/packed-refs", kGigabyte);
             return repo;
         }},
        {"linked_work_tree_index",  // found through the ".git" file
         [&] {
             const fs::path main = repository("main-of-linked");
             git(main, {"worktree", "add", "-q", (home.home() / "linked").string()});
             sparse(main / ".git/worktrees/linked/index", kGigabyte);
             return home.home() / "linked";
         }},
        {"linked_work_tree_shared_configuration",  // found through the ".git" file, then "commondir"
         [&] {
             const fs::path main = repository("main-of-shared");
             git(main, {"worktree", "add", "-q", (home.home() / "shared").string()});
             sparse(main / ".git/config", kGigabyte);
             return home.home() / "shared";
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const fs::path repo = make();
        EXPECT_EQ(statusAndDate(repo), (std::pair<QString, std::optional<Date>>{u"tooLarge"_s, std::nullopt}));
    }
    const GitRepo row = DevCockpitGitScan::examine(home.home() / "index");
    EXPECT_EQ(row.status, u"tooLarge"_s);
    EXPECT_EQ(row.branch, u"main"_s);
    EXPECT_EQ(row.language, u"JavaScript"_s);
    EXPECT_EQ(DevCockpitGitReading::running(), 0);
}

// A README, manifest or head that is a link is followed only while it stays inside the repository.
TEST_F(DevCockpitGitRepos, LinksOutOfTheRepositoryAreNotFollowed)
{
    const fs::path key = home.home() / ".ssh/id_rsa";
    write(key, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAAB\n");
    write(home.home() / "notes/package.json", R"({"description":"A description from another folder."})");
    const fs::path out = repository("out");
    fs::create_symlink(key, out / "README.md");
    fs::create_symlink("../notes/package.json", out / "package.json");
    const fs::path in = repository("in");
    write(in / "docs/intro.md", "# In\n\nA project whose summary lives in its docs folder.\n");
    fs::create_symlink("docs/intro.md", in / "README.md");
    fs::create_symlink(in / "docs/intro.md", in / "Readme.md");

    EXPECT_EQ(DevCockpitGitScan::examine(out).summary, std::nullopt);
    EXPECT_EQ(DevCockpitGitScan::readRepoMetadata(in).summary, u"A project whose summary lives in its docs folder."_s);

    fs::remove(out / ".git/HEAD");
    fs::create_symlink(key, out / ".git/HEAD");
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(out), u"—"_s);
}

TEST_F(DevCockpitGitRepos, AnotherUsersRepositoryIsNotRead)
{
    const fs::path repo = repository("theirs");
    write(repo / "notes.txt", "n\n");
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(repo))
        if (::lchown(entry.path().c_str(), 65534, 65534) != 0) ec = std::error_code(errno, std::generic_category());
    if (ec || ::lchown(repo.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "files cannot be given to another user here";
    EXPECT_EQ(statusAndDate(repo), (std::pair<QString, std::optional<Date>>{u"unknown"_s, std::nullopt}));
}

// Each repository declares a program for git to run, which writes a marker: a whole scan runs none of them and
// still reads every status; plain git afterwards shows each plant was live.
TEST_F(DevCockpitGitRepos, PlantedCommandsNeverRun)
{
    const fs::path markers = home.root() / "markers";
    fs::create_directories(markers);
    const auto trap = [&](const std::string& name, const std::string& tail) {
        const fs::path script = home.root() / "traps" / name;
        write(script, "#!/bin/sh\necho \"$0\" >> '" + (markers / name).string() + "'\n" + tail + "\n");
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    };
    const auto plantHooks = [&](const fs::path& folder, const std::string& script) {
        fs::create_directories(folder);
        for (const char* hook : {"applypatch-msg",
                                 "pre-applypatch",
                                 "post-applypatch",
                                 "pre-commit",
                                 "pre-merge-commit",
                                 "prepare-commit-msg",
                                 "commit-msg",
                                 "post-commit",
                                 "pre-rebase",
                                 "post-checkout",
                                 "post-merge",
                                 "pre-push",
                                 "pre-receive",
                                 "update",
                                 "proc-receive",
                                 "post-receive",
                                 "post-update",
                                 "reference-transaction",
                                 "push-to-checkout",
                                 "pre-auto-gc",
                                 "post-rewrite",
                                 "sendemail-validate",
                                 "fsmonitor-watchman",
                                 "p4-changelist",
                                 "p4-prepare-changelist",
                                 "p4-post-changelist",
                                 "p4-pre-submit",
                                 "post-index-change"}) {
            fs::copy_file(script, folder / hook, fs::copy_options::overwrite_existing);
            fs::permissions(folder / hook, fs::perms::owner_all);
        }
    };
    // A filter on the tracked file, declared before any filter exists, and the file touched.
    const auto filtered = [&](const fs::path& repo) {
        commit(repo, ".gitattributes", "*.js filter=x\n");
        touch(repo / "app.js");
    };

    struct Case {
        const char* name;
        std::function<fs::path()> make;
        std::vector<std::string> trigger;  // a git command that runs the plant
        const char* status;
    };
    const std::vector<Case> cases = {
        {"filter_in_config",
         [&] {
             const fs::path repo = repository("filter-config");
             filtered(repo);
             git(repo, {"config", "filter.x.clean", trap("filter_in_config", "cat")});
             git(repo, {"config", "filter.x.required", "true"});
             return repo;
         },
         {"status"},
         "clean"},
        {"filter_in_worktree_config",
         [&] {
             const fs::path repo = repository("filter-worktree");
             filtered(repo);
             git(repo, {"config", "core.repositoryformatversion", "1"});
             git(repo, {"config", "extensions.worktreeConfig", "true"});
             git(repo, {"config", "--worktree", "filter.x.clean", trap("filter_in_worktree_config", "cat")});
             write(repo / "notes.txt", "n\n");
             return repo;
         },
         {"status"},
         "dirty"},
        {"filter_in_included_file",
         [&] {
             const fs::path repo = clone("filter-include");
             filtered(repo);  // a commit ahead of the origin
             write(home.root() / "included.inc",
                   "[filter \"x\"]\n\tclean = " + trap("filter_in_included_file", "cat") + "\n");
             git(repo, {"config", "include.path", (home.root() / "included.inc").string()});
             return repo;
         },
         {"status"},
         "ahead"},
        {"filter_under_includeIf_gitdir",
         [&] {
             const fs::path repo = repository("filter-includeif");
             filtered(repo);
             write(home.root() / "conditional.inc",
                   "[filter \"x\"]\n\tclean = " + trap("filter_under_includeIf_gitdir", "cat") + "\n");
             git(repo, {"config", "includeIf.gitdir:" + repo.string() + "/.path",
                        (home.root() / "conditional.inc").string()});
             return repo;
         },
         {"status"},
         "clean"},
        {"fsmonitor",
         [&] {
             const fs::path repo = repository("fsmonitor");
             git(repo, {"config", "core.fsmonitor", trap("fsmonitor", "exit 1")});
             write(repo / "notes.txt", "n\n");
             return repo;
         },
         {"status"},
         "dirty"},
        {"every_hook",
         [&] {
             const fs::path repo = repository("hooks");
             plantHooks(repo / ".git/hooks", trap("every_hook", "exit 0"));
             touch(repo / "app.js");
             return repo;
         },
         {"commit", "-q", "--allow-empty", "-m", "hooked"},
         "clean"},
        {"every_hook_in_hooksPath",
         [&] {
             const fs::path repo = repository("hooks-path");
             plantHooks(home.root() / "hooks", trap("every_hook_in_hooksPath", "exit 0"));
             git(repo, {"config", "core.hooksPath", (home.root() / "hooks").string()});
             write(repo / "notes.txt", "n\n");
             return repo;
         },
         {"commit", "-q", "--allow-empty", "-m", "hooked"},
         "dirty"},
        {"signature_shown_by_log",
         [&] {
             const fs::path repo = repository("signed");
             // A commit carrying a signature, so that showing signatures runs the verifier.
             const auto rev = [&](const char* what) {
                 const std::string out = runGit(repo, {"rev-parse", what}).out;
                 return out.substr(0, out.find('\n'));
             };
             write(home.root() / "commit.txt", "tree " + rev("HEAD^{tree}") + "\nparent " + rev("HEAD") +
                                                   "\nauthor Dev <dev@example.org> 1700000100 +0000\n"
                                                   "committer Dev <dev@example.org> 1700000100 +0000\n"
                                                   "gpgsig -----BEGIN PGP SIGNATURE-----\n \n iQEzBAABCAAd\n"
                                                   " -----END PGP SIGNATURE-----\n\nsigned\n");
             std::string sha =
                 runGit(repo, {"hash-object", "-t", "commit", "-w", (home.root() / "commit.txt").string()}).out;
             sha.resize(40);
             git(repo, {"update-ref", "refs/heads/main", sha});
             git(repo, {"config", "log.showSignature", "true"});
             git(repo, {"config", "gpg.program", trap("signature_shown_by_log", "exit 1")});
             return repo;
         },
         {"log", "-1"},
         "clean"},
        {"external_diff",
         [&] {
             const fs::path repo = repository("external-diff");
             git(repo, {"config", "diff.external", trap("external_diff", "exit 0")});
             write(repo / "app.js", "console.log('changed')\n");
             return repo;
         },
         {"diff"},
         "dirty"},
        {"textconv",
         [&] {
             const fs::path repo = clone("textconv");
             git(repo, {"config", "diff.tx.textconv", trap("textconv", "cat \"$1\"")});
             commit(repo, ".gitattributes", "*.js diff=tx\n");
             commit(repo, "app.js", "console.log('changed')\n");
             return repo;
         },
         {"log", "-p", "-1"},
         "ahead"},
        {"ssh_command",
         [&] {
             const fs::path repo = repository("ssh");
             git(repo, {"config", "core.sshCommand", trap("ssh_command", "exit 1")});
             git(repo, {"remote", "add", "origin", "ssh://git@example.invalid/project.git"});
             touch(repo / "app.js");
             return repo;
         },
         {"ls-remote", "origin"},
         "clean"},
    };
    std::vector<fs::path> repos;
    for (const Case& c : cases) repos.push_back(c.make());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(entryNames(markers), "") << "a plant ran while the repositories were made";

    RecordingRunner runner;
    const std::map<QString, GitRepo> rows = scan(runner);
    EXPECT_EQ(entryNames(markers), "") << "the scan ran a plant";
    EXPECT_EQ(runner.programs(), std::set<std::string>{"/usr/bin/find"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(rows.contains(q(repos[i])));
        const GitRepo& row = rows.at(q(repos[i]));
        EXPECT_EQ(row.status, QString::fromUtf8(cases[i].status));
        EXPECT_EQ(row.status, gitStatusWord(repos[i]));
        EXPECT_EQ(row.lastCommitDate, gitLogDate(repos[i]));
        EXPECT_TRUE(row.lastCommitDate);
    }
    EXPECT_EQ(rows.at(q(home.home() / "signed")).lastCommitDate, Date::fromUnix(1'700'000'100));

    // git itself ran some of the plants just now; each is shown live by a command of its own.
    fs::remove_all(markers);
    fs::create_directories(markers);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        runGit(repos[i], cases[i].trigger);
        EXPECT_TRUE(fs::exists(markers / cases[i].name)) << "plain git did not run the plant";
    }
}

// A repository whose configuration is a FIFO holds its reading up for as long as nobody writes to it.
class StuckReadings : public DevCockpitGitRepos {
protected:
    fs::path stuck(const std::string& name)
    {
        const fs::path repo = repository(name);
        fs::remove(repo / ".git/config");
        EXPECT_EQ(::mkfifo((repo / ".git/config").c_str(), 0600), 0);
        return repo;
    }
    // The FIFO opened to write, which succeeds once a reading waits on it; the reading then goes on with an empty
    // configuration.
    static int writeEnd(const fs::path& repo)
    {
        return ::open((repo / ".git/config").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
};

TEST_F(StuckReadings, GiveUpAtTheTimeOutAndAreNotStartedAgainUntilTheyEnd)
{
    const fs::path repo = stuck("stuck");
    EXPECT_EQ(DevCockpitGitScan::readGitStatusAndDate(repo, 100ms).first, u"unknown"_s);

    // Still stuck: a new reading gives up at once, whatever its time-out, rather than waiting on the FIFO too.
    std::atomic<bool> returned{false};
    QString again;
    std::thread second([&] {
        again = DevCockpitGitScan::readGitStatusAndDate(repo, 120s).first;
        returned = true;
    });
    const bool gaveUpAtOnce = QTest::qWaitFor([&] { return returned.load(); }, 20'000);

    int fd = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (fd = writeEnd(repo)) >= 0; }, 20'000));
    fs::remove(repo / ".git/config");
    write(repo / ".git/config", "[core]\n\trepositoryformatversion = 0\n\tbare = false\n");
    ::close(fd);
    second.join();
    EXPECT_TRUE(gaveUpAtOnce);
    EXPECT_EQ(again, u"unknown"_s);
    // Once the stuck reading has ended, the repository is read again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return DevCockpitGitScan::readGitStatusAndDate(repo, 20s).first == u"clean"_s; },
                                30'000));
}

TEST_F(StuckReadings, AtMostThirtyAtOnce)
{
    std::vector<fs::path> repos;
    for (int i = 0; i < DevCockpitGitReading::kMaxRunning; ++i) repos.push_back(stuck("stuck" + std::to_string(i)));
    const fs::path free = repository("free");
    ASSERT_EQ(DevCockpitGitScan::readGitStatusAndDate(free).first, u"clean"_s);
    ASSERT_EQ(DevCockpitGitReading::running(), 0);

    std::vector<QString> statuses(repos.size());
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < repos.size(); ++i)
        readers.emplace_back([&, i] { statuses[i] = DevCockpitGitScan::readGitStatusAndDate(repos[i], 120s).first; });
    // Thirty readings work, each held up by its FIFO: one more finds no room before its time-out.
    const bool allRunning =
        QTest::qWaitFor([&] { return DevCockpitGitReading::running() == DevCockpitGitReading::kMaxRunning; }, 60'000);
    if (allRunning) { EXPECT_EQ(DevCockpitGitScan::readGitStatusAndDate(free, 2s).first, u"unknown"_s); }

    // Each FIFO opened to write lets its reading go on with an empty configuration.
    std::vector<bool> released(repos.size(), false);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (std::size_t i = 0; i < repos.size(); ++i)
                if (!released[i]) {
                    const int fd = writeEnd(repos[i]);
                    if (fd >= 0) ::close(fd);
                    released[i] = fd >= 0;
                }
            return std::all_of(released.begin(), released.end(), [](bool r) { return r; });
        },
        60'000));
    for (std::thread& reader : readers) reader.join();
    ASSERT_TRUE(allRunning);
    for (const QString& status : statuses) EXPECT_EQ(status, u"clean"_s);
    EXPECT_EQ(DevCockpitGitScan::readGitStatusAndDate(free).first, u"clean"_s);
}

// The files the library reads whole count against one budget: readings that would hold more wait for room.
TEST_F(StuckReadings, LargeFilesShareOneBudget)
{
    constexpr std::int64_t kLarge = DevCockpitGitReading::kMaxFileBytes - (std::int64_t{1} << 20);
    static_assert(3 * kLarge > DevCockpitGitReading::kMemoryBudgetBytes);
    static_assert(2 * kLarge + (std::int64_t{8} << 20) < DevCockpitGitReading::kMemoryBudgetBytes);
    std::vector<fs::path> large;
    for (const char* name : {"large-a", "large-b", "large-c"}) {
        large.push_back(stuck(name));
        sparse(large.back() / ".git/index", kLarge);
    }
    const fs::path small = repository("small");

    std::vector<QString> statuses(2);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < 2; ++i)
        readers.emplace_back([&, i] { statuses[i] = DevCockpitGitScan::readGitStatusAndDate(large[i], 120s).first; });
    const bool bothRunning = QTest::qWaitFor([] { return DevCockpitGitReading::running() == 2; }, 60'000);
    QString third, beside;
    int thirdWaiting = -1;
    if (bothRunning) {
        third = DevCockpitGitScan::readGitStatusAndDate(large[2], 2s).first;
        // Had it been let in, its reading would wait on its FIFO now, and this open would succeed (and free it).
        thirdWaiting = writeEnd(large[2]);
        if (thirdWaiting >= 0) ::close(thirdWaiting);
        beside = DevCockpitGitScan::readGitStatusAndDate(small, 20s).first;
    }

    for (std::size_t i = 0; i < 2; ++i) {
        int fd = -1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (fd = writeEnd(large[i])) >= 0; }, 20'000));
        fs::remove(large[i] / ".git/config");
        write(large[i] / ".git/config", "[core]\n\trepositoryformatversion = 0\n\tbare = false\n");
        if (fd >= 0) ::close(fd);
    }
    for (std::thread& reader : readers) reader.join();
    ASSERT_TRUE(bothRunning);
    EXPECT_EQ(third, u"unknown"_s);
    EXPECT_LT(thirdWaiting, 0) << "it was let in beside the two large ones";
    EXPECT_EQ(beside, u"clean"_s) << "a small one fits beside them";
    EXPECT_EQ(statuses, (std::vector<QString>{u"unknown"_s, u"unknown"_s}));  // indexes of zeros
}

// A reading given up on goes no further than the step it was at: here it never opens its index.
TEST_F(StuckReadings, AGivenUpReadingStopsAtItsNextStep)
{
    const int before = DevCockpitGitReading::unfinished();
    const fs::path repo = stuck("abandoned");
    const fs::path index = repo / ".git/index";
    fs::remove(index);
    ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
    EXPECT_EQ(DevCockpitGitScan::readGitStatusAndDate(repo, 100ms).first, u"unknown"_s);

    int fd = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (fd = writeEnd(repo)) >= 0; }, 20'000));
    fs::remove(repo / ".git/config");
    write(repo / ".git/config", "[core]\n\trepositoryformatversion = 0\n\tbare = false\n");
    if (fd >= 0) ::close(fd);
    const bool ended = QTest::qWaitFor([&] { return DevCockpitGitReading::unfinished() == before; }, 30'000);
    // A reading waiting on the index would let this open succeed (and then end).
    const int indexWriter = ::open(index.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (indexWriter >= 0) ::close(indexWriter);
    EXPECT_TRUE(ended);
    EXPECT_LT(indexWriter, 0) << "the index was opened after the reading was given up on";
}

// A README that is a FIFO or a link to an endless device is not read; the rest of the project still is.
TEST_F(DevCockpitGitRepos, SpecialFilesAreNotRead)
{
    const fs::path fifo = repository("fifo");
    write(fifo / "go.mod", "module x\n");
    ASSERT_EQ(::mkfifo((fifo / "README.md").c_str(), 0600), 0);
    const fs::path endless = repository("endless");
    write(endless / "go.mod", "module y\n");
    fs::create_symlink("/dev/zero", endless / "README.md");

    for (const fs::path& repo : {fifo, endless}) {
        const GitRepo row = DevCockpitGitScan::examine(repo);
        EXPECT_EQ(row.language, u"Go"_s) << repo;
        EXPECT_EQ(row.framework, u"Go modules"_s) << repo;
        EXPECT_EQ(row.summary, std::nullopt) << repo;
        EXPECT_EQ(row.branch, u"main"_s) << repo;
        EXPECT_EQ(row.status, u"dirty"_s) << repo;  // the untracked files
    }
    // A head that is a FIFO is not waited on either.
    fs::create_directories(home.home() / "fifohead/.git");
    ASSERT_EQ(::mkfifo((home.home() / "fifohead/.git/HEAD").c_str(), 0600), 0);
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "fifohead"), u"—"_s);
    // Manifests behind such links count as present but are not read.
    fs::create_directories(home.home() / "manifests");
    fs::create_symlink("/dev/zero", home.home() / "manifests/package.json");
    fs::create_symlink("/dev/zero", home.home() / "manifests/Cargo.toml");
    EXPECT_EQ(DevCockpitGitScan::readRepoMetadata(home.home() / "manifests"),
              (DevCockpitGitScan::Metadata{.language = u"JavaScript"_s}));
}

struct MetadataCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, contents
    std::optional<std::string> language, framework, summary;
};

const std::string k250 = std::string(120, 'a') + " " + std::string(129, 'b');
const std::string k200 = std::string(199, 'c') + "d";

const std::vector<MetadataCase> kMetadataCases = {
    {"next_and_react",
     {{"package.json", R"({"dependencies":{"react":"18","next":"14"}})"}},
     "JavaScript",
     "Next.js",
     std::nullopt},
    {"react_native_and_react",
     {{"package.json", R"({"dependencies":{"react":"18","react-native":"0.72"}})"}},
     "JavaScript",
     "React Native",
     std::nullopt},
    {"typescript_among_dev_dependencies",
     {{"package.json", R"({"dependencies":{"vue":"3"},"devDependencies":{"typescript":"5"}})"}},
     "TypeScript",
     "Vue",
     std::nullopt},
    {"manifest_that_is_not_an_object",
     {{"package.json", "[1, 2]"}, {"README.md", "A tool that does one thing well."}},
     "JavaScript",
     std::nullopt,
     "A tool that does one thing well."},
    {"dependencies_not_an_object",
     {{"package.json", R"({"description":"  Spaced out \n","dependencies":["next"]})"}},
     "JavaScript",
     std::nullopt,
     "Spaced out"},
    {"package_beside_cargo",
     {{"package.json", R"({"name":"x"})"}, {"Cargo.toml", "[package]\ndescription = \"From Cargo\"\n"}},
     "JavaScript",
     std::nullopt,
     "From Cargo"},
    {"package_description_before_cargo",
     {{"package.json", R"({"description":""})"}, {"Cargo.toml", "description = \"From Cargo\"\n"}},
     "JavaScript",
     std::nullopt,
     ""},
    {"quoted_cargo_description",
     {{"Cargo.toml", "[package]\nname = \"fs\"\n  description = 'Fast search tool'\n"}},
     "Rust",
     "Cargo",
     "Fast search tool"},
    {"readme_with_badge_and_link",
     {{"pyproject.toml", ""},
      {"README.md", "# Title\n[![build](b.svg)](ci)\n\nA tool that [helps](docs/help.md) you ship.\n"}},
     "Python",
     "Poetry",
     "A tool that helps you ship."},
    {"readme_line_of_20",
     {{"Gemfile", ""}, {"README.md", "Short line of 19 ch\nExactly twenty chars\n"}},
     "Ruby",
     "Bundler",
     "Exactly twenty chars"},
    {"readme_without_a_line",
     {{"go.mod", ""}, {"README", "# Only\n> a quote\n---\n```\n"}},
     "Go",
     "Go modules",
     std::nullopt},
    {"first_readme_candidate_only",
     {{"README.md", "# heading only\n"}, {"readme.md", "This one is never read at all."}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"summary_of_250",
     {{"package.json", R"({"description":")" + k250 + R"("})"}},
     "JavaScript",
     std::nullopt,
     std::string(120, 'a') + " " + std::string(79, 'b') + "…"},
    {"summary_of_200", {{"package.json", R"({"description":")" + k200 + R"("})"}}, "JavaScript", std::nullopt, k200},
    // A letter and its combining accent are one character.
    {"summary_cut_between_characters_not_code_units",
     {{"package.json", R"({"description":")" + std::string(199, 'e') + "e\u0301" + "xx" + R"("})"}},
     "JavaScript",
     std::nullopt,
     std::string(199, 'e') + "e\u0301…"},
    {"extensions", {{"a.py", ""}, {"b.py", ""}, {"c.js", ""}}, "Python", std::nullopt, std::nullopt},
    {"unknown_extension_wins",
     {{"a.txt", ""}, {"b.txt", ""}, {"c.txt", ""}, {"d.py", ""}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"xcode_project", {{"App.xcodeproj/project.pbxproj", ""}}, "Swift", "Xcode", std::nullopt},
};

class RepoMetadata : public testing::TestWithParam<std::size_t> {};

TEST_P(RepoMetadata, Reads)
{
    TempHome home;
    const MetadataCase& c = kMetadataCases[GetParam()];
    const fs::path folder = home.home() / "project";
    fs::create_directories(folder / ".git");
    for (const auto& [path, contents] : c.files) write(folder / path, contents);
    const DevCockpitGitScan::Metadata metadata = DevCockpitGitScan::readRepoMetadata(folder);
    const auto text = [](const std::optional<std::string>& s) -> std::optional<QString> {
        if (!s) return std::nullopt;
        return QString::fromStdString(*s);
    };
    EXPECT_EQ(metadata.language, text(c.language));
    EXPECT_EQ(metadata.framework, text(c.framework));
    EXPECT_EQ(metadata.summary, text(c.summary));
}

INSTANTIATE_TEST_SUITE_P(DevCockpitGitScan, RepoMetadata, testing::Range<std::size_t>(0, kMetadataCases.size()),
                         [](const auto& info) { return std::string(kMetadataCases[info.param].name); });

TEST(DevCockpitGitScan, ReadmeLines)
{
    using DevCockpitGitScan::firstMeaningfulSentence;
    EXPECT_EQ(firstMeaningfulSentence(u"![logo](l.png)\n<!-- x -->\n===\n  \tIndented line of text here\n"_s),
              u"Indented line of text here"_s);
    EXPECT_EQ(firstMeaningfulSentence(u"See [one](a) and [two](b) and [three]."_s), u"See one and two and [three]."_s);
    EXPECT_EQ(firstMeaningfulSentence(u"The whole line stays. Even after a full stop."_s),
              u"The whole line stays. Even after a full stop."_s);
    EXPECT_EQ(firstMeaningfulSentence(u"Dix-neuf caractères\nVingt caractères ici"_s), u"Vingt caractères ici"_s);
    EXPECT_EQ(firstMeaningfulSentence(QString()), std::nullopt);
}

TEST(DevCockpitGitScan, OrderByLastCommitThenName)
{
    const auto at = [](int year, int month, int day) {
        return Date::fromUnix(
            static_cast<double>(QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch()));
    };
    QList<GitRepo> repos = {
        GitRepo{.name = u"beta"_s},  GitRepo{.name = u"march"_s, .lastCommitDate = at(2024, 3, 1)},
        GitRepo{.name = u"Alpha"_s}, GitRepo{.name = u"may"_s, .lastCommitDate = at(2024, 5, 2)},
        GitRepo{.name = u"Zeta"_s},  GitRepo{.name = u"also-may"_s, .lastCommitDate = at(2024, 5, 2)},
        GitRepo{.name = u"Élan"_s}};
    DevCockpitGitScan::orderRepos(repos);
    std::vector<QString> names;
    for (const GitRepo& r : repos) names.push_back(r.name);
    EXPECT_THAT(names, ElementsAre(u"may"_s, u"also-may"_s, u"march"_s, u"Alpha"_s, u"Zeta"_s, u"beta"_s, u"Élan"_s));
}

// The section through the model over this machine's find and git, in a throw-away home.
TEST_F(DevCockpitGitRepos, RefreshFillsTheSection)
{
    repository("code/older", 1'600'000'000);
    repository("code/newer", 1'700'000'000);
    repository("top", 1'650'000'000);
    repository("node_modules/pkg");  // pruned
    repository("a/b/too-deep");      // four levels down
    write(home.home() / "code/newer/package.json", R"({"description":"The newest one.","dependencies":{"vite":"5"}})");

    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>()});
    model.refreshGit();
    EXPECT_EQ(model.gitState(), SectionState::loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 60'000));
    std::vector<QString> names;
    for (const GitRepo& r : model.gitRepos()) names.push_back(r.name);
    EXPECT_THAT(names, ElementsAre(u"newer"_s, u"top"_s, u"older"_s));
    const GitRepo& newer = model.gitRepos()[0];
    EXPECT_EQ(newer.path, q(home.home() / "code/newer"));
    EXPECT_EQ(newer.branch, u"main"_s);
    EXPECT_EQ(newer.status, u"dirty"_s);  // package.json is not committed
    EXPECT_EQ(newer.framework, u"Vite"_s);
    EXPECT_EQ(newer.summary, u"The newest one."_s);
    EXPECT_EQ(model.gitRepos()[1].status, u"clean"_s);
    EXPECT_EQ(model.gitRepos()[1].language, u"JavaScript"_s);  // app.js, as often as .git
    EXPECT_THAT(model.gitDeniedDirs(), IsEmpty());
}

}  // namespace
